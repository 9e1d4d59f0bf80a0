// The header's and the strips' menus as the look-and-feel draws them: VIEW, MODEL with its AS IT CAME list open,
// and OUTS with one drum's list open.
#include "MenuPicture.h"
#include "Pages.h"

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/ParamSpec.h"
#include "ui/commands/ModelMenu.h"
#include "ui/commands/OutsMenu.h"
#include "ui/commands/ViewMenu.h"

namespace orvo::snapshot
{
namespace
{
    std::unique_ptr<juce::Component> makeViewMenu()
    {
        // Built once, before the looks are put in force in turn: it shows the skin as it shows while the kit's box
        // lends no look of its own, whatever palette the page before it was left in.
        using namespace orvo::torven;
        return makeMenuPage (ui::buildViewMenu (Skin::orvo, true, false, 1150), 9);
    }

    std::unique_ptr<juce::Component> makeModelMenu()
    {
        using namespace orvo::torven;
        const auto menu = ui::buildModelMenu (snare, 3);
        return makeMenuPage (menu, firstSubmenuRow (menu), 7);
    }

    std::unique_ptr<juce::Component> makeOutsMenu()
    {
        using namespace orvo::torven;
        // A processor as the standalone program makes it: the drum outputs are closed, so a drum sent to its own
        // out says that it plays on MAIN.
        OrvoTorvenProcessor processor;
        juce::StringArray names;
        for (int d = 0; d < numDrums; ++d)
            names.add (drumName (d));

        const auto menu = orvo::multiout::buildMenu (processor, names, (1 << kick) | (1 << openHat));
        return makeMenuPage (menu, firstSubmenuRow (menu), 0);
    }
} // namespace

std::vector<Page> menuPages()
{
    return {{"menu-view", makeViewMenu}, {"menu-model", makeModelMenu}, {"menu-outs", makeOutsMenu}};
}
} // namespace orvo::snapshot

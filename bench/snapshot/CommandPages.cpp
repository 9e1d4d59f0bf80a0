// The menus of presets, kits, sequences and COPY as they open on the screen, and the save dialog over the folder
// of the user's presets.
#include "MenuPicture.h"
#include "Pages.h"
#include "ShotFiles.h"

#include "ui/commands/PatternEdits.h"
#include "ui/commands/PresetMenus.h"
#include "ui/commands/SaveDialogs.h"
#include "ui/commands/UserFiles.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::snapshot
{
namespace
{
    using namespace orvo::torven;

    constexpr int gap = 12;

    // The long menus as they open on a 1280 x 1024 screen at the design size: in columns.
    const juce::Rectangle<int> screen (0, 0, 1280, 1024);

    juce::Array<juce::File> filesNamed (std::initializer_list<const char*> names, const char* extension)
    {
        juce::Array<juce::File> files;
        for (const auto* name : names)
            files.add (juce::File ("/user").getChildFile (juce::String (name) + "." + extension));
        return files;
    }

    std::unique_ptr<juce::Component> makePresetMenuPage()
    {
        const auto menu =
            ui::buildPresetMenu (2, "RED IRON", filesNamed ({"DUSTY ROOM", "late night v2", "MY BEAT"}, "torven"));
        return makeMenuPage (menu, rowNamed (menu, "MY PRESETS"), 2, screen);
    }

    std::unique_ptr<juce::Component> makeKitMenuPage()
    {
        const auto menu = ui::buildKitMenu (false, "FLINT", filesNamed ({"BRIGHT KIT", "TIN"}, "torvenkit"),
                                            filesNamed ({"DUSTY ROOM", "MY BEAT"}, "torven"));
        return makeMenuPage (menu, rowNamed (menu, "FROM MY PRESETS (THEIR KIT)"), 1, screen);
    }

    std::unique_ptr<juce::Component> makeSequenceMenuPage()
    {
        const auto menu = ui::buildKitMenu (true, "HALF TIME", filesNamed ({"ROLLER"}, "torvenseq"),
                                            filesNamed ({"MY BEAT"}, "torven"));
        return makeMenuPage (menu, firstSubmenuRow (menu), 10, screen);
    }

    std::unique_ptr<juce::Component> makeCopyMenuPage()
    {
        return makeMenuPage (ui::buildCopyMenu (2), 3);
    }

    // The save dialog as the SAVE key opens it, inside the page instead of on the desktop. It is built anew for each
    // look: the dialog takes its background colour when it is made.
    class SaveDialogPage : public juce::Component
    {
    public:
        SaveDialogPage()
        {
            for (const auto* name : {"DUSTY ROOM", "late night v2", "MY BEAT", "THE HAMMER"})
                presets.folder.getChildFile (juce::String (name) + ".torven").replaceWithText ("<ORVO_TORVEN/>");
            setSize (640, 500);
        }

        void lookAndFeelChanged() override
        {
            dialog.reset();
            dialog = std::make_unique<ui::SaveFileDialog> (
                ui::SaveDialog{ui::presetFiles.dialogTitle, presets.folder.getChildFile ("RED IRON.torven"),
                               "*." + juce::String (ui::presetFiles.extension)},
                nullptr, this);
            dialog->box().setBounds (getLocalBounds().reduced (gap));

            // The folder is listed on a thread of the browser's own and shown through messages.
            for (int i = 0; i < 20; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        void paint (juce::Graphics& g) override { g.fillAll (paletteInForce().c0); }

    private:
        TemporaryFolder presets{"orvo-snapshot-presets"}; // first made, last gone: the browser lists it to its end
        std::unique_ptr<ui::SaveFileDialog> dialog;
    };

    std::unique_ptr<juce::Component> makeSaveDialogPage()
    {
        return std::make_unique<SaveDialogPage>();
    }
} // namespace

std::vector<Page> commandPages()
{
    return {{"menu-preset", makePresetMenuPage},
            {"menu-kit", makeKitMenuPage},
            {"menu-sequence", makeSequenceMenuPage},
            {"menu-copy", makeCopyMenuPage},
            {"save-dialog", makeSaveDialogPage}};
}
} // namespace orvo::snapshot

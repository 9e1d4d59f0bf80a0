// The pad panel over the editor as the standalone program shows it, in each skin, with the dot moved by a hand
// (a trail behind it) or by DRIVE, and with its TEMPLATES menu and save dialog drawn where they would open.
#include "MenuPicture.h"
#include "PadShots.h"
#include "StandaloneEditor.h"

#include "pad/PadTemplateFile.h"
#include "pad/panel/PadMenus.h"
#include "pad/panel/PadNames.h"

#include <tuple>

namespace orvo::snapshot
{
namespace
{
    using namespace orvo::torven;

    struct Shots
    {
        const juce::File& folder;
        juce::String look;
        int written = 0;
        bool failed = false;

        void write (const juce::Image& image, const juce::String& state)
        {
            if (writePng (image, folder.getChildFile ("pad_" + look + "_" + state + ".png")))
                ++written;
            else
                failed = true;
        }
    };

    // The hand draws a loop on the pad: X and Y move, the targets follow, the trail fades behind the dot.
    void drawLoop (OrvoTorvenEditor& editor, float width)
    {
        auto& engine = *editor.processorRef.padEngine;
        auto& panel = *editor.padPanel;
        for (int i = 0; i <= 24; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float)i / 30.0f;
            engine.axes[0]->setValueNotifyingHost (0.5f + width * std::cos (a));
            engine.axes[1]->setValueNotifyingHost (0.45f + 0.3f * std::sin (2.0f * a));
            engine.timerCallback();
            panel.timerCallback();
        }
    }

    // DRIVE steered by a song position, so each tick puts the dot where that moment of the cycle takes it.
    void drive (OrvoTorvenEditor& editor, int shape)
    {
        auto& engine = *editor.processorRef.padEngine;
        auto& panel = *editor.padPanel;
        engine.setPadProperty ("shape", shape);
        engine.setDrive (false);
        engine.axes[0]->setValueNotifyingHost (0.45f);
        engine.axes[1]->setValueNotifyingHost (0.5f);
        engine.setDrive (true);
        engine.playing = true;
        for (int i = 0; i <= 26; ++i)
        {
            engine.ppq = 0.125 * i;
            engine.timerCallback();
            panel.timerCallback();
        }
        engine.playing = false;
    }

    // The framework lays its alert windows out on a monitor. Without a display it knows none, so the picture gets
    // one of the window's size (this tool paints offscreen only; nothing is shown on it).
    void giveTheFrameworkAMonitor (juce::Rectangle<int> area)
    {
        auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
        if (!displays.displays.isEmpty())
            return;
        juce::Displays::Display monitor;
        monitor.isMain = true;
        monitor.totalArea = monitor.userArea = area;
        monitor.scale = 1.0;
        monitor.dpi = 96.0;
        displays.displays.add (monitor);
    }

    // The editor with a component drawn over it where the window would open it.
    juce::Image withOverlay (OrvoTorvenEditor& editor, juce::Component& overlay, juce::Point<int> at)
    {
        auto image = pictureOf (editor);
        juce::Graphics g (image);
        g.drawImageAt (pictureOf (overlay), at.x, at.y);
        return image;
    }

    void paintLook (OrvoTorvenEditor& editor, Shots& shots)
    {
        auto& engine = *editor.processorRef.padEngine;
        editor.toggleOrvoPad();
        auto& panel = *editor.padPanel;
        const auto panelOrigin = panel.getPosition();

        drawLoop (editor, 0.3f);
        shots.write (pictureOf (editor), "axes");

        // The dot held in two corners of the pad, where the readout, the labels and the gauges crowd each other.
        for (const auto& [x, y, name] : {std::tuple (0.0f, 1.0f, "axes_top-left"), std::tuple (1.0f, 0.0f, "axes_bottom-right")})
        {
            engine.axes[0]->setValueNotifyingHost (x);
            engine.axes[1]->setValueNotifyingHost (y);
            engine.timerCallback();
            panel.timerCallback();
            shots.write (pictureOf (editor), name);
        }

        engine.applyTemplate (engine.builtInTemplates[11], true);
        drawLoop (editor, 0.2f);
        shots.write (pictureOf (editor), "corners");

        engine.setPadProperty ("on", false);
        editor.padPanel->timerCallback();
        shots.write (pictureOf (editor), "off");
        engine.setPadProperty ("on", true);

        engine.applyTemplate (engine.builtInTemplates[0], true);
        for (int shape = 0; shape <= orvo::pad::Shape::drift; ++shape)
        {
            drive (editor, shape);
            shots.write (pictureOf (editor),
                         "drive_" +
                             juce::String (orvo::pad::shapeName (shape)).toLowerCase().replaceCharacter (' ', '-'));
        }
        engine.setDrive (false);
        editor.padPanel->timerCallback();

        // TEMPLATES, with two of the user's own, one of them in use.
        orvo::pad::PadTemplate mine = engine.builtInTemplates[6];
        mine.name = "MY PAD";
        orvo::pad::PadTemplate other = engine.builtInTemplates[10];
        other.name = "LATE NIGHT";
        orvo::pad::saveUserTemplates (engine, {mine, other});
        engine.applyTemplate (mine, true);
        panel.timerCallback();

        juce::PopupMenu shown;
        ui::MenuResult choose;
        editor.showMenu = [&] (const juce::PopupMenu& menu, juce::Component*, ui::MenuResult result)
        {
            shown = menu;
            choose = std::move (result);
        };
        panel.templatesKey.onClick();
        MenuPicture menu (shown, -1);
        editor.addChildComponent (menu); // takes the editor's look
        menu.setBounds (menu.wantedSize());
        // Below the key where it fits, else as low as the window lets it, as the framework places a menu.
        const auto key = panel.templatesKey.getBounds() + panelOrigin;
        const int top = std::min (key.getBottom() + 2, editor.getHeight() - menu.getHeight() - 4);
        shots.write (withOverlay (editor, menu, {key.getX(), top}), "templates");
        editor.removeChildComponent (&menu);

        // The save dialog, as the framework's alert window draws it beside the panel.
        ui::AlertRequest asked;
        editor.showAlert = [&asked] (const ui::AlertRequest& request, juce::Component*,
                                     ui::AlertAnswer) -> juce::Component*
        {
            asked = request;
            return nullptr;
        };
        choose (orvo::pad::templateItems::save);
        editor.showMenu = {};
        giveTheFrameworkAMonitor (editor.getLocalBounds());
        auto* dialog = new juce::AlertWindow (asked.title, asked.message, juce::MessageBoxIconType::NoIcon, &panel);
        dialog->addTextEditor ("name", asked.initialName, {});
        dialog->addButton (asked.confirmText, 1);
        dialog->addButton ("CANCEL", 0);
        const std::unique_ptr<juce::AlertWindow> owned (dialog);
        // The framework centres an alert window on its associated component.
        const auto centre = panel.getBounds().getCentre();
        shots.write (
            withOverlay (editor, *dialog, centre - juce::Point<int> (dialog->getWidth(), dialog->getHeight()) / 2),
            "save");
    }
} // namespace

int paintPadShots (const juce::File& folder)
{
    const EditorSession session;
    int written = 0;

    for (int s = 0; s < numSkins; ++s)
    {
        const auto processor = makeStandaloneProcessor();
        const auto editor = openEditor (*processor);
        editor->skinFollowsBox = false;
        editor->applySkin ((Skin)s);

        Shots shots{folder, skinName ((Skin)s).toLowerCase()};
        paintLook (*editor, shots);
        if (shots.failed)
            return -1;
        written += shots.written;
    }
    return written;
}
} // namespace orvo::snapshot

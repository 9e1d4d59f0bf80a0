// Every text the window draws reads on what it is drawn over, in the three skins and the nine box palettes: the
// content's words, every key at rest, under the mouse, pressed and lit, the docks, HISTORY, the pad panel, THE
// BOXES, the SONG view, the thanks page and the save dialog. The window is painted whole and each glyph is measured
// against the pixels under it, so the test holds whatever painter drew it, on whatever ground.
#include "editor/LiveEditorRig.h"

#include "model/StepStorage.h"
#include "pad/PadState.h"
#include "support/TextProbe.h"
#include "ui/kit/palette/SkinSwitching.h"

#include <functional>

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
struct Look
{
    juce::String name;
    Skin skin;
    int box; // every drum on this box with its palette shown; -1: the skin
};

std::vector<Look> everyLook()
{
    std::vector<Look> looks{{"ORVO", Skin::orvo, -1}, {"NOCHE", Skin::noche, -1}, {"BLANCO", Skin::blanco, -1}};
    for (int box = 0; box < numBoxPalettes; ++box)
        looks.push_back ({"box " + juce::String (box), Skin::blanco, box});
    return looks;
}

// The least contrast of a text: 4.5:1, 3:1 from 18 px up, and 3:1 for a disabled control's text.
float leastContrast (float height, bool enabled)
{
    return !enabled || height >= 18.0f ? 3.0f : 4.5f;
}

// Painted pixels are whole numbers per channel: a colour chosen to just reach a ratio can land a hair under it.
constexpr float roundingMargin = 0.03f;

void forEachButton (juce::Component& root, const std::function<void (juce::Button&)>& f)
{
    if (auto* button = dynamic_cast<juce::Button*> (&root))
        f (*button);
    for (auto* child : root.getChildren())
        forEachButton (*child, f);
}

class TextContrast : public LiveEditorTest
{
protected:
    OrvoTorvenEditor& openAtDesignSize()
    {
        auto& e = openLive (true);
        e.setSize (1000, 864);
        window->setSize (1000, 864);
        processor->prepareToPlay (48000.0, 512);
        return e;
    }

    void use (const Look& look)
    {
        auto& e = *editor;
        current = look.name;
        if (look.box < 0)
        {
            e.skinFollowsBox = false;
            e.followBox (true);
            e.applySkin (look.skin);
            return;
        }
        for (int d = 0; d < numDrums; ++d)
            setValue (index::model (d), (float)look.box);
        e.skinFollowsBox = true;
        e.followBox (true);
        ASSERT_EQ (currentPalette, boxPaletteFor (look.box));
    }

    void tick()
    {
        for (int i = 0; i < 3; ++i)
            editor->timerCallback();
    }

    void play (int blocks)
    {
        processor->standalonePlaying = true;
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocks; ++block)
        {
            processor->processBlock (buffer, midi);
            if (block % 3 == 0)
                editor->timerCallback();
        }
    }

    void stop()
    {
        processor->standalonePlaying = false;
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 4; ++block)
            processor->processBlock (buffer, midi);
        tick();
    }

    // Every text of the component's picture reaches its least contrast, but for the lettering of pictures (the box
    // faces: their displays and labels are part of the drawing of a box).
    void expectReadable (juce::Component& top, const juce::String& scene,
                         const std::vector<juce::Rectangle<int>>& pictures = {})
    {
        for (const auto& text : orvo::test::paintTexts (top))
        {
            if (std::any_of (pictures.begin(), pictures.end(),
                             [&text] (juce::Rectangle<int> r) { return r.contains (text.area.getCentre()); }))
                continue;
            auto& under = text.owner != nullptr ? *text.owner : top;
            const auto least = leastContrast (text.height, under.isEnabled());
            EXPECT_GE (text.contrast, least - roundingMargin)
                << scene << " in " << current << ": text at " << text.area.toString() << " ("
                << juce::String (text.height, 1) << " px, on "
                << (under.getName().isNotEmpty() ? under.getName() : juce::String (typeid (under).name()))
                << ") in " << text.colour.toDisplayString (true) << " over " << text.ground.toDisplayString (false)
                << " reads " << juce::String (text.contrast, 2) << ":1";
        }
    }

    // The window with every key in one state, then each key as it was.
    void expectKeysReadable (const juce::String& scene)
    {
        struct Kept
        {
            juce::Button* key;
            bool on;
        };
        std::vector<Kept> kept;
        forEachButton (*editor, [&] (juce::Button& b) { kept.push_back ({&b, b.getToggleState()}); });

        const struct
        {
            const char* what;
            bool lit;
            juce::Button::ButtonState state;
        } states[] = {
            {"at rest", false, juce::Button::buttonNormal},  {"under the mouse", false, juce::Button::buttonOver},
            {"pressed", false, juce::Button::buttonDown},    {"lit", true, juce::Button::buttonNormal},
            {"lit, under the mouse", true, juce::Button::buttonOver},
        };
        for (const auto& s : states)
        {
            for (const auto& k : kept)
            {
                k.key->setToggleState (s.lit, juce::dontSendNotification);
                k.key->setState (s.state);
            }
            expectReadable (*editor, scene + ", every key " + s.what);
        }
        for (const auto& k : kept)
        {
            k.key->setToggleState (k.on, juce::dontSendNotification);
            k.key->setState (juce::Button::buttonNormal);
        }
    }

    juce::String current;
};
} // namespace

TEST_F (TextContrast, TheWindowItsKeysAndItsDocks)
{
    auto& e = openAtDesignSize();
    for (const auto& look : everyLook())
    {
        use (look);

        // Stopped: the hint, a status line, captions over a muted strip's shade, steps past the pattern's length,
        // and the mouse over a choice box.
        setValue (index::drum (2, index::mute), 1.0f);
        setValue (index::length, 12.0f);
        stop();
        e.setStatus ("MIDI LEARN  |  KICK TUNE  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
        ASSERT_EQ (e.hintText, "PRESS PLAY (OR SPACE)");
        window->move (centreOf (e.playModeBox));
        expectReadable (e, "stopped");
        window->move ({2.0f, 2.0f});
        expectKeysReadable ("stopped");
        setValue (index::length, 16.0f);

        // Playing: the transport readout and the glowing wordmark.
        play (60);
        ASSERT_TRUE (e.hintText.isEmpty());
        expectReadable (e, "playing");

        // The sequencer off: THE PATTERN's title dims.
        setValue (index::seqOn, 0.0f);
        tick();
        expectReadable (e, "sequencer off");
        setValue (index::seqOn, 1.0f);

        // The SONG view while the song plays.
        e.showSong (true);
        play (30);
        expectReadable (e, "song");
        e.showSong (false);
        stop();

        for (const bool random : {true, false})
        {
            const juce::String dock (random ? "RANDOM dock" : "RESET panel");
            random ? e.toggleRandomDock() : e.toggleResetPanel();
            expectReadable (e, dock);
            expectKeysReadable (dock);
            // With no part ticked its ROLL or RESET key is disabled: its text keeps 3:1.
            auto& panel = random ? *e.randomDock : *e.resetPanel;
            panel.goKey.setEnabled (false);
            expectReadable (e, dock + ", its key disabled");
            panel.goKey.setEnabled (true);
            random ? e.toggleRandomDock() : e.toggleResetPanel();
        }
        setValue (index::drum (2, index::mute), 0.0f);
    }
}

TEST_F (TextContrast, HistoryBoxesAndThanks)
{
    auto& e = openAtDesignSize();
    // A few named steps, the last undone: HISTORY lists the past, NOW and a step to redo.
    for (const int d : {0, 1, 2})
    {
        processor->undoManager.beginNewTransaction ("MUTE " + juce::String (d));
        setValue (index::drum (d, index::mute), 1.0f);
        processor->flushParameterChanges();
    }
    e.undoStep();

    for (const auto& look : everyLook())
    {
        use (look);

        e.toggleHistory();
        tick();
        expectReadable (e, "HISTORY");
        e.toggleHistory();

        e.showBoxes (true);
        e.boxesView.hover = 4;
        tick();
        std::vector<juce::Rectangle<int>> faces;
        const auto view = e.boxesView.getBounds();
        for (int box = 0; box < numBoxes; ++box)
        {
            const auto card = ui::BoxesView::areaBounds ((float)view.getWidth(), (float)view.getHeight(), box);
            faces.push_back (juce::Rectangle<float> (card.getX() + 12.0f, card.getY() + 14.0f, card.getWidth() - 24.0f,
                                                     124.0f)
                                 .getSmallestIntegerContainer() +
                             view.getPosition());
        }
        expectReadable (e, "THE BOXES", faces);
        e.showBoxes (false);

        e.thanksPage.showOver (e.content);
        e.thanksPage.age = 10.0f;
        for (int i = 0; i < (int)e.thanksPage.spots.size(); ++i)
            if (e.thanksPage.spots[(size_t)i].kind == orvo::thanks::Page::SpotKind::name)
            {
                e.thanksPage.hoverSpot = i;
                break;
            }
        expectReadable (e, "thanks page");
        e.thanksPage.setVisible (false);
    }
}

TEST_F (TextContrast, ThePadPanelWhereverTheDotIs)
{
    auto& e = openAtDesignSize();
    for (const auto& look : everyLook())
    {
        use (look);
        e.toggleOrvoPad();
        ASSERT_NE (e.padPanel, nullptr);
        auto& engine = *processor->padEngine;
        expectKeysReadable ("pad panel");

        // The dot put in place, its fading wake gone (a moving hand leaves one for a moment over whatever lies there).
        const auto moveDot = [&] (float x, float y)
        {
            engine.axes[0]->setValueNotifyingHost (x);
            engine.axes[1]->setValueNotifyingHost (y);
            engine.timerCallback();
            e.padPanel->timerCallback();
            for (auto& point : e.padPanel->trail)
                point.age = 1.0f;
        };

        for (const bool corners : {false, true})
        {
            engine.setPadProperty ("corners", corners);
            for (const float x : {0.0f, 0.5f, 1.0f})
                for (const float y : {0.0f, 0.5f, 1.0f})
                {
                    moveDot (x, y);
                    expectReadable (e, juce::String (corners ? "CORNERS" : "AXES") + " with the dot at " +
                                           juce::String (x) + ", " + juce::String (y));
                }
        }
        engine.setPadProperty ("corners", false);

        engine.setPadProperty ("on", false);
        e.padPanel->timerCallback();
        expectReadable (e, "pad off");
        engine.setPadProperty ("on", true);

        e.toggleOrvoPad();
    }
}

TEST_F (TextContrast, TheSaveDialogsRows)
{
    const auto folder = home().getChildFile ("presets");
    ASSERT_TRUE (folder.createDirectory());
    for (const auto* name : {"DUSTY ROOM", "late night v2", "MY BEAT"})
        folder.getChildFile (juce::String (name) + ".torven").replaceWithText ("<ORVO_TORVEN/>");

    auto& e = openAtDesignSize();
    for (const auto& look : everyLook())
    {
        use (look);
        juce::WildcardFileFilter filter ("*.torven", "*", "presets");
        juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode |
                                                juce::FileBrowserComponent::canSelectFiles,
                                            folder.getChildFile ("MY BEAT.torven"), &filter, nullptr);
        juce::FileChooserDialogBox dialog ("SAVE PRESET", {}, browser, true,
                                           browser.findColour (juce::AlertWindow::backgroundColourId), &e);
        dialog.setBounds (0, 0, 640, 500);
        for (int i = 0; i < 20; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        browser.setFileName ("MY BEAT");
        if (auto* list = dynamic_cast<juce::FileListComponent*> (browser.getDisplayComponent()))
            list->selectRow (1);
        expectReadable (dialog, "save dialog");
    }
}

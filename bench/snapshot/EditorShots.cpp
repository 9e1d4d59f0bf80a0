// The whole editor in every look and at three scales, with the default pattern playing.
#include "EditorShots.h"
#include "DockShots.h"
#include "StandaloneEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/kit/palette/SkinSwitching.h"

namespace orvo::snapshot
{
namespace
{
    struct EditorLook
    {
        juce::String name;
        orvo::torven::Skin skin;
        int box; // every drum on this box, its palette following; -1: the kit as it is, the skin shown
    };

    // Plays the default pattern on the standalone program's own clock for a while, one drum muted, so the window
    // has traces, flashes, a meter and a playing step to show.
    void play (OrvoTorvenProcessor& processor, OrvoTorvenEditor& editor)
    {
        using namespace orvo::torven;
        processor.prepareToPlay (48000.0, 512);
        processor.tableParameters[(size_t)index::drum (openHat, index::mute)]->setValueNotifyingHost (1.0f);
        playAWhile (processor, editor, 100);
    }
} // namespace

int paintEditorShots (const juce::File& folder)
{
    using namespace orvo::torven;
    const EditorLook looks[] = {
        {"orvo", Skin::orvo, -1},       {"noche", Skin::noche, -1},    {"blanco", Skin::blanco, -1},
        {"box3-2006", Skin::blanco, 3}, {"box7-2013", Skin::noche, 7},
    };
    const float scales[] = {geometry::minimumWidth / (float)geometry::designWidth, 1.0f,
                            geometry::maximumWidth / (float)geometry::designWidth};

    // The editors read and write their settings file: keep the user's own out of it.
    const EditorSession session;

    int written = 0;
    for (const auto& look : looks)
    {
        const auto processor = makeStandaloneProcessor();
        if (look.box >= 0)
            for (int d = 0; d < numDrums; ++d)
                processor->tableParameters[(size_t)index::model (d)]->setValueNotifyingHost (
                    processor->tableParameters[(size_t)index::model (d)]->convertTo0to1 ((float)look.box));

        auto editor = openEditor (*processor);
        editor->skinFollowsBox = look.box >= 0;
        editor->applySkin (look.skin);
        editor->followBox (true);
        play (*processor, *editor);

        for (const auto scale : scales)
        {
            const auto file = folder.getChildFile ("editor_" + look.name + "_" +
                                                   juce::String (juce::roundToInt (scale * 100.0f)) + ".png");
            if (!writePng (pictureAt (*editor, scale), file))
                return -1;
            ++written;
        }

        // Stopped, at the design size: the hint line and a status line instead of the readout.
        {
            processor->standalonePlaying = false;
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            for (int block = 0; block < 4; ++block)
                processor->processBlock (buffer, midi);
            const auto size = geometry::editorSize (1.0f);
            editor->setSize (size.x, size.y);
            editor->setStatus ("MIDI LEARN  |  KICK TUNE  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
            editor->timerCallback();
            if (!writePng (pictureOf (*editor), folder.getChildFile ("editor_" + look.name + "_stopped.png")))
                return -1;
            ++written;
        }

        const auto docks = paintDockShots (*editor, folder, look.name);
        if (docks < 0)
            return -1;
        written += docks;

        editor.reset();
        processor->releaseResources();
    }
    return written;
}
} // namespace orvo::snapshot

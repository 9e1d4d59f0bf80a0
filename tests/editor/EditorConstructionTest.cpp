// Opening and closing the editor: its size and scale, the settings it reads and writes, the first run, the
// standalone program against a host, and several editors in one process.
#include "editor/EditorRig.h"

#include "ui/kit/palette/SkinSwitching.h"

#include <thread>

using namespace orvo::torven;
using orvo::test::EditorTest;

namespace
{
using EditorConstruction = EditorTest;
} // namespace

TEST_F (EditorConstruction, FirstOpeningWithoutSettingsFile)
{
    // A file left by an earlier test would supply stored values, and the defaults below would
    // prove nothing.
    ASSERT_FALSE (editorSettingsLocation().exists());
    auto& e = open();

    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_EQ (e.getHeight(), 864);
    EXPECT_EQ (currentSkin, Skin::blanco);
    EXPECT_TRUE (e.skinFollowsBox);
    EXPECT_EQ (e.grid.editPattern, 0);
    EXPECT_TRUE (e.patternKeys[0].getToggleState());
    EXPECT_TRUE (e.grid.isVisible());
    EXPECT_FALSE (e.songView.isVisible());
    EXPECT_FALSE (e.boxesView.isVisible()) << "THE BOXES open only once the constructor has returned";

    // The constructor's own writes made the file, holding just the pattern and the view.
    auto stored = readSettings();
    EXPECT_EQ (stored->getAllProperties().size(), 2);
    EXPECT_EQ (stored->getValue ("edit"), "0");
    EXPECT_EQ (stored->getValue ("song"), "0");

    // The constructor only posts the opening of THE BOXES, so the queue has to run before the view
    // can be seen.
    runPostedCalls();
    EXPECT_TRUE (e.boxesView.isVisible());
    EXPECT_TRUE (e.boxesKey.getToggleState());
    // Showing THE BOXES does not mark them as seen. The mark is written when they are closed.
    EXPECT_FALSE (readSettings()->containsKey ("boxesSeen"));

    e.showBoxes (false);
    EXPECT_FALSE (e.boxesView.isVisible());
    EXPECT_EQ (readSettings()->getValue ("boxesSeen"), "1");

    // From then on THE BOXES open only on request.
    close();
    auto& again = open();
    // The queue runs again here so that a posted opening would have had its chance; without this
    // the next check would pass trivially.
    runPostedCalls();
    EXPECT_FALSE (again.boxesView.isVisible());
}

TEST_F (EditorConstruction, EditorDeletedBeforeItsFirstRunCallDoesNothing)
{
    open();
    close();
    // The posted call outlives its editor and runs only now. It has to notice that the editor is
    // gone and must not write the mark, so that the next opening still counts as the first run.
    runPostedCalls();
    EXPECT_FALSE (readSettings()->containsKey ("boxesSeen"));
}

TEST_F (EditorConstruction, StoredScaleSetsTheWindowSize)
{
    // Width is 1000 times the scale, height 864 times it, both rounded: 1.15 gives 1150 by 993.6,
    // so 994. The scale is held between 0.7 and 1.75, which turns 0.5 into 700 by 605 and 2 into
    // 1750 by 1512. "nan" falls back to 1, while the other text ends at the lower limit.
    const struct
    {
        const char* scale; // null: no key
        int width, height;
    } cases[] = {
        {nullptr, 1000, 864}, {"1.15", 1150, 994}, {"0.5", 700, 605},
        {"2", 1750, 1512},    {"nan", 1000, 864},  {"nonsense", 700, 605},
    };

    for (const auto& c : cases)
    {
        // Each case starts with no file, so the case without a key really has none and nothing
        // stored for the case before carries over.
        editorSettingsLocation().deleteFile();
        if (c.scale != nullptr)
            storeSettings ({{"scale", c.scale}});

        auto& e = open();
        EXPECT_EQ (e.getWidth(), c.width) << (c.scale != nullptr ? c.scale : "none");
        EXPECT_EQ (e.getHeight(), c.height) << (c.scale != nullptr ? c.scale : "none");

        // The content keeps its design space and is scaled by width / 1000.
        EXPECT_EQ (e.content.getBounds(), juce::Rectangle<int> (0, 0, 1000, 864));
        EXPECT_FLOAT_EQ (e.content.getTransform().mat00, (float)c.width / 1000.0f);
        // The vertical scale also comes from the width. At 1150 wide it is 1.15, not 994 / 864, so
        // rounding the height to whole pixels does not distort the drawing.
        EXPECT_FLOAT_EQ (e.content.getTransform().mat11, (float)c.width / 1000.0f);
    }
}

TEST_F (EditorConstruction, ResizingKeepsTheAspectWithinTheLimits)
{
    auto& e = open();
    ASSERT_TRUE (e.isResizable());
    auto* constrainer = e.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1000.0 / 864.0);
    EXPECT_EQ (constrainer->getMinimumWidth(), 700);
    // 700 / 1000 * 864 is 604.8. The limit is cut down to 604, so the rounded height of 605 that
    // the smallest stored scale opens with lies within it.
    EXPECT_EQ (constrainer->getMinimumHeight(), 604);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1750);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1512);

    // One size of the wrong shape, one below the smallest and one above the largest. The ratio is
    // compared with a tolerance because both sides are whole pixels.
    for (const auto& wanted : {juce::Rectangle<int> (0, 0, 1400, 500), juce::Rectangle<int> (0, 0, 300, 300),
                               juce::Rectangle<int> (0, 0, 4000, 3000)})
    {
        e.setBoundsConstrained (wanted);
        EXPECT_NEAR ((double)e.getWidth() / e.getHeight(), 1000.0 / 864.0, 0.01) << wanted.toString();
        EXPECT_GE (e.getWidth(), 700);
        EXPECT_LE (e.getWidth(), 1750);
        EXPECT_FLOAT_EQ (e.content.getTransform().mat00, (float)e.getWidth() / 1000.0f);
    }
}

TEST_F (EditorConstruction, StoredSkinPicksTheLook)
{
    const struct
    {
        int stored;
        Skin skin;
    } cases[] = {{0, Skin::orvo}, {1, Skin::noche}, {2, Skin::blanco}, {5, Skin::blanco}, {-1, Skin::blanco}};

    for (const auto& c : cases)
    {
        storeSettings ({{"skin", c.stored}});
        // currentSkin is shared by the whole process. It is first set to a skin other than the
        // expected one, so the check fails if opening the editor leaves it untouched.
        currentSkin = Skin::orvo == c.skin ? Skin::blanco : Skin::orvo;
        auto& e = open();
        EXPECT_EQ (currentSkin, c.skin) << c.stored;
        EXPECT_EQ (e.lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), skinPalette (c.skin).c0)
            << c.stored;
    }

    storeSettings ({{"skinFollowsBox", false}});
    EXPECT_FALSE (open().skinFollowsBox);
}

TEST_F (EditorConstruction, StoredPatternAndViewAreAppliedAndWrittenBackClamped)
{
    // 9 lies past the last pattern and is clamped to 3, in the grid, on the keys and in the file
    // written back.
    storeSettings ({{"edit", 9}});
    auto& e = open();
    EXPECT_EQ (e.grid.editPattern, 3);
    EXPECT_TRUE (e.patternKeys[3].getToggleState());
    EXPECT_FALSE (e.patternKeys[0].getToggleState());
    EXPECT_EQ (readSettings()->getValue ("edit"), "3");

    storeSettings ({{"edit", 1}, {"song", true}});
    auto& song = open();
    EXPECT_TRUE (song.songShown);
    EXPECT_TRUE (song.songView.isVisible());
    EXPECT_TRUE (song.loopKey.isVisible());
    EXPECT_FALSE (song.grid.isVisible());
    EXPECT_TRUE (song.songKey.getToggleState());
    EXPECT_FALSE (song.stepsKey.getToggleState());
    // While the song is shown no pattern key is lit, although the edited pattern is still
    // remembered; showSong (false) lights key 1 again.
    for (auto& key : song.patternKeys)
        EXPECT_FALSE (key.getToggleState()) << key.getButtonText();

    // Back to the steps: the edited pattern's key lights again.
    song.showSong (false);
    EXPECT_TRUE (song.patternKeys[1].getToggleState());
    EXPECT_FALSE (song.loopKey.isVisible());
    EXPECT_EQ (readSettings()->getValue ("song"), "0");
}

TEST_F (EditorConstruction, DamagedSettingsFileNeverBlocksTheEditor)
{
    editorSettingsLocation().getParentDirectory().createDirectory();
    // The text breaks off inside an XML tag, so it cannot be parsed. The editor has to open with
    // its defaults all the same.
    editorSettingsLocation().replaceWithText ("\x01\x02 <PROPERTIES><VALUE name=");
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_EQ (currentSkin, Skin::blanco);
    EXPECT_EQ (readSettings()->getValue ("edit"), "0") << "the next write replaces the damaged file";
}

TEST_F (EditorConstruction, StandaloneShowsPlayAndTempoAHostDoesNot)
{
    for (const bool standalone : {true, false})
    {
        // Dropping the processor makes open build a new one of the wanted kind, so the host pass
        // does not inherit the standalone one.
        processor.reset();
        auto& e = open (standalone);
        EXPECT_EQ (e.playKey.isVisible(), standalone);
        EXPECT_EQ (e.tempoKnob.isEnabled(), standalone);
        EXPECT_TRUE (e.tempoKnob.isVisible());
        // The editor must be gone before the next pass drops the processor it belongs to.
        close();
    }
}

TEST_F (EditorConstruction, StatusCallbackLivesExactlyAsLongAsTheEditor)
{
    auto& e = open();
    // Calling an empty std::function throws, so a missing callback has to stop the test here.
    ASSERT_NE (processor->statusCallback, nullptr);
    processor->statusCallback ("MIDI LEARN  |  KICK TUNE");
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  KICK TUNE");

    close();
    // A callback left behind would reach into a deleted editor the next time the processor reports
    // something.
    EXPECT_EQ (processor->statusCallback, nullptr);
    EXPECT_TRUE (open().statusText.isEmpty());
}

TEST_F (EditorConstruction, TwoEditorsInOneProcessKeepTheirOwnLook)
{
    auto first = std::make_unique<OrvoTorvenProcessor>();
    auto second = std::make_unique<OrvoTorvenProcessor>();
    // createEditor hands over ownership, and the pointers are declared after the processors.
    // Locals are destroyed in reverse order, so the editors go first even if the test ends early.
    std::unique_ptr<OrvoTorvenEditor> a (dynamic_cast<OrvoTorvenEditor*> (first->createEditor()));
    std::unique_ptr<OrvoTorvenEditor> b (dynamic_cast<OrvoTorvenEditor*> (second->createEditor()));

    EXPECT_EQ (&a->getLookAndFeel(), &a->lookAndFeel);
    EXPECT_EQ (&b->getLookAndFeel(), &b->lookAndFeel);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &b->lookAndFeel);

    // Closing the newer one hands the default back to the one still open.
    b.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &a->lookAndFeel);
    EXPECT_EQ (&a->strips[0].nameKey.getLookAndFeel(), &a->lookAndFeel);
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    // Painting uses the look that each child finds, so a reference to the closed editor's look
    // would be used here.
    a->paintEntireComponent (g, true);

    // With no editor left the framework's own default is back.
    a.reset();
    EXPECT_EQ (dynamic_cast<orvo::torven::LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (EditorConstruction, OpeningAndClosingAHundredTimesNeverStallsTheAudio)
{
    processor = orvo::test::makeProcessor (false);
    processor->prepareToPlay (48000.0, 64);
    setValue (index::seqOn, 1.0f);

    // These three are shared with the audio thread, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<bool> finite{true};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 64);
            juce::MidiBuffer midi;
            while (!stop.load())
            {
                // The buffer is used again in each round and would otherwise go on collecting
                // notes if the processor leaves them in it.
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8)100), 0);
                processor->processBlock (buffer, midi);
                // Reading and writing the flag are two separate steps, which is enough because the
                // audio thread alone writes it.
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    finite = finite && std::isfinite (buffer.getSample (0, i));
                ++blocks;
            }
        });

    for (int i = 0; i < 100; ++i)
    {
        auto& e = open();
        e.timerCallback();
        close();
    }

    runPostedCalls();
    const int before = blocks.load();
    // Ten more blocks have to be finished after the last editor closed, so the test gets past this
    // point only if the audio thread is still running.
    while (blocks.load() < before + 10)
        std::this_thread::yield();
    stop = true;
    // The thread uses the processor and the locals above, so it must end before they do.
    // Destroying a std::thread that has not been joined would also end the program.
    audio.join();

    EXPECT_TRUE (finite.load());
    EXPECT_EQ (processor->statusCallback, nullptr);
}

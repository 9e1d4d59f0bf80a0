// Two editors of the VST3 open in one host, through JUCE's own VST3 hosting: when either editor is closed, or its
// instance removed, the other one goes on painting what the host changes.
//
// On Linux the host hands every editor the same run loop, and the plug-in runs its message queue and its display
// connection on it, so what one editor does to that loop reaches the other. The editors are real windows on the
// virtual display this binary runs on (ctest starts it under xvfb-run), and the test reads the remaining
// editor's pixels back from the display before and after the host moves a parameter.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"
// Last: the X headers define names (None, KeyPress, ...) that other headers use.
#include "support/VirtualDisplay.h"

#include <array>
#include <cstdlib>

namespace
{
using orvo::test::loadPlugin;

// KICK DECAY: a knob on the editor's main page.
constexpr int knobParameterIndex = 9;

// Real windows and the plug-in's own timers: the loop runs until what it waits for shows, within a bound that only
// a failing run reaches.
constexpr int boundMs = 3000;

enum class Leaving
{
    editorClosed,
    instanceRemoved,
};

struct Row
{
    const char* name;
    Leaving how;
    int leaving; // which of the two goes: the editor opened first (0) or second (1)
};

void PrintTo (const Row& row, std::ostream* out)
{
    *out << row.name;
}

class HostTwoEditors : public ::testing::TestWithParam<Row>
{
protected:
    void TearDown() override
    {
        for (auto& e : editors)
            e.reset();
        for (auto& p : plugins)
            p.reset();
    }

    ::Window windowOf (int which) const
    {
        auto* peer = editors[(size_t)which] != nullptr ? editors[(size_t)which]->getPeer() : nullptr;
        return peer != nullptr ? (::Window) (juce::pointer_sized_uint)peer->getNativeHandle() : 0;
    }

    // Runs the host's message loop until `done` holds or the bound passes; says whether it held.
    template <typename Condition> bool runUntil (Condition done)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32)boundMs;

        while (!done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return true;
    }

    // The picture of one editor once it stops changing: its first paint done, nothing more on its way.
    std::vector<uint32_t> settledPicture (int which)
    {
        auto last = display.pixels (windowOf (which));
        int sameFor = 0;

        runUntil (
            [&]
            {
                auto now = display.pixels (windowOf (which));
                sameFor = now == last && orvo::test::distinctColours (now) > 1 ? sameFor + 1 : 0;
                last = std::move (now);
                return sameFor >= 10;
            });

        return last;
    }

    orvo::test::VirtualDisplay& display = orvo::test::VirtualDisplay::get();
    std::array<std::unique_ptr<juce::AudioPluginInstance>, 2> plugins;
    std::array<std::unique_ptr<juce::AudioProcessorEditor>, 2> editors;
};

TEST_P (HostTwoEditors, TheRemainingEditorRepaintsAParameterTheHostChanges)
{
    const auto row = GetParam();
    ASSERT_TRUE (display.isOpen()) << "no X display: run under xvfb-run";

    for (int i = 0; i < 2; ++i)
    {
        plugins[(size_t)i] = loadPlugin();
        ASSERT_NE (plugins[(size_t)i], nullptr);
        editors[(size_t)i].reset (plugins[(size_t)i]->createEditorIfNeeded());
        ASSERT_NE (editors[(size_t)i], nullptr);

        // Side by side, so that each editor shows whole.
        auto& editor = *editors[(size_t)i];
        editor.setTopLeftPosition (i * (editor.getWidth() + 20), 0);
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    const int staying = 1 - row.leaving;

    for (int i = 0; i < 2; ++i)
        ASSERT_GT (orvo::test::distinctColours (settledPicture (i)), 1) << "editor " << i << " painted nothing";

    editors[(size_t)row.leaving].reset();

    if (row.how == Leaving::instanceRemoved)
        plugins[(size_t)row.leaving].reset();

    const auto before = settledPicture (staying);
    auto* knob = plugins[(size_t)staying]->getParameters()[knobParameterIndex];
    knob->setValue (knob->getValue() < 0.5f ? 1.0f : 0.0f);

    EXPECT_TRUE (runUntil ([&] { return display.pixels (windowOf (staying)) != before; }))
        << "the remaining editor did not repaint the knob the host moved";
}

const Row rows[]{
    {"FirstEditorClosed", Leaving::editorClosed, 0},
    {"SecondEditorClosed", Leaving::editorClosed, 1},
    {"FirstInstanceRemoved", Leaving::instanceRemoved, 0},
    {"SecondInstanceRemoved", Leaving::instanceRemoved, 1},
};

INSTANTIATE_TEST_SUITE_P (Orders, HostTwoEditors, ::testing::ValuesIn (rows),
                          [] (const ::testing::TestParamInfo<Row>& info) { return std::string (info.param.name); });
} // namespace

int main (int argc, char** argv)
{
    // A temporary HOME keeps the editor's settings file out of the real one; DISPLAY stays as xvfb-run set it. The
    // editor opens on its main page, as it does once a musician has seen THE BOXES.
    auto home = juce::File::createTempFile ("orvo-host-two-editors");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::unsetenv ("XDG_MUSIC_DIR");
    const auto settings = home.getChildFile (".config/Brenvik/ORVO TORVEN.settings");
    settings.getParentDirectory().createDirectory();
    settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
                              "<PROPERTIES>\n  <VALUE name=\"boxesSeen\" val=\"1\"/>\n</PROPERTIES>\n");

    // Before the framework opens the display, in the host or in the plug-in.
    orvo::test::VirtualDisplay::get();

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}

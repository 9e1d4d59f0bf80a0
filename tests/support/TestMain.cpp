// Headless test main: HOME in a temporary folder, JUCE's message manager up, no display needed.
#include "support/TempHome.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <unistd.h>

namespace orvo::test
{
juce::File processTempRoot()
{
    static const juce::File root = []
    {
        // The process id keeps test processes that ctest starts side by side out of each other's folders.
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("orvo-tests-" + juce::String ((int) ::getpid()) + "-", "", false);
        folder.createDirectory();
        return folder;
    }();
    return root;
}
} // namespace orvo::test

int main (int argc, char** argv)
{
    // Before anything asks JUCE for a user folder.
    const auto root = orvo::test::processTempRoot();
    const auto home = root.getChildFile ("home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");
    // No display at all: with DISPLAY unset or empty the framework opens ":0", which reaches any X server running on
    // the machine; a display number that no server has keeps every test headless.
    ::setenv ("DISPLAY", ":65535", 1);

    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    root.deleteRecursively();
    return result;
}

// The display tests' main: HOME in a temporary folder, the display xvfb-run gave, and the process's X error handler
// the test's own, as a host's toolkit has one.
#include "display/DisplayRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace orvo::test
{
juce::File processTempRoot()
{
    static const juce::File root = []
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("orvo-display-tests-" + juce::String ((int)::getpid()) + "-", "",
                                                    false);
        folder.createDirectory();
        return folder;
    }();
    return root;
}
} // namespace orvo::test

int main (int argc, char** argv)
{
    const auto root = orvo::test::processTempRoot();
    const auto home = root.getChildFile ("home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");

    orvo::test::installProcessErrorHandler();
    orvo::test::windowManagersAtoms();

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    root.deleteRecursively();
    return result;
}

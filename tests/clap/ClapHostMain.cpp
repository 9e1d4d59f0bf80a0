// Test main of the host tests: a temporary HOME, no display, and the module unloaded once every test is done.
#include "ClapTestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main (int argc, char** argv)
{
    // Before the module's code asks for a user folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvo-clap-tests-XXXXXX").string();
    const auto* home = ::mkdtemp (pattern.data());

    if (home == nullptr)
        return 1;

    ::setenv ("HOME", home, 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");
    // No display at all: with DISPLAY unset or empty the framework opens ":0", which reaches any X server running on
    // the machine; a display number that no server has keeps every test headless.
    ::setenv ("DISPLAY", ":65535", 1);

    ::testing::InitGoogleTest (&argc, argv);
    const auto result = RUN_ALL_TESTS();

    // Unloading is part of a clean shutdown: it must not crash with every instance gone.
    orvo::test::ClapModule::get().unload();
    std::filesystem::remove_all (home);
    return result;
}

// A temporary HOME per test, under the process's own temporary root.
#include "support/TempHome.h"

#include <cstdlib>

namespace orvo::test
{
ScopedTempHome::ScopedTempHome()
    : home (processTempRoot().getNonexistentChildFile ("home", "", false)),
      previousHome (juce::String::fromUTF8 (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : ""))
{
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");
}

ScopedTempHome::~ScopedTempHome()
{
    ::setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.deleteRecursively();
}
} // namespace orvo::test

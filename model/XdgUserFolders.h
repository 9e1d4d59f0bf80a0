// The user's folders as the desktop names them in ~/.config/user-dirs.dirs (XDG_MUSIC_DIR="$HOME/Music"), read the
// way the framework reads them, except that nothing but a regular file is ever opened there: the framework's own
// lookup opens whatever sits at that path, and a pipe there would hold every instance in its constructor.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// The largest user-dirs.dirs that is read; the desktop writes a dozen short lines.
inline constexpr size_t largestUserDirsFile = 64 * 1024;

// The folder that the first line starting with key names ("XDG_MUSIC_DIR"), its value unquoted with $HOME put in,
// when it is an absolute path of a folder that exists; else fallback ("~/Music"). A file that is missing, is no
// regular file, is over the size above or is no UTF-8 text names nothing.
juce::File xdgUserFolder (const char* key, const char* fallback);

// The user's Music folder and application-data folder (~/.config), as the framework's special locations name them;
// on Linux through the lookup above.
juce::File userMusicFolder();
juce::File userApplicationDataFolder();
} // namespace orvo::torven

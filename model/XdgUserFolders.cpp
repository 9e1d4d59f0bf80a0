// Reading ~/.config/user-dirs.dirs through the reader of regular files, line by line as the framework reads it.
#include "model/XdgUserFolders.h"

#include "model/HostText.h"
#include "model/RegularFile.h"

namespace orvo::torven
{
juce::File xdgUserFolder (const char* key, const char* fallback)
{
    const auto home = juce::File ("~").getFullPathName();
    const auto bytes = readRegularFile (juce::File (home).getChildFile (".config/user-dirs.dirs"), largestUserDirsFile);
    const auto* text = static_cast<const char*> (bytes.data.getData());

    if (bytes.outcome == RegularFileBytes::Outcome::read && isValidUtf8 (text, bytes.data.getSize()))
    {
        const auto lines = juce::StringArray::fromLines (juce::String::fromUTF8 (text, (int)bytes.data.getSize()));

        for (const auto& rawLine : lines)
        {
            const auto line = rawLine.trimStart();

            if (!line.startsWith (key))
                continue;

            // XDG_MUSIC_DIR="$HOME/Music": only a path that is absolute once $HOME is in it names a folder; the
            // framework would take any other against the current folder, which differs from one process to the next.
            const auto path = line.replace ("$HOME", home).fromFirstOccurrenceOf ("=", false, false).trim().unquoted();

            if (!path.startsWithChar ('/') && !path.startsWithChar ('~'))
                continue;

            if (const juce::File folder (path); isFolder (folder))
                return folder;
        }
    }

    return juce::File (fallback);
}

#if JUCE_LINUX || JUCE_BSD
// The framework reads XDG_CONFIG_HOME from that file too, though the desktop keeps it in the environment.
juce::File userMusicFolder()
{
    return xdgUserFolder ("XDG_MUSIC_DIR", "~/Music");
}
juce::File userApplicationDataFolder()
{
    return xdgUserFolder ("XDG_CONFIG_HOME", "~/.config");
}
#else
juce::File userMusicFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}
juce::File userApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
#endif
} // namespace orvo::torven

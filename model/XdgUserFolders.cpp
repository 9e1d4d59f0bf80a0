// Reading ~/.config/user-dirs.dirs through the reader of regular files, line by line as the framework reads it.
#include "model/XdgUserFolders.h"

#include "model/HostText.h"
#include "model/RegularFile.h"

#include <mutex>

namespace orvo::torven
{
namespace
{
    // The lines of the file, read again only when it is another file or has changed since it was last read: the
    // user's folders are looked up on every tick of each instance's timer, and the file almost never changes. What
    // is missing or names nothing has no lines.
    juce::StringArray userDirsLines (const juce::File& file)
    {
        static std::mutex mutex;
        static juce::File readFile;
        static FileStamp readStamp;
        static juce::StringArray readLines;

        const std::lock_guard<std::mutex> lock (mutex);
        // Looked at before it is read: a change made while it is read shows at the next look.
        const auto stamp = stampOf (file);

        if (file == readFile && stamp == readStamp)
            return readLines;

        const auto bytes = readRegularFile (file, largestUserDirsFile);
        const auto* text = static_cast<const char*> (bytes.data.getData());
        juce::StringArray lines;

        if (bytes.outcome == RegularFileBytes::Outcome::read && isValidUtf8 (text, bytes.data.getSize()))
            lines = juce::StringArray::fromLines (juce::String::fromUTF8 (text, (int) bytes.data.getSize()));

        readFile = file;
        readStamp = stamp;
        readLines = lines;
        return lines;
    }
} // namespace

juce::File xdgUserFolder (const char* key, const char* fallback)
{
    const auto home = juce::File ("~").getFullPathName();

    for (const auto& rawLine : userDirsLines (juce::File (home).getChildFile (".config/user-dirs.dirs")))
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

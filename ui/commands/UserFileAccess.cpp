// Listing and reading the user's files by the bytes of their names, through the system's own calls.
#include "ui/commands/UserFileAccess.h"

#include "model/HostText.h"

#if JUCE_WINDOWS
 // Names there are UTF-16 and always reach the framework whole.
#else
 #include <dirent.h>
 #include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

namespace orvo::torven::ui
{
#if JUCE_WINDOWS
juce::Array<juce::File> filesIn (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false);
}

UserFileBytes readUserFileBytes (const juce::File& file, juce::int64 largest)
{
    return readRegularFile (file, (size_t) juce::jmax<juce::int64> (0, largest));
}
#else
namespace
{
    // A name's bytes as text: UTF-8 when they are, else Latin-1, one character per byte.
    juce::String nameFromBytes (const char* bytes)
    {
        const auto size = std::strlen (bytes);

        if (isValidUtf8 (bytes, size))
            return juce::String::fromUTF8 (bytes, (int) size);

        juce::String name;
        name.preallocateBytes (size * 2);

        for (size_t i = 0; i < size; ++i)
            name += juce::String::charToString ((juce::juce_wchar) (unsigned char) bytes[i]);

        return name;
    }

    // The Latin-1 bytes of a name read from them, or nothing when a character has no Latin-1 byte.
    bool latin1Bytes (const juce::String& name, std::string& bytes)
    {
        bytes.clear();

        for (auto p = name.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (c > 0xff)
                return false;

            bytes += (char) c;
        }

        return true;
    }

    // The path the system knows the file by: its own UTF-8, or else the Latin-1 bytes its name was listed from.
    // Empty when neither names anything.
    std::string systemPath (const juce::File& file)
    {
        struct stat info;
        std::string path = file.getFullPathName().toStdString();

        if (::stat (path.c_str(), &info) == 0 || errno != ENOENT)
            return path;

        std::string name;

        if (! latin1Bytes (file.getFileName(), name))
            return {};

        path = juce::File::addTrailingSeparator (file.getParentDirectory().getFullPathName()).toStdString() + name;
        return ::stat (path.c_str(), &info) == 0 ? path : std::string();
    }
} // namespace

juce::Array<juce::File> filesIn (const juce::File& folder)
{
    juce::Array<juce::File> files;
    auto* dir = ::opendir (folder.getFullPathName().toRawUTF8());

    if (dir == nullptr)
        return files;

    const auto parent = juce::File::addTrailingSeparator (folder.getFullPathName()).toStdString();

    while (const auto* entry = ::readdir (dir))
    {
        if (entry->d_name[0] == '.')
            continue;

        // A link counts as what it points to; a link to nothing is listed and reads as gone.
        struct stat info;

        if (::stat ((parent + entry->d_name).c_str(), &info) == 0 && S_ISDIR (info.st_mode))
            continue;

        files.add (folder.getChildFile (nameFromBytes (entry->d_name)));
    }

    ::closedir (dir);
    return files;
}

UserFileBytes readUserFileBytes (const juce::File& file, juce::int64 largest)
{
    const auto path = systemPath (file);

    if (path.empty())
        return {};

    return readRegularFile (path.c_str(), (size_t) juce::jmax<juce::int64> (0, largest));
}
#endif
} // namespace orvo::torven::ui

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
    // The length of the UTF-8 sequence at bytes when it is a whole valid one, else 0.
    size_t utf8SequenceAt (const char* bytes, size_t left)
    {
        const auto lead = (unsigned char) bytes[0];
        const size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
        return length > 0 && length <= left && isValidUtf8 (bytes, length) ? length : 0;
    }

    // A name's bytes as text: as they are when they are UTF-8. Otherwise each byte that is no part of a UTF-8
    // character is shown as "\xE9" (and a backslash as "\x5C", so the text reads back one way only): a name of
    // Latin-1 bytes never shows as the UTF-8 name it would read as, and each opens its own file.
    juce::String nameFromBytes (const char* bytes)
    {
        const auto size = std::strlen (bytes);

        if (isValidUtf8 (bytes, size))
            return juce::String::fromUTF8 (bytes, (int) size);

        juce::String name;
        name.preallocateBytes (size * 4);

        for (size_t i = 0; i < size;)
        {
            if (const auto length = utf8SequenceAt (bytes + i, size - i); length > 0 && bytes[i] != '\\')
            {
                name += juce::String::fromUTF8 (bytes + i, (int) length);
                i += length;
                continue;
            }

            const auto byte = (int) (unsigned char) bytes[i++];
            name += "\\x" + juce::String::toHexString (byte).paddedLeft ('0', 2).toUpperCase();
        }

        return name;
    }

    // The bytes of a name shown by nameFromBytes, or nothing when it holds no byte shown apart.
    bool bytesOfShownName (const juce::String& name, std::string& bytes)
    {
        const auto utf8 = name.toStdString();
        bytes.clear();
        bool anyShownApart = false;

        const auto hex = [&utf8] (size_t at)
        { return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) utf8[at]); };

        for (size_t i = 0; i < utf8.size(); ++i)
        {
            if (utf8[i] == '\\' && i + 3 < utf8.size() && utf8[i + 1] == 'x' && hex (i + 2) >= 0 && hex (i + 3) >= 0)
            {
                bytes += (char) (hex (i + 2) * 16 + hex (i + 3));
                i += 3;
                anyShownApart = true;
                continue;
            }

            bytes += utf8[i];
        }

        return anyShownApart;
    }

    // The path the system knows the file by: its own UTF-8, or else the bytes its name was listed from. Empty when
    // neither names anything.
    std::string systemPath (const juce::File& file)
    {
        struct stat info;
        std::string path = file.getFullPathName().toStdString();

        if (::stat (path.c_str(), &info) == 0 || errno != ENOENT)
            return path;

        std::string name;

        if (! bytesOfShownName (file.getFileName(), name))
            return {};

        path = juce::File::addTrailingSeparator (file.getParentDirectory().getFullPathName()).toStdString() + name;
        return ::stat (path.c_str(), &info) == 0 || errno != ENOENT ? path : std::string();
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

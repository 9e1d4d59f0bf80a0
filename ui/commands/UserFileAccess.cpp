// Listing and reading the user's files by the bytes of their names, through the system's own calls.
#include "ui/commands/UserFileAccess.h"

#include "model/HostText.h"

#if JUCE_WINDOWS
 // Names there are UTF-16 and always reach the framework whole.
#else
 #include <dirent.h>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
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
    UserFileBytes result;

    if (! file.exists())
        return result;

    result.outcome = UserFileBytes::Outcome::notAFile;

    if (! file.existsAsFile())
        return result;

    result.outcome = UserFileBytes::Outcome::tooLarge;

    if (file.getSize() > largest)
        return result;

    juce::FileInputStream in (file);
    result.outcome = UserFileBytes::Outcome::cannotRead;

    if (in.failedToOpen() || in.readIntoMemoryBlock (result.data, (ssize_t) largest + 1) < 0 || in.getStatus().failed())
        return result;

    result.outcome = (juce::int64) result.data.getSize() > largest ? UserFileBytes::Outcome::tooLarge
                                                                   : UserFileBytes::Outcome::read;
    return result;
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

    struct OpenFile
    {
        explicit OpenFile (const std::string& path) : fd (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
        ~OpenFile()
        {
            if (fd >= 0)
                ::close (fd);
        }

        const int fd;
    };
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
    UserFileBytes result;
    const auto path = systemPath (file);
    struct stat info;

    if (path.empty() || ::stat (path.c_str(), &info) != 0)
        return result;

    // What is not a plain file is never opened: a pipe would block the message thread for ever.
    result.outcome = UserFileBytes::Outcome::notAFile;

    if (! S_ISREG (info.st_mode))
        return result;

    result.outcome = UserFileBytes::Outcome::tooLarge;

    if (info.st_size > largest)
        return result;

    const OpenFile open (path);
    result.outcome = UserFileBytes::Outcome::cannotRead;

    // Between the look and the opening the path may have become something else.
    if (open.fd < 0 || ::fstat (open.fd, &info) != 0)
        return result;

    if (! S_ISREG (info.st_mode))
    {
        result.outcome = UserFileBytes::Outcome::notAFile;
        return result;
    }

    // One byte more than the limit tells a file that grew past it from one that fits.
    result.data.setSize ((size_t) largest + 1);
    size_t total = 0;

    for (;;)
    {
        const auto got = ::read (open.fd, static_cast<char*> (result.data.getData()) + total, result.data.getSize() - total);

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return result;

        if (got == 0)
            break;

        total += (size_t) got;

        if (total == result.data.getSize())
        {
            result.outcome = UserFileBytes::Outcome::tooLarge;
            result.data.reset();
            return result;
        }
    }

    result.data.setSize (total);
    result.outcome = UserFileBytes::Outcome::read;
    return result;
}
#endif
} // namespace orvo::torven::ui

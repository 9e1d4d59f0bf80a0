// Reading whole regular files through the system's own calls, so that nothing else at the path is ever opened.
#include "model/RegularFile.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace orvo::torven
{
#if JUCE_WINDOWS
// Each check is preceded by the outcome that failing it would mean, so every early return already
// carries the right answer: missing, notAFile, tooLarge, then cannotRead.
RegularFileBytes readRegularFile (const juce::File& file, size_t largest)
{
    using Outcome = RegularFileBytes::Outcome;
    RegularFileBytes result;

    if (! file.exists())
        return result;

    result.outcome = Outcome::notAFile;

    if (! file.existsAsFile())
        return result;

    result.outcome = Outcome::tooLarge;

    if ((juce::uint64) file.getSize() > (juce::uint64) largest)
        return result;

    juce::FileInputStream in (file);
    result.outcome = Outcome::cannotRead;

    // Asks for one byte past the limit, so a file that grew after the size check comes back longer
    // than largest and is dropped below instead of passing as whole.
    if (in.failedToOpen() || in.readIntoMemoryBlock (result.data, (ssize_t) largest + 1) < 0 || in.getStatus().failed())
        return result;

    result.outcome = result.data.getSize() > largest ? Outcome::tooLarge : Outcome::read;

    if (result.outcome != Outcome::read)
        result.data.reset();

    return result;
}

RegularFileBytes readRegularFile (const char* systemPath, size_t largest)
{
    return readRegularFile (juce::File (juce::String::fromUTF8 (systemPath)), largest);
}

bool isRegularFile (const juce::File& file) { return file.existsAsFile(); }
bool isFolder (const juce::File& file) { return file.isDirectory(); }

FileStamp stampOf (const juce::File& file)
{
    FileStamp stamp;

    if (file.exists())
    {
        stamp.size = file.getSize();
        // Milliseconds are scaled to the nanoseconds that FileStamp holds. Device and node stay 0
        // here, and changed carries the creation time, so a replaced file can differ by that.
        stamp.modified = file.getLastModificationTime().toMilliseconds() * 1000000;
        stamp.changed = file.getCreationTime().toMilliseconds() * 1000000;
    }

    return stamp;
}
#else
namespace
{
    struct OpenFile
    {
        // O_NONBLOCK matters when a pipe takes the file's place after the first look: opening it
        // to read would otherwise wait for a writer. O_CLOEXEC keeps the descriptor out of
        // programs the process starts.
        explicit OpenFile (const char* path) : fd (::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
        ~OpenFile()
        {
            if (fd >= 0)
                ::close (fd);
        }

        const int fd;
    };

    bool statusOf (const char* path, struct stat& info) { return path != nullptr && ::stat (path, &info) == 0; }
} // namespace

RegularFileBytes readRegularFile (const char* systemPath, size_t largest)
{
    using Outcome = RegularFileBytes::Outcome;
    RegularFileBytes result;
    struct stat info {};

    // Only a path that leads nowhere is missing: one that cannot be followed (links in a loop, a folder on the way
    // that may not be entered) names something that cannot be read.
    if (! statusOf (systemPath, info))
    {
        // The null test comes first because statusOf makes no system call for a null path, which
        // leaves errno with an older, unrelated value.
        if (systemPath != nullptr && errno != ENOENT && errno != ENOTDIR)
            result.outcome = Outcome::cannotRead;

        return result;
    }

    result.outcome = Outcome::notAFile;

    if (! S_ISREG (info.st_mode))
        return result;

    result.outcome = Outcome::tooLarge;

    if (info.st_size < 0 || (juce::uint64) info.st_size > (juce::uint64) largest)
        return result;

    const OpenFile open (systemPath);
    result.outcome = Outcome::cannotRead;

    // Overwrites info with the status of what was really opened, so the type test below no longer
    // depends on the path.
    if (open.fd < 0 || ::fstat (open.fd, &info) != 0)
        return result;

    if (! S_ISREG (info.st_mode))
    {
        result.outcome = Outcome::notAFile;
        return result;
    }

    // One byte more than the limit tells a file that grew past it since it was looked at from one that fits.
    result.data.setSize (largest + 1);
    size_t total = 0;

    for (;;)
    {
        // A read may return fewer bytes than asked for, so each pass continues at total and asks
        // only for the room left.
        const auto got = ::read (open.fd, static_cast<char*> (result.data.getData()) + total, result.data.getSize() - total);

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
        {
            result.data.reset();
            return result;
        }

        if (got == 0)
            break;

        total += (size_t) got;

        // With largest 10 the buffer holds 11 bytes: a 10-byte file stops at total 10 and the next
        // read returns 0, while an eleventh byte fills the buffer and is refused. Without this
        // test the next read would ask for 0 bytes and its 0 would pass as the end of the file.
        if (total == result.data.getSize())
        {
            result.outcome = Outcome::tooLarge;
            result.data.reset();
            return result;
        }
    }

    // Cuts the buffer from largest + 1 down to the bytes that arrived, which may be fewer than the
    // first look reported.
    result.data.setSize (total);
    result.outcome = Outcome::read;
    return result;
}

RegularFileBytes readRegularFile (const juce::File& file, size_t largest)
{
    return readRegularFile (file.getFullPathName().toRawUTF8(), largest);
}

bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return statusOf (file.getFullPathName().toRawUTF8(), info) && S_ISREG (info.st_mode);
}

bool isFolder (const juce::File& file)
{
    struct stat info {};
    return statusOf (file.getFullPathName().toRawUTF8(), info) && S_ISDIR (info.st_mode);
}

FileStamp stampOf (const juce::File& file)
{
    FileStamp stamp;
    struct stat info {};

    // When the status call fails the stamp keeps its defaults, whose size of -1 tells a missing
    // file from an empty one.
    if (statusOf (file.getFullPathName().toRawUTF8(), info))
    {
        // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005, already close to
        // the 32-bit limit.
        const auto nanoseconds = [] (const timespec& t) { return (juce::int64) t.tv_sec * 1000000000 + t.tv_nsec; };
        stamp.device = (juce::uint64) info.st_dev;
        stamp.node = (juce::uint64) info.st_ino;
        stamp.size = (juce::int64) info.st_size;
        stamp.modified = nanoseconds (info.st_mtim);
        stamp.changed = nanoseconds (info.st_ctim);
    }

    return stamp;
}
#endif
} // namespace orvo::torven

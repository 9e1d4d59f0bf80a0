// Writing whole files through the system's own calls: the new file is made beside the one it replaces, written,
// flushed to the disk and renamed over it, then its folder is synced: at every moment the path holds either the old
// file or the new one, and a write said done survives a power cut.
#include "model/WholeFileWrite.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <climits>
 #include <cstdlib>
 #include <fcntl.h>
 #include <string>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace orvo::torven
{
#if JUCE_WINDOWS
std::function<int (int)> syncToDisk;
#else
std::function<int (int)> syncToDisk = ::fsync;
#endif

namespace
{
    // The links the system itself follows before it gives up on a path (Linux's own limit).
    constexpr int mostLinksFollowed = 40;
} // namespace

#if JUCE_WINDOWS
juce::File linkEnd (const juce::File& path)
{
    auto end = path;

    for (int hop = 0; end.isSymbolicLink(); ++hop)
    {
        if (hop == mostLinksFollowed)
            return {};

        end = end.getLinkedTarget();
    }

    return end;
}

WholeFileWrite writeWholeFile (const juce::File& path, const void* data, size_t size)
{
    const auto end = linkEnd (path);

    if (end == juce::File())
        return WholeFileWrite::brokenLink;

    if (end.isDirectory())
        return WholeFileWrite::notAFile;

    if (! end.getParentDirectory().isDirectory())
        return end == path ? WholeFileWrite::cannotWrite : WholeFileWrite::brokenLink;

    juce::TemporaryFile temporary (end);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, size))
            return WholeFileWrite::cannotWrite;

        out.flush();

        if (out.getStatus().failed())
            return WholeFileWrite::cannotWrite;
    }

    return temporary.overwriteTargetFileWithTemporary() ? WholeFileWrite::written : WholeFileWrite::cannotWrite;
}

bool keepCopyAside (const juce::File& path, juce::File& keptAs)
{
    keptAs = keptAsideName (path);

    if (! path.existsAsFile() || ! path.copyFileTo (keptAs))
    {
        keptAs.deleteFile();
        return false;
    }

    return true;
}
#else
namespace
{
    const char* systemPath (const juce::File& file) { return file.getFullPathName().toRawUTF8(); }

    // A descriptor closed when it goes.
    struct Descriptor
    {
        explicit Descriptor (int opened) : fd (opened) {}
        ~Descriptor()
        {
            if (fd >= 0)
                ::close (fd);
        }

        const int fd;
    };

    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto done = ::write (fd, data, size);

            if (done < 0 && errno == EINTR)
                continue;

            if (done <= 0)
                return false;

            data += done;
            size -= (size_t) done;
        }

        return true;
    }

    // A new file of a name no one else uses, beside the one it is to replace: hidden, so no folder listing of ours
    // shows it while it is written.
    int createBeside (const juce::File& end, juce::File& made, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto tag = juce::String::toHexString (juce::Random::getSystemRandom().nextInt()).paddedLeft ('0', 8);
            made = end.getSiblingFile ("." + end.getFileName() + "." + tag + ".new");
            const int fd = ::open (systemPath (made), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);

            if (fd >= 0 || errno != EEXIST)
                return fd;
        }

        return -1;
    }

    // A new name in a folder is on the disk only once the folder is: synced, so that what is said written or kept
    // survives a power cut. Only a sync that fails is a failure: a file system that cannot sync a folder (EINVAL)
    // keeps it as it can, and a folder we may write in but not open (no read permission) cannot be synced by us at
    // all; in both the new name is in place, and saying otherwise would be false.
    bool syncFolder (const juce::File& folder)
    {
        const Descriptor opened (::open (systemPath (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return opened.fd < 0 || syncToDisk (opened.fd) == 0 || errno == EINVAL;
    }
} // namespace

juce::File linkEnd (const juce::File& path)
{
    auto end = path;

    for (int hop = 0;; ++hop)
    {
        char target[PATH_MAX];
        const auto length = ::readlink (systemPath (end), target, sizeof (target));

        if (length < 0)
            return end; // no link (or nothing at all) at this path: the chain ends here

        if (hop == mostLinksFollowed || (size_t) length == sizeof (target))
            return {};

        // The system counts a relative target from the folder the link really is in, and takes ".." after a linked
        // folder to the parent of where that folder leads: so the folder part of the target is found as the system
        // finds it (by realpath, every link on the way followed), never by joining names as text. Only the last name
        // may be missing.
        const std::string text (target, (size_t) length);
        const auto named = text.front() == '/' ? text
                                               : end.getParentDirectory().getFullPathName().toStdString() + "/" + text;
        const auto lastSlash = named.rfind ('/');
        char resolved[PATH_MAX];

        if (::realpath (lastSlash == 0 ? "/" : named.substr (0, lastSlash).c_str(), resolved) == nullptr)
            return {}; // a folder on the way that is not there, or whose links never end

        // realpath takes a file as the last name of what it resolves; the system goes into no file ("map.xml/").
        const juce::File folder (juce::String::fromUTF8 (resolved));

        if (! folder.isDirectory())
            return {};

        // "./" keeps the last name a name: getChildFile would take one that begins with "~" for a home folder.
        end = folder.getChildFile ("./" + juce::String::fromUTF8 (named.c_str() + lastSlash + 1));
    }
}

WholeFileWrite writeWholeFile (const juce::File& path, const void* data, size_t size)
{
    const auto end = linkEnd (path);

    if (end == juce::File())
        return WholeFileWrite::brokenLink;

    // The new file takes the old one's permissions; a file made anew, the user's usual ones.
    struct stat status {};
    const bool replaces = ::stat (systemPath (end), &status) == 0;
    const mode_t mode = replaces ? (mode_t) (status.st_mode & 07777) : (mode_t) 0666;

    if (replaces)
    {
        if (! S_ISREG (status.st_mode))
            return WholeFileWrite::notAFile;
    }
    else if (struct stat folder {}; ::stat (systemPath (end.getParentDirectory()), &folder) != 0 || ! S_ISDIR (folder.st_mode))
    {
        // A link may point into a folder that is gone (a drive not mounted): no folder is made there.
        return end == path ? WholeFileWrite::cannotWrite : WholeFileWrite::brokenLink;
    }

    juce::File made;
    bool whole = false;

    {
        const Descriptor out (createBeside (end, made, mode));

        if (out.fd < 0)
            return WholeFileWrite::cannotWrite;

        // A mode given at creation passes through the user's mask: the old file's is set again as it was.
        whole = writeAll (out.fd, static_cast<const char*> (data), size)
                && (! replaces || ::fchmod (out.fd, mode) == 0) && syncToDisk (out.fd) == 0;
    }

    if (whole && ::rename (systemPath (made), systemPath (end)) == 0)
        return syncFolder (end.getParentDirectory()) ? WholeFileWrite::written : WholeFileWrite::notSynced;

    ::unlink (systemPath (made));
    return WholeFileWrite::cannotWrite;
}

bool keepCopyAside (const juce::File& path, juce::File& keptAs)
{
    keptAs = keptAsideName (path);
    const Descriptor in (::open (systemPath (path), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};

    // Only a regular file is copied: a pipe would never end.
    if (in.fd < 0 || ::fstat (in.fd, &status) != 0 || ! S_ISREG (status.st_mode))
        return false;

    bool whole = false;

    {
        const Descriptor out (::open (systemPath (keptAs), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));

        if (out.fd < 0)
            return false;

        char buffer[65536];

        for (;;)
        {
            const auto got = ::read (in.fd, buffer, sizeof (buffer));

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
            {
                whole = got == 0;
                break;
            }

            if (! writeAll (out.fd, buffer, (size_t) got))
                break;
        }

        whole = whole && syncToDisk (out.fd) == 0;
    }

    if (whole && syncFolder (keptAs.getParentDirectory()))
        return true;

    ::unlink (systemPath (keptAs));
    return false;
}
#endif

WholeFileWrite writeXmlDocument (const juce::File& path, const juce::XmlElement& root, size_t largest)
{
    // The text the framework's own file writer makes, checked by the reader that will take it back.
    const auto text = root.toString();
    const auto size = text.getNumBytesAsUTF8();

    if (size > largest || parseOutsideXml (text) == nullptr)
        return WholeFileWrite::wouldNotRead;

    return writeWholeFile (path, text.toRawUTF8(), size);
}
} // namespace orvo::torven

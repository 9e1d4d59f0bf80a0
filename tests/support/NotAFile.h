// What may sit where a reader expects a file and is none: a pipe (opening it for reading waits for a writer), a
// device that never ends, a socket. Readers must never open one, nor write over it.
#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvo::test
{
inline void makePipe (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0) << file.getFullPathName();
}

inline void makeDevice (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true)) << file.getFullPathName();
}

inline void makeSocket (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT (file.getFullPathName().getNumBytesAsUTF8(), sizeof (address.sun_path));
    file.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    ::close (fd);
}

// What the path itself is, without following a link: "pipe", "link", "socket", "folder", "file" or "nothing".
inline juce::String kindOf (const juce::File& file)
{
    struct stat status {};
    if (::lstat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return "nothing";
    if (S_ISFIFO (status.st_mode))
        return "pipe";
    if (S_ISLNK (status.st_mode))
        return "link";
    if (S_ISSOCK (status.st_mode))
        return "socket";
    return S_ISDIR (status.st_mode) ? "folder" : "file";
}

struct NotAFile
{
    const char* what;
    std::function<void (const juce::File&)> make;
};

// A pipe and a device (a link to /dev/zero), as rows of a reader's table of hostile inputs.
inline std::vector<NotAFile> pipeAndDevice() { return { { "a pipe", makePipe }, { "a device", makeDevice } }; }
} // namespace orvo::test

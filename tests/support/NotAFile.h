// What may sit where a reader expects a file and is none: a pipe (opening it for reading waits for a writer), a
// device that never ends, a socket. Readers must never open one, nor write over it.
#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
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

// Watches a pipe while a reader runs, and tells whether anything opened it to read. A reader that opens a pipe waits
// there for a writer: the watch is that writer, so the reader goes on and the test fails rather than hangs.
class PipeWatch
{
public:
    explicit PipeWatch (const juce::File& pipe)
        : path (pipe.getFullPathName().toStdString()), watcher ([this] { watch(); })
    {
    }

    ~PipeWatch()
    {
        done = true;
        watcher.join();
    }

    bool opened() const noexcept { return wasOpened; }

private:
    void watch()
    {
        // Opening to write without waiting succeeds only while someone has the pipe open to read.
        while (! done)
        {
            if (const int fd = ::open (path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
            {
                wasOpened = true;
                ::close (fd);
            }
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    const std::string path;
    std::atomic<bool> done { false }, wasOpened { false };
    std::thread watcher;
};

// A pipe and a device (a link to /dev/zero), as rows of a reader's table of hostile inputs.
inline std::vector<NotAFile> pipeAndDevice() { return { { "a pipe", makePipe }, { "a device", makeDevice } }; }
} // namespace orvo::test

// Reading a whole file from outside without ever waiting on what is not a file: a pipe in a file's place would hold
// the reader until something writes to it, a device may never end.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
struct RegularFileBytes
{
    enum class Outcome
    {
        missing,    // nothing at that path
        notAFile,   // a folder, a device, a pipe or a socket: never opened
        cannotRead, // a file that the system does not let us read, or a path it cannot follow (links in a loop)
        tooLarge,   // over the limit: refused unread, or dropped as soon as it grew past it
        read
    };

    Outcome outcome = Outcome::missing;
    juce::MemoryBlock data; // the whole file when read
};

// The whole file at a path in the system's own bytes (through symbolic links), of at most largest bytes. What is
// there is looked at before it is opened, and once more on what was opened, in case the path changed in between.
RegularFileBytes readRegularFile (const char* systemPath, size_t largest);
RegularFileBytes readRegularFile (const juce::File& file, size_t largest);

// True when the path names a regular file (through symbolic links); false for nothing, a folder, a pipe, a device
// or a socket. Looked at without opening anything.
bool isRegularFile (const juce::File& file);

// True when the path names a folder (through symbolic links). The framework's own test also takes a socket for one.
bool isFolder (const juce::File& file);

// What tells one version of a file from the next without reading it (through symbolic links): a file replaced
// whole is a new file, and one written in place has a new time and often a new size. Equal for two paths to nothing.
struct FileStamp
{
    juce::uint64 device = 0, node = 0;
    juce::int64 size = -1, modified = 0, changed = 0; // nanoseconds

    bool operator== (const FileStamp& other) const noexcept
    {
        return device == other.device && node == other.node && size == other.size && modified == other.modified
               && changed == other.changed;
    }
    bool operator!= (const FileStamp& other) const noexcept { return ! (*this == other); }
};

FileStamp stampOf (const juce::File& file);
} // namespace orvo::torven

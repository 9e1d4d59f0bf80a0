// Writing a user file whole: through its symbolic links to the file they name, by a new file beside that one which
// takes its place in one step, then on the disk with its folder. A link stays a link, and a write that fails leaves
// the old file as it was (all but notSynced, which fails after that step).
#pragma once

#include "model/OutsideXml.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace orvo::torven
{
enum class WholeFileWrite
{
    written,
    notAFile,     // a folder, a pipe or a device stands there, or at the end of its links: left as it is
    brokenLink,   // a link that ends in a folder that is not there, or whose links never end: left as it is
    wouldNotRead, // the text is more than our reader of outside XML takes back: nothing was written
    cannotWrite,  // the folder or the new file could not be written (a full disk, no permission)
    notSynced     // the new file is in the old one's place, but its folder failed to reach the disk (an I/O error):
                  // not saved, as a power cut may undo it, and the old file is gone
};

// Where a write to this path lands: the end of its chain of symbolic links, found as the system follows them, or the
// path itself when it is no link (the file need not exist). An invalid file when the links loop, go on past what the
// system follows, or pass a folder that is not there or a file taken for a folder.
juce::File linkEnd (const juce::File& path);

// What the new file written beside a path adds to the path's file name ("." before it, ".1a2b3c4d.new" after it): a
// name longer than the file system's 255 bytes less this can be read but never written.
inline constexpr int wholeFileWriteNameOverhead = 14;

// Writes the bytes as the whole file at the path, as said above. Only the path's own folder may be missing, and
// only when the path is no link; the caller makes it.
WholeFileWrite writeWholeFile (const juce::File& path, const void* data, size_t size);

// Whether the new file took the old one's place, said done or not: a copy kept aside of the old one is then all that
// is left of it, and stays.
inline bool replacedTheFile (WholeFileWrite outcome)
{
    return outcome == WholeFileWrite::written || outcome == WholeFileWrite::notSynced;
}

// What every status line says of a write that ended notSynced: the new file is there and the old one gone, but it may
// not outlast a power cut.
inline constexpr const char* writtenNotSyncedText = "WRITTEN, BUT THE DISK REPORTED AN ERROR";

// An XML document in the framework's text form (the declaration, lines wrapped at 60 columns, CR LF), refused
// when our reader of outside XML would not take it back: over `largest` bytes, or past the reader's counts.
WholeFileWrite writeXmlDocument (const juce::File& path, const juce::XmlElement& root,
                                 size_t largest = largestOutsideXml);

// The system's call that makes what was written to an open file or folder reach the disk (fsync). Every sync of the
// writers here goes through it, so a test can see what is synced and when, or make a sync fail. Only a test replaces
// it, while no writer runs; writers on any thread (a host may restore a state, and so the MIDI map, off the message
// thread) only call it.
extern std::function<int (int fd)> syncToDisk;

// Copies what the file at the path holds (through its links) under the first free kept-aside name beside the path
// (keptAsideName), on the disk with its folder; false when no whole copy could be made, and then none is left behind.
bool keepCopyAside (const juce::File& path, juce::File& keptAs);
} // namespace orvo::torven

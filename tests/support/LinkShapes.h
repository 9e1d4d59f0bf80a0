// What a symbolic link in a user file's place may lead to, as rows of each reader's table: a file elsewhere (to share
// or sync it), one named from a linked folder as the system follows it, a file whose name begins with "~", a file
// named with a slash after it, a file not made yet, a folder that is gone, itself, a folder. A save writes through
// the first four and the file not made yet and leaves the link a link; the others it leaves as they are.
#pragma once

#include "support/NotAFile.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace orvo::test
{
struct LinkShape
{
    const char* what;
    bool reads;  // the reader reads the file the link leads to
    bool writes; // a save writes the file the link leads to

    // Puts a link at path as the row says, and text in the file it leads to when there is one. Returns the end of
    // the link: the file it leads to, whether it exists or not.
    std::function<juce::File (const juce::File& path, const juce::String& text)> make;

    bool cannotBeRead = false; // the reader says the file cannot be read (its links never end)
};

// "Synced" beside the folder that holds path: where the links lead.
inline juce::File syncedFolder (const juce::File& path)
{
    return path.getParentDirectory().getSiblingFile ("Synced");
}

// The file of path's name in Synced, holding text: where a link to a file elsewhere leads.
inline juce::File syncedFile (const juce::File& path, const juce::String& text)
{
    const auto end = syncedFolder (path).getChildFile (path.getFileName());
    end.getParentDirectory().createDirectory();
    EXPECT_TRUE (end.replaceWithText (text, false, false, nullptr));
    return end;
}

inline void makeLink (const juce::File& path, const juce::String& target)
{
    path.getParentDirectory().createDirectory();
    ASSERT_EQ (::symlink (target.toRawUTF8(), path.getFullPathName().toRawUTF8()), 0) << path.getFullPathName();
}

inline std::vector<LinkShape> linkShapes()
{
    return {
        { "a link to a file elsewhere", true, true,
          [] (const juce::File& path, const juce::String& text)
          {
              const auto end = syncedFile (path, text);
              makeLink (path, end.getFullPathName());
              return end;
          } },
        { "a chain of two links, the second relative", true, true,
          [] (const juce::File& path, const juce::String& text)
          {
              const auto end = syncedFile (path, text);
              const auto middle = end.getSiblingFile ("middle");
              makeLink (middle, path.getFileName());
              makeLink (path, middle.getFullPathName());
              return end;
          } },
        { "a relative link in a folder that is itself a link", true, true,
          [] (const juce::File& path, const juce::String& text)
          {
              // The path's folder leads into Synced/B, so the system counts the link's "../shared" from Synced/B;
              // read as text it would name "shared" beside the path's folder, which is there too and stays empty.
              const auto folder = path.getParentDirectory();
              const auto real = syncedFolder (path).getChildFile ("B").getChildFile (folder.getFileName());
              const auto end = real.getSiblingFile ("shared").getChildFile (path.getFileName());
              EXPECT_TRUE (real.createDirectory());
              EXPECT_TRUE (end.getParentDirectory().createDirectory());
              EXPECT_TRUE (end.replaceWithText (text, false, false, nullptr));
              EXPECT_TRUE (folder.getSiblingFile ("shared").createDirectory());
              EXPECT_TRUE (folder.deleteRecursively());
              makeLink (folder, real.getFullPathName());
              makeLink (path, "../shared/" + path.getFileName());
              return end;
          } },
        { "a link to a name beginning with ~, in its own folder", true, true,
          [] (const juce::File& path, const juce::String& text)
          {
              // The system reads the name as it stands: "~" names a home folder only to a shell (and to the
              // framework's getChildFile, so the end is named whole here).
              const auto end = juce::File (path.getParentDirectory().getFullPathName() + "/~" + path.getFileName());
              end.getParentDirectory().createDirectory();
              EXPECT_TRUE (end.replaceWithText (text, false, false, nullptr));
              makeLink (path, end.getFileName());
              return end;
          } },
        { "a link to a file, its target ending in a slash", false, false,
          [] (const juce::File& path, const juce::String& text)
          {
              // The system takes "file/" for a folder, and reads or writes no file through it.
              const auto end = syncedFile (path, text);
              makeLink (path, end.getFullPathName() + "/");
              return end;
          } },
        { "a link to a file not made yet", false, true,
          [] (const juce::File& path, const juce::String&)
          {
              const auto end = syncedFolder (path).getChildFile (path.getFileName());
              end.getParentDirectory().createDirectory();
              makeLink (path, end.getFullPathName());
              return end;
          } },
        { "a link into a folder that is gone", false, false,
          [] (const juce::File& path, const juce::String&)
          {
              const auto end = path.getParentDirectory().getSiblingFile ("Gone").getChildFile (path.getFileName());
              makeLink (path, end.getFullPathName());
              return end;
          } },
        { "a link that leads back to itself", false, false,
          [] (const juce::File& path, const juce::String&)
          {
              const auto other = path.getSiblingFile ("loop");
              makeLink (other, path.getFileName());
              makeLink (path, other.getFileName());
              return juce::File();
          }, true },
        { "a link to a folder", false, false,
          [] (const juce::File& path, const juce::String&)
          {
              const auto end = syncedFolder (path);
              end.createDirectory();
              makeLink (path, end.getFullPathName());
              return end;
          } },
    };
}

// What a save left of a row: the link still a link; the file it leads to written when the row writes through, and
// nothing made where it does not (no folder that was gone, nothing in the folder it leads to), nor where a link's
// text read without the folders it passes would lead.
inline void expectLinkKept (const LinkShape& shape, const juce::File& path, const juce::File& end,
                            const juce::String& written)
{
    EXPECT_EQ (kindOf (path), "link") << shape.what;

    if (shape.writes)
    {
        EXPECT_TRUE (end.loadFileAsString().contains (written)) << shape.what << ": " << end.loadFileAsString();
    }
    else if (end != juce::File())
    {
        EXPECT_FALSE (end.existsAsFile() && end.loadFileAsString().contains (written)) << shape.what;
    }

    EXPECT_FALSE (path.getParentDirectory().getSiblingFile ("Gone").exists()) << shape.what << ": no folder made";
    EXPECT_FALSE (path.getParentDirectory().getSiblingFile ("shared").getChildFile (path.getFileName()).exists())
        << shape.what << ": nothing written where the link's text alone would lead";
}
} // namespace orvo::test

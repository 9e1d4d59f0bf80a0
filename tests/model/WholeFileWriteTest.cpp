// Writing user files whole: through links, never over what is no file, never half, never what the reader refuses;
// copies kept aside; and the lock that lets one writer at a time change a shared file, across processes.
#include <gtest/gtest.h>

#include "model/SharedFileLock.h"
#include "model/WholeFileWrite.h"
#include "support/FullDisk.h"
#include "support/LinkShapes.h"
#include "support/ScopedSeam.h"
#include "support/TempHome.h"

#include <sys/stat.h>

namespace
{
using namespace orvo::torven;

class WholeFiles : public orvo::test::TempHomeTest
{
protected:
    juce::File folder() const { return home().getChildFile ("Music/Brenvik/ORVO TORVEN"); }
    juce::File file() const { return folder().getChildFile ("MIDI Map.xml"); }

    static WholeFileWrite write (const juce::File& path, const juce::String& text)
    {
        return writeWholeFile (path, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Every name in the folder, hidden ones too: a write leaves nothing behind.
    juce::StringArray namesInFolder() const
    {
        juce::StringArray names;

        for (const auto& entry : folder().findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (entry.getFileName());

        names.sort (false);
        return names;
    }
};

mode_t modeOf (const juce::File& file)
{
    struct stat status {};
    return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ino_t inodeOf (const juce::File& file)
{
    struct stat status {};
    return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? status.st_ino : 0;
}
} // namespace

TEST_F (WholeFiles, AWriteReplacesTheFileWholeKeepingItsPermissions)
{
    folder().createDirectory();
    EXPECT_EQ (write (file(), "first"), WholeFileWrite::written);
    EXPECT_EQ (file().loadFileAsString(), "first");

    ASSERT_EQ (::chmod (file().getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (write (file(), "second"), WholeFileWrite::written);
    EXPECT_EQ (file().loadFileAsString(), "second");
    EXPECT_EQ (modeOf (file()), (mode_t) 0600);
    EXPECT_EQ (namesInFolder(), juce::StringArray ("MIDI Map.xml"));

    // Only the path's own folder may be missing, and the caller makes it.
    folder().deleteRecursively();
    EXPECT_EQ (write (file(), "third"), WholeFileWrite::cannotWrite);
    EXPECT_FALSE (folder().exists());
}

TEST_F (WholeFiles, AWriteGoesThroughALinkAndLeavesItALink)
{
    for (const auto& shape : orvo::test::linkShapes())
    {
        folder().getParentDirectory().deleteRecursively();
        const auto end = shape.make (file(), "old");
        const auto expected = shape.writes                                      ? WholeFileWrite::written
                              : juce::String (shape.what) == "a link to a folder" ? WholeFileWrite::notAFile
                                                                                : WholeFileWrite::brokenLink;

        EXPECT_EQ (write (file(), "new"), expected) << shape.what;
        orvo::test::expectLinkKept (shape, file(), end, "new");

        if (shape.writes)
        {
            EXPECT_EQ (linkEnd (file()), end) << shape.what;
            EXPECT_EQ (end.loadFileAsString(), "new") << shape.what;
            EXPECT_EQ (end.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").size(), 0)
                << shape.what << ": nothing left beside it";
        }
    }
}

// ~/Music/Brenvik leads to ~/data/B, and the map there to "../../shared/map.xml": the system counts ".." from where
// ~/Music/Brenvik leads, so it reads ~/data/shared/map.xml, and a write lands there, never in ~/Music/shared.
TEST_F (WholeFiles, ARelativeLinkCountsFromTheFolderTheSystemFindsItIn)
{
    const auto data = home().getChildFile ("data");
    const auto end = data.getChildFile ("shared/map.xml");
    const auto byText = home().getChildFile ("Music/shared/map.xml");
    ASSERT_TRUE (data.getChildFile ("B/ORVO TORVEN").createDirectory());
    ASSERT_TRUE (end.getParentDirectory().createDirectory());
    ASSERT_TRUE (byText.getParentDirectory().createDirectory());
    orvo::test::makeLink (folder().getParentDirectory(), data.getChildFile ("B").getFullPathName());

    // A relative target, and an absolute one that names the same place through the linked folder.
    for (const auto& target :
         { juce::String ("../../shared/map.xml"), home().getFullPathName() + "/Music/Brenvik/../shared/map.xml" })
    {
        ASSERT_TRUE (file().deleteFile() && end.deleteFile());
        orvo::test::makeLink (file(), target);

        EXPECT_EQ (linkEnd (file()).getFullPathName(), end.getFullPathName()) << target << ": no file there yet";
        EXPECT_EQ (write (file(), "first"), WholeFileWrite::written) << target;
        EXPECT_EQ (write (file(), "second"), WholeFileWrite::written) << target;
        EXPECT_EQ (file().loadFileAsString(), "second") << target << ": read back as the system reads it";
        EXPECT_EQ (end.loadFileAsString(), "second") << target;
        EXPECT_FALSE (byText.exists()) << target;
    }

    // Folder links on the way that never end: no end to write to.
    ASSERT_TRUE (end.getParentDirectory().deleteRecursively());
    orvo::test::makeLink (end.getParentDirectory(), "shared");
    EXPECT_EQ (linkEnd (file()).getFullPathName(), "");
    EXPECT_EQ (write (file(), "third"), WholeFileWrite::brokenLink);
}

// The new file's data reaches the disk before it takes the old file's place, and the folder it is in after, so a
// write said done survives a power cut. A folder its file system cannot sync (EINVAL) fails no write; one that fails
// to sync leaves the new file in place, said as not kept.
TEST_F (WholeFiles, AWriteIsOnTheDiskBeforeItIsSaidDone)
{
    struct Case
    {
        const char* what;
        bool failsOnFolder;
        int error;
        WholeFileWrite outcome;
        const char* after;
    };

    const Case cases[] {
        { "every sync made", false, 0, WholeFileWrite::written, "new" },
        { "a folder its file system cannot sync", true, EINVAL, WholeFileWrite::written, "new" },
        { "a folder that fails to sync", true, EIO, WholeFileWrite::notSynced, "new" },
        { "data that fails to sync", false, EIO, WholeFileWrite::cannotWrite, "old" },
    };

    for (const auto& c : cases)
    {
        // What each sync was of, a folder or not, and what the file held as it was made.
        std::vector<std::pair<ino_t, juce::String>> syncs;
        folder().getParentDirectory().deleteRecursively();
        const auto end = orvo::test::linkShapes()[0].make (file(), "old");

        {
            const orvo::test::ScopedSeam spy (syncToDisk,
                [&] (int fd)
                {
                    struct stat status {};
                    ::fstat (fd, &status);
                    syncs.emplace_back (S_ISDIR (status.st_mode) ? status.st_ino : 0, end.loadFileAsString());

                    if (c.error != 0 && S_ISDIR (status.st_mode) == c.failsOnFolder)
                    {
                        errno = c.error;
                        return -1;
                    }

                    return ::fsync (fd);
                });

            EXPECT_EQ (write (file(), "new"), c.outcome) << c.what;
        }

        EXPECT_EQ (end.loadFileAsString(), c.after) << c.what;
        ASSERT_GE (syncs.size(), 1u) << c.what;
        EXPECT_EQ (syncs[0], std::make_pair ((ino_t) 0, juce::String ("old"))) << c.what << ": the data first";

        if (c.outcome != WholeFileWrite::cannotWrite)
        {
            ASSERT_EQ (syncs.size(), 2u) << c.what;
            EXPECT_EQ (syncs[1], std::make_pair (inodeOf (end.getParentDirectory()), juce::String ("new")))
                << c.what << ": the folder the file is in, once it is there";
        }
        else
        {
            EXPECT_EQ (syncs.size(), 1u) << c.what << ": the old file stays, and nothing is synced for it";
        }

        EXPECT_EQ (end.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").size(), 0)
            << c.what << ": nothing left beside it";
    }

    // A copy kept aside is on the disk with its name before anything writes over the file; one whose folder fails
    // to sync is not kept.
    for (const bool folderFails : { false, true })
    {
        std::vector<std::pair<ino_t, bool>> folders; // each folder synced, and whether the copy was there then
        juce::File keptAs;
        const orvo::test::ScopedSeam spy (syncToDisk,
            [&] (int fd)
            {
                struct stat status {};
                ::fstat (fd, &status);

                if (! S_ISDIR (status.st_mode))
                    return ::fsync (fd);

                folders.emplace_back (status.st_ino, keptAs.existsAsFile());
                errno = EIO;
                return folderFails ? -1 : ::fsync (fd);
            });

        EXPECT_EQ (keepCopyAside (file(), keptAs), ! folderFails);
        EXPECT_EQ (folders, (std::vector<std::pair<ino_t, bool>> { { inodeOf (folder()), true } }));
        EXPECT_EQ (keptAs.existsAsFile(), ! folderFails) << "a copy not kept is not left behind";
    }
}

TEST_F (WholeFiles, WhatIsNoFileIsNeverReplaced)
{
    for (const auto& c : orvo::test::pipeAndDevice())
    {
        folder().deleteRecursively();
        c.make (file());
        const auto kind = orvo::test::kindOf (file());
        EXPECT_EQ (write (file(), "new"), WholeFileWrite::notAFile) << c.what;
        EXPECT_EQ (orvo::test::kindOf (file()), kind) << c.what;
    }

    folder().deleteRecursively();
    ASSERT_TRUE (file().createDirectory());
    EXPECT_EQ (write (file(), "new"), WholeFileWrite::notAFile);
    EXPECT_TRUE (file().isDirectory());
}

TEST_F (WholeFiles, AWriteOnAFullDiskLeavesTheOldFileAndNothingElse)
{
    folder().createDirectory();
    ASSERT_TRUE (file().replaceWithText ("old"));
    const auto linked = folder().getChildFile ("linked.xml");
    ASSERT_TRUE (file().createSymbolicLink (linked, true));

    {
        const orvo::test::ScopedFullDisk full;
        EXPECT_EQ (write (file(), "new"), WholeFileWrite::cannotWrite);
        EXPECT_EQ (write (linked, "new"), WholeFileWrite::cannotWrite);

        juce::File keptAs;
        EXPECT_FALSE (keepCopyAside (file(), keptAs)) << "no room for a copy either";
    }

    EXPECT_EQ (file().loadFileAsString(), "old");
    EXPECT_EQ (orvo::test::kindOf (linked), "link");
    EXPECT_EQ (namesInFolder(), juce::StringArray ("MIDI Map.xml", "linked.xml"));
}

TEST_F (WholeFiles, AnXmlDocumentIsWrittenInTheFrameworksFormOnlyWhenTheReaderTakesItBack)
{
    folder().createDirectory();
    juce::XmlElement root ("MIDI_MAP");
    root.createNewChildElement ("LINK")->setAttribute ("cc", 7);
    ASSERT_EQ (writeXmlDocument (file(), root), WholeFileWrite::written);

    const auto framework = folder().getChildFile ("framework.xml");
    ASSERT_TRUE (root.writeTo (framework));
    EXPECT_EQ (file().loadFileAsString(), framework.loadFileAsString());
    ASSERT_TRUE (framework.deleteFile());

    // Past the size given, or past the reader's count of names: refused, and the file stays as it was.
    const auto before = file().loadFileAsString();
    auto large = root;
    large.setAttribute ("note", juce::String::repeatedString ("x", 2000));
    EXPECT_EQ (writeXmlDocument (file(), large, 1000), WholeFileWrite::wouldNotRead);

    auto named = root;
    for (int i = 0; i < mostOutsideXmlNames; ++i)
        named.createNewChildElement ("e" + juce::String (i));
    EXPECT_EQ (writeXmlDocument (file(), named), WholeFileWrite::wouldNotRead);
    EXPECT_EQ (file().loadFileAsString(), before);
}

TEST_F (WholeFiles, ACopyKeptAsideNeverReplacesAnEarlierOneAndLeavesTheFile)
{
    const char* expected[] { "MIDI Map.xml.unreadable", "MIDI Map.xml (2).unreadable", "MIDI Map.xml (3).unreadable" };
    folder().createDirectory();

    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (file().replaceWithText ("damaged " + juce::String (i)));
        juce::File keptAs;
        ASSERT_TRUE (keepCopyAside (file(), keptAs));
        EXPECT_EQ (keptAs, folder().getChildFile (expected[i]));
        EXPECT_EQ (file().loadFileAsString(), "damaged " + juce::String (i)) << "the file stays";
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (folder().getChildFile (expected[i]).loadFileAsString(), "damaged " + juce::String (i));

    // Through a link, the copy is of the file it leads to, beside the link; the link stays.
    folder().deleteRecursively();
    const auto end = orvo::test::linkShapes()[0].make (file(), "linked");
    juce::File keptAs;
    ASSERT_TRUE (keepCopyAside (file(), keptAs));
    EXPECT_EQ (keptAs.getParentDirectory(), folder());
    EXPECT_EQ (orvo::test::kindOf (keptAs), "file");
    EXPECT_EQ (keptAs.loadFileAsString(), "linked");
    EXPECT_EQ (orvo::test::kindOf (file()), "link");

    // Nothing to copy, or no file to copy.
    ASSERT_TRUE (end.deleteFile());
    EXPECT_FALSE (keepCopyAside (file(), keptAs));
    folder().deleteRecursively();
    orvo::test::makePipe (file());
    EXPECT_FALSE (keepCopyAside (file(), keptAs));
    EXPECT_EQ (namesInFolder(), juce::StringArray ("MIDI Map.xml"));
}

TEST_F (WholeFiles, OneWriterAtATimeHoldsTheLockEvenInOneProcess)
{
    folder().createDirectory();
    const auto linked = folder().getSiblingFile ("Synced").getChildFile ("linked.xml");
    orvo::test::makeLink (linked, file().getFullPathName());

    {
        const SharedFileLock first (file());
        ASSERT_TRUE (first.isHeld());
        EXPECT_EQ (SharedFileLock (file(), 20).state(), SharedFileLock::State::busy);
        EXPECT_EQ (SharedFileLock (linked, 20).state(), SharedFileLock::State::busy)
            << "the lock is on the folder the link leads to";
    }

    EXPECT_TRUE (SharedFileLock (file(), 0).isHeld()) << "let go of when its holder goes";
}

// Where the system gives no lock, the lock says so and is not held: on NFS a lock on a folder opened to read is
// refused (EBADF), or no lock service answers (ENOLCK); a folder that cannot be opened gives none either.
TEST_F (WholeFiles, ALockTheSystemDoesNotGiveIsUnavailableNotHeld)
{
    folder().createDirectory();

    for (const int error : { EBADF, ENOLCK })
    {
        const orvo::test::ScopedSeam refused (lockOpenFolder,
                                              [error] (int, int)
                                              {
                                                  errno = error;
                                                  return -1;
                                              });
        const SharedFileLock lock (file());
        EXPECT_EQ (lock.state(), SharedFileLock::State::unavailable) << error;
        EXPECT_FALSE (lock.isHeld()) << error;
    }

    ASSERT_TRUE (folder().getChildFile ("a file").replaceWithText ("in the way"));
    const SharedFileLock inAFile (folder().getChildFile ("a file/MIDI Map.xml"));
    EXPECT_EQ (inAFile.state(), SharedFileLock::State::unavailable);
    EXPECT_FALSE (inAFile.isHeld());
}

// Another process that holds the lock keeps a writer out until the wait runs out; when that process ends, the
// system lets go of its lock, so no writer ever waits on one that died.
TEST_F (WholeFiles, ALockHeldByAProcessThatEndsIsLetGoOf)
{
    if (! juce::File ("/usr/bin/flock").existsAsFile())
        GTEST_SKIP() << "no flock program to hold the lock from another process";

    // One process that opens the folder, locks it and sleeps: the lock is its own, and goes when it is killed.
    folder().createDirectory();
    juce::ChildProcess other;
    ASSERT_TRUE (other.start (juce::StringArray { "/bin/sh", "-c", "exec 9<\"$0\" && /usr/bin/flock -x 9 && exec sleep 60",
                                                  folder().getFullPathName() },
                              0));

    for (int waited = 0; SharedFileLock (file(), 0).isHeld() && waited < 5000; waited += 10)
        juce::Thread::sleep (10);

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (SharedFileLock (file(), 200).isHeld());
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 190u) << "it waited";

    ASSERT_TRUE (other.kill());
    other.waitForProcessToFinish (5000);
    EXPECT_TRUE (SharedFileLock (file(), 1000).isHeld());
}

// The user's Music and configuration folders as ~/.config/user-dirs.dirs names them: each shape of that file, what
// the lookup makes of it, and that nothing but a regular file there is ever opened (nor any file changed).
#include <gtest/gtest.h>

#include "model/UserFolders.h"
#include "model/XdgUserFolders.h"
#include "support/NotAFile.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;
using UserDirs = orvo::test::TempHomeTest;

// Runs a table of cases. Each starts with no .config folder, builds one shape at the path of
// user-dirs.dirs, and compares the folder found with the expected one. The kind of entry and a
// regular file's bytes are taken before the lookup and compared after it.
TEST_F (UserDirs, EachShapeOfTheFileNamesAFolderOrFallsBack)
{
    const auto dirs = home().getChildFile (".config/user-dirs.dirs");
    const auto music = home().getChildFile ("Music");
    const auto tunes = home().getChildFile ("My Tunes");
    const auto elsewhere = orvo::test::processTempRoot().getChildFile ("elsewhere-music");
    const auto write = [&] (const juce::String& text)
    {
        dirs.getParentDirectory().createDirectory();
        // ASSERT_TRUE returns without a value, so this lambda must return void; a failure leaves
        // the lambda, not the whole test.
        ASSERT_TRUE (dirs.replaceWithText (text, false, false, "\n"));
    };

    // The make functions run in the loop, not here, so the table may refer to folders created
    // further down. In the size case a good music line comes first: its 31 bytes plus 65536 of "#"
    // pass 64 KiB, and the expected result is still the fallback.
    const struct
    {
        const char* what;
        std::function<void()> make;
        juce::File expected;
    } cases[] = {
        {"no file", [] {}, music},
        {"the desktop's own file",
         [&]
         {
             write ("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                    "XDG_MUSIC_DIR=\"$HOME/My Tunes\"\n");
         },
         tunes},
        {"blanks before the key, an unquoted value", [&] { write ("  XDG_MUSIC_DIR=$HOME/My Tunes  \n"); }, tunes},
        {"an absolute path", [&] { write ("XDG_MUSIC_DIR=\"" + elsewhere.getFullPathName() + "\"\n"); }, elsewhere},
        {"CR LF line ends", [&] { write ("XDG_VIDEOS_DIR=\"$HOME/v\"\r\nXDG_MUSIC_DIR=\"$HOME/My Tunes\"\r\n"); },
         tunes},
        {"a folder that is not there", [&] { write ("XDG_MUSIC_DIR=\"$HOME/Gone\"\n"); }, music},
        {"a relative path", [&] { write ("XDG_MUSIC_DIR=\"My Tunes\"\n"); }, music},
        {"a file where the folder should be", [&] { write ("XDG_MUSIC_DIR=\"$HOME/.config/user-dirs.dirs\"\n"); },
         music},
        {"the first line that names a folder",
         [&] { write ("XDG_MUSIC_DIR=\"$HOME/Gone\"\nXDG_MUSIC_DIR=\"$HOME/My Tunes\"\n"); }, tunes},
        {"no line for music", [&] { write ("XDG_DOCUMENTS_DIR=\"$HOME/My Tunes\"\n"); }, music},
        {"bytes that are not UTF-8",
         [&]
         {
             // The byte e9 followed by a line end is no valid UTF-8 sequence. It stands in a
             // comment after a good music line, so the fallback expected here means one bad byte
             // discards the whole file. The size less 1 leaves out the terminating zero.
             const char bytes[] = "XDG_MUSIC_DIR=\"$HOME/My Tunes\"\n# caf\xe9\n";
             dirs.getParentDirectory().createDirectory();
             ASSERT_TRUE (dirs.replaceWithData (bytes, sizeof (bytes) - 1));
         },
         music},
        {"over the size it may have",
         [&] { write ("XDG_MUSIC_DIR=\"$HOME/My Tunes\"\n" + juce::String::repeatedString ("#", 64 * 1024)); }, music},
        {"a pipe", [&] { orvo::test::makePipe (dirs); }, music},
        {"a device", [&] { orvo::test::makeDevice (dirs); }, music},
        {"a folder", [&] { ASSERT_TRUE (dirs.createDirectory()); }, music},
        {"a link in a loop",
         [&]
         {
             dirs.getParentDirectory().createDirectory();
             // The link's target is its own path, so following it never reaches a file.
             ASSERT_TRUE (dirs.createSymbolicLink (dirs, true));
         },
         music},
    };

    // These two must exist before the lookups, since a named folder that is missing gives the
    // fallback. "Gone" is never created, which is what makes the two-line case move on to its
    // second line.
    ASSERT_TRUE (tunes.createDirectory());
    ASSERT_TRUE (elsewhere.createDirectory());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Takes away whatever the last case left, be it a file, pipe, device, folder or link, so
        // the cases don't depend on their order.
        dirs.getParentDirectory().deleteRecursively();
        c.make();
        const auto kind = orvo::test::kindOf (dirs);
        juce::MemoryBlock before;
        // Only a regular file is read here; opening a pipe that has no writer would block the
        // test.
        if (kind == "file")
            dirs.loadFileAsData (before);

        const bool pipe = kind == "pipe";
        // Set up before both lookups below, so it covers them both; it stays null for every other
        // shape.
        std::unique_ptr<orvo::test::PipeWatch> watch (pipe ? new orvo::test::PipeWatch (dirs) : nullptr);
        EXPECT_EQ (xdgUserFolder ("XDG_MUSIC_DIR", "~/Music"), c.expected);
        EXPECT_EQ (makerFolder(), c.expected.getChildFile ("Brenvik"));
        if (watch != nullptr)
        {
            EXPECT_FALSE (watch->opened()) << "the pipe was opened";
        }

        EXPECT_EQ (orvo::test::kindOf (dirs), kind);
        if (kind == "file")
        {
            juce::MemoryBlock after;
            dirs.loadFileAsData (after);
            EXPECT_TRUE (after == before);
        }
    }
    // Not made under home(), so the test removes it itself.
    elsewhere.deleteRecursively();
}

// The framework also reads its application-data folder from that file (XDG_CONFIG_HOME), and keeps ~/.config else;
// the editor's settings file lies in it.
TEST_F (UserDirs, TheConfigurationFolderIsLookedUpTheSameWay)
{
    const auto dirs = home().getChildFile (".config/user-dirs.dirs");
    EXPECT_EQ (userApplicationDataFolder(), home().getChildFile (".config"));

    orvo::test::makePipe (dirs);
    {
        orvo::test::PipeWatch watch (dirs);
        EXPECT_EQ (userApplicationDataFolder(), home().getChildFile (".config"));
        EXPECT_EQ (userMusicFolder(), home().getChildFile ("Music"));
        EXPECT_FALSE (watch.opened());
    }
    // The pipe has to go before the text is written, so that a regular file takes its name.
    dirs.deleteFile();

    ASSERT_TRUE (home().getChildFile ("conf").createDirectory());
    ASSERT_TRUE (dirs.replaceWithText ("XDG_CONFIG_HOME=\"$HOME/conf\"\n"));
    // Only the result moves to ~/conf; the file that names it is still the one in ~/.config.
    EXPECT_EQ (userApplicationDataFolder(), home().getChildFile ("conf"));
}
} // namespace

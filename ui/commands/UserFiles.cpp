// Listing, checking, naming and writing the user's preset, kit and sequence files.
#include "ui/commands/UserFiles.h"

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/HostText.h"
#include "model/OutsideXml.h"
#include "model/UserFolders.h"
#include "model/UpperCase.h"
#include "model/WholeFileWrite.h"
#include "ui/commands/UserFileAccess.h"

#include <cstring>

namespace orvo::torven::ui
{
const UserFileKind presetFiles{presetsFolder, "torven", "", "MY PRESETS", "Save this kit and its beat"};
const UserFileKind kitFiles{kitsFolder, "torvenkit", "KIT", "MY KITS", "Save this kit"};
const UserFileKind sequenceFiles{sequencesFolder, "torvenseq", "SEQUENCE", "MY SEQUENCES", "Save this sequence"};

namespace
{
    const juce::Identifier presetNameKey{"presetName"}, holdsKey{"holds"};

    bool inRange (float value, const ParamSpec& spec)
    {
        return value >= spec.min && value <= spec.max;
    }

    // The longest file name we write, in bytes (of UTF-8 on Linux): what the file systems take (255), less what the
    // whole-file write adds for the file it writes first beside its target.
    constexpr int longestFileNameBytes = 255 - wholeFileWriteNameOverhead;

    // Why the bytes of a read file hold no values, or an empty text when they may.
    juce::String whyNotText (const char*& text, size_t& size)
    {
        skipByteOrderMark (text, size);

        if (size == 0)
            return "THE FILE IS EMPTY";

        if (std::memchr (text, 0, size) != nullptr || !isValidUtf8 (text, size))
            return "NOT A TEXT FILE";

        if (juce::String::fromUTF8 (text, (int)size).trim().isEmpty())
            return "THE FILE IS EMPTY";

        return {};
    }
} // namespace

juce::Array<juce::File> listUserFiles (const juce::File& folder, const juce::String& extension)
{
    juce::Array<juce::File> files;
    for (const auto& file : filesIn (folder))
        if (file.getFileExtension().equalsIgnoreCase ("." + extension))
            files.add (file);

    struct ByName
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            if (const int byName = a.getFileName().compareIgnoreCase (b.getFileName()))
                return byName;
            return a.getFileName().compare (b.getFileName());
        }
    } byName;
    files.sort (byName);
    return files;
}

juce::String readUserFile (const OrvoTorvenProcessor& processor, const juce::File& file, float* values)
{
    // Sized before anything is read: what has no size of its own (a pipe, a device) is never opened.
    const auto bytes = readUserFileBytes (file, maxUserFileBytes);
    switch (bytes.outcome)
    {
    case UserFileBytes::Outcome::missing:
        return "THE FILE IS GONE";
    case UserFileBytes::Outcome::notAFile:
        return "NOT A FILE";
    case UserFileBytes::Outcome::cannotRead:
        return "THE FILE CANNOT BE READ";
    case UserFileBytes::Outcome::tooLarge:
        return "OVER 1 MB";
    case UserFileBytes::Outcome::read:
        break;
    }

    auto* text = static_cast<const char*> (bytes.data.getData());
    auto size = bytes.data.getSize();
    if (const auto why = whyNotText (text, size); why.isNotEmpty())
        return why;

    // A document that does not close (one cut inside its root tag, too) is refused before it is parsed.
    const auto document = parseOutsideXml (text, size);
    if (document == nullptr)
        return "NOT A WHOLE ORVO TORVEN FILE";

    Values read;
    const auto& specs = paramSpecs();
    const auto result = processor.readPresetValues (*document, read.data());
    const auto named = [&] { return specs[(size_t)result.index].name; };
    switch (result.outcome)
    {
    case PresetValues::Outcome::notOurs:
        return "NOT A WHOLE ORVO TORVEN FILE";
    case PresetValues::Outcome::notANumber:
        return "A VALUE THAT IS NO NUMBER: " + named();
    case PresetValues::Outcome::tooLarge:
        return "A VALUE OUT OF RANGE: " + named();
    case PresetValues::Outcome::noValues:
        return "NO VALUES IN IT";
    case PresetValues::Outcome::read:
        break;
    }

    for (size_t i = 0; i < read.size(); ++i)
        if (!inRange (read[i], specs[i]))
            return "A VALUE OUT OF RANGE: " + specs[i].name;

    std::copy (read.begin(), read.end(), values);
    return {};
}

juce::String statusName (const juce::String& name)
{
    auto shown = upperCase (name);
    if (shown.length() > longestStatusName)
        shown = shown.substring (0, longestStatusName - 3).trimEnd() + "...";

    juce::String line;
    line.preallocateBytes (shown.getNumBytesAsUTF8());
    for (auto p = shown.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool breaksTheLine = c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
        line += breaksTheLine ? (juce::juce_wchar)' ' : c;
    }
    return line;
}

juce::String notLoadedStatus (const juce::File& file, const juce::String& why)
{
    return "NOT LOADED  |  " + why + "  |  " + statusName (file.getFileNameWithoutExtension());
}

juce::String notSavedStatus (const juce::File& file, const juce::String& why)
{
    return "NOT SAVED  |  " + why + "  |  " + statusName (file.getFileNameWithoutExtension());
}

juce::File proposedFile (const juce::File& folder, const juce::String& heldName, const juce::String& extension)
{
    auto name = juce::File::createLegalFileName (heldName.removeCharacters ("/\\")).trimCharactersAtStart (". ").trim();

    // The framework keeps a name within 128 characters, but a file system counts bytes: a name of wide characters
    // is cut, whole characters at a time, until it fits beside its extension.
    const int room = longestFileNameBytes - 1 - (int)extension.getNumBytesAsUTF8();
    while ((int)name.getNumBytesAsUTF8() > room)
        name = name.dropLastCharacters (1);
    name = name.trim();

    if (name.isEmpty())
        name = "INIT";

    return folder.getChildFile (name + "." + extension);
}

SaveTarget saveTargetFor (const juce::File& answer, const UserFileKind& kind)
{
    if (answer == juce::File())
        return {};

    // The framework's dialog asks about the file it answers when that exists, as exists() sees it.
    const bool extended = answer.hasFileExtension (kind.extension);
    if (extended && answer.exists())
        return {answer, false};

    // A typed name is trimmed as a held name is: "Kick v1 " names the file of "Kick v1", which the menus show alike.
    // ("./" keeps a name that begins with "~" a name.)
    const auto extension = extended ? answer.getFileExtension() : "." + juce::String (kind.extension);
    const auto named = answer.getSiblingFile ("./" + answer.getFileNameWithoutExtension().trim() + extension);

    // The spelling asked for first, then the others in the order the menus list them.
    if (named.exists())
        return {named, true};
    const auto name = named.getFileNameWithoutExtension();
    for (const auto& file : listUserFiles (named.getParentDirectory(), kind.extension))
        if (file != named && file.getFileNameWithoutExtension() == name)
            return {file, true};

    return {named, false};
}

juce::String saveStateFile (juce::ValueTree state, const juce::File& file, const UserFileKind& kind,
                            const std::function<void (const juce::String&)>& status)
{
    if (file == juce::File())
        return {};

    // A name of only a dot and the extension would be a hidden file that no menu lists.
    const auto name = file.getFileNameWithoutExtension();
    if (name.trim().isEmpty() || name.startsWithChar ('.'))
    {
        status ("NOT SAVED  |  NO NAME GIVEN");
        return {};
    }

    const auto notSaved = [&] (const char* why) { status (notSavedStatus (file, why)); };
    if ((int)file.getFileName().getNumBytesAsUTF8() > longestFileNameBytes)
    {
        notSaved ("THE NAME IS TOO LONG");
        return {};
    }

    const bool inUserFolder = file.getParentDirectory() == kind.folder();

    state.setProperty (presetNameKey, name, nullptr);
    if (juce::String (kind.holds).isNotEmpty())
        state.setProperty (holdsKey, kind.holds, nullptr);

    // Only the user folder is ever made; the write replaces a file whole or leaves it as it was.
    if (inUserFolder)
        file.getParentDirectory().createDirectory();
    if (!file.getParentDirectory().isDirectory())
    {
        notSaved (inUserFolder ? "THE FOLDER CANNOT BE MADE" : "THE FOLDER IS NOT THERE");
        return {};
    }

    // The write goes through a link to the file it names, and never replaces what is no file (a folder, a pipe).
    const auto xml = state.createXml();
    const auto savedAs = statusName (name) + (inUserFolder ? "  |  " + juce::String (kind.folderLabel) : "");
    switch (xml == nullptr ? WholeFileWrite::cannotWrite : writeXmlDocument (file, *xml, (size_t)maxUserFileBytes))
    {
    case WholeFileWrite::written:
        status ("SAVED  |  " + savedAs);
        return name;
    case WholeFileWrite::notSynced:
        // The file holds the new state (the old one is gone), maybe not for good.
        status (juce::String (writtenNotSyncedText) + "  |  " + savedAs);
        return name;
    case WholeFileWrite::notAFile:
        notSaved ("NOT A FILE");
        return {};
    case WholeFileWrite::brokenLink:
        notSaved ("THE LINK LEADS NOWHERE");
        return {};
    case WholeFileWrite::wouldNotRead:
        notSaved ("TOO LARGE TO BE READ BACK");
        return {};
    case WholeFileWrite::cannotWrite:
        notSaved ("THE FILE CANNOT BE WRITTEN");
        return {};
    }

    return {};
}
} // namespace orvo::torven::ui

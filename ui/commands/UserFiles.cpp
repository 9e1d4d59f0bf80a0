// Listing, checking, naming and writing the user's preset, kit and sequence files.
#include "ui/commands/UserFiles.h"

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/UserFolders.h"
#include "model/UpperCase.h"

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
} // namespace

juce::Array<juce::File> listUserFiles (const juce::File& folder, const juce::String& extension)
{
    juce::Array<juce::File> files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false))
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
    if (!file.existsAsFile())
        return "THE FILE IS GONE";

    // Sized before anything is read: what has no size (a pipe, a device) is never opened.
    const auto size = file.getSize();
    if (size > maxUserFileBytes)
        return "OVER 1 MB";

    const auto text = size > 0 ? file.loadFileAsString().trimEnd() : juce::String();
    if (text.isEmpty())
        return "THE FILE IS EMPTY";

    // The framework's parser takes a document cut inside its root tag for a whole state without values: every whole
    // document ends with ">".
    Values read;
    if (!text.endsWithChar ('>') || !processor.readPresetValues (file, read.data()))
        return "NOT A WHOLE ORVO TORVEN FILE";

    const auto& specs = paramSpecs();
    for (size_t i = 0; i < read.size(); ++i)
        if (!inRange (read[i], specs[i]))
            return "A VALUE OUT OF RANGE: " + specs[i].name;

    std::copy (read.begin(), read.end(), values);
    return {};
}

juce::String notLoadedStatus (const juce::File& file, const juce::String& why)
{
    return "NOT LOADED  |  " + upperCase (file.getFileNameWithoutExtension()) + "  |  " + why;
}

juce::File proposedFile (const juce::File& folder, const juce::String& heldName, const juce::String& extension)
{
    auto name = juce::File::createLegalFileName (heldName.removeCharacters ("/\\")).trimCharactersAtStart (". ").trim();
    if (name.isEmpty())
        name = "INIT";

    return folder.getChildFile (name + "." + extension);
}

juce::String saveStateFile (juce::ValueTree state, const juce::File& answer, const UserFileKind& kind,
                            const std::function<void (const juce::String&)>& status)
{
    if (answer == juce::File())
        return {};

    // The dialog asked about the file it showed: a file that only the forced extension names was never asked about.
    const auto file = answer.withFileExtension (kind.extension);
    if (file != answer && file.exists())
    {
        status ("NOT SAVED  |  " + file.getFileName() + " EXISTS");
        return {};
    }

    // A name of only a dot and the extension would be a hidden file that no menu lists.
    const auto name = file.getFileNameWithoutExtension();
    if (name.trim().isEmpty() || name.startsWithChar ('.'))
    {
        status ("NOT SAVED  |  NO NAME GIVEN");
        return {};
    }

    const bool inUserFolder = file.getParentDirectory() == kind.folder();

    state.setProperty (presetNameKey, name, nullptr);
    if (juce::String (kind.holds).isNotEmpty())
        state.setProperty (holdsKey, kind.holds, nullptr);

    // Only the user folder is ever made; the write replaces a file whole or leaves it as it was.
    const auto xml = state.createXml();
    const bool folderReady = !inUserFolder || file.getParentDirectory().createDirectory().wasOk();
    if (xml == nullptr || !folderReady || !xml->writeTo (file))
    {
        status ("NOT SAVED  |  " + upperCase (name));
        return {};
    }

    status ("SAVED  |  " + upperCase (name) + (inUserFolder ? "  |  " + juce::String (kind.folderLabel) : ""));
    return name;
}
} // namespace orvo::torven::ui

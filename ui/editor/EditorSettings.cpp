// The editor's settings file: where it lives, how it is read and how every writer saves it.
#include "ui/editor/EditorSettings.h"

#include "model/OutsideXml.h"
#include "model/PropertiesDocument.h"
#include "model/WholeFileWrite.h"
#include "model/XdgUserFolders.h"

#include <cmath>

namespace orvo::torven
{
juce::File editorSettingsLocation()
{
    // JUCE's own default on Linux would be ~/Brenvik; the user's configuration folder is where it belongs. It is
    // looked up as the framework looks up its application-data folder, without opening what is no file.
    return userApplicationDataFolder()
        .getChildFile ("Brenvik")
        .getChildFile ("ORVO TORVEN.settings");
}

juce::PropertiesFile::Options editorSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ORVO TORVEN";
    options.folderName = "Brenvik";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

std::unique_ptr<juce::PropertiesFile> openEditorSettings (juce::String* keptAsideNote)
{
    using Outcome = OutsideXmlFile::Outcome;

    const auto file = editorSettingsLocation();

    // Checked and read whole here: the framework's own loader reads no entry of a file whose root tag starts past
    // its first 8 kB, and nothing of a file it is not meant to touch.
    const auto read = readOutsideXmlFile (file, largestEditorSettingsFile);
    const bool ours = read.outcome == Outcome::read && read.root->hasTagName ("PROPERTIES");
    juce::StringPairArray entries (editorSettingsOptions().ignoreCaseOfKeyNames);
    const bool whole = ours && readPropertiesEntries (*read.root, entries);

    // The framework's writer puts a new file in place of the path it is given: given the file that the path's links
    // end at, it writes that one, and the links stay. What cannot be read (a folder, a pipe, a device), a link that
    // loops or one that ends in a folder that is not there is left as it is.
    const auto end = linkEnd (file);
    bool keep = read.outcome != Outcome::cannotOpen && end != juce::File()
                && (end == file || end.getParentDirectory().isDirectory());

    // Damaged, or holding more than its entries: a copy is kept as it was, then the file makes way for a new one
    // before the framework's loader could read it (it would take what is damaged in its own way).
    juce::File keptAs;
    const bool keepsCopy = keep && (read.outcome == Outcome::damaged || (read.outcome == Outcome::read && !whole));

    if (keepsCopy)
    {
        keep = keepCopyAside (file, keptAs)
               && writeXmlDocument (end, juce::XmlElement ("PROPERTIES"), largestEditorSettingsFile)
                      == WholeFileWrite::written;

        if (!keep)
            keptAs.deleteFile(); // the file is as it was, and nothing writes over it

        if (keep && keptAsideNote != nullptr)
            *keptAsideNote = (ours ? "SETTINGS  |  SETTINGS FILE NOT WHOLLY READ, KEPT AS \""
                                   : "SETTINGS  |  UNREADABLE SETTINGS FILE KEPT AS \"")
                             + keptAs.getFileName() + "\"";
    }

    // A file that must stay as it is gets a settings object bound to no file: it reads nothing and writes nothing.
    auto settings = std::make_unique<juce::PropertiesFile> (keep ? end : juce::File(), editorSettingsOptions());
    settings->getAllProperties() = entries;

    // What was read of a file now kept aside goes straight into the new one.
    if (keepsCopy && keep && entries.size() > 0)
        settings->save();

    return settings;
}

float storedEditorScale (const juce::PropertiesFile* settings)
{
    double stored = settings != nullptr ? settings->getDoubleValue (settingsKeys::scale, 1.0) : 1.0;

    if (!std::isfinite (stored))
        stored = 1.0;

    return juce::jlimit (minimumEditorScale, maximumEditorScale, (float)stored);
}

bool writeEditorSetting (juce::PropertiesFile* settings, juce::StringRef key, const juce::var& value)
{
    if (settings == nullptr)
        return false;

    // Setting a key to the text it holds marks nothing, so saveIfNeeded writes nothing then.
    const juce::ScopedLock lock (settings->getLock());
    settings->setValue (key, value);
    return settings->saveIfNeeded();
}
} // namespace orvo::torven

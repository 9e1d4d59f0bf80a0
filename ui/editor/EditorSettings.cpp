// The editor's settings file: where it lives, how it is read and how every writer saves it.
#include "ui/editor/EditorSettings.h"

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
    const auto file = editorSettingsLocation();

    // Read whole by our own reader: the framework's own loader reads no entry of a file whose root tag starts past
    // its first 8 kB, and nothing of a file it is not meant to touch.
    const auto opened = openSettingsFile (file, largestEditorSettingsFile);

    if (keptAsideNote != nullptr && opened.keptAs != juce::File())
        *keptAsideNote = opened.keptAsideNote ("SETTINGS FILE");

    // The framework's writer puts a new file in place of the path it is given: given the file that the path's links
    // end at, it writes that one, and the links stay. A file that must stay as it is gets a settings object bound to
    // no file: it reads nothing and writes nothing.
    auto settings = std::make_unique<juce::PropertiesFile> (opened.writable ? linkEnd (file) : juce::File(),
                                                            editorSettingsOptions());
    settings->getAllProperties() = opened.entries;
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

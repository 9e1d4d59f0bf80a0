// The editor's settings file: where it lives, how it is read and how every writer saves it.
#include "ui/editor/EditorSettings.h"

#include "model/OutsideXml.h"

#include <cmath>

namespace orvo::torven
{
juce::File editorSettingsLocation()
{
    // JUCE's own default on Linux would be ~/Brenvik; the user's configuration folder is where it belongs.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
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

    // Checked before the framework reads it: only a file that passed, or none, is left for it to load.
    const auto read = readOutsideXmlFile (file, largestEditorSettingsFile);
    const bool damaged = read.outcome == Outcome::damaged
                         || (read.outcome == Outcome::read && ! read.root->hasTagName ("PROPERTIES"));
    bool keep = read.outcome != Outcome::cannotOpen;

    if (damaged)
    {
        juce::File keptAs;
        keep = keepAside (file, keptAs);

        if (keep && keptAsideNote != nullptr)
            *keptAsideNote = "SETTINGS  |  UNREADABLE SETTINGS FILE KEPT AS \"" + keptAs.getFileName() + "\"";
    }

    // A file that must stay as it is gets a settings object bound to no file: it reads nothing and writes nothing.
    return std::make_unique<juce::PropertiesFile> (keep ? file : juce::File(), editorSettingsOptions());
}

float storedEditorScale (const juce::PropertiesFile* settings)
{
    double stored = settings != nullptr ? settings->getDoubleValue (settingsKeys::scale, 1.0) : 1.0;

    if (!std::isfinite (stored))
        stored = 1.0;

    return juce::jlimit (minimumEditorScale, maximumEditorScale, (float)stored);
}

void writeEditorSetting (juce::PropertiesFile* settings, juce::StringRef key, const juce::var& value)
{
    if (settings == nullptr)
        return;

    // Setting a key to the text it holds marks nothing, so saveIfNeeded writes nothing then.
    settings->setValue (key, value);
    settings->saveIfNeeded();
}
} // namespace orvo::torven

// The standalone program's settings: read whole and checked, kept aside when damaged, saved through links.
#include "ui/standalone/StandaloneSettings.h"

#include "model/OutsideXml.h"
#include "model/PropertiesDocument.h"
#include "model/WholeFileWrite.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace orvo::torven
{
namespace
{
    // The framework's standalone program saves 3000 ms after a change, as its settings file does by default.
    constexpr int millisecondsBeforeSaving = 3000;
} // namespace

juce::File StandaloneSettings::location()
{
    // The options the framework's own standalone program gives its settings file.
    juce::PropertiesFile::Options options;
    options.applicationName = JucePlugin_Name;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
    options.folderName = "~/.config";
#endif
    return options.getDefaultFile();
}

StandaloneSettings::StandaloneSettings (const juce::File& settingsFile) : juce::PropertySet (false)
{
    using Outcome = OutsideXmlFile::Outcome;

    const auto read = readOutsideXmlFile (settingsFile);
    const bool ours = read.outcome == Outcome::read && read.root->hasTagName ("PROPERTIES");
    auto& entries = getAllProperties();
    bool whole = ours && readPropertiesEntries (*read.root, entries);

    if (entries["audioSetup"].length() > largestDeviceSetup)
    {
        entries.remove ("audioSetup");
        whole = false;
    }

    // What cannot be read (a folder, a pipe, a device) is never written over, nor is a link that loops or ends in a
    // folder that is not there.
    const auto end = linkEnd (settingsFile);
    bool keep = read.outcome != Outcome::cannotOpen && end != juce::File()
                && (end == settingsFile || end.getParentDirectory().isDirectory());

    // Damaged, or holding more than its entries: a copy is kept as it was, then what was read of it takes its place
    // in one step, so a write that fails leaves the file as it was.
    if (keep && (read.outcome == Outcome::damaged || (read.outcome == Outcome::read && !whole)))
    {
        juce::File keptAs;
        keep = keepCopyAside (settingsFile, keptAs)
               && writeXmlDocument (settingsFile, *propertiesDocument (entries)) == WholeFileWrite::written;

        if (!keep)
            keptAs.deleteFile(); // the file is as it was, and nothing writes over it
        else
            note = (ours ? "SETTINGS  |  PROGRAM SETTINGS FILE NOT WHOLLY READ, KEPT AS \""
                         : "SETTINGS  |  UNREADABLE PROGRAM SETTINGS FILE KEPT AS \"") +
                   keptAs.getFileName() + "\"";
    }

    if (keep)
        file = settingsFile;
}

StandaloneSettings::~StandaloneSettings()
{
    saveIfNeeded();
}

bool StandaloneSettings::save()
{
    const juce::ScopedLock held (getLock());
    stopTimer();

    if (file == juce::File())
        return false;

    // Only the file's own folder may be missing; a write through a link lands on the file it names.
    if (linkEnd (file) == file)
        file.getParentDirectory().createDirectory();

    if (writeXmlDocument (file, *propertiesDocument (getAllProperties())) != WholeFileWrite::written)
        return false;

    needsWriting = false;
    return true;
}

bool StandaloneSettings::saveIfNeeded()
{
    const juce::ScopedLock held (getLock());
    return !needsWriting || save();
}

void StandaloneSettings::propertyChanged()
{
    needsWriting = true;
    startTimer (millisecondsBeforeSaving);
}

void StandaloneSettings::timerCallback()
{
    saveIfNeeded();
}

juce::String takeStandaloneSettingsNote()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    auto* settings = holder != nullptr ? dynamic_cast<StandaloneSettings*> (holder->settings.get()) : nullptr;

    return settings != nullptr ? settings->takeKeptAsideNote() : juce::String();
}
} // namespace orvo::torven

// The standalone program's settings: read whole and checked, kept aside when damaged, saved through links.
#include "ui/standalone/StandaloneSettings.h"

#include "model/FileBehindLinks.h"
#include "model/OutsideXml.h"
#include "model/PropertiesDocument.h"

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

    bool keep = read.outcome != Outcome::cannotOpen;
    bool kept = false;

    // Damaged, or holding more than its entries: kept as it is before anything writes over it.
    if (read.outcome == Outcome::damaged || (read.outcome == Outcome::read && !whole))
    {
        juce::File keptAs;
        keep = kept = keepAside (settingsFile, keptAs);

        if (kept)
            note = (ours ? "SETTINGS  |  PROGRAM SETTINGS FILE NOT WHOLLY READ, KEPT AS \""
                         : "SETTINGS  |  UNREADABLE PROGRAM SETTINGS FILE KEPT AS \"") +
                   keptAs.getFileName() + "\"";
    }

    if (keep)
        file = settingsFile;

    // What was read of a file now kept aside goes straight into the new one.
    if (kept && entries.size() > 0)
        save();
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

    const auto target = fileBehindLinks (file);

    if (target == juce::File() || target.isDirectory() || !target.getParentDirectory().createDirectory())
        return false;

    // Written beside the file behind the links and moved over it: the file is replaced whole, and a link stays.
    if (!propertiesDocument (getAllProperties())->writeTo (target))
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

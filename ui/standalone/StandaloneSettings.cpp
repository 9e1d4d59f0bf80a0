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
    const auto opened = openSettingsFile (settingsFile, largestOutsideXml,
                                          [] (juce::StringPairArray& entries)
                                          {
                                              if (entries["audioSetup"].length() <= largestDeviceSetup)
                                                  return false;

                                              entries.remove ("audioSetup");
                                              return true;
                                          });

    getAllProperties() = opened.entries;
    note = opened.keptAsideNote ("PROGRAM SETTINGS FILE");

    if (opened.writable)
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

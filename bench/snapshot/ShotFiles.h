// What every picture of the snapshot tool needs: a component painted, written as a PNG, and temporary folders for
// the files its pages list and the home editors run in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

namespace orvo::snapshot
{
// Says on stderr when a picture cannot be written.
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out))
        return true;
    std::cerr << "cannot write " << file.getFullPathName() << "\n";
    return false;
}

// The component as it paints itself, at its own size.
inline juce::Image pictureOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

// A new empty folder among the system's temporary files, deleted with all it holds when this goes.
class TemporaryFolder
{
public:
    explicit TemporaryFolder (const juce::String& nameEnding) : folder (juce::File::createTempFile (nameEnding))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    const juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};

// HOME in a new temporary folder while it lives: editors read and write their settings and user files there,
// never in the user's own.
class TemporaryHome
{
public:
    TemporaryHome() { ::setenv ("HOME", home.folder.getFullPathName().toRawUTF8(), 1); }
    ~TemporaryHome() { ::setenv ("HOME", previous.toRawUTF8(), 1); }

private:
    juce::String previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    TemporaryFolder home{"orvo-snapshot-home"};

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace orvo::snapshot

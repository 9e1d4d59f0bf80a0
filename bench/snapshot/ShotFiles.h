// What every picture of the snapshot tool needs: a component painted, written as a PNG, and a home folder of its own
// while editors run.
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

// HOME in a new temporary folder while it lives: editors read and write their settings and user files there,
// never in the user's own.
class TemporaryHome
{
public:
    TemporaryHome() : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

private:
    juce::String previous;
    juce::File folder = juce::File::createTempFile ("orvo-snapshot-home");

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace orvo::snapshot

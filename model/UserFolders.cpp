// The user folders under the product folder in the user's Music folder.
#include "model/UserFolders.h"

namespace orvo::torven
{
juce::File presetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Brenvik")
        .getChildFile ("ORVO TORVEN")
        .getChildFile ("Presets");
}

juce::File kitsFolder() { return presetsFolder().getSiblingFile ("Kits"); }
juce::File sequencesFolder() { return presetsFolder().getSiblingFile ("Sequences"); }
} // namespace orvo::torven

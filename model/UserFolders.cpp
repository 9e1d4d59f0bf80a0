// The user folders under the product folder in the user's Music folder.
#include "model/UserFolders.h"

namespace orvo::torven
{
juce::File makerFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Brenvik");
}

juce::File productFolder() { return makerFolder().getChildFile ("ORVO TORVEN"); }
juce::File presetsFolder() { return productFolder().getChildFile ("Presets"); }

juce::File kitsFolder() { return presetsFolder().getSiblingFile ("Kits"); }
juce::File sequencesFolder() { return presetsFolder().getSiblingFile ("Sequences"); }
} // namespace orvo::torven

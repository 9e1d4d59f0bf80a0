// The user folders under the product folder in the user's Music folder.
#include "model/UserFolders.h"

#include "model/XdgUserFolders.h"

namespace orvo::torven
{
juce::File makerFolder()
{
    return userMusicFolder().getChildFile ("Brenvik");
}

juce::File productFolder() { return makerFolder().getChildFile ("ORVO TORVEN"); }
juce::File presetsFolder() { return productFolder().getChildFile ("Presets"); }

juce::File kitsFolder() { return presetsFolder().getSiblingFile ("Kits"); }
juce::File sequencesFolder() { return presetsFolder().getSiblingFile ("Sequences"); }
} // namespace orvo::torven

// The OUTS menu: each drum on the main mix or on its own stereo output. It knows nothing of the editor: it reads
// the processor's output buses and the route mask, and hands a new mask with its status text to a callback.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orvo::multiout
{
namespace items
{
    // Drum d has drumMain + 2d (MAIN) and drumMain + 2d + 1 (its own out).
    inline constexpr int allOnMain = 1, eachItsOwn = 2, drumMain = 100, drumLast = 115;
} // namespace items

// What a choice asks for: the new route mask and the status text that names it.
using OnPick = std::function<void (int mask, const juce::String& text)>;

// "OUT 2" for KICK to "OUT 9" for METAL.
juce::String outName (int drum);

// Whether the processor's own output of a drum is open in the host.
bool isOutputOpen (const juce::AudioProcessor& processor, int drum);

// Whether a drum of the mask is sent to an own output that is not open, so that it plays on MAIN.
bool anyRoutedOutClosed (const juce::AudioProcessor& processor, int mask);

// The standalone program has only its device's outputs: its own outs never open, every drum plays on MAIN.
bool hasOnlyTheDevicesOutputs (const juce::AudioProcessor& processor);

// In the standalone program, with a drum of the mask sent to its own out: the status field that tells why it is
// still heard on MAIN; otherwise an empty text (in a host the menu names each out the host has not opened).
juce::String closedOutsNote (const juce::AudioProcessor& processor, int mask);

// The menu for a mask: names are the drums' names in drum order.
juce::PopupMenu buildMenu (const juce::AudioProcessor& processor, const juce::StringArray& names, int mask);

// Carries out a choice against the mask as it is now (a host may have changed it since the menu opened): calls
// onPick unless the id is not one of the menu's or the drum's choice is already in force.
void handleChoice (int chosen, int liveMask, const juce::StringArray& names, const OnPick& onPick);
} // namespace orvo::multiout

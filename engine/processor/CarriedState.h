// What a restored state holds that this build does not know, kept to be written back: a newer version's parameters
// and pad settings.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace orvo::torven
{
// A newer version's "PARAM"s (ids this build has no parameter for) and its settings on the "PAD" child (properties
// that are none of the pad's own) are never applied here: they are kept as they were and written back into every
// save until the next restore, so that a newer project opened and saved here loses nothing. Each restore replaces
// them with what its state holds, which may be nothing; loading a preset, kit or sequence leaves them as they are.
// Message thread only.
class CarriedState
{
public:
    // A PARAM is carried when it holds no element, is the first of its id and is, as written, at most longestParam
    // bytes; a pad setting when it is, as written, at most longestPadSetting bytes. Together they stay within mostBytes
    // as written and mostNames distinct names, and the pad settings within the attributes the reader takes on the
    // PAD beside the pad's own. Whatever would go past a bound is dropped, in the stored order.
    static constexpr int longestParam = 256;
    static constexpr int longestPadSetting = 1024;
    static constexpr int mostBytes = 64 * 1024;
    static constexpr int mostNames = 64;

    // Replaces what is carried with what a restored state tree holds of it.
    void takeFrom (const juce::ValueTree& restored, const juce::AudioProcessorValueTreeState& parameterState);

    // Writes what is carried into a copy of the state about to be saved: the PARAMs after its children, the pad
    // settings onto its PAD child.
    void addTo (juce::ValueTree& saved) const;

    bool isEmpty() const noexcept { return params.empty() && padSettings.isEmpty(); }

private:
    std::vector<juce::ValueTree> params;
    juce::NamedValueSet padSettings;
};
} // namespace orvo::torven

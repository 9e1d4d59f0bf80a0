// What a plug-in wrapper can ask the processor that the framework's own calls cannot tell it.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace orvo::torven
{
class HostQueries
{
public:
    // How many state blocks setStateInformation has taken: a block it refused leaves the count as it was.
    virtual uint32_t statesTaken() const noexcept = 0;

    // Whether a text the host typed reads as a value of the parameter at this index; the framework's readers
    // turn every text into some value, junk included.
    virtual bool textReadsAsValue (int parameterIndex, const juce::String& text) const = 0;

    // Whether the processor plays at this sample rate; at another it would only render silence.
    virtual bool playsAtSampleRate (double sampleRate) const noexcept = 0;

protected:
    ~HostQueries() = default;
};
} // namespace orvo::torven

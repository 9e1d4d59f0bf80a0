// The pad engine's view of time, behind one seam so tests can step it by hand.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::pad
{
class Clock
{
public:
    virtual ~Clock() = default;

    // High-resolution milliseconds, for DRIVE's own clock.
    virtual double hiResMs() = 0;
    // The wrapping 32-bit millisecond counter, for the gesture time-out.
    virtual juce::uint32 millisecondCounter() = 0;
};

// The framework's counters; lives until the program ends.
Clock& systemClock();
} // namespace orvo::pad

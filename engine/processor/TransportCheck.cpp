// The ranges the block takes the host's tempo, position and time signature in.
#include "engine/processor/TransportCheck.h"

#include <cmath>

namespace orvo::torven::hostTransport
{
bool isUsableTempo (double bpm) noexcept
{
    // Written so that a NaN fails too.
    return bpm > 1.0 && bpm <= highestBpm;
}

bool isUsablePosition (double ppq) noexcept
{
    return std::abs (ppq) <= largestHostPosition;
}

bool isUsableNumerator (int numerator) noexcept
{
    return numerator >= 1 && numerator <= highestNumerator;
}
} // namespace orvo::torven::hostTransport

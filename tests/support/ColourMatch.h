// Comparing painted pixels with the colours they should have, within a few steps per channel.
#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>

namespace orvo::test
{
// Red, green and blue each within tolerance of the expected colour; alpha is not compared.
inline ::testing::AssertionResult sameColour (juce::Colour got, juce::Colour expected, int tolerance = 2)
{
    const int d =
        std::max ({std::abs (got.getRed() - expected.getRed()), std::abs (got.getGreen() - expected.getGreen()),
                   std::abs (got.getBlue() - expected.getBlue())});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.toDisplayString (false) << ", expected "
                                         << expected.toDisplayString (false);
}
} // namespace orvo::test

// What the hint line says, and the stamp that tells the tick the steps or the song changed.
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace orvo::torven
{
// The first hint that holds for a value array (real values, table order): OUT all the way down, the sequencer
// off, an empty pattern, every drum muted; nothing while the sequencer runs; else how to start it.
juce::String hintFor (const float* values, bool running, bool standalone);

// A 32-bit stamp over the integer parts of every step mask, LENGTH, the song, the models and the solos; equal
// values give equal stamps.
int patternStampOf (const std::atomic<float>* const* rawValues);
} // namespace orvo::torven

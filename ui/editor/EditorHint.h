// What the hint line says, and the stamp that tells the tick the steps or the song changed.
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace orvo::torven
{
// What the standalone program says while it has no audio output open: nothing can play then. While it tries the
// output it played through again, it says so (picking that output in PORTS opens it at once).
inline constexpr const char* noAudioOutputText = "NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE";
inline constexpr const char* reopeningOutputText = "NO AUDIO OUTPUT  |  TRYING IT AGAIN  |  MIDI > PORTS PICKS ONE";

inline const char* noAudioOutputHint (bool reopening)
{
    return reopening ? reopeningOutputText : noAudioOutputText;
}

// The first hint that holds for a value array (real values, table order): the standalone program without an audio
// output, OUT all the way down, the sequencer off, an empty pattern, every drum muted; nothing while the sequencer
// runs; else how to start it.
juce::String hintFor (const float* values, bool running, bool standalone, bool outputOpen = true,
                      bool outputReopening = false);

// A 32-bit stamp over the integer parts of every step mask, LENGTH, the song, the models and the solos; equal
// values give equal stamps.
int patternStampOf (const std::atomic<float>* const* rawValues);
} // namespace orvo::torven

// Which MIDI notes play which drum: the general-MIDI drum notes 35 to 59.
#pragma once

#include <array>
#include <cstdint>

namespace orvo::torven::noteMap
{
constexpr int firstNote = 35;
constexpr int numNotes = 25;

// Bit note - 35 set when the note plays; 54 and 58 play nothing.
constexpr std::uint32_t playingNotes = 0x177FFFF;

// KICK 0, SNARE 1, CLAP 2, RIM 3, TOM 4, CLOSED HAT 5, OPEN HAT 6, METAL 7.
constexpr std::array<std::int8_t, numNotes> drums { 0, 0, 3, 1, 2, 1, 4, 5, 4, 5, 4, 6, 4,
                                                    4, 7, 4, 7, 7, 7, 0, 7, 7, 7, 0, 7 };
// The toms spread over the tom notes.
constexpr std::array<std::int8_t, numNotes> semitones { 0, 0, 0, 0, 0, 0, -5, 0, -2, 0, 0, 0, 3,
                                                        7, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

constexpr bool plays (int note) noexcept
{
    return note >= firstNote && note < firstNote + numNotes && ((playingNotes >> (note - firstNote)) & 1u) != 0;
}
} // namespace orvo::torven::noteMap

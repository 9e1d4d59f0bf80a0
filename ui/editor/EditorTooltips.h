// The tooltips of the header, THE PATTERN and THE BELLOWS: what the player reads when resting on a control.
#pragma once

#include <juce_core/system/juce_TargetPlatform.h>

namespace orvo::torven::tips
{
// Header and shell.
inline constexpr const char* clearSolo = "CLEAR SOLO: every drum heard again (one undo step)";
// Each tip is a constexpr pointer to a string literal, so nothing is built at run time and nobody
// owns or frees the text; inline lets several sources include this header and share one
// definition.
inline constexpr const char* previousPreset = "The previous preset (one undo step)";
inline constexpr const char* nextPreset = "The next preset (one undo step)";
// Adjacent literals join with nothing between them, so a piece that breaks between words keeps its
// trailing space: "(UNDO " and "brings" would otherwise read "UNDObrings". On the preset key,
// refreshHeldNames stores the first tooltip it finds as baseTip and appends a NOW line to that
// copy; a tooltip set later is overwritten at the next change of held names.
inline constexpr const char* preset =
    "PRESETS: a kit and its beat. FORGE, STONE, IRON, ASH, STEAM, EMBER, SPARK. A preset is one undo step (UNDO "
    "brings back what you had); with LOCK on it leaves your beat as it is";
inline constexpr const char* save =
    "SAVE this kit and its beat as one of MY PRESETS (Music / Brenvik / ORVO TORVEN / Presets)";
inline constexpr const char* kit =
    "KITS: the sound only (every drum, its box, THE MASTER). Any preset's kit, or MY KITS; your beat stays. One undo "
    "step";
inline constexpr const char* seq =
    "SEQUENCES: the beat only (every pattern's steps, RATE, SWING, LENGTH, ACCENT, PLAY, THE SONG). BASICS (beat "
    "templates), any preset's beat, or MY SEQUENCES; the kit stays. One undo step";
// The range 41 .. 50 for TOM contains 42, 46 and 49, which the text then gives to other drums;
// read the single notes as exceptions to the range.
inline constexpr const char* midi =
    "MIDI: what your controller is linked to. Right-click any knob or switch > MIDI LEARN; PROGRAM CHANGE picks a "
    "preset; the General MIDI drum notes play the drums (36 KICK, 37 RIM, 38 SNARE, 39 CLAP, 41 .. 50 TOM, 42 CLOSED "
    "HAT, 46 OPEN HAT, 49 / 56 METAL)";
// Each out is a stereo pair after MAIN's 1-2, so OUT n sits on host channels 2n-1 and 2n: OUT 2 is
// 3-4, OUT 9 is 17-18. A change in the number of outs changes both ranges here.
inline constexpr const char* outs =
    "OUTS: each drum on MAIN or on its own out (OUT 2 .. OUT 9, the host's 3-4 .. 17-18); on its own out it leaves "
    "the main mix, after its LEVEL and PAN. Open the outs in the host (Logic: the MULTI OUTPUT version). Saved with "
    "the project, never with a preset";
// The percentages are minimumEditorScale and maximumEditorScale (0.7 and 1.75) times 100, written
// by hand, so they must be changed together with those constants.
inline constexpr const char* skin =
    "SKIN (BLANCO / NOCHE / ORVO) and SIZE (70 to 175 %). You can also drag the bottom-right corner.";
inline constexpr const char* random =
    "RANDOM: pick what changes (each drum, the GROOVE, THE BELLOWS, the PATTERN) and how much, then ROLL. ORIGINAL "
    "takes you back";
// UNDO and REDO name their keys as the platform does: Cmd on a Mac, Ctrl elsewhere.
inline constexpr const char* undoOn (bool mac)
{
    // The platform comes in as an argument rather than through the preprocessor, so both spellings
    // compile in every build and either can be asked for on any platform.
    return mac ? "UNDO (cmd-Z)" : "UNDO (Ctrl+Z)";
}
inline constexpr const char* redoOn (bool mac)
{
    // Two shortcuts are named off the Mac, one on it; the text only describes keys and binds none.
    return mac ? "REDO (cmd-shift-Z)" : "REDO (Ctrl+Shift+Z or Ctrl+Y)";
}
#if JUCE_MAC
// JUCE_MAC comes from the juce_TargetPlatform.h include. Without it the preprocessor reads the
// unknown name as 0, and a Mac build would show the Ctrl texts with no error.
inline constexpr bool macKeys = true;
#else
inline constexpr bool macKeys = false;
#endif
// Evaluated at compile time, so macKeys and undoOn must stay declared above this line.
inline constexpr const char* undo = undoOn (macKeys);
inline constexpr const char* redo = redoOn (macKeys);
inline constexpr const char* history = "HISTORY: every change, newest at the top; click one to go back to it";
inline constexpr const char* reset =
    "RESET: choose what goes back to the start, part by part. Everything else stays; UNDO takes it back";
// The count and the years are plain text and do not follow numBoxes; a box added to the line means
// editing this tip and the next one.
inline constexpr const char* boxes =
    "THE BOXES: the ten boxes of the line side by side (1996 .. 2025). Pick one to play it and you are back here; "
    "each drum's MODEL mixes them";
inline constexpr const char* boxName =
    "THE BOXES: which box the kit is built from. Click: the ten boxes side by side, pick one to play";
inline constexpr const char* pad =
    "WXYZ: the ORVO PAD. X, Y, Z and W each move a control of TORVEN (or four corners blend), with TEMPLATES, HOLD, "
    "DRIVE and MIDI LEARN";
inline constexpr const char* scopes =
    "THE SCOPES: each drum's last hit, its real waveform after its circuit, drawn as it plays; the hits before fade "
    "behind. PK: its peak. The time: the window. Click a scope: the drum plays";
inline constexpr const char* nameSpot = "THANK YOU: the people behind this";

// THE PATTERN.
inline constexpr const char* sequencer =
    "SEQUENCER: on, the pattern plays (in a DAW with the song; in the app with PLAY). Off: only MIDI notes and clicks "
    "play the drums";
inline constexpr const char* lock =
    "LOCK: on, loading a preset changes the kit and leaves your beat as it is (both patterns, RATE, SWING, LENGTH, "
    "PLAY, ACCENT). Browse kits under your beat";
// Names both words because refreshKeyLamps switches the standalone key's text between PLAY and
// STOP while the tip stays the same.
inline constexpr const char* play =
    "PLAY / STOP (space bar): the app's own clock, from the top of the pattern. In a DAW TORVEN plays with the song";
inline constexpr const char* copy =
    "COPY: the pattern you see onto another one (pick which), one undo step. Then change a few steps: a fill, a break";
inline constexpr const char* clear = "CLEAR: every step of the pattern you see, off (one undo step)";
inline constexpr const char* beat =
    "BEAT: a new beat in the pattern you see, written for you (one undo step). Click again for another";
inline constexpr const char* steps = "STEPS: the grid of the pattern you edit";
inline constexpr const char* song = "SONG: patterns in a row, each played so many times. Set PLAY to SONG to hear it";
inline constexpr const char* loop =
    "LOOP: on, the song goes round again from the top. Off: it plays to its end, then silence (until the song starts "
    "again)";
// In A A A B, rounds 1 to 3 play A and round 4 plays B, then the count starts over.
inline constexpr const char* playMode =
    "PLAY: A, B, C or D alone; A B (one after the other); A A A B (B every fourth time round: a fill); SONG (the SONG "
    "tab: patterns in a row)";
inline constexpr const char* rate = "RATE: how long a step is: 1/8, 1/16 triplets, 1/16, 1/32";

// The groove and THE BELLOWS.
inline constexpr const char* length =
    "LENGTH: how many steps before the pattern goes round (1 .. 16). 12 against the bar: it drifts and comes back";
inline constexpr const char* swing = "SWING: every second step comes late (0 = straight, 100 % = the heaviest shuffle)";
inline constexpr const char* accent = "ACCENT: how much harder an accented step hits than the others. 0: all the same";
inline constexpr const char* heat = "HEAT: the whole kit through a hot circuit: thicker, then louder, then burning";
inline constexpr const char* press = "PRESS: the kit squeezed together (a compressor that breathes with the beat).";
inline constexpr const char* tone = "TONE: the kit darker (left) or brighter (right)";
inline constexpr const char* out = "OUT: the level of everything that leaves TORVEN";
inline constexpr const char* tempo = "TEMPO: the app's own clock (in a DAW, TORVEN follows the song)";

// Drum strips.
inline constexpr const char* solo =
    "SOLO: only the soloed drums are heard (any number at once; SOLO beats MUTE), on MAIN and on their own outs. "
    "Option-click: this drum alone; again: every solo off. Saved with the project, never with a preset";
} // namespace orvo::torven::tips

// The BASICS table and writing one template into a value array.
#include "BasicsTemplates.h"

#include "StepStorage.h"

namespace orvo::torven
{
namespace
{
    // Keeps a fixed table of beats as step texts and turns a chosen entry into parameter values.
    // The table is only read: writeBasicsTemplate picks a text per drum and pattern, has
    // patternMasks turn it into a hit mask and an accent mask in the caller's array, then sets the
    // sequence values that make the patterns play as beat and fill. No live parameter is touched
    // here, so applying the array is left to the caller.
    constexpr const char* rest = "................";
    // Not the same as rest: in a fill, asBeat keeps the drum playing its beat, while rest silences
    // it. HALF TIME uses rest for the seventh drum, whose beat hit on step 15 drops out of the
    // fill.
    constexpr const char* asBeat = nullptr;

    // PLAY A A A B: the fill comes every fourth time round.
    constexpr float playThreeAndFill = 3.0f;
    constexpr float rateSixteenths = 2.0f;
} // namespace

// Entries are filled by position, so the two closing numbers are swing, then accent. Their count
// must follow numBasicsTemplates: one too many does not compile, while one too few leaves a last
// entry with null texts.
const std::array<BasicsTemplate, numBasicsTemplates>& basicsTemplates()
{
    // clang-format off
    static const std::array<BasicsTemplate, numBasicsTemplates> table {{
        { "FOUR ON THE FLOOR",
          {{ "X...x...X...x...", rest, "....x.......x...", rest, rest, "x.x.x.x.x.x.x.x.", "..x...x...x...x.", rest }},
          {{ asBeat, "............x.xX", asBeat, asBeat, asBeat, asBeat, "..x...x...x.....", asBeat }},
          0.0f, 0.5f },
        { "BACKBEAT",
          {{ "X.......x.x.....", "....X.......X...", rest, rest, rest, "x.x.x.x.x.x.x.x.", rest, rest }},
          {{ "X.......x.......", "....X.......XxxX", asBeat, asBeat, asBeat, "x.x.x.x.x.x.....", asBeat, asBeat }},
          0.0f, 0.5f },
        { "HALF TIME",
          {{ "X.........x.....", "........X.......", rest, rest, rest, "x...x...x...x...", "..............x.", rest }},
          {{ asBeat, "........X.....xX", asBeat, asBeat, "..........x.x...", asBeat, rest, asBeat }},
          0.0f, 0.5f },
        { "BROKEN",
          {{ "X..x..x...x..x..", "....X.......X..x", rest, "..x.......x.....", rest, "x.xx.x.xx.x.x.xx", rest, rest }},
          {{ "X..x..x...x.....", "....X.......XxXX", asBeat, asBeat, asBeat, asBeat, asBeat, asBeat }},
          0.12f, 0.55f },
        { "TWO STEP",
          {{ "X.....x...x.....", "....X.......X...", rest, rest, rest, "..x...x...x...x.", rest, "......x.......x." }},
          {{ asBeat, "....X.......X.xX", asBeat, asBeat, asBeat, asBeat, asBeat, asBeat }},
          0.25f, 0.5f },
        { "ELECTRO",
          {{ "X......x..x.....", "....X.......X...", rest, "..x.....x.....x.", rest, "x.x.x.x.x.x.x.x.", rest, rest }},
          {{ "X......x..x.x...", asBeat, "............x.x.", asBeat, "...........x.xx.", asBeat, asBeat, asBeat }},
          0.0f, 0.6f },
        { "DETROIT",
          {{ "X...x...X...x...", rest, "....x.......x...", "...x..x....x..x.", rest, "x.x.x.x.x.x.x.x.",
             "..x...x...x...x.", rest }},
          {{ asBeat, "............xxxX", asBeat, asBeat, asBeat, asBeat, asBeat, asBeat }},
          0.08f, 0.5f },
        { "BERLIN ROLLING",
          {{ "X...x...X...x...", rest, rest, rest, "..x..x....x..x..", ".x.x.x.x.x.x.x.x", rest, "......x.......x." }},
          {{ asBeat, asBeat, "............x..x", asBeat, "..x..x....x.xxx.", asBeat, "..............x.", asBeat }},
          0.0f, 0.45f },
        { "SHUFFLE",
          {{ "X.....x.x.......", "....X.......X...", rest, rest, rest, "x.xxx.xxx.xxx.xx", rest, rest }},
          {{ asBeat, "....X.......X.xX", asBeat, asBeat, asBeat, asBeat, "..............x.", asBeat }},
          0.6f, 0.55f },
        { "BREAKBEAT",
          {{ "X.x.......xx....", "....X..x.x..X..x", rest, rest, rest, "x.x.x.x.x.x.x.x.", rest, rest }},
          {{ "X.x.......x.....", "....X..x.x..XxXX", asBeat, asBeat, asBeat, asBeat, "..........x.....", asBeat }},
          0.1f, 0.6f },
        { "DUB",
          {{ "X.......x.......", rest, rest, "......x.......x.", rest, rest, "....x.......x...", rest }},
          {{ asBeat, asBeat, asBeat, "......x.....x.xx", "..........x.....", asBeat, asBeat, asBeat }},
          0.15f, 0.4f },
        { "STEPPER",
          {{ "X...X...X...X...", "........X.......", rest, "..x.......x.....", rest, "..x...x...x...x.", rest,
             "x...x...x...x..." }},
          {{ asBeat, "........X...x.xX", asBeat, asBeat, asBeat, asBeat, asBeat, asBeat }},
          0.0f, 0.5f },
    }};
    // clang-format on
    return table;
}

float* writeBasicsTemplate (float* values, const BasicsTemplate& basics)
{
    for (int d = 0; d < numDrums; ++d)
    {
        const auto* beat = basics.beat[(size_t) d];
        // A null is resolved for the fill only; the beat row has no fallback, so each drum needs a
        // real text there.
        const auto* fill = basics.fill[(size_t) d] != nullptr ? basics.fill[(size_t) d] : beat;

        // Pattern 1 is B; writing the beat to C and D as well leaves no older steps behind in
        // them. A beat of X...x...X...x... gives hits 1 + 16 + 256 + 4096 = 4369 and accents 1 +
        // 256 = 257.
        for (int pattern = 0; pattern < 4; ++pattern)
            patternMasks (pattern == 1 ? fill : beat, values[hitMaskIndex (d, pattern)],
                          values[accentMaskIndex (d, pattern)]);
    }

    values[index::rate] = rateSixteenths;
    // Swing and accent go in as the table has them, with no clamping, so an entry must already lie
    // within each parameter's range.
    values[index::swing] = basics.swing;
    values[index::length] = 16.0f;
    values[index::play] = playThreeAndFill;
    values[index::accent] = basics.accent;
    return values;
}
} // namespace orvo::torven

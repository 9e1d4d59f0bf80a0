// The BASICS templates: the table as the menu shows it, and what writing one does to a value array.
#include "model/BasicsTemplates.h"
#include "model/StepStorage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orvo::torven;

// Checks the template table against a literal copy, then checks what writeBasicsTemplate makes of
// each row. The first test pins name, swing and accent and requires step texts of 16 characters, a
// length the second test relies on when it reads characters 0 to 15. The second test writes each
// row over a prepared value array and rebuilds the expected masks from the row's own text, so only
// its closing lines pin literal steps.
TEST (BasicsTemplates, TheTableInMenuOrder)
{
    const struct
    {
        const char* name;
        float swing, accent;
    } expected[] = {
        {"FOUR ON THE FLOOR", 0.0f, 0.5f},
        {"BACKBEAT", 0.0f, 0.5f},
        {"HALF TIME", 0.0f, 0.5f},
        {"BROKEN", 0.12f, 0.55f},
        {"TWO STEP", 0.25f, 0.5f},
        {"ELECTRO", 0.0f, 0.6f},
        {"DETROIT", 0.08f, 0.5f},
        {"BERLIN ROLLING", 0.0f, 0.45f},
        {"SHUFFLE", 0.6f, 0.55f},
        {"BREAKBEAT", 0.1f, 0.6f},
        {"DUB", 0.15f, 0.4f},
        {"STEPPER", 0.0f, 0.5f},
    };

    const auto& table = basicsTemplates();
    // The literal rows are indexed by the table's own count, so a template added to the table
    // needs its row here too.
    for (int t = 0; t < numBasicsTemplates; ++t)
    {
        const auto& basics = table[(size_t)t];
        EXPECT_STREQ (basics.name, expected[t].name);
        EXPECT_EQ (basics.swing, expected[t].swing) << basics.name;
        EXPECT_EQ (basics.accent, expected[t].accent) << basics.name;
        for (int d = 0; d < numDrums; ++d)
        {
            // A null text has to end the test here, because strlen on the next line would read
            // through it.
            ASSERT_NE (basics.beat[(size_t)d], nullptr) << basics.name << " " << d;
            EXPECT_EQ (std::strlen (basics.beat[(size_t)d]), 16u) << basics.name << " " << d;
            // A fill is optional: where it is null, pattern B takes the drum's beat text like the
            // other patterns.
            if (basics.fill[(size_t)d] != nullptr)
            {
                EXPECT_EQ (std::strlen (basics.fill[(size_t)d]), 16u) << basics.name << " " << d;
            }
        }
    }
}

TEST (BasicsTemplates, WritingOneSetsEveryMaskAndTheGrooveAndNothingElse)
{
    for (const auto& basics : basicsTemplates())
    {
        SCOPED_TRACE (basics.name);
        Values values;
        values.fill (65535.0f); // every mask full, so a bit left unwritten shows
        values[index::songLength] = 7.0f;
        auto written = values;
        writeBasicsTemplate (written.data(), basics);

        for (int i = 0; i < numParams; ++i)
        {
            // This relies on the groove entries lying side by side in the parameter table, from
            // rate to accent.
            const bool groove = i >= index::rate && i <= index::accent;
            bool mask = false;
            for (int d = 0; d < numDrums; ++d)
                for (int p = 0; p < 4; ++p)
                    mask = mask || i == hitMaskIndex (d, p) || i == accentMaskIndex (d, p);
            if (!groove && !mask)
            {
                EXPECT_EQ (written[(size_t)i], values[(size_t)i]) << paramSpecs()[(size_t)i].id;
            }
        }

        for (int d = 0; d < numDrums; ++d)
            for (int p = 0; p < 4; ++p)
            {
                // Pattern 1 is B, the one pattern that uses the fill.
                const char* text =
                    p == 1 && basics.fill[(size_t)d] != nullptr ? basics.fill[(size_t)d] : basics.beat[(size_t)d];
                int hits = 0, accents = 0;
                for (int s = 0; s < 16; ++s)
                {
                    // Character s becomes bit s, and a capital X counts as both hit and accent:
                    // "X...x..........." gives hits 1 + 16 = 17 and accents 1.
                    hits |= (text[s] == 'x' || text[s] == 'X') ? 1 << s : 0;
                    accents |= text[s] == 'X' ? 1 << s : 0;
                }
                EXPECT_EQ (written[(size_t)hitMaskIndex (d, p)], (float)hits) << d << " " << p;
                EXPECT_EQ (written[(size_t)accentMaskIndex (d, p)], (float)accents) << d << " " << p;
            }

        // Rate, length and play come out the same for every template; swing and accent come from
        // the row.
        EXPECT_EQ (written[index::rate], 2.0f);
        EXPECT_EQ (written[index::swing], basics.swing);
        EXPECT_EQ (written[index::length], 16.0f);
        EXPECT_EQ (written[index::play], 3.0f);
        EXPECT_EQ (written[index::accent], basics.accent);
    }

    // Two rows read straight from the table: FOUR ON THE FLOOR's SNARE rests in A, C and D and fills in B.
    Values v{};
    writeBasicsTemplate (v.data(), basicsTemplates()[0]);
    for (int p : {0, 2, 3})
        EXPECT_EQ (v[(size_t)hitMaskIndex (snare, p)], 0.0f);
    // Hits on steps 13, 15 and 16 make 4096 + 16384 + 32768 = 53248; the last of them is accented.
    EXPECT_EQ (v[(size_t)hitMaskIndex (snare, 1)], float ((1 << 12) | (1 << 14) | (1 << 15)));
    EXPECT_EQ (v[(size_t)accentMaskIndex (snare, 1)], float (1 << 15));
}

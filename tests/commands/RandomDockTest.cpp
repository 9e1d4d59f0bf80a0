// The dock behind RANDOM and RESET on its own: chips, quick keys, AMOUNT, its keys, ORIGINAL, its layout and its
// state string, whole and damaged.
#include "support/HeadlessWindow.h"
#include "support/TempHome.h"
#include "ui/commands/DockParts.h"
#include "ui/commands/RandomDock.h"

#include <gtest/gtest.h>

using namespace orvo::torven;
using orvo::test::HeadlessWindow;
using ui::RandomDock;

namespace
{
// A RANDOM dock at the size the editor gives it, in a headless window that delivers real clicks.
class Dock : public ::testing::Test
{
protected:
    void SetUp() override { build (ui::dockChips(), 600); }

    void build (std::vector<RandomDock::Chip> chips, int width, bool random = true)
    {
        // The window holds the dock as a child, so the old window goes first, before the
        // assignment below destroys the old dock.
        window.reset();
        dock = std::make_unique<RandomDock> (std::move (chips), ui::randomQuickKeys(), ui::randomFirstTicks(),
                                             random ? ui::randomWords() : ui::resetWords());
        // The callbacks just record what they are given. Neither rolls nor closes is cleared here,
        // so a test that builds again keeps its earlier counts.
        dock->onGo = [this] (const juce::StringArray& parts, float amount) { rolls.push_back ({parts, amount}); };
        dock->onClose = [this] { ++closes; };
        // The dock fills the window from its top left corner, so a position within the dock is the
        // same position in the window. The click helper relies on this.
        dock->setBounds (0, 0, width, 176);
        window = std::make_unique<HeadlessWindow> (width, 176);
        window->addAndMakeVisible (*dock);
    }

    // getBounds is relative to the parent, so this works for direct children of the dock and would
    // miss anything nested deeper.
    void click (juce::Component& c) { window->click (c.getBounds().getCentre().toFloat()); }
    void click (const juce::String& chip) { click (*dock->chipFor (chip)); }

    bool press (int keyCode, juce::ModifierKeys mods = {})
    {
        // Calls the handler directly, without going through keyboard focus. The return value tells
        // whether the dock took the key or leaves it to its parents.
        return dock->keyPressed (juce::KeyPress (keyCode, mods, 0));
    }

    struct Roll
    {
        juce::StringArray parts;
        float amount;
    };

    // Declared before the window, so it is destroyed after it, in the same order as in build.
    std::unique_ptr<RandomDock> dock;
    std::unique_ptr<HeadlessWindow> window;
    std::vector<Roll> rolls;
    int closes = 0;
};
} // namespace

TEST_F (Dock, ChipsTickInChipOrderAndGoHandsThemOver)
{
    EXPECT_EQ (dock->getNumChips(), 10);
    EXPECT_EQ (dock->getState(), "60|KICK SNARE HATS") << "the first ticks and AMOUNT 60";
    EXPECT_TRUE (dock->goKey.getToggleState()) << "the go key wears its lit face";
    EXPECT_EQ (dock->chipFor ("HATS")->getTooltip(), ui::partTooltip ("HATS"));

    // An empty list unticks everything, including the first ticks.
    dock->tickOnly ({});
    EXPECT_FALSE (dock->goKey.isEnabled());
    EXPECT_TRUE (press (juce::KeyPress::returnKey)) << "RETURN is taken even when it rolls nothing";
    click (dock->goKey);
    EXPECT_TRUE (rolls.empty());

    // Ticked in the reverse of chip order on purpose: both the state string and the parts handed
    // over must still put KICK first.
    click ("HATS");
    click ("KICK");
    EXPECT_TRUE (dock->goKey.isEnabled());
    EXPECT_EQ (dock->getState(), "60|KICK HATS");

    click (dock->goKey);
    ASSERT_EQ (rolls.size(), 1u);
    EXPECT_EQ (rolls[0].parts, (juce::StringArray{"KICK", "HATS"}));
    // AMOUNT runs from 0 to 100 on the dock but is handed over as a fraction, so 60 becomes 0.6.
    EXPECT_FLOAT_EQ (rolls[0].amount, 0.6f);

    dock->amount.setValue (35.0);
    EXPECT_TRUE (press (juce::KeyPress::returnKey));
    ASSERT_EQ (rolls.size(), 2u);
    EXPECT_FLOAT_EQ (rolls[1].amount, 0.35f);

    click ("KICK");
    click ("HATS");
    EXPECT_FALSE (dock->goKey.isEnabled()) << "unticking the last chip disables the go key";
    EXPECT_EQ (dock->getState(), "35|");
}

TEST_F (Dock, QuickKeysTickExactlyTheirParts)
{
    const struct
    {
        const char* label;
        const char* tip;
        juce::StringArray ticked;
    } cases[] = {
        {"THE BEAT", "Tick PATTERN", {"PATTERN"}},
        {"THE KIT",
         "Tick KICK, SNARE, CLAP, RIM, TOM, HATS, METAL",
         {"KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "METAL"}},
        {"THE GROOVE", "Tick GROOVE, PATTERN", {"GROOVE", "PATTERN"}},
        {"ALL", "Tick everything", ui::dockParts()},
    };

    // The cases share one dock, so each quick key starts from the ticks the previous one left,
    // plus BELLOWS. The first has to clear KICK, SNARE, HATS and BELLOWS to leave PATTERN alone.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto* key = dock->quickKeyFor (c.label);
        ASSERT_NE (key, nullptr);
        EXPECT_EQ (key->getTooltip(), c.tip);
        click ("BELLOWS"); // a tick of its own, which the quick key replaces unless it names it
        click (*key);
        EXPECT_EQ (dock->tickedParts(), c.ticked);
    }
}

TEST_F (Dock, KeysReachTheOwner)
{
    EXPECT_TRUE (press (juce::KeyPress::escapeKey));
    EXPECT_EQ (closes, 1);
    click (dock->closeKey);
    EXPECT_EQ (closes, 2);

    // ESCAPE and RETURN count only when no modifier is held. Returning false lets the key travel
    // on to the parent component.
    for (const auto mods :
         {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier})
    {
        EXPECT_FALSE (press (juce::KeyPress::escapeKey, mods));
        EXPECT_FALSE (press (juce::KeyPress::returnKey, mods));
    }
    EXPECT_FALSE (press ('z', juce::ModifierKeys::ctrlModifier)) << "other keys go on to the editor";
    EXPECT_EQ (closes, 2);
    EXPECT_TRUE (rolls.empty());

    // A chip never keeps the keyboard, so RETURN after a click still rolls instead of toggling the chip.
    EXPECT_FALSE (dock->chipFor ("KICK")->getWantsKeyboardFocus());
    EXPECT_TRUE (dock->getWantsKeyboardFocus());

    int originals = 0;
    dock->onOriginal = [&] { ++originals; };
    // The key is hidden until there is an original to go back to, so it has to be shown before it
    // can be clicked.
    dock->setOriginalState (true, false);
    click (dock->originalKey);
    EXPECT_EQ (originals, 1);
}

TEST_F (Dock, AmountShowsItsWordAndPercent)
{
    // The values sit on both sides of each border: the word changes at 25, 50 and 80.
    const struct
    {
        int amount;
        const char* word;
    } cases[] = {{0, "SUBTLE"}, {24, "SUBTLE"}, {25, "MILD"}, {49, "MILD"},
                 {50, "BOLD"},  {79, "BOLD"},   {80, "WILD"}, {100, "WILD"}};
    for (const auto& c : cases)
        EXPECT_EQ (RandomDock::amountWord (c.amount), c.word) << c.amount;

    EXPECT_TRUE (dock->amount.isVisible());
    EXPECT_EQ (dock->amount.getDoubleClickReturnValue(), 60.0);
    EXPECT_EQ (dock->amount.getRange(), juce::Range<double> (0.0, 100.0));
    EXPECT_EQ (dock->amount.getInterval(), 1.0);

    // Builds the same chips again with the words for RESET, which is what takes the slider away.
    build (ui::dockChips(), 600, false);
    EXPECT_FALSE (dock->amount.isVisible()) << "RESET has no AMOUNT";
}

TEST_F (Dock, LayoutAtTheEditorsSize)
{
    // Columns are 82 apart, a chip of 76 and a gap of 6. Seven of them take 7 * 82 - 6 = 568,
    // exactly the width of 600 less a margin of 16 on each side, so the eighth chip starts a
    // second row 30 lower.
    const int xs[] = {16, 98, 180, 262, 344, 426, 508, 16, 98, 180};
    for (int i = 0; i < 10; ++i)
    {
        const auto bounds = dock->chipFor (ui::dockParts()[i])->getBounds();
        EXPECT_EQ (bounds, juce::Rectangle<int> (xs[i], i < 7 ? 38 : 68, 76, 24)) << ui::dockParts()[i];
    }

    EXPECT_EQ (dock->quickKeyFor ("THE BEAT")->getBounds().getPosition(), juce::Point<int> (16, 102));
    EXPECT_GE (dock->quickKeyFor ("ALL")->getWidth(), 66);
    // The keys are placed from the right: 496 + 88 = 584 leaves the margin of 16, and the close
    // key ends at 490, a gap of 6 before this one.
    EXPECT_EQ (dock->goKey.getBounds(), juce::Rectangle<int> (496, 140, 88, 24));
    EXPECT_EQ (dock->closeKey.getBounds(), juce::Rectangle<int> (414, 140, 76, 24));
    EXPECT_FALSE (dock->originalKey.isVisible());
    // The text line stops 12 short of the leftmost key that is showing, here the close key.
    EXPECT_EQ (dock->textLineArea().getRight(), 414 - 12);

    const auto& all = *dock->quickKeyFor ("ALL");
    // The wide layout leaves 70 between the last quick key's gap and the slider. The narrow one
    // leaves 4.
    EXPECT_EQ (dock->amount.getX(), all.getRight() + 6 + 70);
    EXPECT_TRUE (dock->isWide());

    dock->setOriginalState (true, false);
    EXPECT_TRUE (dock->originalKey.isVisible());
    EXPECT_EQ (dock->originalKey.getButtonText(), "ORIGINAL");
    EXPECT_FALSE (dock->originalKey.getToggleState());
    // 316 + 92 = 408, again 6 before the close key.
    EXPECT_EQ (dock->originalKey.getBounds(), juce::Rectangle<int> (316, 140, 92, 24));

    dock->setOriginalState (true, true);
    EXPECT_EQ (dock->originalKey.getButtonText(), "BACK TO RANDOM");
    EXPECT_TRUE (dock->originalKey.getToggleState());
    // The longer text needs a wider key. Its right edge stays at 408 and it grows to the left, so
    // the text line has to give way and now ends at 268.
    EXPECT_EQ (dock->originalKey.getBounds(), juce::Rectangle<int> (280, 140, 128, 24));
    EXPECT_EQ (dock->textLineArea().getRight(), 280 - 12);
    EXPECT_TRUE (dock->originalKey.getTooltip().startsWith ("BACK TO RANDOM"));

    dock->setOriginalState (false, false);
    EXPECT_FALSE (dock->originalKey.isVisible());
}

TEST_F (Dock, NarrowAndChiplessDocksStillLayOut)
{
    build (ui::dockChips(), 500);
    EXPECT_FALSE (dock->isWide());
    // A narrow dock lets the quick keys shrink, but not below 56.
    for (const auto* label : {"THE BEAT", "THE KIT", "THE GROOVE", "ALL"})
        EXPECT_GE (dock->quickKeyFor (label)->getWidth(), 56) << label;
    EXPECT_EQ (dock->amount.getX(), dock->quickKeyFor ("ALL")->getRight() + 6 + 4);

    // Too narrow for one chip slot: still one column, every chip in a row of its own.
    build ({{"KICK", {}}, {"SNARE", {}}}, 40);
    // A row is 30 high, the chip's 24 and a gap of 6.
    EXPECT_EQ (dock->chipFor ("SNARE")->getY(), dock->chipFor ("KICK")->getY() + 30);

    // No chips at all: nothing to place, nothing to divide by.
    build ({}, 600);
    EXPECT_EQ (dock->getNumChips(), 0);
    // The first ticks name parts that have no chip here, so they simply drop out, while AMOUNT
    // keeps its default.
    EXPECT_EQ (dock->getState(), "60|");
    // Painting has to cope with an empty dock as well, and the snapshot makes it draw.
    const auto image = dock->createComponentSnapshot (dock->getLocalBounds());
    EXPECT_EQ (image.getWidth(), 600);
}

TEST_F (Dock, StateStringsRoundTripAndDamagedOnesSaturate)
{
    dock->amount.setValue (80.0);
    // Given out of chip order, to show that the string is written in chip order whatever order the
    // ticks came in.
    dock->tickOnly ({"GROOVE", "KICK"});
    const auto state = dock->getState();
    EXPECT_EQ (state, "80|KICK GROOVE");
    build (ui::dockChips(), 600);
    // The dock was just rebuilt with its first ticks and 60, so a match can come only from reading
    // the string.
    dock->setState (state);
    EXPECT_EQ (dock->getState(), state);

    // The first "|" ends the amount, which is held within 0 to 100, and the names after it are
    // separated by spaces. A second "|" is just part of a name: "KICK|SNARE" is one unknown name,
    // so "30|KICK|SNARE" ticks nothing, and "|HATS" is dropped the same way.
    const struct
    {
        const char* stored;
        const char* state; // what the dock holds after reading it, from 60|KICK SNARE HATS
    } cases[] = {
        {"75", "60|KICK SNARE HATS"}, // no "|": nothing changes
        {"", "60|KICK SNARE HATS"},
        {"45|", "45|"},
        {"250|", "100|"},
        {"-5|HATS", "0|HATS"},
        {"99999999999999999999999|KICK", "100|KICK"},
        {"-99999999999999999999999|KICK", "0|KICK"},
        {"abc|KICK", "60|KICK"}, // not a number: the default amount
        {"|METAL", "60|METAL"},
        {"  42abc|TOM", "42|TOM"},
        {"60|KICK  SNARE", "60|KICK SNARE"},
        {"60|kick", "60|"}, // names are compared exactly
        {"60|KICK NOPE  |HATS", "60|KICK"},
        {"60|PATTERN KICK", "60|KICK PATTERN"},
        {"30|KICK|SNARE", "30|"},
    };

    for (const auto& c : cases)
    {
        // Built anew for each case, because a string without "|" leaves the dock as it was and the
        // expected state counts on the first ticks being there.
        build (ui::dockChips(), 600);
        dock->setState (c.stored);
        EXPECT_EQ (dock->getState(), c.state) << "stored: " << c.stored;
        // Reading a state must also update the go key: "45|" ticks nothing and has to leave it
        // disabled.
        EXPECT_EQ (dock->goKey.isEnabled(), !dock->tickedParts().isEmpty()) << "stored: " << c.stored;
    }
}

// Menu windows on the screen: the window under a closed menu repainted before the answer, and a submenu beside
// its menu's columns.
#include "support/HeadlessWindow.h"

#include "ui/kit/look/MenuWindows.h"

#include <gtest/gtest.h>

using namespace orvo::torven;

TEST (MenuWindows, TheWindowUnderAClosedMenuIsRepaintedBeforeTheAnswer)
{
    orvo::test::HeadlessWindow window (400, 300);
    juce::Component key;
    window.addAndMakeVisible (key);
    key.setBounds (10, 10, 40, 20);

    // A copy taken inside the answer, because the order is what is tested: looking at
    // window.repainted afterwards could not tell a repaint before the answer from one after it.
    std::vector<juce::Rectangle<int>> repaintedWhenAnswered;
    int answered = 0;
    // Given only the key, the wrapper has to find the window around it: the area expected below is
    // the full 400 x 300, not the key's 40 x 20.
    const auto answer = ui::repaintingWindowFirst (&key,
                                                   [&] (int chosen)
                                                   {
                                                       repaintedWhenAnswered = window.repainted;
                                                       answered = chosen;
                                                   });
    // Adding and placing the key may have asked for repaints already; only those caused by the
    // answer count.
    window.repainted.clear();
    answer (7);
    EXPECT_EQ (answered, 7);
    EXPECT_EQ (repaintedWhenAnswered, (std::vector<juce::Rectangle<int>>{{0, 0, 400, 300}}))
        << "the whole window, before a dialog the answer opens";

    // A window gone by the time of the answer: the answer still comes.
    auto late = std::make_unique<orvo::test::HeadlessWindow> (200, 100);
    const auto lateAnswer = ui::repaintingWindowFirst (late.get(), [&] (int chosen) { answered = chosen; });
    // The window goes between wrapping and answering, so the wrapper must not rely on it still
    // being there. The value 7 left from before shows that the 3 below came from this answer.
    late.reset();
    lateAnswer (3);
    EXPECT_EQ (answered, 3);
}

TEST (MenuWindows, ASubmenuOpensBesideItsItem)
{
    const juce::Rectangle<int> screen (0, 0, 1280, 1024);
    const juce::Rectangle<int> twoColumns (500, 100, 560, 700); // 500..800 and 800..1060
    const struct
    {
        const char* what;
        // submenu is where the framework would open it, placed where it should end up; only x ever
        // differs. For the first column's item (500..800), opening right would cover 800..1000 of
        // the second column, so it goes left to 300..500. At the screen's edge, an item at
        // 1020..1280 has no room to its right, so the submenu stays at 820..1020. An item at
        // 100..1200 would need 1400 on the right or -100 on the left, so nothing moves.
        juce::Rectangle<int> parent, item, submenu, placed;
    } cases[] = {
        {"beside a one-column menu already",
         {600, 100, 300, 700},
         {600, 120, 300, 20},
         {900, 120, 200, 300},
         {900, 120, 200, 300}},
        {"an item of the first column: to its left, over no column",
         twoColumns,
         {500, 120, 300, 20},
         {800, 120, 200, 300},
         {300, 120, 200, 300}},
        {"an item of the last column: to its right, over no column",
         twoColumns,
         {800, 120, 260, 20},
         {600, 120, 200, 300},
         {1060, 120, 200, 300}},
        {"the last column at the screen's right edge: beside the item, over the column before, not past the menu",
         {720, 100, 560, 700},
         {1020, 600, 260, 20},
         {820, 600, 200, 300},
         {820, 600, 200, 300}},
        {"an item of a middle column: to its right",
         {300, 100, 900, 700},
         {600, 120, 300, 20},
         {400, 120, 200, 300},
         {900, 120, 200, 300}},
        {"room on neither side: where the framework put it",
         {100, 100, 1100, 700},
         {100, 120, 1100, 20},
         {400, 120, 200, 300},
         {400, 120, 200, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::submenuBeside (c.submenu, c.item, c.parent, screen), c.placed) << c.what;
}

// Menu windows on the screen: the window under a closed menu repainted before the answer.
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

    std::vector<juce::Rectangle<int>> repaintedWhenAnswered;
    int answered = 0;
    const auto answer = ui::repaintingWindowFirst (&key,
                                                   [&] (int chosen)
                                                   {
                                                       repaintedWhenAnswered = window.repainted;
                                                       answered = chosen;
                                                   });
    window.repainted.clear();
    answer (7);
    EXPECT_EQ (answered, 7);
    EXPECT_EQ (repaintedWhenAnswered, (std::vector<juce::Rectangle<int>>{{0, 0, 400, 300}}))
        << "the whole window, before a dialog the answer opens";

    // A window gone by the time of the answer: the answer still comes.
    auto late = std::make_unique<orvo::test::HeadlessWindow> (200, 100);
    const auto lateAnswer = ui::repaintingWindowFirst (late.get(), [&] (int chosen) { answered = chosen; });
    late.reset();
    lateAnswer (3);
    EXPECT_EQ (answered, 3);
}

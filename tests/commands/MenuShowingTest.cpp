// A menu asked for in a press or click is put up only after the events already queued, so that the keyboard focus
// the press gives the window is handled before the menu exists; a request whose target has gone, or that a newer
// one overtook, answers as a dismissed menu.
#include <gtest/gtest.h>

#include "ui/commands/MenuShowing.h"

#include <memory>
#include <vector>

using namespace orvo::torven;

namespace
{
void runPostedCalls()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// Stands in for the framework's menu: records what it was asked to show and answers with the menu's first item.
struct RecordedShows
{
    struct Shown
    {
        juce::Component* target;
        juce::String firstItem;
    };

    std::vector<Shown> shows;

    ui::ShowMenu show()
    {
        return [this] (const juce::PopupMenu& menu, juce::Component* target, ui::MenuResult result)
        {
            juce::PopupMenu::MenuItemIterator items (menu);
            shows.push_back ({target, items.next() ? items.getItem().text : juce::String()});
            if (result)
                result (items.getItem().itemID);
        };
    }
};

juce::PopupMenu menuOf (int id, const juce::String& text)
{
    juce::PopupMenu menu;
    menu.addItem (id, text);
    return menu;
}
} // namespace

TEST (MenuShowing, AMenuAskedForInAPressIsPutUpOnceTheQueuedEventsAreHandled)
{
    RecordedShows screen;
    juce::Component key;
    std::vector<int> answers;

    ui::showAfterQueuedEvents (screen.show(), menuOf (7, "KIT"), &key,
                               [&] (int chosen) { answers.push_back (chosen); });
    ui::showAfterQueuedEvents (screen.show(), menuOf (3, "AT THE MOUSE"), nullptr, nullptr);
    // Not yet: the press that asked is still being handled, and the focus event it caused waits behind it.
    EXPECT_TRUE (screen.shows.empty());

    runPostedCalls();
    ASSERT_EQ (screen.shows.size(), 1u) << "the newer request overtook the older one";
    EXPECT_EQ (screen.shows[0].target, nullptr);
    EXPECT_EQ (screen.shows[0].firstItem, "AT THE MOUSE");
    EXPECT_EQ (answers, std::vector<int> ({0})) << "the overtaken menu answers as dismissed";

    answers.clear();
    ui::showAfterQueuedEvents (screen.show(), menuOf (7, "KIT"), &key,
                               [&] (int chosen) { answers.push_back (chosen); });
    runPostedCalls();
    ASSERT_EQ (screen.shows.size(), 2u);
    EXPECT_EQ (screen.shows[1].target, &key);
    EXPECT_EQ (screen.shows[1].firstItem, "KIT");
    EXPECT_EQ (answers, std::vector<int> ({7})) << "the menu's own answer";

    runPostedCalls();
    EXPECT_EQ (screen.shows.size(), 2u) << "once";
}

TEST (MenuShowing, AMenuWhoseTargetWentBeforeItsTurnIsNeverPutUp)
{
    RecordedShows screen;
    auto knob = std::make_unique<juce::Component>();
    std::vector<int> answers;

    ui::showAfterQueuedEvents (screen.show(), menuOf (5, "MIDI LEARN"), knob.get(),
                               [&] (int chosen) { answers.push_back (chosen); });
    knob.reset();
    runPostedCalls();

    EXPECT_TRUE (screen.shows.empty());
    EXPECT_EQ (answers, std::vector<int> ({0}));
}

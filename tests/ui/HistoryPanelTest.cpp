// HISTORY: its rows, going back and forward by clicks with their status texts, labels and local times, keys,
// the deferred close, and that pending parameter writes never cost the redo side.
#include <gtest/gtest.h>

#include "ui/ViewTestSupport.h"
#include "ui/kit/views/HistoryPanel.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace
{
using namespace orvo::torven;
using namespace orvo::test;
using ui::HistoryPanel;

// Local time as a given zone, put back afterwards, so the clock texts are the same on every machine.
class FixedTimeZone
{
public:
    // TZ belongs to the whole process, so an object of this class should live just as long as the
    // checks that need it. tzset makes the C library take up the new value.
    explicit FixedTimeZone (const char* zone)
    {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv ("TZ"))
            previous = old;
        ::setenv ("TZ", zone, 1);
        ::tzset();
    }

    ~FixedTimeZone()
    {
        if (previous)
            ::setenv ("TZ", previous->c_str(), 1);
        else
            ::unsetenv ("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all. The destructor then removes the variable, which is not the
    // same as setting it to an empty text.
    std::optional<std::string> previous;
};

// 2024-01-02 03:04:05 UTC.
const juce::int64 someMoment = juce::Time (2024, 0, 2, 3, 4, 5, 0, false).toMilliseconds();

// Builds a step name as the panel reads it: the label, the separator, then the time in
// milliseconds since 1970.
juce::String nameAt (const juce::String& label, juce::int64 ms)
{
    return label + juce::String::charToString (transactionSeparator) + juce::String (ms);
}

// Adds one when performed and takes one away when undone, so the value always equals the number of
// steps in force.
struct Counter : juce::UndoableAction
{
    explicit Counter (int& v) : value (v) {}
    bool perform() override { return ++value, true; }
    bool undo() override { return --value, true; }
    int& value;
};

struct HistoryRig
{
    // Room for 30000 units and at least 50 transactions, so the 40 steps of the longest test are
    // all kept.
    juce::UndoManager manager{30000, 50};
    int value = 0;
    // Declared after the manager, so the panel is destroyed first and does not outlast the manager
    // it refers to.
    std::unique_ptr<HistoryPanel> panel;
    juce::StringArray statuses;

    explicit HistoryRig (std::function<void()> flush = {})
    {
        panel = std::make_unique<HistoryPanel> (manager, std::move (flush));
        panel->setSize (320, 400);
        panel->onStatus = [this] (const juce::String& s) { statuses.add (s); };
    }

    // Adds one named step, then calls the timer's handler by hand: the panel reads the history at
    // a tick, and no message loop runs here.
    void step (const juce::String& name)
    {
        manager.beginNewTransaction (name);
        // The manager takes ownership of the action.
        manager.perform (new Counter (value));
        panel->timerCallback();
    }

    void click (int row) { panel->listBoxItemClicked (row, mouseAt (*panel, {})); }

    // Flattens the rows, newest first, into texts that show the label, the NOW mark and the redo
    // side in one comparison.
    juce::StringArray labels() const
    {
        juce::StringArray result;
        for (int r = 0; r < panel->getNumRows(); ++r)
        {
            const auto row = panel->rowAt (r);
            result.add ((row.isNow ? "NOW " : "") + row.label + (row.isRedo ? " (redo)" : ""));
        }
        return result;
    }
};

TEST (HistoryPanel, EmptyHistoryIsOneOpenedRowMarkedNow)
{
    HistoryRig rig;
    EXPECT_EQ (rig.panel->getNumRows(), 1);
    EXPECT_EQ (rig.labels(), juce::StringArray ("NOW OPENED"));
    EXPECT_EQ (rig.panel->rowAt (0).time, "");

    // The row clicked is already the current one, so there is nothing to undo and no status is
    // posted.
    rig.click (0);
    EXPECT_TRUE (rig.statuses.isEmpty());
}

// The distance from the NOW row to the clicked row gives the number of steps. With NOW on row 0, a
// click on row 3 undoes three and the value falls to 0; a click on row 1 then redoes two and it
// becomes 2. The rows keep their places and just the marks move. The cases share one rig, so each
// starts where the one before ended and their order matters.
TEST (HistoryPanel, ClicksGoBackAndForwardAsManyStepsAsItTakes)
{
    HistoryRig rig;
    for (int i = 1; i <= 3; ++i)
        rig.step (nameAt ("STEP " + juce::String (i), someMoment + i));
    ASSERT_EQ (rig.labels(), juce::StringArray ({"NOW STEP 3", "STEP 2", "STEP 1", "OPENED"}));

    struct Case
    {
        int row;
        const char* status; // "" : none posted
        int value;
        juce::StringArray rows;
    } cases[] = {
        {3, "UNDO  |  BACK 3 STEPS", 0, {"STEP 3 (redo)", "STEP 2 (redo)", "STEP 1 (redo)", "NOW OPENED"}},
        {1, "REDO  |  FORWARD 2 STEPS", 2, {"STEP 3 (redo)", "NOW STEP 2", "STEP 1", "OPENED"}},
        {1, "", 2, {"STEP 3 (redo)", "NOW STEP 2", "STEP 1", "OPENED"}},
        {0, "REDO  |  FORWARD 1 STEP", 3, {"NOW STEP 3", "STEP 2", "STEP 1", "OPENED"}},
        {1, "UNDO  |  BACK 1 STEP", 2, {"STEP 3 (redo)", "NOW STEP 2", "STEP 1", "OPENED"}},
    };

    for (const auto& c : cases)
    {
        rig.statuses.clear();
        rig.click (c.row);
        // The empty status needs its own branch: a StringArray made from "" would hold one empty
        // string and not equal an empty list.
        EXPECT_EQ (rig.statuses, c.status[0] == 0 ? juce::StringArray() : juce::StringArray (c.status)) << c.row;
        EXPECT_EQ (rig.value, c.value) << c.row;
        EXPECT_EQ (rig.labels(), c.rows) << c.row;
    }
}

// Labels come out in capitals, also beyond ASCII, where ß becomes SS, and an empty label reads
// CHANGE. The time stays blank if the name has no separator, or if what follows it is zero,
// negative or not a number.
TEST (HistoryPanel, LabelsAndTimesOfStepNames)
{
    const FixedTimeZone utc ("UTC");
    struct Case
    {
        juce::String name;
        const char* label;
        const char* time;
    } cases[] = {
        {nameAt ("kick  a1  on", someMoment), "KICK  A1  ON", "03:04:05"},
        {nameAt (juce::String::fromUTF8 ("KIT  ærø straße"), someMoment), "KIT  ÆRØ STRASSE", "03:04:05"},
        {"", "CHANGE", ""},
        {nameAt ("", someMoment), "CHANGE", "03:04:05"},
        {"OUTS  KICK > OUT 2", "OUTS  KICK > OUT 2", ""},
        {nameAt ("SOLO  ALL OFF", 0), "SOLO  ALL OFF", ""},
        {nameAt ("SOLO  ALL OFF", -5000), "SOLO  ALL OFF", ""},
        {"SOLO  ALL OFF" + juce::String::charToString (transactionSeparator) + "soon", "SOLO  ALL OFF", ""},
    };

    for (const auto& c : cases)
    {
        HistoryRig rig;
        rig.step (c.name);
        const auto row = rig.panel->rowAt (0);
        EXPECT_EQ (row.label, c.label) << c.name;
        EXPECT_EQ (row.time, c.time) << c.name;
        EXPECT_TRUE (row.isNow);
    }
}

TEST (HistoryPanel, EqualLabelsKeepTheirOwnRowsAndTimes)
{
    const FixedTimeZone utc ("UTC");
    HistoryRig rig;
    rig.step (nameAt ("KICK  A1  ON", someMoment));
    // 61000 ms is one minute and one second, so 03:04:05 becomes 03:05:06. Rows matched by label
    // would show the same time twice.
    rig.step (nameAt ("KICK  A1  ON", someMoment + 61000));
    EXPECT_EQ (rig.panel->getNumRows(), 3);
    EXPECT_EQ (rig.panel->rowAt (0).time, "03:05:06");
    EXPECT_EQ (rig.panel->rowAt (1).time, "03:04:05");
}

TEST (HistoryPanel, TimesAreTheLocalClock)
{
    // In a POSIX zone text the sign counts westward: UTC-2 is two hours ahead of UTC and gives
    // 05:04:05, while UTC+5 is five hours behind and gives 22:04:05 on the day before.
    struct Case
    {
        const char* zone;
        const char* time;
    } cases[] = {{"UTC", "03:04:05"}, {"UTC-2", "05:04:05"}, {"UTC+5", "22:04:05"}};

    for (const auto& c : cases)
    {
        const FixedTimeZone zone (c.zone);
        EXPECT_EQ (HistoryPanel::timeText (nameAt ("X", someMoment)), c.time) << c.zone;
    }
}

TEST (HistoryPanel, NewStepsShowAtTheNextTickWithTheNowRowInView)
{
    HistoryRig rig;
    for (int i = 0; i < 40; ++i)
    {
        rig.manager.beginNewTransaction (nameAt ("STEP " + juce::String (i), someMoment));
        rig.manager.perform (new Counter (rig.value));
    }
    EXPECT_EQ (rig.panel->getNumRows(), 1); // not read yet
    rig.panel->timerCallback();
    EXPECT_EQ (rig.panel->getNumRows(), 41);

    // Of the 40 steps 5 stay in force. The 35 undone ones fill rows 0 to 34, which puts NOW on row
    // 35.
    for (int i = 0; i < 35; ++i)
        rig.manager.undo();
    rig.panel->timerCallback();

    const int nowRow = 35;
    ASSERT_TRUE (rig.panel->rowAt (nowRow).isNow);
    auto* viewport = rig.panel->list.getViewport();
    const int top = viewport->getViewPositionY();
    // Together the two checks ask for the whole row to be in view: its top edge not above the
    // viewport and its bottom edge not below it.
    EXPECT_LE (top, nowRow * HistoryPanel::rowHeight);
    EXPECT_GE (top + viewport->getViewHeight(), (nowRow + 1) * HistoryPanel::rowHeight);
}

// Escape with a modifier must be reported as unused, so that the key press can go on to other
// handlers, and must not close the panel.
TEST (HistoryPanel, EscapeAloneCloses)
{
    struct Case
    {
        juce::KeyPress key;
        bool used;
    } cases[] = {
        {juce::KeyPress (juce::KeyPress::escapeKey), true},
        {juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false},
        {juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false},
        {juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false},
        {juce::KeyPress ('a'), false},
    };

    for (const auto& c : cases)
    {
        HistoryRig rig;
        int closes = 0;
        rig.panel->onClose = [&closes] { ++closes; };
        EXPECT_EQ (rig.panel->keyPressed (c.key), c.used) << c.key.getTextDescription();
        EXPECT_EQ (closes, c.used ? 1 : 0);
    }
}

TEST (HistoryPanel, CloseKeyAsksToClose)
{
    HistoryRig rig;
    int closes = 0;
    rig.panel->onClose = [&closes] { ++closes; };
    rig.panel->closeKey.triggerClick();
    // triggerClick posts its click as a message, so the loop has to run for a moment before the
    // callback is counted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (rig.panel->closeKey.getButtonText(), "CLOSE");
}

// deferredClose returns a function that just schedules the close. Deleting the owner between the
// call and the message loop must cancel it, so the count stays 0 in that pass and reaches 1 in the
// other.
TEST (HistoryPanel, DeferredCloseRunsLaterAndOnlyWhileItsOwnerLives)
{
    for (const bool ownerGoesFirst : {false, true})
    {
        auto owner = std::make_unique<juce::Component>();
        int closes = 0;
        const auto close = HistoryPanel::deferredClose (*owner, [&closes] { ++closes; });

        close();
        EXPECT_EQ (closes, 0); // never inside the handler that asked
        if (ownerGoesFirst)
            owner.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_EQ (closes, ownerGoesFirst ? 0 : 1);
    }
}

// An undo manager drops its redo list when something new is performed after an undo, and a late
// parameter write would do just that. The panel is therefore given a flush, so the waiting write
// can be made before it steps back.
TEST (HistoryPanel, APendingKnobWriteNeverCostsTheRedoSide)
{
    auto processor = makeEmptyProcessor();
    auto& p = *processor;
    HistoryPanel panel (p.undoManager, [&p] { p.flushParameterChanges(); });

    p.beginNamedTransaction (transactionName ("KICK  A1  ON"));
    p.setStep (kick, 0, 0, stepOn);
    p.beginNamedTransaction (transactionName ("KICK  A2  ON"));
    p.setStep (kick, 0, 1, stepOn);
    panel.timerCallback();

    // A knob moved a moment ago: the parameter state has not written it into its tree yet.
    p.tableParameters[(size_t)index::tempo]->setValueNotifyingHost (0.8f);

    panel.listBoxItemClicked (2, mouseAt (panel, {})); // OPENED: two steps back
    p.flushParameterChanges();                         // what the parameter state's own timer does a moment later

    EXPECT_EQ (p.getStep (kick, 0, 0), stepOff);
    EXPECT_EQ (p.getStep (kick, 0, 1), stepOff);
    // Both undone steps must still be there to redo after the second flush.
    EXPECT_EQ (p.undoManager.getRedoDescriptions().size(), 2);
}
} // namespace

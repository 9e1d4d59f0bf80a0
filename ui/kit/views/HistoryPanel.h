// HISTORY: every undo step newest first, the state now marked, one click to go to any of them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Lists the undo manager's steps (redo steps above, the step last done marked NOW, "OPENED" at the bottom)
// with the label and clock time of each. A click undoes or redoes as many steps as it takes and posts what it
// did. Watches the undo manager on a 200 ms timer and repaints only when the history changed. Message thread.
class HistoryPanel : public juce::Component, public juce::ListBoxModel, public juce::Timer
{
public:
    // flushPending, when given, runs before every undo or redo the panel makes: it lands parameter changes
    // still pending in the parameter state, so they cannot join or displace the step the click goes to.
    // settleMove, when given, runs after each: what the move left behind must not become a step of its own.
    explicit HistoryPanel (juce::UndoManager& undoManager, std::function<void()> flushPending = {},
                           std::function<void()> settleMove = {});
    ~HistoryPanel() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

    void timerCallback() override;

    // Reads both sides of the history; updates and scrolls the list only when they changed.
    void refreshRows();

    // What row r shows: its upper-case label ("OPENED" on the last row, empty outside the rows), its clock time,
    // and whether it is a redo step or the state now.
    struct Row
    {
        juce::String label;
        juce::String time;
        bool isRedo = false;
        bool isNow = false;
    };
    Row rowAt (int row) const;

    // The clock time of a step's name ("%H:%M:%S", local time), or empty when the name carries no positive time.
    static juce::String timeText (const juce::String& name);

    // An onClose for the panel's owner: posts close to the message loop (the panel must not be deleted inside its
    // own key or button handler) and runs it then only when the owner still exists.
    static std::function<void()> deferredClose (juce::Component& owner, std::function<void()> close);

    static constexpr int rowHeight = 24;

    std::function<void()> onClose;                      // CLOSE and ESC; the owner closes the panel later
    std::function<void (const juce::String&)> onStatus; // what a click did
    juce::UndoManager& undoManager;
    juce::ListBox list;
    juce::TextButton closeKey{"CLOSE"};
    juce::StringArray undoNames; // steps that can be undone, most recent first
    juce::StringArray redoNames; // steps that can be redone, the next one first

private:
    std::function<void()> flushPending, settleMove;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryPanel)
};
} // namespace orvo::torven::ui

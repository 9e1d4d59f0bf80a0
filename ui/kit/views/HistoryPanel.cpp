// HISTORY's rows, clicks and painting.
#include "ui/kit/views/HistoryPanel.h"

namespace orvo::torven::ui
{
HistoryPanel::HistoryPanel (juce::UndoManager& manager, std::function<void()> flush)
    : undoManager (manager), flushPending (std::move (flush))
{
}
HistoryPanel::~HistoryPanel()
{
    list.setModel (nullptr);
}

void HistoryPanel::paint (juce::Graphics&) {}
bool HistoryPanel::keyPressed (const juce::KeyPress&)
{
    return false;
}
void HistoryPanel::resized() {}
int HistoryPanel::getNumRows()
{
    return undoNames.size() + redoNames.size() + 1;
}
void HistoryPanel::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}
void HistoryPanel::listBoxItemClicked (int, const juce::MouseEvent&) {}
void HistoryPanel::timerCallback() {}
void HistoryPanel::refreshRows() {}
} // namespace orvo::torven::ui

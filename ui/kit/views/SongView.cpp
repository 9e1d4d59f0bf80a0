// The SONG view's edits and painting.
#include "ui/kit/views/SongView.h"

#include "engine/processor/OrvoTorvenProcessor.h"

namespace orvo::torven::ui
{
SongView::SongView (OrvoTorvenProcessor& p) : processor (p) {}
SongView::~SongView() = default;

int SongView::slotAt (juce::Point<float>) const
{
    return 0;
}
int SongView::zoneAt (juce::Point<float>) const
{
    return noZone;
}
void SongView::editSlot (int, int, int) {}
void SongView::mouseDown (const juce::MouseEvent&) {}
void SongView::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void SongView::paint (juce::Graphics&) {}
} // namespace orvo::torven::ui

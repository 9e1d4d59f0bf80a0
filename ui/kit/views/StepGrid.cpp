// The pattern editor's clicks, drags and painting.
#include "ui/kit/views/StepGrid.h"

#include "engine/processor/OrvoTorvenProcessor.h"

namespace orvo::torven::ui
{
StepGrid::StepGrid (OrvoTorvenProcessor& p) : processor (p) {}
StepGrid::~StepGrid() = default;

StepGrid::Cell StepGrid::cellAt (juce::Point<int>) const
{
    return {};
}
void StepGrid::mouseMove (const juce::MouseEvent&) {}
void StepGrid::mouseExit (const juce::MouseEvent&) {}
void StepGrid::mouseDown (const juce::MouseEvent&) {}
void StepGrid::mouseDrag (const juce::MouseEvent&) {}
void StepGrid::mouseUp (const juce::MouseEvent&) {}
void StepGrid::paint (juce::Graphics&) {}
} // namespace orvo::torven::ui

// The scope bank's layout, drawing and standard fill.
#include "ui/kit/views/ScopeBank.h"

namespace orvo::scope
{
Bank::Bank() = default;
Bank::~Bank() = default;

int Bank::cellAt (juce::Point<float>) const
{
    return -1;
}
juce::Rectangle<float> Bank::cellBounds (int) const
{
    return {};
}
bool Bank::takeCells (const Cell (&)[maxCells])
{
    return false;
}
void Bank::drawTrace (juce::Graphics&, const ScopeTrace&, juce::Rectangle<float>, float, juce::Colour, bool) {}
void Bank::mouseDown (const juce::MouseEvent&) {}
void Bank::paint (juce::Graphics&) {}
} // namespace orvo::scope

// Shared pieces of the view tests: mouse events made directly, a processor with empty patterns and history,
// and painting a component into an image.
#pragma once

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/StepStorage.h"
#include "model/UndoNames.h"
#include "support/ColourMatch.h"
#include "ui/kit/palette/PaletteInForce.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::test
{
// A mouse event on a component, as the framework would deliver it, with no window behind it.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks,
                             false);
}

const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys shiftLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

// The processor with every pattern empty, the transport stopped and no undo history.
inline std::unique_ptr<OrvoTorvenProcessor> makeEmptyProcessor()
{
    auto processor = std::make_unique<OrvoTorvenProcessor>();
    orvo::torven::Values values;
    processor->readCurrentValues (values.data());
    for (int d = 0; d < orvo::torven::numDrums; ++d)
        for (int p = 0; p < 4; ++p)
            values[(size_t)orvo::torven::hitMaskIndex (d, p)] = values[(size_t)orvo::torven::accentMaskIndex (d, p)] =
                0.0f;
    processor->applyValues (values.data(), "SETUP");
    processor->undoManager.clearUndoHistory();
    return processor;
}

inline orvo::torven::Values valuesOf (const OrvoTorvenProcessor& processor)
{
    orvo::torven::Values values;
    processor.readCurrentValues (values.data());
    return values;
}

// Sets one parameter as a whole-state change, then forgets that step.
inline void setQuietly (OrvoTorvenProcessor& processor, int index, float value)
{
    auto values = valuesOf (processor);
    values[(size_t)index] = value;
    processor.applyValues (values.data(), "SETUP");
    processor.undoManager.clearUndoHistory();
}

// The labels of the steps that can be undone, most recent first.
inline juce::StringArray undoLabels (juce::UndoManager& manager)
{
    juce::StringArray labels;
    for (const auto& name : manager.getUndoDescriptions())
        labels.add (orvo::torven::transactionLabel (name));
    return labels;
}

inline void setRunning (OrvoTorvenProcessor& processor, bool running)
{
    const juce::SpinLock::ScopedLockType lock (processor.drumEngine.scopeLock);
    processor.drumEngine.snapshot.running = running;
}

// A component painted over the window background of the palette in force.
inline juce::Image paintOverBackground (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()),
                       true);
    juce::Graphics g (image);
    g.fillAll (orvo::torven::paletteInForce().c0);
    component.paintEntireComponent (g, false);
    return image;
}
// Two pictures of one size with every pixel equal; otherwise where the first difference lies.
inline ::testing::AssertionResult samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return ::testing::AssertionFailure() << "first difference at " << x << ", " << y << ": "
                                                     << a.getPixelAt (x, y).toDisplayString (true) << " against "
                                                     << b.getPixelAt (x, y).toDisplayString (true);
    return ::testing::AssertionSuccess();
}
} // namespace orvo::test

// BEAT, CLEAR and COPY: the pattern the grid shows rewritten for all eight drums, one undo step each.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/BeatGenerator.h"
#include "model/StepStorage.h"
#include "model/UndoNames.h"
#include "ui/commands/PatternEdits.h"

using namespace orvo::torven;

namespace
{
constexpr float beatDensity = 0.5f;
} // namespace

juce::PopupMenu ui::buildCopyMenu (int source)
{
    // Ids start at 1 because JUCE keeps 0 for a menu closed without a pick. With source 1 (B) the
    // items are 1, 3 and 4, and copyPattern takes the 1 off again.
    juce::PopupMenu menu;
    menu.addSectionHeader ("COPY " + patternLetter (source) + " ONTO");
    for (int i = 0; i < 4; ++i)
        if (i != source)
            menu.addItem (i + 1, patternLetter (i));
    return menu;
}

void OrvoTorvenEditor::beatPattern()
{
    // The pattern is read once, so the beat, the step's name and the status all speak of the same
    // one.
    const int p = grid.editPattern;
    Values values;
    processorRef.readCurrentValues (values.data());
    // The beat is written into a local copy of all the values. Nothing reaches the processor until
    // applyValues takes the whole set under one transaction name, which makes it one undo step.
    randomBeat (values.data(), p, beatDensity, processorRef.random);

    processorRef.applyValues (values.data(), transactionName ("RANDOM  BEAT " + patternLetter (p)));
    setStatus ("BEAT  |  A NEW " + patternLetter (p) + "  |  UNDO TAKES IT BACK");
}

void OrvoTorvenEditor::clearPattern()
{
    // Works as beatPattern does: the 16 steps of each drum are switched off in a copy, which is
    // then applied as a whole. Values that belong to other patterns go back as they were read.
    const int p = grid.editPattern;
    Values values;
    processorRef.readCurrentValues (values.data());
    for (int d = 0; d < numDrums; ++d)
        for (int s = 0; s < 16; ++s)
            setStepBits (values.data(), d, p, s, stepOff);

    processorRef.applyValues (values.data(), transactionName ("CLEAR  " + patternLetter (p)));
    setStatus ("CLEAR  |  " + patternLetter (p) + "  |  UNDO TAKES IT BACK");
}

void OrvoTorvenEditor::showCopyMenu()
{
    // The source is the pattern edited now, whatever the grid shows when the menu answers.
    const int source = grid.editPattern;
    // The menu may answer after the editor has closed, so the callback holds a safe pointer and
    // tests it.
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (ui::buildCopyMenu (source), &copyKey,
              [editor, source] (int chosen)
              {
                  if (editor != nullptr)
                      editor->copyPattern (source, chosen);
              });
}

void OrvoTorvenEditor::copyPattern (int source, int chosen)
{
    // A dismissed menu's 0 becomes -1 and is refused here, as is a copy of a pattern onto itself.
    const int destination = chosen - 1;
    if (!juce::isPositiveAndBelow (destination, 4) || destination == source)
        return;

    // A step arrives as it plays: an accent without its hit is no step.
    Values values;
    processorRef.readCurrentValues (values.data());
    for (int d = 0; d < numDrums; ++d)
    {
        // Both masks are read from the source before the first step is written, and writes go only
        // to the destination, so the source stays as it was.
        const int hits = readMask (values[(size_t)hitMaskIndex (d, source)]);
        const int accents = readMask (values[(size_t)accentMaskIndex (d, source)]);
        for (int s = 0; s < 16; ++s)
        {
            const int bit = 1 << s;
            // With hits 0101 and accents 0110 in binary, step 0 is on, step 1 is off although its
            // accent bit is set, and step 2 is accented.
            const int state = (hits & bit) == 0 ? stepOff : ((accents & bit) != 0 ? stepAccent : stepOn);
            setStepBits (values.data(), d, destination, s, state);
        }
    }

    const auto label = patternLetter (source) + " > " + patternLetter (destination);
    processorRef.applyValues (values.data(), transactionName ("COPY  " + label));
    setStatus ("COPY  |  " + label + "  |  UNDO TAKES IT BACK");
}

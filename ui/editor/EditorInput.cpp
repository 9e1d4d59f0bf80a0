// Mouse and keys of the editor: the MIDI-learn and module menus on right clicks, gesture names, the key table.
//
// Not built yet: presses and releases reach these operations, which do nothing, and no key is used.
#include "ui/editor/OrvoTorvenEditor.h"

void OrvoTorvenEditor::mouseDown (const juce::MouseEvent&) {}
void OrvoTorvenEditor::mouseUp (const juce::MouseEvent&) {}
bool OrvoTorvenEditor::keyPressed (const juce::KeyPress&)
{
    return false;
}

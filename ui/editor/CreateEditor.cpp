// The processor makes its window here, so that nothing in the engine depends on the editor.
#include "ui/editor/OrvoTorvenEditor.h"

juce::AudioProcessorEditor* OrvoTorvenProcessor::createEditor()
{
    return new OrvoTorvenEditor (*this);
}

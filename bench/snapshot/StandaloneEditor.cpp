// Opening, playing and painting the whole editor for the pictures.
#include "StandaloneEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::snapshot
{
std::unique_ptr<OrvoTorvenProcessor> makeStandaloneProcessor()
{
    // The base class constructor reads this type, so it is set before the processor is made and
    // put back afterwards; otherwise later processors would take it too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<OrvoTorvenProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

// The caller owns the editor and must destroy it before the processor it refers to.
std::unique_ptr<OrvoTorvenEditor> openEditor (OrvoTorvenProcessor& processor)
{
    return std::unique_ptr<OrvoTorvenEditor> (dynamic_cast<OrvoTorvenEditor*> (processor.createEditor()));
}

void playAWhile (OrvoTorvenProcessor& processor, OrvoTorvenEditor& editor, int blocks)
{
    processor.standalonePlaying = true;
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < blocks; ++block)
    {
        processor.processBlock (buffer, midi);
        // The first block ticks too: 7 blocks give ticks after blocks 0, 3 and 6. PLAY is still on
        // when this returns.
        if (block % 3 == 0)
            editor.timerCallback();
    }
}

juce::Image pictureAt (OrvoTorvenEditor& editor, float scale)
{
    const auto size = orvo::torven::geometry::editorSize (scale);
    editor.setSize (size.x, size.y);
    return pictureOf (editor);
}

// This body runs before the home member is destroyed, so HOME is still the temporary folder here.
// Declare the session before the processors and editors, so that it outlives them.
EditorSession::~EditorSession()
{
    using namespace orvo::torven;
    currentSkin = Skin::blanco;
    currentPalette = nullptr;
}
} // namespace orvo::snapshot

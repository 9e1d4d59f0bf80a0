// THE BOXES and their faces as pages painted in every look, and the pages only the open editor shows: THE BOXES
// after each box was picked through them, and the thanks page during its fade-in and with its light drifted.
#include "Pages.h"
#include "StandaloneEditor.h"

#include "engine/drums/DrumEngine.h"
#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/BoxModels.h"
#include "model/StepStorage.h"
#include "ui/editor/EditorGeometry.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/pages/BoxFaces.h"
#include "ui/kit/pages/BoxesView.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::snapshot
{
namespace
{
    using namespace orvo::torven;

    // The flashes of a few hits as the drum engine publishes them, a little after the hits.
    ScopeSnapshot renderedHits (std::initializer_list<std::pair<int, float>> hits)
    {
        auto engine = std::make_unique<DrumEngine>();
        engine->prepare (48000.0);
        Values values;
        defaultValues (values.data());
        juce::AudioBuffer<float> buffer (2, 256);
        const TransportInfo stopped;

        std::vector<DrumEvent> events;
        for (const auto& [drum, velocity] : hits)
            events.push_back ({0, drum, velocity, 0.0f});
        engine->render (values.data(), buffer, stopped, events.data(), (int)events.size(), nullptr);
        for (int block = 0; block < 6; ++block)
            engine->render (values.data(), buffer, stopped, nullptr, 0, nullptr);
        return engine->snapshot;
    }

    // THE BOXES as the editor lays them: six drums on the filter box and two on the rack, KEEP MY KNOBS ticked,
    // the hits of a kick, a snare and a hat glowing, the mouse over a box no drum plays on.
    class BoxesPage : public juce::Component
    {
    public:
        BoxesPage()
        {
            addAndMakeVisible (view);
            view.setBounds (0, 0, 952, 776);
            setSize (952, 776);
            const int models[8] = {3, 3, 3, 3, 3, 1, 1, 3};
            view.update (renderedHits ({{kick, 1.0f}, {snare, 0.5f}, {openHat, 0.8f}}), models);
            view.keepKnobs = true;
            view.hover = 7;
        }

    private:
        ui::BoxesView view;
    };

    // Each face at its size on its card's screen, lit by a full glow and dark: boxes 0 to 4 lit, then dark, then
    // boxes 5 to 9 lit, then dark.
    class FacesPage : public juce::Component
    {
    public:
        FacesPage() { setSize (5 * cellWidth + 6, 4 * cellHeight + 6); }

        void paint (juce::Graphics& g) override
        {
            const auto& p = paletteInForce();
            g.fillAll (p.c0);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 5; ++column)
                {
                    const int box = column + 5 * (row / 2);
                    const bool lit = row % 2 == 0;
                    const juce::Rectangle<float> card ((float)(column * cellWidth) + 6.0f,
                                                       (float)(row * cellHeight) + 6.0f, 172.8f, 140.0f);
                    g.setColour (p.c3);
                    g.fillRoundedRectangle (card, 4.0f);
                    const auto screen = card.reduced (2.0f).withHeight (136.0f);
                    g.setGradientFill ({p.c3, screen.getCentreX(), screen.getY(),
                                        p.c3.brighter (0.9f).withMultipliedSaturation (0.4f), screen.getCentreX(),
                                        screen.getBottom(), false});
                    g.fillRoundedRectangle (screen, 3.0f);

                    ui::faces::FaceContext context{g, p, lit ? 1.0f : 0.0f};
                    ui::faces::drawBoxFace (
                        context, box, {card.getX() + 12.0f, card.getY() + 14.0f, card.getWidth() - 24.0f, 124.0f});

                    g.setColour (p.c8);
                    g.setFont (monoFont (10.0f, 0.04f));
                    g.drawText (juce::String (boxShortNames[(size_t)box]) + (lit ? "  LIT" : "  DARK"),
                                card.withTrimmedTop (142.0f).withHeight (14.0f), juce::Justification::centredLeft,
                                false);
                }
        }

    private:
        static constexpr int cellWidth = 185, cellHeight = 164;
    };

    std::unique_ptr<juce::Component> makeBoxesPage()
    {
        return std::make_unique<BoxesPage>();
    }

    std::unique_ptr<juce::Component> makeFacesPage()
    {
        return std::make_unique<FacesPage>();
    }

    std::unique_ptr<OrvoTorvenEditor> openStandaloneEditor (OrvoTorvenProcessor& processor)
    {
        auto editor = openEditor (processor);
        editor->skinFollowsBox = true;
        editor->applySkin (Skin::blanco);
        processor.prepareToPlay (48000.0, 512);
        return editor;
    }
} // namespace

std::vector<Page> boxesPages()
{
    return {{"boxes", makeBoxesPage}, {"faces", makeFacesPage}};
}

int paintPageShots (const juce::File& folder)
{
    const EditorSession session;
    int written = 0;

    // THE BOXES after each box was picked through them, the look following the box; the second pick keeps the knobs.
    for (int box = 0; box < numBoxes; ++box)
    {
        const auto processor = makeStandaloneProcessor();
        auto editor = openStandaloneEditor (*processor);

        editor->showBoxes (true);
        editor->boxesView.keepKnobs = box == 1;
        editor->boxesView.onPick (box, editor->boxesView.keepKnobs);
        editor->followBox (false);
        editor->showBoxes (true);
        playAWhile (*processor, *editor, 30 + 7 * box);
        editor->timerCallback(); // the flashes of the last blocks too

        const auto name = "boxes_pick" + juce::String (box) + "-" + boxShortNames[(size_t)box] + ".png";
        if (!writePng (pictureAt (*editor, 1.0f), folder.getChildFile (name)))
            return -1;
        ++written;
        editor.reset();
        processor->releaseResources();
    }

    // The thanks page a moment into its fade-in, halfway, settled, and a minute later with its light drifted to the
    // other side, at the design size and the smallest.
    for (const float scale : {1.0f, geometry::minimumWidth / (float)geometry::designWidth})
        for (const float age : {0.2f, 1.0f, 5.0f, 65.0f})
        {
            OrvoTorvenProcessor processor;
            const auto editor = openEditor (processor);
            editor->setSize (geometry::editorSize (scale).x, geometry::editorSize (scale).y);
            editor->nameSpot.onClick();
            editor->thanksPage.stopTimer();
            editor->thanksPage.age = age;

            const auto name =
                "thanks_" + juce::String (age, 1) + "s_" + juce::String (juce::roundToInt (scale * 100.0f)) + ".png";
            if (!writePng (pictureAt (*editor, scale), folder.getChildFile (name)))
                return -1;
            ++written;
        }
    return written;
}
} // namespace orvo::snapshot

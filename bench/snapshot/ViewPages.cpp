// The pattern views and HISTORY, each at its size in the editor, over a processor with a written beat, a song
// of several slots, scope traces rendered by the drum engine and a history of named steps.
#include "Pages.h"

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/BoxModels.h"
#include "model/StepStorage.h"
#include "model/UndoNames.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ScopeStyle.h"
#include "ui/kit/views/HistoryPanel.h"
#include "ui/kit/views/ScopeBank.h"
#include "ui/kit/views/SongView.h"
#include "ui/kit/views/StepGrid.h"

namespace orvo::snapshot
{
namespace
{
    using namespace orvo::torven;

    // The space left, right and below a view; above it the title strip takes its place.
    constexpr int margin = 12;
    constexpr int titleHeight = 28;

    // A view on a module panel over the window background, as the editor places it.
    class ViewPage : public juce::Component
    {
    public:
        explicit ViewPage (const juce::String& panelTitle) : title (panelTitle) {}

        // Called by the page that owns the view, once the view is built.
        void show (juce::Component& view, int width, int height)
        {
            addAndMakeVisible (view);
            view.setBounds (margin, titleHeight, width, height);
            setSize (width + 2 * margin, height + titleHeight + margin);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (paletteInForce().c0);
            drawPanel (g, getLocalBounds().toFloat().reduced (2.0f), title, true);
        }

    private:
        juce::String title;
    };

    // A page that owns its processor and view.
    template <typename View> class ProcessorPage : public ViewPage
    {
    public:
        ProcessorPage (const juce::String& panelTitle, int width, int height) : ViewPage (panelTitle)
        {
            show (view, width, height);
        }

        // Declared before the view, which is built from it and must be destroyed first.
        OrvoTorvenProcessor processor;
        View view{processor};
    };

    // A beat with accents in every drum, LENGTH 14 and the TOM muted.
    void writeBeat (OrvoTorvenProcessor& processor)
    {
        // One row per drum in index order, one character per step, 16 to a row. With LENGTH 14 the
        // last two characters lie past the end, such as the final x of the second row.
        static constexpr const char* beat[numDrums] = {
            "X...x...X..x.x..", "....X.......X..x", "....x.......x...", "..x..x..x.....x.",
            ".........x..x.x.", "x.x.X.x.x.x.X.x.", "..X.......X.....", "X.......x.......",
        };
        Values values;
        // applyValues takes the whole set, so the current values are read first and only the beat,
        // the length and the mute are changed.
        processor.readCurrentValues (values.data());
        for (int d = 0; d < numDrums; ++d)
            patternMasks (beat[d], values[(size_t)hitMaskIndex (d, 0)], values[(size_t)accentMaskIndex (d, 0)]);
        values[index::length] = 14.0f;
        values[(size_t)index::drum (tom, index::mute)] = 1.0f;
        processor.applyValues (values.data(), "BEAT");
    }

    std::unique_ptr<juce::Component> makeGridPage()
    {
        auto page = std::make_unique<ProcessorPage<ui::StepGrid>> ("03  THE PATTERN", 742, 216);
        writeBeat (page->processor);
        // No audio runs on this page, so the playing state the view shows is written into its
        // snapshot by hand.
        auto& snapshot = page->view.snapshot;
        snapshot.running = true;
        snapshot.pattern = 0;
        snapshot.step = 8;
        snapshot.flash[kick] = 0.9f;
        snapshot.flash[closedHat] = 0.4f;
        return page;
    }

    std::unique_ptr<juce::Component> makeSongPage()
    {
        auto page = std::make_unique<ProcessorPage<ui::SongView>> ("03  THE PATTERN", 742, 194);
        Values values;
        page->processor.readCurrentValues (values.data());
        // Each pair is a pattern and its repeats. The loop and songLength below both count six
        // slots, so a slot added here must be added there too.
        const int slots[][2] = {{0, 4}, {1, 2}, {0, 4}, {2, 1}, {3, 12}, {1, 2}};
        for (int n = 0; n < 6; ++n)
        {
            values[(size_t)index::songPattern (n)] = (float)slots[n][0];
            values[(size_t)index::songRepeats (n)] = (float)slots[n][1];
        }
        values[index::songLength] = 6.0f;
        values[index::songLoop] = 0.0f;
        values[index::play] = 6.0f;
        page->processor.applyValues (values.data(), "SONG");

        auto& snapshot = page->view.snapshot;
        snapshot.running = snapshot.songMode = true;
        // These agree with the table: slot 4, counted from 0, is {3, 12}, so the pattern is 3 and
        // the repeat, 9, stays within 12.
        snapshot.songSlot = 4;
        snapshot.pattern = 3;
        snapshot.songRepeat = 9;
        snapshot.step = 5;
        return page;
    }

    // The scope bank fed as the editor's timer feeds it, from hits the drum engine renders.
    class ScopesPage : public ViewPage
    {
    public:
        ScopesPage() : ViewPage ("01  THE SCOPES")
        {
            show (bank, 928, 90);
            bank.getStyle = orvo::scope::currentStyle;
            // The engine is prepared and the values filled before the first hit, since each render
            // uses both.
            engine->prepare (48000.0);
            defaultValues (values.data());

            // Older hits first, so that each cell keeps a history; RIM is caught while still recording, TOM
            // never played, CLOSED HAT is muted.
            const struct
            {
                int drum;
                float velocity;
                bool whole;
            } hits[] = {
                {kick, 1.0f, true},   {kick, 0.55f, true}, {kick, 0.8f, true},      {snare, 0.9f, true},
                {snare, 0.5f, true},  {clap, 0.85f, true}, {closedHat, 0.7f, true}, {openHat, 0.6f, true},
                {metal, 0.75f, true}, {rim, 0.9f, false},
            };
            for (const auto& hit : hits)
                play (hit.drum, hit.velocity, hit.whole);

            bank.flashLevel[rim] = 1.0f;
            bank.flashLevel[metal] = 0.35f;
        }

    private:
        // The hit starts at the first sample of one block of 256, and empty blocks then let it
        // ring. A whole hit runs until its trace holds scopePoints, with 4000 blocks, about 21 s
        // at 48 kHz, as the limit. A partial one gets 6 more blocks, 1792 samples or about 37 ms
        // in all, so its trace is caught early. The bank is fed after each hit, so it is handed
        // every trace in turn.
        void play (int drum, float velocity, bool whole)
        {
            const DrumEvent event{0, drum, velocity, 0.0f};
            render (&event, 1);
            for (int block = 0; block < (whole ? 4000 : 6); ++block)
            {
                if (whole && engine->snapshot.scope[drum].count >= scopePoints)
                    break;
                render (nullptr, 0);
            }
            fill();
        }

        // The sound in the buffer is not used; the page wants only the traces the engine leaves in
        // its snapshot.
        void render (const DrumEvent* events, int count)
        {
            const TransportInfo stopped;
            engine->render (values.data(), buffer, stopped, events, count, nullptr);
        }

        void fill()
        {
            orvo::scope::Bank::Cell cells[orvo::scope::Bank::maxCells];
            for (int d = 0; d < numDrums; ++d)
            {
                cells[d].name = drumName (d);
                // The remainder keeps the index within the box names whatever the drum.
                cells[d].sub = boxShortNames[(size_t)(d + 2) % numBoxes];
                if (d == openHat)
                    cells[d].sub << "  > OUT 7";
                // Only the cell is dimmed. This page sets no mute in the values, so the hat is
                // still rendered and has a trace to show.
                cells[d].dim = d == closedHat;
                cells[d].trace = engine->snapshot.scope[d];
            }
            bank.takeCells (cells);
        }

        orvo::scope::Bank bank;
        std::unique_ptr<DrumEngine> engine = std::make_unique<DrumEngine>();
        Values values;
        juce::AudioBuffer<float> buffer{2, 256};
    };

    std::unique_ptr<juce::Component> makeScopesPage()
    {
        return std::make_unique<ScopesPage>();
    }

    // HISTORY over a dozen steps made through the views themselves, the last three undone.
    class HistoryPage : public juce::Component
    {
    public:
        HistoryPage()
        {
            Values empty;
            processor.readCurrentValues (empty.data());
            for (int d = 0; d < numDrums; ++d)
                for (int pattern = 0; pattern < 4; ++pattern)
                    empty[(size_t)hitMaskIndex (d, pattern)] = empty[(size_t)accentMaskIndex (d, pattern)] = 0.0f;
            processor.applyValues (empty.data(), "CLEAR");
            // Clearing the patterns is itself a named step, so the history is emptied after it and
            // the list starts with the first click below.
            processor.undoManager.clearUndoHistory();

            // Both views live only as long as this constructor; what lasts is the edits they make
            // in the processor.
            ui::StepGrid grid (processor);
            grid.setSize (742, 216);
            ui::SongView song (processor);
            song.setSize (742, 194);

            const auto click = [] (juce::Component& c, juce::Point<float> at)
            {
                c.mouseDown (mouseAt (c, at));
                c.mouseUp (mouseAt (c, at));
            };
            // A point well inside a grid cell, counted from 0. Step 4 gives x = 66 + 169 + 20 =
            // 255, and step 15 gives 719.75, still within the width of 742. The figures fit the
            // grid at the size set above and must change with it or with its layout.
            const auto cell = [] (int step, int drum)
            { return juce::Point<float> (66.0f + 42.25f * (float)step + 20.0f, 14.0f + 25.25f * (float)drum + 12.0f); };

            click (grid, cell (0, kick));
            click (grid, cell (4, snare));
            click (grid, cell (4, snare));
            click (grid, cell (2, closedHat));
            // One press, two moves and one release, so the stroke from step 6 to step 14 is a
            // single gesture.
            grid.mouseDown (mouseAt (grid, cell (6, closedHat)));
            grid.mouseDrag (mouseAt (grid, cell (10, closedHat)));
            grid.mouseDrag (mouseAt (grid, cell (14, closedHat)));
            grid.mouseUp (mouseAt (grid, cell (14, closedHat)));
            // 46.375 is the view's width of 742 divided by 16, so these clicks fall in columns 2,
            // 5 and 7, counted from 0, each at a different height.
            click (song, {46.375f * 2.0f + 20.0f, 60.0f});
            click (song, {46.375f * 5.0f + 20.0f, 150.0f});
            click (song, {46.375f * 7.0f + 20.0f, 8.0f});

            Values values;
            // Read after the clicks, since applying an older set would overwrite what they wrote.
            // The same set then carries each change into the next step.
            processor.readCurrentValues (values.data());
            values[(size_t)index::solo (kick)] = 1.0f;
            processor.applyValues (values.data(), transactionName ("SOLO  KICK ALONE"));
            values[(size_t)index::solo (kick)] = 0.0f;
            processor.applyValues (values.data(), transactionName ("SOLO  ALL OFF"));
            values[index::swing] = 0.3f;
            processor.applyValues (values.data(), transactionName ("SWING"));
            values[index::heat] = 0.7f;
            processor.applyValues (values.data(), transactionName ("HEAT"));
            click (grid, cell (15, metal));

            // Undo goes back from the newest edit, beginning with the metal click just made.
            for (int i = 0; i < 3; ++i)
                processor.undo();

            // Built last, over the finished history. The callback captures this page, and the
            // panel is declared after the processor so that it is destroyed before it.
            panel = std::make_unique<ui::HistoryPanel> (processor.undoManager,
                                                        [this] { processor.flushParameterChanges(); });
            addAndMakeVisible (*panel);
            panel->setBounds (12, 12, 320, 400);
            setSize (344, 424);
        }

        void paint (juce::Graphics& g) override { g.fillAll (paletteInForce().c0); }

    private:
        // A made-up left-button event, handed straight to the component since no window receives
        // real ones. The press position equals the current one even in a drag, so the distance
        // dragged reads as zero and a view can follow only the position. The drag flag is set on
        // presses and releases as well.
        static juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at)
        {
            const auto now = juce::Time::getCurrentTime();
            return {juce::Desktop::getInstance().getMainMouseSource(),
                    at,
                    juce::ModifierKeys::leftButtonModifier,
                    0.0f,
                    0.0f,
                    0.0f,
                    0.0f,
                    0.0f,
                    &c,
                    &c,
                    now,
                    at,
                    now,
                    1,
                    true};
        }

        OrvoTorvenProcessor processor;
        std::unique_ptr<ui::HistoryPanel> panel;
    };

    std::unique_ptr<juce::Component> makeHistoryPage()
    {
        return std::make_unique<HistoryPage>();
    }
} // namespace

// Only names and functions are listed; no processor or view is built until a page's function is
// called. The name becomes the file's stem, as in grid_<look>.png.
std::vector<Page> viewPages()
{
    return {{"grid", makeGridPage}, {"song", makeSongPage}, {"scopes", makeScopesPage}, {"history", makeHistoryPage}};
}
} // namespace orvo::snapshot

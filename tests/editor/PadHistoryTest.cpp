// The undo history stays exact through sessions of the pad in the window: each sequence of a table plays through
// the editor and the processor, then walks UNDO back to the start and REDO on to the end. At every step every
// parameter holds the value it had when the step was taken, and HISTORY lists every step with NOW in its place and
// the steps above it greyed; the pad's own ticks between them add nothing.
#include "editor/LiveEditorRig.h"

#include "model/FactoryPresets.h"
#include "model/UndoNames.h"
#include "pad/panel/PadMenus.h"

#include <map>

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
using Mods = juce::ModifierKeys;
const Mods alt (Mods::altModifier), shift (Mods::shiftModifier);

// A normalised value of a parameter whose real value it cannot take back: the real value it keeps, handed to it again
// as the parameter state hands on what the history writes, comes to rest a rounding step away. Skewed ranges have
// many.
float valueThatRoundsOff (const juce::RangedAudioParameter& parameter)
{
    juce::AudioParameterFloat probe ({"probe", 1}, "probe", parameter.getNormalisableRange(), 0.0f);
    juce::RangedAudioParameter& p = probe;
    const auto real = [&p] { return p.convertFrom0to1 (p.getValue()); };

    for (int k = 1; k < 10000; ++k)
    {
        p.setValueNotifyingHost ((float)k / 10000.0f);
        const float kept = real();
        p.setValueNotifyingHost (p.convertTo0to1 (kept));
        if (real() != kept)
            return (float)k / 10000.0f;
    }

    ADD_FAILURE() << "no such value of " << parameter.getParameterID();
    return 0.5f;
}

class PadHistory : public LiveEditorTest
{
public:
    using Values = std::vector<float>;
    using EditorTest::editor;
    using EditorTest::processor;
    using LiveEditorTest::at;
    using LiveEditorTest::menus;
    using LiveEditorTest::window;

    // One thing the user (or a host) does. It adds the steps listed, oldest first, or none; or it walks the
    // history (movesNow). check says what else must hold once it is done.
    struct Act
    {
        const char* what;
        std::function<void (PadHistory&)> run;
        std::vector<juce::String> steps;
        std::function<void (PadHistory&)> check = {};
        bool movesNow = false;
    };

    void play (const std::vector<Act>& acts)
    {
        reopenLive();
        window->click (centreOf (editor->padKey));
        ASSERT_NE (editor->padPanel, nullptr);
        editor->toggleHistory();
        ASSERT_NE (editor->historyPanel, nullptr);
        editor->showAlert = [this] (const ui::AlertRequest&, juce::Component*,
                                    ui::AlertAnswer answer) -> juce::Component*
        {
            questions.push_back (std::move (answer));
            return nullptr;
        };

        labels.clear();
        snapshots.clear();
        settle();
        snapshots[0] = values();
        expectHistory ("at the start");

        for (const auto& act : acts)
        {
            SCOPED_TRACE (act.what);
            const int before = depth();
            kept.clear();
            act.run (*this);
            settle();

            if (act.movesNow)
            {
                expectHistory ("after it");
                expectValuesOfStep (depth(), "after it");
            }
            else
            {
                // New steps take the place of those that could be redone; none leaves the history as it was.
                EXPECT_EQ (depth(), before + (int)act.steps.size());
                if (!act.steps.empty())
                    labels.resize ((size_t)before);
                for (const auto& step : act.steps)
                    labels.push_back (step);
                expectHistory ("after it");

                // The steps it added before its last keep the values the act noted for them.
                ASSERT_EQ (kept.size(), act.steps.empty() ? 0u : act.steps.size() - 1);
                for (size_t k = 0; k < kept.size(); ++k)
                    snapshots[before + 1 + (int)k] = kept[k];
                snapshots[depth()] = values();
            }

            if (act.check)
                act.check (*this);
        }

        walk (false);
        walk (true);
    }

    //==============================================================================
    // What the acts use.
    orvo::pad::Engine& engine() { return *processor->padEngine; }
    orvo::pad::Panel& panel() { return *editor->padPanel; }

    juce::Point<float> onPad (float x, float y) { return panel().placeOf (x, y) + panel().getPosition().toFloat(); }
    juce::Point<float> keyOf (juce::Component& key) { return centreOf (key) + panel().getPosition().toFloat(); }
    void click (juce::Component& key) { window->click (keyOf (key)); }

    // The pad's tick, as its timer would make it.
    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            engine().timerCallback();
    }

    // A drag over the pad from one point to another, ticked on the way, with the release at the end.
    void drag (juce::Point<float> from, juce::Point<float> to, Mods mods = {}, bool ticked = true)
    {
        window->press (from, mods);
        for (int i = 1; i <= 4; ++i)
        {
            window->drag (from + (to - from) * ((float)i / 4.0f), mods);
            if (ticked)
                tick();
        }
        window->release (to, mods);
    }

    // A drag straight up from the middle of the pad by a share of its height: Z with Alt, W with Shift.
    void dragUp (float share, Mods mods, bool ticked = true)
    {
        const auto from = onPad (0.5f, 0.5f);
        drag (from, from - juce::Point<float> (0.0f, share * (float)panel().padArea.getHeight()), mods, ticked);
    }

    void chooseTemplate (int item)
    {
        menus.clear();
        click (panel().templatesKey);
        ASSERT_EQ (menus.size(), 1u);
        menus[0].choose (item);
    }

    void keys (int code, Mods mods) { editor->keyPressed (juce::KeyPress (code, mods, 0)); }

    // The HISTORY row of a step, clicked as the hand clicks it.
    void clickHistoryRowOf (int step)
    {
        auto& list = editor->historyPanel->list;
        const int row = (int)labels.size() - step;
        list.scrollToEnsureRowIsOnscreen (row);
        const auto place = list.getRowPosition (row, true).getCentre().toFloat();
        window->click (window->getLocalPoint (&list, place));
    }

    float defaultOf (const char* id) { return processor->parameterState.getParameter (id)->getDefaultValue(); }

    float normalised (const char* id) { return processor->parameterState.getParameter (id)->getValue(); }

    // Notes the values now as those of a step the act is about to add before its last one.
    void keepStepValues() { kept.push_back (values()); }

    std::vector<ui::AlertAnswer> questions;

private:
    // Every parameter's normalised value: the 198 of the table and the four pad axes.
    Values values() const
    {
        Values all;
        for (auto* parameter : processor->getParameters())
            all.push_back (parameter->getValue());
        return all;
    }

    int depth() const { return processor->undoManager.getUndoDescriptions().size(); }

    // Lands pending writes, then lets the pad tick as it would between two clicks: a pad that takes an undo's
    // values for a move of its own writes them back here, as a new edit. While DRIVE runs the values are DRIVE's,
    // and the pad is left still.
    void settle()
    {
        processor->flushParameterChanges();
        if (!orvo::pad::isDrive (processor->parameterState))
            tick (3);
        processor->flushParameterChanges();
    }

    // The parameters DRIVE moves: X, Y and what they move.
    std::vector<int> movedByDrive()
    {
        std::vector<int> indices{numParams, numParams + 1};
        const bool corners = orvo::pad::isCorners (processor->parameterState);
        for (int slot = 0; slot < (corners ? 4 : 2); ++slot)
            if (const int target = engine().slotTarget (slot); target >= 0)
                indices.push_back (engine().targets[(size_t)target]->getParameterIndex());
        return indices;
    }

    void expectValuesOfStep (int step, const char* when)
    {
        const auto found = snapshots.find (step);
        ASSERT_NE (found, snapshots.end()) << when << ": no values noted for step " << step;
        const auto current = values();
        ASSERT_EQ (current.size(), found->second.size());

        const auto skipped = orvo::pad::isDrive (processor->parameterState) ? movedByDrive() : std::vector<int>{};
        for (size_t i = 0; i < current.size(); ++i)
        {
            if (std::find (skipped.begin(), skipped.end(), (int)i) != skipped.end())
                continue;
            EXPECT_NEAR (current[i], found->second[i], 1.0e-5f)
                << when << ", step " << step << ": " << processor->getParameters()[(int)i]->getName (40);
        }
    }

    // HISTORY lists every step, newest first, greys the ones above NOW and marks NOW.
    void expectHistory (const char* when)
    {
        auto& history = *editor->historyPanel;
        history.refreshRows();
        const int count = (int)labels.size(), nowAt = depth();
        ASSERT_EQ (history.getNumRows(), count + 1) << when;

        for (int row = 0; row < count; ++row)
        {
            const auto shown = history.rowAt (row);
            EXPECT_EQ (shown.label, labels[(size_t)(count - 1 - row)]) << when << ", row " << row;
            EXPECT_EQ (shown.isRedo, row < count - nowAt) << when << ", row " << row;
            EXPECT_EQ (shown.isNow, row == count - nowAt) << when << ", row " << row;
        }
        EXPECT_EQ (history.rowAt (count).label, "OPENED");
        EXPECT_EQ (history.rowAt (count).isNow, nowAt == 0);
    }

    // UNDO to the start with Ctrl+Z, or REDO to the end with Ctrl+Shift+Z, one step at a time.
    void walk (bool forward)
    {
        const int count = (int)labels.size();
        while (forward ? depth() < count : depth() > 0)
        {
            const int from = depth();
            SCOPED_TRACE ((forward ? "REDO from step " : "UNDO from step ") + std::to_string (from));
            keys ('z', forward ? Mods (Mods::ctrlModifier | Mods::shiftModifier) : Mods (Mods::ctrlModifier));
            settle();
            ASSERT_EQ (depth(), from + (forward ? 1 : -1)) << "every step stays in the history";
            expectHistory ("walking");
            expectValuesOfStep (depth(), "walking");
        }
    }

    std::vector<juce::String> labels;
    std::map<int, Values> snapshots;
    std::vector<Values> kept;
};

} // namespace

TEST_F (PadHistory, SessionsStayExactThroughUndoAndRedo)
{
    using T = PadHistory;
    using orvo::pad::templateItems::builtIn;

    const auto holdOn = T::Act{"HOLD on", [] (T& t) { t.click (t.panel().holdKey); }, {"PAD  HOLD ON"}};
    const auto dragXY = [] (T& t) { t.drag (t.onPad (0.3f, 0.7f), t.onPad (0.8f, 0.2f)); };
    // DRIVE runs while the host plays, and the host stops.
    const auto driveRuns = [] (T& t)
    {
        t.engine().playing = true;
        for (const double ppq : {0.3, 1.1, 2.6})
        {
            t.engine().ppq = ppq;
            t.tick (2);
        }
        t.engine().playing = false;
    };
    // DRIVE moves the dot at every tick, the host playing on, and the host stops: what the dot moves has not caught
    // up with its last place yet.
    const auto driveMovesOn = [] (T& t)
    {
        t.engine().playing = true;
        for (const double ppq : {3.1, 3.4, 3.9})
        {
            t.engine().ppq = ppq;
            t.tick();
        }
        t.engine().playing = false;
    };
    const auto stays = [] (const char* id, float value)
    { return [id, value] (T& t) { EXPECT_NEAR (t.normalised (id), value, 1.0e-5f) << id; }; };

    // A factory preset whose KICK DECAY differs from a new program's.
    const auto& presets = factoryPresets();
    const int decay = index::drum (0, index::decay);
    size_t program = 1;
    while (program < presets.size() &&
           std::abs (presets[program].values[(size_t)decay] - paramSpecs()[(size_t)decay].defaultValue) < 1.0f)
        ++program;
    ASSERT_LT (program, presets.size());
    const auto& preset = presets[program];

    const struct
    {
        const char* what;
        std::vector<T::Act> acts;
    } sequences[] = {
        {"HOLD on: drags, Alt and Shift, the wheel, a module RESET, DRIVE, the pad's RESET, templates, RANDOM and a "
         "HISTORY click",
         {
             holdOn,
             {"a drag of X and Y", dragXY, {"PAD  X / Y"}},
             {"an Alt-drag of Z", [] (T& t) { t.dragUp (0.3f, alt); }, {"PAD  Z"}},
             {"a Shift-drag of W", [] (T& t) { t.dragUp (0.2f, shift); }, {"PAD  W"}},
             {"the wheel turns Z", [] (T& t) { t.window->wheel (t.onPad (0.5f, 0.5f), 0.0f, 0.1f); }, {"PAD  Z"}},
             {"RESET KICK from its strip's menu",
              [] (T& t)
              {
                  t.menus.clear();
                  t.window->click (T::at (84, 280), Mods (Mods::rightButtonModifier));
                  ASSERT_EQ (t.menus.size(), 1u);
                  t.menus[0].choose (1);
              },
              {"RESET  KICK"}},
             {"DRIVE on", [] (T& t) { t.click (t.panel().driveKey); }, {"PAD  DRIVE ON"}},
             {"DRIVE runs", driveRuns, {}},
             {"DRIVE moves on at every tick", driveMovesOn, {}},
             {"DRIVE off", [] (T& t) { t.click (t.panel().driveKey); }, {"PAD  DRIVE OFF"}},
             {"DRIVE on again", [] (T& t) { t.click (t.panel().driveKey); }, {"PAD  DRIVE ON"}},
             {"DRIVE runs", driveRuns, {}},
             {"the pad's RESET stops it", [] (T& t) { t.click (t.panel().resetKey); }, {"PAD  RESET"}},
             {"a CORNERS template", [] (T& t) { t.chooseTemplate (builtIn + 9); }, {"PAD  SHORT AND LONG"}},
             {"a drag over the corners", dragXY, {"PAD  X / Y"}},
             {"saved as a template",
              [] (T& t)
              {
                  t.chooseTemplate (orvo::pad::templateItems::save);
                  ASSERT_EQ (t.questions.size(), 1u);
                  t.questions.back() (true, "mine");
              },
              {"PAD  SAVED AS MINE"}},
             {"RANDOM", [] (T& t) { t.click (t.panel().randomKey); }, {"PAD  RANDOM"}},
             {"a drag over the random targets", dragXY, {"PAD  X / Y"}},
             {"a HISTORY click into the middle", [] (T& t) { t.clickHistoryRowOf (5); }, {}, {}, true},
         }},
        {"HOLD off: the targets spring back, Z and W stay, quick flicks before a tick",
         {
             {"a drag of X and Y springs back and leaves no step",
              dragXY,
              {},
              [] (T& t)
              {
                  EXPECT_NEAR (t.normalised ("padX"), 0.5f, 1.0e-5f);
                  EXPECT_NEAR (t.normalised ("kickDecay"), t.defaultOf ("kickDecay"), 1.0e-5f);
              }},
             {"an Alt-drag: Z stays, KICK DRIVE springs back",
              [] (T& t) { t.dragUp (0.3f, alt); },
              {"PAD  Z"},
              [] (T& t) { EXPECT_NEAR (t.normalised ("kickDrive"), t.defaultOf ("kickDrive"), 1.0e-5f); }},
             {"a Shift-drag: W stays, KICK TONE springs back",
              [] (T& t) { t.dragUp (0.25f, shift); },
              {"PAD  W"},
              [] (T& t) { EXPECT_NEAR (t.normalised ("kickTone"), t.defaultOf ("kickTone"), 1.0e-5f); }},
             {"a quick Z flick released before a tick",
              [] (T& t) { t.dragUp (0.2f, alt, false); },
              {"PAD  Z"},
              [] (T& t) { EXPECT_NEAR (t.normalised ("kickDrive"), t.defaultOf ("kickDrive"), 1.0e-5f); }},
             {"a quick W flick released before a tick",
              [] (T& t) { t.dragUp (0.2f, shift, false); },
              {"PAD  W"},
              [] (T& t) { EXPECT_NEAR (t.normalised ("kickTone"), t.defaultOf ("kickTone"), 1.0e-5f); }},
             {"the wheel turned under a held drag is part of it",
              [] (T& t)
              {
                  t.window->press (t.onPad (0.3f, 0.7f));
                  t.window->drag (t.onPad (0.6f, 0.4f));
                  t.tick();
                  t.window->wheel (t.onPad (0.6f, 0.4f), 0.0f, 0.2f);
                  t.tick();
                  t.window->release (t.onPad (0.6f, 0.4f));
              },
              {"PAD  X / Y"},
              [] (T& t) { EXPECT_NEAR (t.normalised ("kickDrive"), t.defaultOf ("kickDrive"), 1.0e-5f); }},
             holdOn,
             {"a quick Z flick with HOLD: KICK DRIVE follows Z at the release",
              [] (T& t) { t.dragUp (-0.15f, alt, false); },
              {"PAD  Z"},
              [] (T& t) { EXPECT_NEAR (t.normalised ("kickDrive"), t.normalised ("padZ"), 1.0e-5f); }},
         }},
        {"a program change during a touch",
         {
             {"the host changes the program under the hand",
              [&preset, program] (T& t)
              {
                  t.window->press (t.onPad (0.2f, 0.8f));
                  t.window->drag (t.onPad (0.7f, 0.3f));
                  t.tick();
                  t.keepStepValues();
                  t.processor->setCurrentProgram ((int)program);
                  juce::ignoreUnused (preset);
                  t.window->drag (t.onPad (0.9f, 0.1f));
                  t.tick();
                  t.window->release (t.onPad (0.9f, 0.1f));
              },
              {"PAD  X / Y", "PRESET  " + preset.name},
              [&preset, decay] (T& t)
              {
                  auto& parameter = *t.processor->tableParameters[(size_t)decay];
                  EXPECT_NEAR (t.normalised ("kickDecay"), parameter.convertTo0to1 (preset.values[(size_t)decay]),
                               1.0e-5f)
                      << "the new program's value stands";
                  EXPECT_EQ (t.processor->held.presetName, preset.name);
              }},
         }},
        {"a touch inside a burst springs back to where the touch began",
         {
             {"the host moves Z",
              [] (T& t) { t.processor->parameterState.getParameter ("padZ")->setValueNotifyingHost (0.2f); },
              {"CHANGE"},
              stays ("kickDrive", 0.2f)},
             {"a touch within that burst", dragXY, {}, stays ("kickDrive", 0.2f)},
             {"the wheel turns Z",
              [] (T& t) { t.window->wheel (t.onPad (0.5f, 0.5f), 0.0f, 0.2f); },
              {"PAD  Z"},
              stays ("kickDrive", 0.3f)},
             {"a touch right after it", dragXY, {}, stays ("kickDrive", 0.3f)},
         }},
        {"a touch that ends where it began keeps REDO",
         {
             {"an Alt-drag", [] (T& t) { t.dragUp (0.3f, alt); }, {"PAD  Z"}},
             {"UNDO", [] (T& t) { t.keys ('z', Mods (Mods::ctrlModifier)); }, {}, {}, true},
             {"a drag out and back to where it began",
              [] (T& t)
              {
                  const auto centre = t.onPad (0.5f, 0.5f);
                  t.window->press (centre);
                  t.window->drag (t.onPad (0.9f, 0.1f));
                  t.tick();
                  t.window->drag (centre);
                  t.tick();
                  t.window->release (centre);
              },
              {}},
             {"a drag that springs back", dragXY, {}},
             {"a click on the dot",
              [] (T& t)
              {
                  t.window->press (t.onPad (0.5f, 0.5f));
                  t.window->release (t.onPad (0.5f, 0.5f));
              },
              {}},
         }},
        {"a CLEAR with nothing to clear, then automation",
         {
             {"CLEAR B",
              [] (T& t)
              {
                  t.editor->setEditPattern (1);
                  t.editor->clearPattern();
              },
              {"CLEAR  B"}},
             holdOn,
             {"CLEAR of the empty B", [] (T& t) { t.editor->clearPattern(); }, {}},
             {"the host moves HEAT",
              [] (T& t) { t.processor->parameterState.getParameter ("heat")->setValueNotifyingHost (0.9f); },
              {}},
         }},
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE (sequence.what);
        play (sequence.acts);
    }
}

// Undo and redo write a step's real values back, and a parameter with a skewed range may come to rest a rounding
// step away from them: whoever recorded the step (the parameter state for the host, the pad for its touch), and
// however the history moves (HISTORY clicks, UNDO and REDO), no flush and no tick may take that for a new step.
TEST_F (PadHistory, ValuesThatRoundOffComeBackWithoutAStepOfTheirOwn)
{
    using T = PadHistory;
    const auto parameter = [] (T& t, const char* id) { return t.processor->parameterState.getParameter (id); };
    // A touch of X that is left where it is, as with HOLD; X moves KICK DECAY in THE HAMMER.
    const auto touchX = [parameter] (T& t, float value)
    {
        ASSERT_EQ (t.engine().targets[(size_t)t.engine().axisTarget (0)], parameter (t, "kickDecay"));
        t.engine().beginTouch (orvo::torven::transactionName ("PAD  X / Y"));
        t.engine().touchAxis (0, value);
        t.engine().endTouch (false);
    };

    play ({
        {"the host sets KICK TUNE where it rounds off",
         [parameter] (T& t)
         { parameter (t, "kickTune")->setValueNotifyingHost (valueThatRoundsOff (*parameter (t, "kickTune"))); },
         {"CHANGE"}},
        {"a touch of the pad leaves KICK DECAY where it rounds off",
         [parameter, touchX] (T& t) { touchX (t, valueThatRoundsOff (*parameter (t, "kickDecay"))); },
         {"PAD  X / Y"}},
        {"a touch moves it on: its UNDO brings back the value that rounds off",
         [touchX] (T& t) { touchX (t, 0.0f); },
         {"PAD  X / Y"}},
        {"a HISTORY click back to the start", [] (T& t) { t.clickHistoryRowOf (0); }, {}, {}, true},
        {"a HISTORY click forward to the end", [] (T& t) { t.clickHistoryRowOf (3); }, {}, {}, true},
    });
}

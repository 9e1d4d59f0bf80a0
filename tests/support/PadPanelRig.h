// A pad panel at the editor's size on a headless window, over a pad engine whose ticks the test makes: the menus
// and questions it would show are caught, and what it posts and asks for MIDI learn is kept.
#pragma once

#include "pad/panel/PadPanel.h"
#include "support/CaughtQuestion.h"
#include "support/HeadlessWindow.h"
#include "support/PadRig.h"
#include "support/TempHome.h"

#include "model/UndoNames.h"

namespace orvo::test
{
struct CaughtPadMenu
{
    juce::PopupMenu menu;
    juce::Component* target = nullptr;
    torven::ui::MenuResult choose;
};

struct MidiMenuCall
{
    std::vector<int> axes;
    juce::String title;
    juce::Component* near = nullptr;
};

class PadPanelTest : public TempHomeTest
{
protected:
    static constexpr int width = 700, height = 300;

    void TearDown() override
    {
        panel.reset();
        window.reset();
        for (auto& question : questions)
            delete question.dialog.getComponent();
    }

    pad::Engine& engine() { return *rig.engine; }
    juce::AudioProcessorValueTreeState& state() { return rig.holder.state; }
    juce::UndoManager& undo() { return rig.holder.undo; }

    pad::Panel& open (int w = width, int h = height)
    {
        if (rig.engine == nullptr)
            rig.make();
        window = std::make_unique<HeadlessWindow> (w, h);
        panel = std::make_unique<pad::Panel> (
            *rig.engine, pad::Style{},
            [this] (std::vector<int> axes, const juce::String& title, juce::Component* near) {
                midiCalls.push_back ({std::move (axes), title, near});
            },
            [this] (const juce::String& text) { statuses.push_back (text); });
        panel->showMenu = [this] (const juce::PopupMenu& menu, juce::Component* target, torven::ui::MenuResult r) {
            menus.push_back ({menu, target, std::move (r)});
        };
        panel->showAlert = [this] (const torven::ui::AlertRequest& request, juce::Component*,
                                   torven::ui::AlertAnswer answer) -> juce::Component*
        {
            auto* dialog = new juce::Component();
            questions.push_back ({request, std::move (answer), dialog});
            return dialog;
        };
        panel->setBounds (0, 0, w, h);
        window->addAndMakeVisible (*panel);
        return *panel;
    }

    // A new engine over a pad that holds only built-in template i, with the dot in the middle.
    void restartWith (int templateIndex)
    {
        panel.reset();
        rig.engine.reset();
        rig.pad().removeAllProperties (nullptr);
        rig.set ("padX", 0.5f);
        rig.make();
        rig.engine->applyTemplate (rig.engine->builtInTemplates[(size_t)templateIndex], false);
    }

    // Answers the last question as the dialog would, deleting the dialog afterwards.
    void answer (bool confirmed, const juce::String& name = {})
    {
        auto question = questions.back();
        question.answer (confirmed, name);
        delete question.dialog.getComponent();
    }

    // Clicks a key of the panel as the framework does.
    void click (juce::Button& key)
    {
        window->click (key.getBounds().getCentre().toFloat() + key.getParentComponent()->getPosition().toFloat());
    }

    // A pad point's place on the window.
    juce::Point<float> at (float x, float y) const { return panel->placeOf (x, y); }

    juce::String prop (const juce::Identifier& name) { return rig.pad().getProperty (name).toString(); }
    juce::String lastStatus() const { return statuses.empty() ? juce::String() : statuses.back(); }
    juce::String undoLabel() { return torven::transactionLabel (undo().getUndoDescription()); }

    // The flushed state: parameter writes recorded where they belong.
    void flush() { state().copyState(); }

    void tickPanel (int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            panel->timerCallback();
    }

    PadRig rig;
    std::unique_ptr<HeadlessWindow> window;
    std::unique_ptr<pad::Panel> panel;
    std::vector<CaughtPadMenu> menus;
    std::vector<CaughtQuestion> questions;
    std::vector<MidiMenuCall> midiCalls;
    std::vector<juce::String> statuses;
};
} // namespace orvo::test

// What the user's edits tell a CLAP host, and what the host's own actions do not. A change that only the state holds
// (the pad's settings, the held names, the MIDI map and settings, the outputs) marks the project modified once, on
// the host's main thread, so that the host asks to save it; every change gesture the host sees holds a value. A state
// the host loads and values it writes mark nothing.
#include "ClapInstance.h"
#include "GestureLedger.h"

#include "clap/ClapPlugin.h"
#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/FactoryPresets.h"
#include "pad/panel/PadMenus.h"
#include "support/HeadlessWindow.h"
#include "support/TempHome.h"
#include "ui/commands/MidiMenus.h"
#include "ui/editor/EditorSettings.h"
#include "ui/editor/OrvoTorvenEditor.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvo::test;
using namespace orvo::torven;

namespace
{
const clap_plugin_descriptor_t descriptor { orvoClapVersion, "test.orvo", "ORVO", "", "", "", "", "1", "", nullptr };

std::unique_ptr<orvo::clap::ClapPlugin> makeWrapper (TestHost& host)
{
    return std::make_unique<orvo::clap::ClapPlugin> (host.host, descriptor,
                                                     [] { return std::unique_ptr<juce::AudioProcessor> (new OrvoTorvenProcessor()); });
}

MemoryStream savedState (orvo::clap::ClapPlugin& wrapper)
{
    MemoryStream stream;
    auto writer = stream.writer();
    wrapper.saveState (writer);
    return stream;
}

// An instance's state as a newer version may write it: a version, a root property, a pad setting and an element this
// build does not know, and a pad whose targets it does not find, so this build fills them in as it restores.
MemoryStream newerState (OrvoTorvenProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    jassert (xml != nullptr);

    xml->setAttribute ("version", "9.9.9");
    xml->setAttribute ("glow", "amber");

    if (auto* pad = xml->getChildByName ("PAD"))
    {
        for (int i = 0; i < 4; ++i)
        {
            pad->removeAttribute ("t" + juce::String (i));
            pad->removeAttribute ("c" + juce::String (i));
        }
        pad->setAttribute ("trails", 3);
    }

    xml->addChildElement (new juce::XmlElement ("LIGHTS"));

    juce::MemoryBlock newer;
    juce::AudioProcessor::copyXmlToBinary (*xml, newer);

    // In our frame: "OTVS", format 1, the block's length, then the block.
    juce::MemoryOutputStream frame;
    frame.write ("OTVS", 4);
    frame.writeInt (1);
    frame.writeInt64 ((juce::int64) newer.getSize());
    frame << newer;

    MemoryStream stream;
    const auto* bytes = static_cast<const uint8_t*> (frame.getData());
    stream.bytes.assign (bytes, bytes + frame.getDataSize());
    return stream;
}

class ClapUserEdits : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The window as the user knows it, without the first visit of THE BOXES.
        auto settings = openEditorSettings();
        settings->setValue ("boxesSeen", true);
        ASSERT_TRUE (settings->save());

        wrapper = makeWrapper (testHost);
        ASSERT_TRUE (wrapper->init());
        testHost.plugin = wrapper->clapPlugin();
        processor = dynamic_cast<OrvoTorvenProcessor*> (wrapper->getProcessor());
        ASSERT_NE (processor, nullptr);
        ASSERT_TRUE (wrapper->activate (48000.0, 1, frames));
        ASSERT_TRUE (wrapper->startProcessing());

        editor.reset (dynamic_cast<OrvoTorvenEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
        editor->userAreaAt = {};
        editor->showMenu = [this] (const juce::PopupMenu&, juce::Component*, ui::MenuResult result) { menus.push_back (std::move (result)); };
        window = std::make_unique<HeadlessWindow> (editor->getWidth(), editor->getHeight());
        window->addAndMakeVisible (*editor);
    }

    void TearDown() override
    {
        editor.reset();
        window.reset();
        wrapper->deactivate();
        wrapper.reset();
    }

    // The host's main thread for a while: JUCE's messages and timers, and the callbacks the plug-in asked for.
    void runMainThread (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        do
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            wrapper->onMainThread();
        } while (juce::Time::getMillisecondCounter() < end);
    }

    // A flush of the parameters, as the host makes one on its main thread; what comes back goes into the ledger.
    void flush (const EventList& events = {})
    {
        OutputEvents out;
        wrapper->flushParams (events.input(), out.output());
        ledger.read (out);
    }

    void runBlock (const EventList& events)
    {
        OutputBuffers buffers (frames);
        OutputEvents out;
        orvo::test::runBlock (wrapper->clapPlugin(), buffers, events, nullptr, &out);
        ledger.read (out);
    }

    // A MIDI message in a block of its own, then the processor's timer, which carries out what it left.
    void midiBlock (uint8_t status, uint8_t data1, uint8_t data2)
    {
        EventList events;
        events.add (makeMidi (0, status, data1, data2));
        runBlock (events);
        processor->timerCallback();
    }

    bool load (MemoryStream& stream)
    {
        auto reader = stream.reader();
        return wrapper->loadState (reader);
    }

    orvo::pad::Panel& pad()
    {
        if (editor->padPanel == nullptr)
            editor->toggleOrvoPad();
        return *editor->padPanel;
    }

    juce::Point<float> centreOf (juce::Component& c) const
    {
        return window->getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat());
    }

    void click (juce::Component& c) { window->click (centreOf (c)); }

    // Clicks a key that opens a menu, and picks an item of it.
    void pick (juce::Component& key, int id)
    {
        menus.clear();
        click (key);
        ASSERT_EQ (menus.size(), 1u);
        menus.back() (id);
    }

    // A drag over the pad with the pad's ticks on the way, then the burst closed as its time-out would.
    void dragPad()
    {
        auto& panel = pad();
        auto& engine = *processor->padEngine;
        const auto from = window->getLocalPoint (&panel, panel.placeOf (0.3f, 0.3f));

        window->press (from);
        for (int step = 1; step <= 4; ++step)
        {
            window->drag (from + juce::Point<float> (15.0f * (float) step, -12.0f * (float) step));
            engine.timerCallback();
            flush();
        }
        window->release (from + juce::Point<float> (60.0f, -48.0f));
        engine.endGestures();
    }

    juce::Slider& kickDecayKnob() { return editor->strips[0].knobs[1]; }

    static clap_id idOf (const char* parameterId) { return orvo::clap::paramIdFromString (parameterId); }

    static constexpr uint32_t frames = 64;
    TestHost testHost;
    std::unique_ptr<orvo::clap::ClapPlugin> wrapper;
    OrvoTorvenProcessor* processor = nullptr;
    std::unique_ptr<HeadlessWindow> window;
    std::unique_ptr<OrvoTorvenEditor> editor;
    std::vector<ui::MenuResult> menus;
    GestureLedger ledger;
};

struct Case
{
    const char* what;
    int marks;                           // how often the host hears that the project changed
    std::function<void()> act;
    std::vector<const char*> moved = {}; // parameters whose values the host must have been sent
    std::vector<const char*> kept = {};  // parameters of which the host must have been sent nothing
};
} // namespace

TEST_F (ClapUserEdits, EachEditMarksTheProjectOnceAndEveryGestureHoldsAValue)
{
    namespace padItems = orvo::pad::templateItems;
    using namespace ui;
    const auto& presets = factoryPresets();
    float decayBefore = 0.0f;

    // In order: each case starts from where the one before it left the instance.
    const Case cases[] {
        { "the window and the pad left open at rest", 0, [&]
          {
              pad();
              runMainThread (500);
          } },

        // The pad's settings, through its panel.
        { "HOLD on", 1, [&] { click (pad().holdKey); } },
        { "the pad dragged with HOLD on", 0, [&] { dragPad(); }, { "padX", "padY" } },
        { "HOLD off", 1, [&] { click (pad().holdKey); } },
        { "the pad dragged with HOLD off", 0, [&] { dragPad(); }, { "padX", "padY" } },
        { "CORNERS", 1, [&] { click (pad().modeKey); } },
        { "a corner's sign", 1, [&] { click (pad().signKeys[0]); } },
        { "a target", 1, [&] { pick (pad().targetKeys[1], 5); } },
        { "DRIVE's rate", 1, [&] { pick (pad().rateKey, 4); } },
        { "DRIVE's shape", 1, [&] { pick (pad().shapeKey, 3); } },
        { "DRIVE's size", 1, [&] { pad().sizeSlider.setValue (0.35, juce::sendNotificationSync); } },
        { "a template", 1, [&] { pick (pad().templatesKey, padItems::builtIn + 2); } },
        { "pad RANDOM", 1, [&] { click (pad().randomKey); } },
        { "UNDO of pad RANDOM", 1, [&] { processor->undo(); } },
        { "the pad OFF", 1, [&] { click (pad().onKey); } },
        { "the pad ON", 1, [&] { click (pad().onKey); } },

        // The held names.
        { "a preset from the menu", 1, [&] { editor->pickFactoryPreset (3); } },
        { "a preset saved under a name of its own", 1, [&]
          {
              editor->askForSaveFile = [] (const ui::SaveDialog& dialog, ui::FileAnswer answer)
              { answer (dialog.proposed.getSiblingFile ("MY BEAT.torven")); };
              editor->savePreset();
              EXPECT_EQ (processor->held.presetName, "MY BEAT");
          } },
        { "a kit", 1, [&] { processor->applyKit (presets[5].values.data(), "IRON KIT"); } },
        { "a sequence", 1, [&] { processor->applySequence (presets[6].values.data(), "ASH BEAT"); } },
        { "a program change from a controller", 1, [&] { midiBlock (0xc0, 7, 0); } },

        // The MIDI settings and the map.
        { "the MIDI channel", 1, [&] { handleMidiLinksChoice (*processor, midiLinksItems::omni + 10, {}, {}); } },
        { "PROGRAM CHANGE off", 1, [&] { handleMidiLinksChoice (*processor, midiLinksItems::programChange, {}, {}); } },
        { "a MIDI learn", 1, [&]
          {
              processor->midiMap->learnTarget = index::drum (0, index::decay);
              midiBlock (0xb9, 20, 64); // channel 10, the one it listens on now
          } },
        { "a MIDI forget", 1, [&] { handleMidiMenuChoice (*processor, index::drum (0, index::decay), midiLearnItems::forget, {}); } },

        // The outputs.
        { "OUTS", 1, [&] { editor->routeOutputs (1, "OUTS  KICK > OUT 2"); } },
        { "UNDO of OUTS", 1, [&] { processor->undo(); } },

        // Controls of the window: values in gestures, nothing else.
        { "a knob clicked where it stands", 0, [&]
          {
              decayBefore = kickDecayKnob().getValue();
              window->click (centreOf (kickDecayKnob()));
              EXPECT_EQ (kickDecayKnob().getValue(), decayBefore);
          },
          {}, { "kickDecay" } },
        { "a knob dragged", 0, [&]
          {
              const auto from = centreOf (kickDecayKnob());
              window->press (from);
              window->drag (from + juce::Point<float> (0.0f, -20.0f));
              window->drag (from + juce::Point<float> (0.0f, -40.0f));
              window->release (from + juce::Point<float> (0.0f, -40.0f));
          },
          { "kickDecay" } },
        { "the wheel on a knob", 0, [&] { window->wheel (centreOf (kickDecayKnob()), 0.0f, -0.25f); }, { "kickDecay" } },
        { "a key", 0, [&] { click (editor->strips[0].muteKey); }, { "kickMute" } },
        { "a choice box", 0, [&] { editor->rateBox.menuAnswered (editor->rateBox.getSelectedId() == 1 ? 2 : 1); }, { "rate" } },

        // What the host does itself.
        { "values the host writes", 0, [&]
          {
              EventList writes;
              writes.add (makeParamValue (0, idOf ("kickDecay"), 900.0));
              writes.add (makeParamValue (0, idOf ("heat"), 0.7));
              flush (writes);
          },
          {}, { "kickDecay", "heat" } },
        { "a state the host loads", 0, [&]
          {
              TestHost otherHost;
              auto other = makeWrapper (otherHost);
              ASSERT_TRUE (other->init());
              auto fresh = savedState (*other);
              ASSERT_TRUE (load (fresh));
              other.reset();
              runMainThread (200);
          } },
        { "a state a newer version saved", 0, [&]
          {
              TestHost otherHost;
              auto other = makeWrapper (otherHost);
              ASSERT_TRUE (other->init());
              auto newer = newerState (*dynamic_cast<OrvoTorvenProcessor*> (other->getProcessor()));
              other.reset();
              ASSERT_TRUE (load (newer));
              runMainThread (200);
              EXPECT_TRUE (processor->parameterState.state.getChildWithName ("PAD").hasProperty ("t0"))
                  << "the pad's targets filled in";
          } },
    };

    runMainThread (100);
    flush();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ledger = {};
        testHost.dirtyMarks = 0;

        c.act();
        runMainThread (40);
        flush();

        EXPECT_EQ (testHost.dirtyMarks, c.marks);
        EXPECT_TRUE (ledger.faults.empty()) << ledger.faultsNamed (*processor);
        EXPECT_TRUE (ledger.open.empty()) << "a gesture left open";

        for (const auto* id : c.moved)
            EXPECT_GT (ledger.values[idOf (id)], 0) << id;
        for (const auto* id : c.kept)
            EXPECT_FALSE (ledger.touched (idOf (id))) << id;
    }

    EXPECT_EQ (testHost.dirtyMarksOffMainThread, 0);
}

// The editor the CLAP plug-in opens is a host's: after a click in it, a key it does not use goes on to the host's
// window, and its own keys stay with it.
TEST_F (ClapUserEdits, KeysTheWindowDoesNotUseGoOnToTheHost)
{
    std::vector<juce::KeyPress> handed;
    editor->handKeyToHost = [&handed] (const juce::KeyPress& key)
    {
        handed.push_back (key);
        return true;
    };

    window->click ({12.0f, 504.0f});
    editor->toggleHistory();

    EXPECT_TRUE (window->type (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (window->type (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE (window->type (juce::KeyPress (juce::KeyPress::escapeKey)));

    ASSERT_EQ (handed.size(), 2u);
    EXPECT_EQ (handed[0], juce::KeyPress (juce::KeyPress::spaceKey));
    EXPECT_EQ (handed[1], juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ (editor->historyPanel, nullptr) << "ESC closed HISTORY";
    EXPECT_FALSE (processor->standalonePlaying.load());
}

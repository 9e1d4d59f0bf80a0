// What a pad drag sends a CLAP host: every change gesture that begins carries at least one value before it ends.
// A host may apply a value of its own to a parameter whose gesture ends empty (one applies 0 and records it into
// automation), so an empty gesture is a fault whatever the plug-in meant by it.
#include "ClapTestHost.h"

#include "clap/ClapPlugin.h"
#include "engine/processor/OrvoTorvenProcessor.h"
#include "pad/panel/PadPanel.h"
#include "support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace orvo::test;

namespace
{
const clap_plugin_descriptor_t descriptor { orvoClapVersion, "test.orvo", "ORVO", "", "", "", "", "1", "", nullptr };

// Reads what the plug-in sent as a host reads it, and holds it to the rule: per parameter, a gesture begins, takes at
// least one value and ends; no end without a begin, no begin inside an open gesture.
class GestureLedger
{
public:
    void read (const OutputEvents& out)
    {
        for (size_t i = 0; i < out.events().size(); ++i)
        {
            const auto& header = out.header (i);

            if (header.type == CLAP_EVENT_PARAM_VALUE)
            {
                const auto id = out.as<clap_event_param_value_t> (i).param_id;
                if (open.count (id) != 0)
                    ++open[id];
                ++values[id];
            }
            else if (header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
            {
                const auto id = out.as<clap_event_param_gesture_t> (i).param_id;
                if (open.count (id) != 0)
                    faults.push_back ("a second begin inside an open gesture of " + std::to_string (id));
                open[id] = 0;
                begun.insert (id);
            }
            else if (header.type == CLAP_EVENT_PARAM_GESTURE_END)
            {
                const auto id = out.as<clap_event_param_gesture_t> (i).param_id;
                const auto found = open.find (id);
                if (found == open.end())
                    faults.push_back ("an end without a begin for " + std::to_string (id));
                else if (found->second == 0)
                    faults.push_back ("a gesture of " + std::to_string (id) + " ended with no value in it");
                if (found != open.end())
                    open.erase (found);
            }
        }
    }

    std::vector<std::string> faults;
    std::map<clap_id, int> open;   // gestures begun and not ended, with the values seen inside each
    std::map<clap_id, int> values; // every value sent, inside a gesture or not
    std::set<clap_id> begun;
};

class ClapPadGestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wrapper = std::make_unique<orvo::clap::ClapPlugin> (testHost.host, descriptor, []
                                                            { return std::unique_ptr<juce::AudioProcessor> (new OrvoTorvenProcessor()); });
        ASSERT_TRUE (wrapper->init());
        processor = dynamic_cast<OrvoTorvenProcessor*> (wrapper->getProcessor());
        ASSERT_NE (processor, nullptr);
    }

    void TearDown() override
    {
        panel.reset();
        window.reset();
        wrapper->deactivate();
        wrapper.reset();
    }

    // The pad panel at the editor's size, over the processor's own engine, on a window without a screen.
    orvo::pad::Panel& openPad()
    {
        window = std::make_unique<HeadlessWindow> (700, 300);
        panel = std::make_unique<orvo::pad::Panel> (*processor->padEngine, orvo::pad::Style {}, nullptr, nullptr);
        panel->setBounds (0, 0, 700, 300);
        window->addAndMakeVisible (*panel);
        return *panel;
    }

    void drain (GestureLedger* ledger)
    {
        OutputEvents out;
        wrapper->flushParams (nullptr, out.output());
        if (ledger != nullptr)
            ledger->read (out);
    }

    clap_id idOf (const char* parameterId) const { return orvo::clap::paramIdFromString (parameterId); }

    // The faults found, with the parameters named.
    std::string faultsOf (const GestureLedger& ledger) const
    {
        std::string text;
        for (auto fault : ledger.faults)
        {
            for (auto* parameter : processor->getParameters())
            {
                const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
                const auto number = std::to_string (idOf (id.toRawUTF8()));
                if (const auto at = fault.find (number); at != std::string::npos)
                    fault.replace (at, number.size(), id.toStdString());
            }
            text += fault + "\n";
        }
        return text;
    }

    TestHost testHost;
    std::unique_ptr<orvo::clap::ClapPlugin> wrapper;
    OrvoTorvenProcessor* processor = nullptr;
    std::unique_ptr<HeadlessWindow> window;
    std::unique_ptr<orvo::pad::Panel> panel;
};
} // namespace

TEST_F (ClapPadGestures, EveryGestureOfAPadDragCarriesAValue)
{
    using Mods = juce::ModifierKeys;
    const struct
    {
        const char* what;
        bool hold;
        Mods mods;
        std::vector<const char*> moved; // what the drag must have sent values for
    } cases[] {
        { "X / Y with HOLD on", true, {}, { "padX", "padY", "kickDecay", "kickShapeA" } },
        { "X / Y with HOLD off", false, {}, { "padX", "padY", "kickDecay", "kickShapeA" } },
        { "Z with HOLD on", true, Mods (Mods::altModifier), { "padZ", "kickDrive" } },
        { "Z with HOLD off", false, Mods (Mods::altModifier), { "padZ", "kickDrive" } },
        { "W with HOLD on", true, Mods (Mods::shiftModifier), { "padW", "kickTone" } },
        { "W with HOLD off", false, Mods (Mods::shiftModifier), { "padW", "kickTone" } },
    };

    auto& pad = openPad();
    auto& engine = *processor->padEngine;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        engine.setPadProperty ("hold", c.hold);
        drain (nullptr);

        GestureLedger ledger;
        const auto from = pad.placeOf (0.4f, 0.4f);
        window->press (from, c.mods);
        for (int step = 1; step <= 5; ++step)
        {
            window->drag (from + juce::Point<float> (12.0f * (float) step, -14.0f * (float) step), c.mods);
            engine.timerCallback();
            drain (&ledger);
        }
        window->release (from + juce::Point<float> (60.0f, -70.0f), c.mods);
        drain (&ledger);

        // The burst the drag left, if any, times out on the pad's own clock; it must not end anything empty either.
        engine.endGestures();
        drain (&ledger);

        EXPECT_TRUE (ledger.faults.empty()) << faultsOf (ledger);
        EXPECT_TRUE (ledger.open.empty()) << "a gesture left open";
        for (const auto* id : c.moved)
            EXPECT_GT (ledger.values[idOf (id)], 0) << id;
        EXPECT_FALSE (ledger.begun.empty());
    }
}

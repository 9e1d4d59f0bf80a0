// What a pad drag sends a CLAP host: every change gesture that begins carries at least one value before it ends.
#include "ClapTestHost.h"
#include "GestureLedger.h"

#include "clap/ClapPlugin.h"
#include "engine/processor/OrvoTorvenProcessor.h"
#include "pad/panel/PadPanel.h"
#include "support/HeadlessWindow.h"

#include <gtest/gtest.h>

using namespace orvo::test;

namespace
{
const clap_plugin_descriptor_t descriptor { orvoClapVersion, "test.orvo", "ORVO", "", "", "", "", "1", "", nullptr };

// The wrapper owns the processor, and processor is only a borrowed pointer into it, good until the
// wrapper is reset. The test plays the host itself: it moves the mouse on the window, ticks the
// engine, and reads what comes out of the wrapper.
class ClapPadGestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wrapper = std::make_unique<orvo::clap::ClapPlugin> (testHost.host, descriptor, []
                                                            { return std::unique_ptr<juce::AudioProcessor> (new OrvoTorvenProcessor()); });
        ASSERT_TRUE (wrapper->init());
        processor = dynamic_cast<OrvoTorvenProcessor*> (wrapper->getProcessor());
        // A fatal failure here or at init makes the test framework skip the test body, so the body
        // may use processor without checking it. TearDown still runs.
        ASSERT_NE (processor, nullptr);
    }

    void TearDown() override
    {
        // The order matters: the panel is a child of the window and works on the processor's pad
        // engine, so it goes first and the wrapper, which owns that processor, goes last.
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

    // Collects what the plugin has queued for the host by a flush with no input events. With a
    // null ledger the events are thrown away, which clears the queue between cases.
    void drain (GestureLedger* ledger)
    {
        OutputEvents out;
        wrapper->flushParams (nullptr, out.output());
        if (ledger != nullptr)
            ledger->read (out);
    }

    clap_id idOf (const char* parameterId) const { return orvo::clap::paramIdFromString (parameterId); }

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
        // HOLD is set before the discarding drain, so anything the switch itself sends is not
        // counted as part of the drag.
        engine.setPadProperty ("hold", c.hold);
        drain (nullptr);

        GestureLedger ledger;
        const auto from = pad.placeOf (0.4f, 0.4f);
        window->press (from, c.mods);
        for (int step = 1; step <= 5; ++step)
        {
            window->drag (from + juce::Point<float> (12.0f * (float) step, -14.0f * (float) step), c.mods);
            // No message loop runs here, so the engine's timer is ticked by hand, once per mouse
            // step, and its events are drained in the order they arise.
            engine.timerCallback();
            drain (&ledger);
        }
        // The release lands exactly where the fifth step ended (5 * 12 = 60 across, 5 * -14 = -70
        // up), so it adds no movement of its own.
        window->release (from + juce::Point<float> (60.0f, -70.0f), c.mods);
        drain (&ledger);

        // The burst the drag left, if any, times out on the pad's own clock; it must not end anything empty either.
        engine.endGestures();
        drain (&ledger);

        EXPECT_TRUE (ledger.faults.empty()) << ledger.faultsNamed (*processor);
        EXPECT_TRUE (ledger.open.empty()) << "a gesture left open";
        for (const auto* id : c.moved)
            EXPECT_GT (ledger.values[idOf (id)], 0) << id;
        // Without this, a drag that sent nothing would pass the checks for faults and open
        // gestures.
        EXPECT_FALSE (ledger.begun.empty());
    }
}

// The CLAP adapter around the real processor: a restore reaches the host as a rescan of the values, never as
// parameter events it would record as edits; hostile streams (every cut, frames that disagree with their content,
// deep nesting) are refused with nothing changed.
#include "ClapInstance.h"

#include "clap/ClapPlugin.h"
#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/OutsideXml.h"
#include "support/XmlBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace orvo::test;

namespace
{
const clap_plugin_descriptor_t descriptor { orvoClapVersion, "test.orvo", "ORVO", "", "", "", "", "1", "", nullptr };

// Our frame: "OTVS", format 1, the block's length, then the block.
MemoryStream clapFrame (const void* block, size_t size, uint64_t statedLength)
{
    MemoryStream stream;
    const auto append = [&stream] (const void* bytes, size_t count)
    {
        if (count == 0)
            return;
        const auto at = stream.bytes.size();
        stream.bytes.resize (at + count);
        std::memcpy (stream.bytes.data() + at, bytes, count);
    };
    const char magic[4] { 'O', 'T', 'V', 'S' };
    const uint32_t version = 1;
    append (magic, 4);
    append (&version, 4);
    append (&statedLength, 8);
    append (block, size);
    return stream;
}

class ClapRestore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wrapper = makeWrapper (testHost);
        ASSERT_TRUE (wrapper->init());
        testHost.plugin = wrapper->clapPlugin();
        processor = dynamic_cast<OrvoTorvenProcessor*> (wrapper->getProcessor());
        ASSERT_NE (processor, nullptr);
    }

    static std::unique_ptr<orvo::clap::ClapPlugin> makeWrapper (TestHost& host)
    {
        return std::make_unique<orvo::clap::ClapPlugin> (host.host, descriptor,
                                                         [] { return std::unique_ptr<juce::AudioProcessor> (new OrvoTorvenProcessor()); });
    }

    static juce::RangedAudioParameter& parameter (OrvoTorvenProcessor& p, const char* id) { return *p.parameterState.getParameter (id); }

    static double plain (OrvoTorvenProcessor& p, const char* id)
    {
        auto& parameter = ClapRestore::parameter (p, id);
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    // A state saved by another instance whose sound differs from the defaults in every kind of parameter.
    static MemoryStream savedElsewhere()
    {
        TestHost otherHost;
        auto other = makeWrapper (otherHost);
        other->init();
        auto& p = *dynamic_cast<OrvoTorvenProcessor*> (other->getProcessor());

        const std::pair<const char*, float> changes[] { { "heat", 0.8f }, { "tempo", 97.0f }, { "kickModel", 6.0f },
                                                         { "padX", 0.9f }, { "padY", 0.2f } };

        for (const auto& [id, value] : changes)
            parameter (p, id).setValueNotifyingHost (parameter (p, id).convertTo0to1 (value));

        p.held.presetName = "ELSEWHERE";
        MemoryStream stream;
        auto writer = stream.writer();
        other->saveState (writer);
        other->deactivate();
        return stream;
    }

    bool load (MemoryStream& stream)
    {
        auto reader = stream.reader();
        return wrapper->loadState (reader);
    }

    juce::MemoryBlock processorState()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }

    // The host's main thread for a while: its timer, its callbacks and JUCE's own timers (the pad's tick, the
    // processor's 100 ms timer, the parameter state's flush).
    void runMainThread (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            wrapper->onMainThread();

            for (auto timer : testHost.timers)
                wrapper->onTimer (timer);
        }
    }

    int parameterValueEvents (const OutputEvents& out) const
    {
        int count = 0;

        for (size_t i = 0; i < out.events().size(); ++i)
            count += out.header (i).type == CLAP_EVENT_PARAM_VALUE ? 1 : 0;

        return count;
    }

    clap_process_status runBlock (OutputEvents& out)
    {
        std::array<std::vector<float>, 18> samples;
        std::array<float*, 18> pointers {};
        std::array<clap_audio_buffer_t, 9> ports {};

        for (size_t c = 0; c < samples.size(); ++c)
        {
            samples[c].assign (frames, 0.0f);
            pointers[c] = samples[c].data();
        }

        for (size_t p = 0; p < ports.size(); ++p)
            ports[p] = { &pointers[p * 2], nullptr, 2, 0, 0 };

        EventList none;
        clap_process_t process {};
        process.steady_time = -1;
        process.frames_count = frames;
        process.audio_outputs = ports.data();
        process.audio_outputs_count = (uint32_t) ports.size();
        process.in_events = none.input();
        process.out_events = out.output();
        return wrapper->process (process);
    }

    void activate()
    {
        testHost.activating = true;
        ASSERT_TRUE (wrapper->activate (48000.0, 1, frames));
        testHost.activating = false;
        ASSERT_TRUE (wrapper->startProcessing());
    }

    void TearDown() override
    {
        wrapper->deactivate();
        wrapper.reset();
    }

    static constexpr uint32_t frames = 64;
    TestHost testHost;
    std::unique_ptr<orvo::clap::ClapPlugin> wrapper;
    OrvoTorvenProcessor* processor = nullptr;
};
} // namespace

TEST_F (ClapRestore, ARestoreIsRescannedNeverSentAsParameterEvents)
{
    auto saved = savedElsewhere();

    // As a host opens a session: the state first, then activation, the window and the host's main loop.
    testHost.rescanFlags = 0;
    testHost.restoring = true;
    ASSERT_TRUE (load (saved));
    testHost.restoring = false;
    activate();
    const std::unique_ptr<juce::AudioProcessorEditor> window (processor->createEditor());
    runMainThread (300);

    // Through the timers of the pad, the processor and the window, a flush and a block, nothing goes back; after
    // the host's first block the host is told to read the values again.
    OutputEvents flushed, processed;
    wrapper->flushParams (nullptr, flushed.output());
    EXPECT_EQ (runBlock (processed), CLAP_PROCESS_CONTINUE);
    runMainThread (50);
    EXPECT_NE (testHost.rescanFlags & CLAP_PARAM_RESCAN_VALUES, 0u);
    wrapper->flushParams (nullptr, flushed.output());
    EXPECT_EQ (parameterValueEvents (flushed), 0);
    EXPECT_EQ (parameterValueEvents (processed), 0);

    // A restore while it runs is the same.
    testHost.rescanFlags = 0;
    testHost.restoring = true;
    ASSERT_TRUE (load (saved));
    testHost.restoring = false;
    EXPECT_EQ (runBlock (processed), CLAP_PROCESS_CONTINUE);
    runMainThread (100);
    EXPECT_NE (testHost.rescanFlags & CLAP_PARAM_RESCAN_VALUES, 0u);
    EXPECT_EQ (testHost.rescansWhileRestoring, 0);
    wrapper->flushParams (nullptr, flushed.output());
    EXPECT_EQ (parameterValueEvents (flushed), 0);
    EXPECT_EQ (parameterValueEvents (processed), 0);

    // The host reads the restored values, and the sound plays them.
    double value = 0.0;
    ASSERT_TRUE (wrapper->paramValue (orvo::clap::paramIdFromString ("heat"), value));
    EXPECT_NEAR (value, 0.8, 1.0e-4);
    EXPECT_NEAR (processor->parameterState.getRawParameterValue ("tempo")->load(), 97.0f, 1.0e-3f);
    EXPECT_NEAR (processor->parameterState.getRawParameterValue ("kickModel")->load(), 6.0f, 1.0e-6f);
    EXPECT_EQ (processor->held.presetName, "ELSEWHERE");

    // An edit after the restore still reaches the host.
    parameter (*processor, "heat").setValueNotifyingHost (0.1f);
    OutputEvents edited;
    wrapper->flushParams (nullptr, edited.output());
    EXPECT_GE (parameterValueEvents (edited), 1);
}

TEST_F (ClapRestore, HostileStreamsAreRefusedWithNothingChanged)
{
    auto saved = savedElsewhere();
    const auto before = processorState();
    const auto taken = processor->statesTaken();
    testHost.rescanCalls = 0;

    const auto expectRefused = [&] (MemoryStream& stream, const std::string& what)
    {
        EXPECT_FALSE (load (stream)) << what;
        EXPECT_EQ (processor->statesTaken(), taken) << what;
    };

    // Every cut of the stream.
    for (size_t cut = 0; cut < saved.bytes.size(); ++cut)
    {
        saved.readLimit = cut;
        expectRefused (saved, "stream cut at " + std::to_string (cut));
    }

    saved.readLimit = SIZE_MAX;

    const auto* block = saved.bytes.data() + 16;
    const auto blockSize = saved.bytes.size() - 16;

    // A length field shorter or longer than what follows it.
    auto shortFrame = clapFrame (block, blockSize, blockSize - 1);
    expectRefused (shortFrame, "length one short");
    auto longFrame = clapFrame (block, blockSize, blockSize + 1);
    expectRefused (longFrame, "length one long");
    auto farFrame = clapFrame (block, blockSize, uint64_t (1) << 40);
    expectRefused (farFrame, "length far beyond");

    // A frame that says it holds more than the largest block the processor takes is refused by what it says, with
    // nothing after its header read, however much the stream would give.
    const uint64_t largestTaken = orvo::torven::largestOutsideXml + 8 + 1;
    for (const uint64_t stated : { largestTaken + 1, uint64_t (100) << 20 })
    {
        std::vector<char> plenty ((size_t) largestTaken + 64, ' ');
        auto large = clapFrame (plenty.data(), plenty.size(), stated);
        large.chunk = uint64_t (1) << 20;
        expectRefused (large, "a frame of " + std::to_string (stated) + " bytes");
        EXPECT_EQ (large.readPosition, 16u) << stated;
    }

    // The block inside cut, in a frame that agrees with it; the text inside cut, framed as if whole.
    for (size_t cut = 0; cut < blockSize; cut += 7)
    {
        auto reframed = clapFrame (block, cut, cut);
        expectRefused (reframed, "block cut at " + std::to_string (cut));

        if (cut > 8)
        {
            const auto text = xmlBlock ((const char*) block + 8, cut - 8);
            auto refilled = clapFrame (text.getData(), text.getSize(), text.getSize());
            expectRefused (refilled, "text cut at " + std::to_string (cut));
        }
    }

    // Deep nesting inside a well-framed block.
    for (int depth : { 40, 5000, 100000 })
    {
        const auto text = "<ORVO_TORVEN>" + juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth)
                          + "</ORVO_TORVEN>";
        const auto inner = xmlBlock (text);
        auto deep = clapFrame (inner.getData(), inner.getSize(), inner.getSize());
        expectRefused (deep, "nested " + std::to_string (depth));
    }

    EXPECT_TRUE (processorState() == before);
    wrapper->onMainThread();
    EXPECT_EQ (testHost.rescanCalls, 0);

    // The whole stream is taken.
    EXPECT_TRUE (load (saved));
    EXPECT_EQ (processor->statesTaken(), taken + 1);
}

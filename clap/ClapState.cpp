// The state group: the processor's state block framed with its length, and the latency and tail the host asks for.
#include "clap/ClapPlugin.h"

#include "clap/ClapExtensions.h"
#include "engine/processor/HostQueries.h"
#include "model/OutsideXml.h"

#include <cmath>
#include <cstring>

namespace orvo::clap
{
namespace
{
    // Frame: "OTVS", a format number and the block's length, all little-endian, then the block itself.
    // The length lets a load tell a stream that ends early from a whole one, and refuse it untouched.
    constexpr char frameMagic[4] = { 'O', 'T', 'V', 'S' };
    constexpr uint32_t frameVersion = 1;
    constexpr size_t frameHeaderSize = 16;
    // The largest block the processor takes: its XML text at the size every outside reader allows, in the
    // framework's binary form (an 8-byte header and a closing zero). A frame that says it holds more is refused by
    // its stated length, before anything is allocated or read.
    constexpr uint64_t largestBlock = orvo::torven::largestOutsideXml + 8 + 1;

    bool writeAll (const clap_ostream_t& stream, const void* data, uint64_t size)
    {
        auto* bytes = static_cast<const char*> (data);

        while (size > 0)
        {
            const auto written = stream.write (&stream, bytes, size);

            if (written <= 0 || (uint64_t) written > size)
                return false;

            bytes += written;
            size -= (uint64_t) written;
        }

        return true;
    }

    bool readAll (const clap_istream_t& stream, void* data, uint64_t size)
    {
        auto* bytes = static_cast<char*> (data);

        while (size > 0)
        {
            const auto read = stream.read (&stream, bytes, size);

            if (read <= 0 || (uint64_t) read > size)
                return false;

            bytes += read;
            size -= (uint64_t) read;
        }

        return true;
    }
} // namespace

bool ClapPlugin::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr || stream.write == nullptr)
        return false;

    juce::MemoryBlock block;
    processor->getStateInformation (block);

    char header[frameHeaderSize] {};
    std::memcpy (header, frameMagic, 4);
    const auto version = juce::ByteOrder::swapIfBigEndian (frameVersion);
    const auto length = juce::ByteOrder::swapIfBigEndian ((uint64_t) block.getSize());
    std::memcpy (header + 4, &version, 4);
    std::memcpy (header + 8, &length, 8);

    return writeAll (stream, header, frameHeaderSize) && writeAll (stream, block.getData(), block.getSize());
}

bool ClapPlugin::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr || stream.read == nullptr)
        return false;

    char header[frameHeaderSize] {};

    if (! readAll (stream, header, frameHeaderSize) || std::memcmp (header, frameMagic, 4) != 0)
        return false;

    uint32_t version = 0;
    uint64_t length = 0;
    std::memcpy (&version, header + 4, 4);
    std::memcpy (&length, header + 8, 8);
    version = juce::ByteOrder::swapIfBigEndian (version);
    length = juce::ByteOrder::swapIfBigEndian (length);

    if (version != frameVersion || length > largestBlock)
        return false;

    juce::MemoryBlock block ((size_t) length);

    if (! readAll (stream, block.getData(), length))
        return false;

    // A frame whose length is shorter than what the stream holds is as damaged as one that ends early.
    char beyond = 0;

    if (stream.read (&stream, &beyond, 1) != 0)
        return false;

    // A processor that can say whether it took the block is asked; one that cannot is trusted to have taken it.
    const auto* queries = dynamic_cast<const orvo::torven::HostQueries*> (processor.get());
    const auto takenBefore = queries != nullptr ? queries->statesTaken() : 0u;

    {
        // The restored values are the host's own: none of them goes back as a change.
        const ScopedThreadMark hostChange (calls.stateLoad);
        processor->setStateInformation (block.getData(), (int) block.getSize());
    }

    if (queries != nullptr && queries->statesTaken() == takenBefore)
        return false;

    // No rescan from in here: the host is in the middle of its own restore. It is told from a main-thread callback
    // once it has had the chance to write back values of its own, and only when it did not write back all of them.
    loadRescan.loaded();

    if (host.request_callback != nullptr)
        host.request_callback (&host);

    // An active plug-in waits for the host's next block or flush, and a host that keeps it active without
    // processing makes neither unless asked.
    if (active)
        requestFlush();

    return true;
}

uint32_t ClapPlugin::latencySamples() const noexcept
{
    return processor != nullptr ? (uint32_t) juce::jmax (0, processor->getLatencySamples()) : 0u;
}

uint32_t ClapPlugin::tailSamples() const noexcept
{
    if (processor == nullptr)
        return 0;

    const auto seconds = processor->getTailLengthSeconds();
    const auto rate = sampleRate > 0.0 ? sampleRate : (processor->getSampleRate() > 0.0 ? processor->getSampleRate() : 48000.0);

    if (! (seconds > 0.0))
        return 0;

    const auto samples = seconds * rate;
    return samples >= (double) INT32_MAX ? (uint32_t) INT32_MAX : (uint32_t) std::llround (samples);
}

const clap_plugin_state_t stateExtension {
    [] (const clap_plugin_t* p, const clap_ostream_t* stream) { return stream != nullptr && ClapPlugin::from (p)->saveState (*stream); },
    [] (const clap_plugin_t* p, const clap_istream_t* stream) { return stream != nullptr && ClapPlugin::from (p)->loadState (*stream); },
};

const clap_plugin_latency_t latencyExtension { [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->latencySamples(); } };

const clap_plugin_tail_t tailExtension { [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->tailSamples(); } };
} // namespace orvo::clap

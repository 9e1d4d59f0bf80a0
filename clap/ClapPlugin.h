// The one wrapper object behind each plug-in instance: lifecycle and process, parameters, state, ports, editor.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "clap/ClapAbi.h"
#include "clap/ClapBlockMidi.h"
#include "clap/ClapCallContext.h"
#include "clap/ClapGestureGate.h"
#include "clap/ClapLoadRescan.h"
#include "clap/ClapParamQueue.h"
#include "clap/ClapPlayHead.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace orvo::clap
{
class HostEventLoop;
class EditorHost;

// One host parameter as the adapter sees it; its address is the cookie handed to the host.
struct ParamEntry
{
    clap_id id = CLAP_INVALID_ID;
    int index = -1; // position in the processor's parameter list
    juce::RangedAudioParameter* parameter = nullptr;
};

// The stable id of a parameter: a 32-bit FNV-1a hash of its id string, never the invalid id.
clap_id paramIdFromString (const juce::String& parameterId) noexcept;

class ClapPlugin final : private juce::AudioProcessorListener
{
public:
    using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;

    static constexpr uint32_t maxAudioPorts = 16;

    ClapPlugin (const clap_host_t& host, const clap_plugin_descriptor_t& descriptor, ProcessorFactory factory);
    ~ClapPlugin() override;

    const clap_plugin_t* clapPlugin() const noexcept { return &plugin; }
    static ClapPlugin* from (const clap_plugin_t* plugin) noexcept;

    // Lifecycle and processing (ClapPlugin.cpp, ClapProcess.cpp)
    bool init();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);
    const void* extension (const char* id) const noexcept;
    void onMainThread();

    // Parameters (ClapParams.cpp)
    uint32_t paramCount() const noexcept;
    bool paramInfo (uint32_t index, clap_param_info_t& info) const;
    bool paramValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* text, uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double& value) const;
    void flushParams (const clap_input_events_t* in, const clap_output_events_t* out);

    // Audio and note ports (ClapPorts.cpp)
    uint32_t audioPortCount (bool isInput) const noexcept;
    bool audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const;
    bool setAudioPortActive (bool isInput, uint32_t index, bool shouldBeActive, uint32_t sampleSize);
    uint32_t notePortCount (bool isInput) const noexcept;
    bool notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t& info) const;

    // State, latency and tail (ClapState.cpp)
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);
    uint32_t latencySamples() const noexcept;
    uint32_t tailSamples() const noexcept;

    // Editor (ClapGui.cpp)
    bool guiApiSupported (const char* api, bool isFloating) const;
    bool guiCreate (const char* api, bool isFloating);
    void guiDestroy();
    bool guiSetScale (double scale);
    bool guiGetSize (uint32_t& width, uint32_t& height) const;
    bool guiCanResize() const;
    bool guiResizeHints (clap_gui_resize_hints_t& hints) const;
    bool guiAdjustSize (uint32_t& width, uint32_t& height) const;
    bool guiSetSize (uint32_t width, uint32_t height);
    bool guiSetParent (const clap_window_t* window);
    bool guiShow();
    bool guiHide();

    // The host's timer and file descriptors (ClapHostLoop.cpp)
    void onTimer (clap_id timerId);
    void onFd (int fd, clap_posix_fd_flags_t flags);

    juce::AudioProcessor* getProcessor() const noexcept { return processor.get(); }
    bool isActive() const noexcept { return active; }
    const clap_host_t& getHost() const noexcept { return host; }

    template <typename Extension>
    const Extension* hostExtension (const char* id) const noexcept
    {
        return host.get_extension != nullptr ? static_cast<const Extension*> (host.get_extension (&host, id)) : nullptr;
    }

private:
    // juce::AudioProcessorListener: the editor, MIDI learn and the processor's timer move parameters.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;

    void buildParamTable();
    const ParamEntry* findParam (clap_id id, const void* cookie) const noexcept;
    const ParamEntry* entryForProcessorIndex (int index) const noexcept;
    void applyParamValue (const clap_event_param_value_t& event);
    // After the host's block or flush: the first one after a state load asks for the main-thread callback.
    void noteHostCallAfterLoad() noexcept;
    void queueOutgoing (OutgoingParamEvent::Kind kind, int processorIndex, float normalisedValue);
    void drainOutgoing (const clap_output_events_t* out);
    void requestFlush();
    // The processor's state changed where no parameter shows it: the host marks the project modified.
    void markProjectDirty();

    void handleInputEvents (const clap_input_events_t* in, uint32_t frames);
    void addNoteEvent (const clap_event_note_t& note, int samplePosition);
    void addMidiEvent (const clap_event_midi_t& event, int samplePosition);
    void applyBusLayout();
    // Inside activate, the one place where the host may hear that the latency changed.
    void reportLatencyChange();
    void silenceOutputs (const clap_process_t& process) const;

    juce::SharedResourcePointer<juce::ScopedJuceInitialiser_GUI> juceRuntime;

    const clap_host_t& host;
    clap_plugin_t plugin {};
    ProcessorFactory makeProcessor;
    std::unique_ptr<juce::AudioProcessor> processor;

    std::vector<ParamEntry> paramEntries;                  // processor order
    std::vector<std::pair<clap_id, int>> paramIdToEntry;   // sorted by id
    std::vector<int> processorIndexToEntry;                // -1 for a parameter the host does not see
    ParamEventQueue<4096> outgoing;
    GestureGate gestures; // touched only where outgoing is drained
    CallContext calls;
    std::atomic<uint32_t> pendingRescan { 0 };
    LoadRescan loadRescan;
    std::atomic<bool> pendingLatencyChange { false };
    std::atomic<bool> pendingDirty { false };
    uint32_t reportedLatency = 0; // what the host last heard, or 0 before it heard anything

    std::array<bool, maxAudioPorts> portActive {};
    bool active = false;
    bool processing = false;
    double sampleRate = 0.0;
    uint32_t maxFramesPerBlock = 0;

    ClapPlayHead playHead;
    BlockMidi midi;
    juce::AudioBuffer<float> scratch;
    std::vector<float*> channelPointers;

    std::unique_ptr<EditorHost> editorHost;
    std::unique_ptr<HostEventLoop> hostLoop;

    JUCE_DECLARE_NON_COPYABLE (ClapPlugin)
};
} // namespace orvo::clap

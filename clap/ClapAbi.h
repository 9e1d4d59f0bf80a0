// Our declarations of the plug-in ABI (version 1.2) that the adapter and the test host speak: layouts, ids, tables.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
    // A Windows DLL shows the loader only the symbols it marks, and clap_entry in ClapEntry.cpp
    // has to be found by name, so it carries this macro.
    #define ORVO_CLAP_EXPORT __declspec (dllexport)
#else
    // Keeps the symbol findable in the shared object even when the rest of the module is built
    // with hidden visibility.
    #define ORVO_CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

// Everything in this block is a binary contract with code compiled elsewhere. Reordering, resizing
// or inserting a field shifts all that follows it, and the other side would then read the wrong
// bytes or call the wrong function. The asserts at the end catch part of this on 64-bit targets.
extern "C"
{
// ---- Versions, ids, fixed-point time, string sizes ----

struct clap_version
{
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};
using clap_version_t = clap_version;

// Goes into both the plug-in descriptor and the exported entry, so the two always announce the
// same version. createPlugin in turn refuses a host whose major version is below 1.
constexpr clap_version_t orvoClapVersion { 1, 2, 2 };

using clap_id = uint32_t;
// The highest value is reserved to mean no id, so no parameter or port may use it as its own.
constexpr clap_id CLAP_INVALID_ID = UINT32_MAX;

using clap_beattime = int64_t;
using clap_sectime = int64_t;
// Song positions are whole numbers of 1/2^31 beat: 1.5 beats is 3221225472. Divide by this factor
// as a double to get beats back. The 1 is widened before the shift because the result does not fit
// a signed 32-bit int.
constexpr int64_t CLAP_BEATTIME_FACTOR = int64_t (1) << 31;
constexpr int64_t CLAP_SECTIME_FACTOR = int64_t (1) << 31;

// An unscoped enum lets these serve directly as array bounds. Both sizes count the terminating
// zero, so a name holds at most 255 bytes of text.
enum : uint32_t
{
    CLAP_NAME_SIZE = 256,
    CLAP_PATH_SIZE = 1024
};

// ---- Events ----

struct clap_event_header
{
    uint32_t size;     // the whole event's size in bytes, header included
    uint32_t time;     // sample offset within the block
    // Check this before type: the same type number in another space is a different event, and
    // casting it to one of the structs below would misread it.
    uint16_t space_id; // 0: the core events below
    uint16_t type;
    uint32_t flags;
};
using clap_event_header_t = clap_event_header;

constexpr uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

enum clap_event_flags : uint32_t
{
    CLAP_EVENT_IS_LIVE = 1u << 0,
    CLAP_EVENT_DONT_RECORD = 1u << 1
};

// These numbers cross the binary boundary, so they must not be renumbered. The type tells a reader
// which struct stands behind the header: the four note types from on to end share clap_event_note,
// and both gesture types share clap_event_param_gesture.
enum : uint16_t
{
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_CHOKE = 2,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI_SYSEX = 11,
    CLAP_EVENT_MIDI2 = 12
};

// The header comes first in every event struct, so a pointer to the header can be cast to the
// whole event once its space and type are known.
struct clap_event_note
{
    clap_event_header_t header;
    int32_t note_id;    // -1 when the host gives none
    int16_t port_index; // -1 = any
    int16_t channel;    // 0..15, -1 = any
    int16_t key;        // 0..127, -1 = any
    // Turning this into a 7-bit MIDI velocity needs care near zero: 0.003 times 127 is 0.38 and
    // rounds to 0, and a note-on with velocity 0 means note-off in MIDI. BlockMidi does not count
    // such a message as a note-on either.
    double velocity;    // 0..1
};
using clap_event_note_t = clap_event_note;

struct clap_event_param_value
{
    clap_event_header_t header;
    clap_id param_id;
    // Hands back the pointer the plug-in gave in clap_param_info, to save a lookup by id. It may
    // be null, so param_id must be enough to find the parameter.
    void* cookie;
    // With -1 here and in the three fields below, the value is for the parameter as a whole; other
    // numbers narrow it to matching notes.
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // A plain value in the parameter's own min_value to max_value range, not scaled to 0..1.
    double value;
};
using clap_event_param_value_t = clap_event_param_value;

struct clap_event_param_mod
{
    clap_event_header_t header;
    clap_id param_id;
    void* cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // An offset on top of the parameter's value, which itself stays as it was: a value of 0.5 with
    // an amount of 0.2 sounds as 0.7, and an amount of 0 brings 0.5 back.
    double amount;
};
using clap_event_param_mod_t = clap_event_param_mod;

// Carries no value; it only brackets the value events of one parameter. GestureGate holds a begin
// back until a value follows, so that the host does not see an empty pair.
struct clap_event_param_gesture
{
    clap_event_header_t header;
    clap_id param_id;
};
using clap_event_param_gesture_t = clap_event_param_gesture;

// The HAS bits say which transport fields hold anything. Without CLAP_TRANSPORT_HAS_TEMPO, for
// example, tempo must not be read as a real tempo.
enum clap_transport_flags : uint32_t
{
    CLAP_TRANSPORT_HAS_TEMPO = 1u << 0,
    CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 1u << 1,
    CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 1u << 2,
    CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 1u << 3,
    CLAP_TRANSPORT_IS_PLAYING = 1u << 4,
    CLAP_TRANSPORT_IS_RECORDING = 1u << 5,
    CLAP_TRANSPORT_IS_LOOP_ACTIVE = 1u << 6,
    CLAP_TRANSPORT_IS_WITHIN_PRE_ROLL = 1u << 7
};

struct clap_event_transport
{
    clap_event_header_t header;
    uint32_t flags;
    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;
    double tempo;     // beats per minute
    // A ramp: at 120 beats per minute with an increment of 0.001, the tempo 100 samples later is
    // 120.1.
    double tempo_inc; // per sample, until the next transport event
    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;
    // Fixed-point like the song position, so subtracting the two gives the place in the bar:
    // position 18.5 beats with a bar start of 16 is 2.5 beats in.
    clap_beattime bar_start;
    int32_t bar_number;
    uint16_t tsig_num;
    uint16_t tsig_denom;
};
using clap_event_transport_t = clap_event_transport;

struct clap_event_midi
{
    clap_event_header_t header;
    uint16_t port_index;
    // Always three bytes, even when the message is shorter; the status byte tells how many of them
    // count. BlockMidi::add therefore takes the size separately.
    uint8_t data[3];
};
using clap_event_midi_t = clap_event_midi;

struct clap_event_midi_sysex
{
    clap_event_header_t header;
    uint16_t port_index;
    // The bytes lie outside the event, and header.size does not include them. Copying the event
    // copies only this pointer, so whoever needs the data after the call must copy the bytes too.
    const uint8_t* buffer;
    uint32_t size;
};
using clap_event_midi_sysex_t = clap_event_midi_sysex;

struct clap_input_events
{
    // Belongs to whoever made the list. Its functions receive the list as their first argument and
    // find their own data through this pointer; the caller leaves it alone.
    void* ctx;
    uint32_t (*size) (const clap_input_events* list);
    const clap_event_header_t* (*get) (const clap_input_events* list, uint32_t index);
};
using clap_input_events_t = clap_input_events;

struct clap_output_events
{
    void* ctx;
    // False means the event was not taken, so a sender that must not lose it has to offer it
    // again. GestureGate relies on this: it moves to its next state only after a push succeeded.
    bool (*try_push) (const clap_output_events* list, const clap_event_header_t* event);
};
using clap_output_events_t = clap_output_events;

// ---- Audio buffers and the process call ----

struct clap_audio_buffer
{
    // Indexed by channel, then frame. A buffer comes in 32-bit or 64-bit samples, so test which of
    // the two pointers is set before reading.
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    // A mask of 3 marks channels 0 and 1 as constant. It is only a hint: the samples must still be
    // written in full, since a reader may ignore the mask.
    uint64_t constant_mask; // bit c: channel c holds one value throughout
};
using clap_audio_buffer_t = clap_audio_buffer;

using clap_process_status = int32_t;
enum : int32_t
{
    CLAP_PROCESS_ERROR = 0,
    CLAP_PROCESS_CONTINUE = 1,
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
    CLAP_PROCESS_TAIL = 3,
    CLAP_PROCESS_SLEEP = 4
};

struct clap_process
{
    int64_t steady_time;
    // Lies within the minimum and maximum passed to activate, which is why storage sized there is
    // enough for each block.
    uint32_t frames_count;
    const clap_event_transport_t* transport; // null: a free-running host with no transport
    const clap_audio_buffer_t* audio_inputs;
    clap_audio_buffer_t* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events_t* in_events;
    const clap_output_events_t* out_events;
};
using clap_process_t = clap_process;

// ---- Host, plug-in, descriptor, factory, entry ----

struct clap_host
{
    clap_version_t clap_version;
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // Returns null for an extension the host does not have, so test the result before calling
    // through the table.
    const void* (*get_extension) (const clap_host* host, const char* extension_id);
    void (*request_restart) (const clap_host* host);
    void (*request_process) (const clap_host* host);
    void (*request_callback) (const clap_host* host);
};
using clap_host_t = clap_host;

struct clap_plugin_descriptor
{
    clap_version_t clap_version;
    // The stable identity: createPlugin compares it byte for byte, and hosts save it in projects,
    // so changing it makes saved sessions lose the plug-in.
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    const char* const* features; // null-terminated
};
using clap_plugin_descriptor_t = clap_plugin_descriptor;

struct clap_plugin
{
    const clap_plugin_descriptor_t* desc;
    // The plug-in's own pointer. The callbacks are plain functions that get only the clap_plugin,
    // so this is their way back to the instance.
    void* plugin_data;
    // Called once after create_plugin and before the other calls. The factory leaves making the
    // processor until here, and false reports that it failed.
    bool (*init) (const clap_plugin* plugin);
    void (*destroy) (const clap_plugin* plugin);
    // Opens the processing cycle: activate, start_processing, process for each block,
    // stop_processing, deactivate. Memory for the largest block belongs here, because process runs
    // on the audio thread and should not allocate.
    bool (*activate) (const clap_plugin* plugin, double sample_rate, uint32_t min_frames_count,
                      uint32_t max_frames_count);
    void (*deactivate) (const clap_plugin* plugin);
    bool (*start_processing) (const clap_plugin* plugin);
    void (*stop_processing) (const clap_plugin* plugin);
    void (*reset) (const clap_plugin* plugin);
    clap_process_status (*process) (const clap_plugin* plugin, const clap_process_t* process);
    const void* (*get_extension) (const clap_plugin* plugin, const char* id);
    void (*on_main_thread) (const clap_plugin* plugin);
};
using clap_plugin_t = clap_plugin;

constexpr const char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

struct clap_plugin_factory
{
    uint32_t (*get_plugin_count) (const clap_plugin_factory* factory);
    const clap_plugin_descriptor_t* (*get_plugin_descriptor) (const clap_plugin_factory* factory, uint32_t index);
    const clap_plugin_t* (*create_plugin) (const clap_plugin_factory* factory, const clap_host_t* host,
                                           const char* plugin_id);
};
using clap_plugin_factory_t = clap_plugin_factory;

struct clap_plugin_entry
{
    clap_version_t clap_version;
    bool (*init) (const char* plugin_path);
    void (*deinit) ();
    const void* (*get_factory) (const char* factory_id);
};
using clap_plugin_entry_t = clap_plugin_entry;

// ---- Extension: audio ports ----

constexpr const char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
constexpr const char CLAP_PORT_MONO[] = "mono";
constexpr const char CLAP_PORT_STEREO[] = "stereo";

enum : uint32_t
{
    CLAP_AUDIO_PORT_IS_MAIN = 1u << 0,
    CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1u << 1,
    CLAP_AUDIO_PORT_PREFERS_64BITS = 1u << 2,
    CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1u << 3
};

struct clap_audio_port_info
{
    clap_id id;
    char name[CLAP_NAME_SIZE];
    uint32_t flags;
    uint32_t channel_count;
    const char* port_type;
    // The id of the port on the other side that may share this one's buffer, or CLAP_INVALID_ID
    // when there is none.
    clap_id in_place_pair;
};
using clap_audio_port_info_t = clap_audio_port_info;

struct clap_plugin_audio_ports
{
    uint32_t (*count) (const clap_plugin_t* plugin, bool is_input);
    bool (*get) (const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_audio_port_info_t* info);
};
using clap_plugin_audio_ports_t = clap_plugin_audio_ports;

enum : uint32_t
{
    CLAP_AUDIO_PORTS_RESCAN_NAMES = 1u << 0,
    CLAP_AUDIO_PORTS_RESCAN_FLAGS = 1u << 1,
    CLAP_AUDIO_PORTS_RESCAN_CHANNEL_COUNT = 1u << 2,
    CLAP_AUDIO_PORTS_RESCAN_PORT_TYPE = 1u << 3,
    CLAP_AUDIO_PORTS_RESCAN_IN_PLACE_PAIR = 1u << 4,
    CLAP_AUDIO_PORTS_RESCAN_LIST = 1u << 5
};

struct clap_host_audio_ports
{
    bool (*is_rescan_flag_supported) (const clap_host_t* host, uint32_t flag);
    void (*rescan) (const clap_host_t* host, uint32_t flags);
};
using clap_host_audio_ports_t = clap_host_audio_ports;

// ---- Extension: audio ports activation (stable since 1.2; the draft id names the same table) ----

constexpr const char CLAP_EXT_AUDIO_PORTS_ACTIVATION[] = "clap.audio-ports-activation/2";
// A host built against the draft asks by this older id, so get_extension has to answer both
// strings with the same table.
constexpr const char CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT[] = "clap.audio-ports-activation/draft-2";

struct clap_plugin_audio_ports_activation
{
    bool (*can_activate_while_processing) (const clap_plugin_t* plugin);
    bool (*set_active) (const clap_plugin_t* plugin, bool is_input, uint32_t port_index, bool is_active,
                        uint32_t sample_size);
};
using clap_plugin_audio_ports_activation_t = clap_plugin_audio_ports_activation;

// ---- Extension: note ports ----

constexpr const char CLAP_EXT_NOTE_PORTS[] = "clap.note-ports";

enum clap_note_dialect : uint32_t
{
    CLAP_NOTE_DIALECT_CLAP = 1u << 0,
    CLAP_NOTE_DIALECT_MIDI = 1u << 1,
    CLAP_NOTE_DIALECT_MIDI_MPE = 1u << 2,
    CLAP_NOTE_DIALECT_MIDI2 = 1u << 3
};

struct clap_note_port_info
{
    clap_id id;
    uint32_t supported_dialects;
    uint32_t preferred_dialect;
    char name[CLAP_NAME_SIZE];
};
using clap_note_port_info_t = clap_note_port_info;

struct clap_plugin_note_ports
{
    uint32_t (*count) (const clap_plugin_t* plugin, bool is_input);
    bool (*get) (const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_note_port_info_t* info);
};
using clap_plugin_note_ports_t = clap_plugin_note_ports;

// ---- Extension: parameters ----

constexpr const char CLAP_EXT_PARAMS[] = "clap.params";

enum : uint32_t
{
    CLAP_PARAM_IS_STEPPED = 1u << 0,
    CLAP_PARAM_IS_PERIODIC = 1u << 1,
    CLAP_PARAM_IS_HIDDEN = 1u << 2,
    CLAP_PARAM_IS_READONLY = 1u << 3,
    CLAP_PARAM_IS_BYPASS = 1u << 4,
    CLAP_PARAM_IS_AUTOMATABLE = 1u << 5,
    CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1u << 6,
    CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1u << 7,
    CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1u << 8,
    CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1u << 9,
    CLAP_PARAM_IS_MODULATABLE = 1u << 10,
    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1u << 11,
    CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1u << 12,
    CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1u << 13,
    CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1u << 14,
    CLAP_PARAM_REQUIRES_PROCESS = 1u << 15,
    CLAP_PARAM_IS_ENUM = 1u << 16
};
using clap_param_info_flags = uint32_t;

struct clap_param_info
{
    // Values, gestures and saved automation refer to this id, while get_info takes an index from 0
    // to count minus 1. The two need not be equal, so do not pass one for the other.
    clap_id id;
    clap_param_info_flags flags;
    void* cookie;
    char name[CLAP_NAME_SIZE];
    char module[CLAP_PATH_SIZE];
    double min_value;
    double max_value;
    double default_value;
};
using clap_param_info_t = clap_param_info;

struct clap_plugin_params
{
    uint32_t (*count) (const clap_plugin_t* plugin);
    bool (*get_info) (const clap_plugin_t* plugin, uint32_t param_index, clap_param_info_t* param_info);
    bool (*get_value) (const clap_plugin_t* plugin, clap_id param_id, double* out_value);
    bool (*value_to_text) (const clap_plugin_t* plugin, clap_id param_id, double value, char* out_buffer,
                           uint32_t out_buffer_capacity);
    bool (*text_to_value) (const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text,
                           double* out_value);
    // Carries parameter events when no process call does so. It never overlaps process, so both
    // may use the same queues.
    void (*flush) (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
};
using clap_plugin_params_t = clap_plugin_params;

enum : uint32_t
{
    CLAP_PARAM_RESCAN_VALUES = 1u << 0,
    CLAP_PARAM_RESCAN_TEXT = 1u << 1,
    CLAP_PARAM_RESCAN_INFO = 1u << 2,
    CLAP_PARAM_RESCAN_ALL = 1u << 3
};
using clap_param_rescan_flags = uint32_t;

enum : uint32_t
{
    CLAP_PARAM_CLEAR_ALL = 1u << 0,
    CLAP_PARAM_CLEAR_AUTOMATIONS = 1u << 1,
    CLAP_PARAM_CLEAR_MODULATIONS = 1u << 2
};
using clap_param_clear_flags = uint32_t;

struct clap_host_params
{
    void (*rescan) (const clap_host_t* host, clap_param_rescan_flags flags);
    void (*clear) (const clap_host_t* host, clap_id param_id, clap_param_clear_flags flags);
    // Not to be called from inside process or flush; CallContext::insideAudioCall exists to tell.
    void (*request_flush) (const clap_host_t* host);
};
using clap_host_params_t = clap_host_params;

// ---- Extension: state, with its streams ----

constexpr const char CLAP_EXT_STATE[] = "clap.state";

struct clap_istream
{
    void* ctx;
    // May return fewer bytes than asked for without being at the end, so a loader loops until it
    // gets 0 or a negative result.
    int64_t (*read) (const clap_istream* stream, void* buffer, uint64_t size); // 0: end, -1: error
};
using clap_istream_t = clap_istream;

struct clap_ostream
{
    void* ctx;
    // May take only part of the buffer: if 100 bytes are offered and 60 are returned, the
    // remaining 40 must be offered again.
    int64_t (*write) (const clap_ostream* stream, const void* buffer, uint64_t size); // -1: error
};
using clap_ostream_t = clap_ostream;

struct clap_plugin_state
{
    bool (*save) (const clap_plugin_t* plugin, const clap_ostream_t* stream);
    bool (*load) (const clap_plugin_t* plugin, const clap_istream_t* stream);
};
using clap_plugin_state_t = clap_plugin_state;

struct clap_host_state
{
    void (*mark_dirty) (const clap_host_t* host);
};
using clap_host_state_t = clap_host_state;

// ---- Extensions: latency and tail ----

constexpr const char CLAP_EXT_LATENCY[] = "clap.latency";

struct clap_plugin_latency
{
    uint32_t (*get) (const clap_plugin_t* plugin);
};
using clap_plugin_latency_t = clap_plugin_latency;

struct clap_host_latency
{
    void (*changed) (const clap_host_t* host);
};
using clap_host_latency_t = clap_host_latency;

constexpr const char CLAP_EXT_TAIL[] = "clap.tail";

struct clap_plugin_tail
{
    uint32_t (*get) (const clap_plugin_t* plugin); // INT32_MAX or more: infinite
};
using clap_plugin_tail_t = clap_plugin_tail;

struct clap_host_tail
{
    void (*changed) (const clap_host_t* host);
};
using clap_host_tail_t = clap_host_tail;

// ---- Extensions: the host's timer and file-descriptor reactor ----

constexpr const char CLAP_EXT_TIMER_SUPPORT[] = "clap.timer-support";

struct clap_plugin_timer_support
{
    void (*on_timer) (const clap_plugin_t* plugin, clap_id timer_id);
};
using clap_plugin_timer_support_t = clap_plugin_timer_support;

struct clap_host_timer_support
{
    bool (*register_timer) (const clap_host_t* host, uint32_t period_ms, clap_id* timer_id);
    bool (*unregister_timer) (const clap_host_t* host, clap_id timer_id);
};
using clap_host_timer_support_t = clap_host_timer_support;

constexpr const char CLAP_EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";

enum : uint32_t
{
    CLAP_POSIX_FD_READ = 1u << 0,
    CLAP_POSIX_FD_WRITE = 1u << 1,
    CLAP_POSIX_FD_ERROR = 1u << 2
};
using clap_posix_fd_flags_t = uint32_t;

struct clap_plugin_posix_fd_support
{
    void (*on_fd) (const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
};
using clap_plugin_posix_fd_support_t = clap_plugin_posix_fd_support;

struct clap_host_posix_fd_support
{
    bool (*register_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (*modify_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (*unregister_fd) (const clap_host_t* host, int fd);
};
using clap_host_posix_fd_support_t = clap_host_posix_fd_support;

// ---- Extension: thread check (optional on the host side) ----

constexpr const char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";

struct clap_host_thread_check
{
    bool (*is_main_thread) (const clap_host_t* host);
    bool (*is_audio_thread) (const clap_host_t* host);
};
using clap_host_thread_check_t = clap_host_thread_check;

// ---- Extension: GUI ----

constexpr const char CLAP_EXT_GUI[] = "clap.gui";
constexpr const char CLAP_WINDOW_API_WIN32[] = "win32";
constexpr const char CLAP_WINDOW_API_COCOA[] = "cocoa";
constexpr const char CLAP_WINDOW_API_X11[] = "x11";
constexpr const char CLAP_WINDOW_API_WAYLAND[] = "wayland";

using clap_hwnd = void*;
using clap_nsview = void*;
using clap_xwnd = unsigned long;

// The api string says which union member is valid, so compare it before reading the handle.
struct clap_window
{
    const char* api;
    union
    {
        clap_nsview cocoa;
        clap_xwnd x11;
        clap_hwnd win32;
        void* ptr;
    };
};
using clap_window_t = clap_window;

struct clap_gui_resize_hints
{
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
};
using clap_gui_resize_hints_t = clap_gui_resize_hints;

struct clap_plugin_gui
{
    bool (*is_api_supported) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    bool (*get_preferred_api) (const clap_plugin_t* plugin, const char** api, bool* is_floating);
    bool (*create) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    void (*destroy) (const clap_plugin_t* plugin);
    bool (*set_scale) (const clap_plugin_t* plugin, double scale);
    // On win32 and x11 these are physical pixels: an editor of 400 by 300 at scale 1.5 reports 600
    // by 450. EditorHost converts between the two.
    bool (*get_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (*can_resize) (const clap_plugin_t* plugin);
    bool (*get_resize_hints) (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
    bool (*adjust_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (*set_size) (const clap_plugin_t* plugin, uint32_t width, uint32_t height);
    bool (*set_parent) (const clap_plugin_t* plugin, const clap_window_t* window);
    bool (*set_transient) (const clap_plugin_t* plugin, const clap_window_t* window);
    void (*suggest_title) (const clap_plugin_t* plugin, const char* title);
    bool (*show) (const clap_plugin_t* plugin);
    bool (*hide) (const clap_plugin_t* plugin);
};
using clap_plugin_gui_t = clap_plugin_gui;

struct clap_host_gui
{
    void (*resize_hints_changed) (const clap_host_t* host);
    bool (*request_resize) (const clap_host_t* host, uint32_t width, uint32_t height);
    bool (*request_show) (const clap_host_t* host);
    bool (*request_hide) (const clap_host_t* host);
    // When was_destroyed is true, the plug-in's gui destroy still has to be called to release its
    // side.
    void (*closed) (const clap_host_t* host, bool was_destroyed);
};
using clap_host_gui_t = clap_host_gui;
} // extern "C"

// The layouts hosts compiled against the public headers expect on 64-bit targets.
#if UINTPTR_MAX == UINT64_MAX
static_assert (sizeof (clap_event_header_t) == 16);
// The header's 16 bytes, note_id's 4 and three 2-byte fields end at 26; the double then needs
// 8-byte alignment, which puts velocity at 32.
static_assert (sizeof (clap_event_note_t) == 40 && offsetof (clap_event_note_t, velocity) == 32);
static_assert (sizeof (clap_event_param_value_t) == 56 && offsetof (clap_event_param_value_t, cookie) == 24
               && offsetof (clap_event_param_value_t, value) == 48);
static_assert (sizeof (clap_event_param_gesture_t) == 20);
static_assert (sizeof (clap_event_transport_t) == 104 && offsetof (clap_event_transport_t, tempo) == 40
               && offsetof (clap_event_transport_t, bar_start) == 88 && offsetof (clap_event_transport_t, tsig_num) == 100);
static_assert (sizeof (clap_event_midi_t) == 24 && offsetof (clap_event_midi_t, data) == 18);
static_assert (sizeof (clap_audio_buffer_t) == 32);
static_assert (sizeof (clap_process_t) == 64 && offsetof (clap_process_t, in_events) == 48);
static_assert (sizeof (clap_host_t) == 88 && sizeof (clap_plugin_t) == 96);
static_assert (sizeof (clap_plugin_descriptor_t) == 88);
// Ids and flags take 8 bytes, the cookie 8, the texts 256 and 1024, so min_value starts at 1296;
// three doubles bring the total to 1320.
static_assert (sizeof (clap_param_info_t) == 1320 && offsetof (clap_param_info_t, min_value) == 1296);
static_assert (sizeof (clap_audio_port_info_t) == 288 && offsetof (clap_audio_port_info_t, port_type) == 272);
static_assert (sizeof (clap_note_port_info_t) == 268);
static_assert (sizeof (clap_window_t) == 16 && sizeof (clap_gui_resize_hints_t) == 12);
#endif

// The parameters group: stable ids, info, values and texts, host changes in and editor or MIDI-learn changes out.
#include "clap/ClapPlugin.h"

#include "clap/ClapExtensions.h"
#include "engine/processor/HostQueries.h"
#include "model/HostText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace orvo::clap
{
// Carries parameters between processor and host: ids, descriptions, values, texts and changes both
// ways. Ids are hashes of the parameter id strings, so they do not depend on list order unless two
// collide. buildParamTable fills the entry list and the two lookup tables the other methods rely
// on; it must run first, and the list must not move afterwards, because entry addresses go out as
// cookies. Host changes pass through flushParams to applyParamValue. The processor's own changes
// reach the listener callbacks, wait in the outgoing queue and leave in drainOutgoing, while a
// mark keeps host changes from being echoed.
clap_id paramIdFromString (const juce::String& parameterId) noexcept
{
    // The starting value and the multiplier below are part of every id: changing either would
    // detach automation that hosts have saved under the old ids.
    uint32_t hash = 2166136261u;

    for (auto* byte = parameterId.toRawUTF8(); *byte != 0; ++byte)
    {
        // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended
        // into the upper bits and give a different id on such platforms.
        hash ^= (uint8_t) *byte;
        hash *= 16777619u;
    }

    // One hash value coincides with the reserved invalid id, so it is moved down by one.
    return hash == CLAP_INVALID_ID ? hash - 1 : hash;
}

namespace
{
    void copyText (char* destination, size_t capacity, const juce::String& text)
    {
        if (capacity == 0)
            return;

        // Cut at a character boundary, so a long text never ends in half a UTF-8 sequence.
        juce::String shortened = text;

        // Equality also shortens, because the terminating zero needs a byte: with a capacity of 8,
        // at most 7 bytes of text remain. An empty string ends the loop, as capacity is at least 1
        // here.
        while (shortened.getNumBytesAsUTF8() >= capacity)
            shortened = shortened.dropLastCharacters (1);

        std::memcpy (destination, shortened.toRawUTF8(), shortened.getNumBytesAsUTF8() + 1);
    }

    bool isStepped (const juce::RangedAudioParameter& parameter)
    {
        // The parameter's class decides, not its range: a float parameter with a step interval
        // still counts as continuous.
        return dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr
               || dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr
               || dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr;
    }

    bool isEnumeration (const juce::RangedAudioParameter& parameter)
    {
        // An integer parameter is stepped but is not an enumeration, so it is left out here.
        return dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr
               || dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr;
    }

    double plainValueOf (const juce::RangedAudioParameter& parameter)
    {
        // getValue is normalised to 0 to 1, while the host deals in plain units: on a linear range
        // from 20 to 220, 0.5 becomes 120.
        return (double) parameter.convertFrom0to1 (parameter.getValue());
    }

    // Host values outside the range are clamped; stepped parameters take whole steps.
    float clampedPlain (const juce::RangedAudioParameter& parameter, double value)
    {
        const auto& range = parameter.getNormalisableRange();
        // In a range of -24 to 24, 30 becomes 24; if the parameter is stepped, 2.6 then becomes 3.
        // Callers must reject NaN first, since the clamp does not catch it.
        auto plain = juce::jlimit ((double) range.start, (double) range.end, value);

        if (isStepped (parameter))
            plain = std::round (plain);

        return (float) plain;
    }
} // namespace

void ClapPlugin::buildParamTable()
{
    const auto& parameters = processor->getParameters();
    paramEntries.clear();
    // JUCE's index counts all parameters, the entry list only the ranged ones. If the second of
    // three is not ranged, this table ends up as 0, -1, 1.
    processorIndexToEntry.assign ((size_t) parameters.size(), -1);

    for (int i = 0; i < parameters.size(); ++i)
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]))
        {
            // Read before push_back, when the size still equals the position the new entry will
            // take.
            processorIndexToEntry[(size_t) i] = (int) paramEntries.size();
            paramEntries.push_back ({ paramIdFromString (ranged->getParameterID()), i, ranged });
        }
    }

    // Two id strings with the same hash would make one parameter unreachable: the later one moves on to
    // the next free number, which stays stable as long as the parameter list does.
    paramIdToEntry.clear();

    for (size_t e = 0; e < paramEntries.size(); ++e)
    {
        auto& entry = paramEntries[e];
        const auto taken = [this] (clap_id id)
        {
            // A linear search, because the table is not sorted until the loop has finished.
            return std::any_of (paramIdToEntry.begin(), paramIdToEntry.end(), [id] (const auto& p) { return p.first == id; });
        };

        // If 41 and 42 are taken, another 41 ends up as 43. The invalid id is tested in the same
        // loop, since counting upwards could land on it; the next step then wraps to 0.
        while (taken (entry.id) || entry.id == CLAP_INVALID_ID)
        {
            jassertfalse;
            ++entry.id;
        }

        paramIdToEntry.emplace_back (entry.id, (int) e);
    }

    // findParam's binary search depends on this order.
    std::sort (paramIdToEntry.begin(), paramIdToEntry.end());
}

const ParamEntry* ClapPlugin::findParam (clap_id id, const void* cookie) const noexcept
{
    // Trust a cookie only when it points at one of our entries and agrees with the id.
    if (cookie != nullptr && ! paramEntries.empty())
    {
        const auto* first = paramEntries.data();
        const auto* candidate = static_cast<const ParamEntry*> (cookie);

        // std::less gives a consistent order even for pointers from unrelated arrays, which the
        // plain operators do not promise. The id is compared last, so a pointer outside the list
        // is not dereferenced.
        if (std::less_equal<const ParamEntry*>() (first, candidate)
            && std::less<const ParamEntry*>() (candidate, first + paramEntries.size()) && candidate->id == id)
            return candidate;
    }

    // Entry positions start at 0, so a pair holding -1 sorts just before the real one and the
    // search lands on the matching id if it exists.
    const auto found = std::lower_bound (paramIdToEntry.begin(), paramIdToEntry.end(), std::make_pair (id, -1));

    if (found == paramIdToEntry.end() || found->first != id)
        return nullptr;

    return &paramEntries[(size_t) found->second];
}

const ParamEntry* ClapPlugin::entryForProcessorIndex (int index) const noexcept
{
    if (index < 0 || (size_t) index >= processorIndexToEntry.size() || processorIndexToEntry[(size_t) index] < 0)
        return nullptr;

    return &paramEntries[(size_t) processorIndexToEntry[(size_t) index]];
}

uint32_t ClapPlugin::paramCount() const noexcept { return (uint32_t) paramEntries.size(); }

bool ClapPlugin::paramInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= paramEntries.size())
        return false;

    const auto& entry = paramEntries[index];
    const auto& parameter = *entry.parameter;
    const auto& range = parameter.getNormalisableRange();

    info = {};
    info.id = entry.id;
    info.flags = CLAP_PARAM_IS_AUTOMATABLE;

    if (isStepped (parameter))
        info.flags |= CLAP_PARAM_IS_STEPPED;
    if (isEnumeration (parameter))
        info.flags |= CLAP_PARAM_IS_ENUM;
    if (! parameter.isAutomatable())
        info.flags &= ~(uint32_t) CLAP_PARAM_IS_AUTOMATABLE;

    // The host hands this address back with its events, which lets findParam skip the search.
    info.cookie = const_cast<ParamEntry*> (&entry);
    // getName limits characters while copyText limits bytes; both matter, because one UTF-8
    // character can take up to four bytes.
    copyText (info.name, sizeof (info.name), parameter.getName (CLAP_NAME_SIZE - 1));
    copyText (info.module, sizeof (info.module), {});
    info.min_value = range.start;
    info.max_value = range.end;
    info.default_value = parameter.convertFrom0to1 (parameter.getDefaultValue());
    return true;
}

bool ClapPlugin::paramValue (clap_id id, double& value) const
{
    const auto* entry = findParam (id, nullptr);

    if (entry == nullptr)
        return false;

    value = plainValueOf (*entry->parameter);
    return true;
}

bool ClapPlugin::valueToText (clap_id id, double value, char* text, uint32_t capacity) const
{
    const auto* entry = findParam (id, nullptr);

    if (entry == nullptr || text == nullptr || capacity == 0 || ! std::isfinite (value))
        return false;

    const auto& parameter = *entry->parameter;
    // The text describes the value the parameter would really take: for an integer parameter, 2.6
    // reads as 3.
    const auto normalised = parameter.convertTo0to1 (clampedPlain (parameter, value));
    copyText (text, capacity, parameter.getText (normalised, (int) capacity - 1));
    return true;
}

bool ClapPlugin::textToValue (clap_id id, const char* text, double& value) const
{
    const auto* entry = findParam (id, nullptr);

    if (entry == nullptr || text == nullptr)
        return false;

    // The host's bytes are checked before they become a string: the conversion trusts them to be valid UTF-8.
    const auto length = std::strlen (text);

    // The length is checked against int because fromUTF8 takes its byte count as one.
    if (length > (size_t) std::numeric_limits<int>::max() || ! orvo::torven::isValidUtf8 (text, length))
        return false;

    const auto typed = juce::String::fromUTF8 (text, (int) length);

    // The framework's readers turn junk into some value; a processor that can tell junk apart is asked first.
    if (const auto* queries = dynamic_cast<const orvo::torven::HostQueries*> (processor.get());
        queries != nullptr && ! queries->textReadsAsValue (entry->index, typed))
        return false;

    const auto& parameter = *entry->parameter;
    const auto normalised = juce::jlimit (0.0f, 1.0f, parameter.getValueForText (typed));

    // The clamp turns infinities into 0 or 1 but lets NaN through, so this test has to follow it.
    if (! std::isfinite (normalised))
        return false;

    value = parameter.convertFrom0to1 (normalised);
    return true;
}

void ClapPlugin::applyParamValue (const clap_event_param_value_t& event)
{
    const auto* entry = findParam (event.param_id, event.cookie);

    if (entry == nullptr || ! std::isfinite (event.value))
        return;

    auto& parameter = *entry->parameter;
    const auto normalised = parameter.convertTo0to1 (clampedPlain (parameter, event.value));
    // The pointer difference is the entry's position, which is how LoadRescan numbers its flags.
    // After a state load, this records that the host has written the value itself.
    loadRescan.hostWrote ((size_t) (entry - paramEntries.data()));

    // The framework's listeners (the parameter state, the editor) must hear it; the host must not hear it back.
    const ScopedThreadMark hostChange (calls.hostValues);
    // This calls audioProcessorParameterChanged before it returns, and queueOutgoing drops the
    // change while the mark above is in place.
    parameter.setValueNotifyingHost (normalised);
}

void ClapPlugin::flushParams (const clap_input_events_t* in, const clap_output_events_t* out)
{
    // The mark spans the whole flush, so changes the processor makes in response to these events
    // do not request another one; drainOutgoing at the end sends them.
    const ScopedThreadMark audioCall (calls.audioCall);

    if (in != nullptr && in->size != nullptr && in->get != nullptr)
    {
        const auto count = in->size (in);

        for (uint32_t i = 0; i < count; ++i)
        {
            const auto* header = in->get (in, i);

            // The space is checked along with the type, since type numbers only have meaning
            // within their space. The size test ensures that the full struct is there before the
            // cast.
            if (header != nullptr && header->space_id == CLAP_CORE_EVENT_SPACE_ID && header->type == CLAP_EVENT_PARAM_VALUE
                && header->size >= sizeof (clap_event_param_value_t))
                applyParamValue (*reinterpret_cast<const clap_event_param_value_t*> (header));
        }
    }

    // Follows the loop, so the values the host sent along are already applied and recorded when
    // this call is noted.
    noteHostCallAfterLoad();
    drainOutgoing (out);
}

void ClapPlugin::queueOutgoing (OutgoingParamEvent::Kind kind, int processorIndex, float normalisedValue)
{
    if (calls.applyingHostChange())
        return;

    const auto* entry = entryForProcessorIndex (processorIndex);

    if (entry == nullptr)
        return;

    OutgoingParamEvent event;
    event.kind = kind;
    event.paramId = entry->id;
    event.entry = (uint32_t) (entry - paramEntries.data());
    // JUCE reports normalised values, but the host expects plain ones. Gesture events carry no
    // value and leave it at 0.
    event.plainValue = kind == OutgoingParamEvent::value ? (double) entry->parameter->convertFrom0to1 (normalisedValue) : 0.0;
    event.fromAudioThread = calls.insideAudioCall();
    outgoing.push (event);

    // The request follows the push, so the flush it triggers finds the event. Inside an audio call
    // no request is made.
    if (! event.fromAudioThread)
        requestFlush();
}

void ClapPlugin::requestFlush()
{
    // Without a parameter flush to ask for, requesting processing is the other way to get the host
    // to call in.
    if (const auto* params = hostExtension<clap_host_params_t> (CLAP_EXT_PARAMS); params != nullptr && params->request_flush != nullptr)
        params->request_flush (&host);
    else if (host.request_process != nullptr)
        host.request_process (&host);
}

void ClapPlugin::drainOutgoing (const clap_output_events_t* out)
{
    // With nowhere to write, the queue is left untouched and its events wait for the next call.
    if (out == nullptr || out->try_push == nullptr)
        return;

    const auto push = [out] (const OutgoingParamEvent& event)
    {
        if (event.kind == OutgoingParamEvent::value)
        {
            clap_event_param_value_t message {};
            message.header = { sizeof (message), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE,
                               event.fromAudioThread ? (uint32_t) CLAP_EVENT_DONT_RECORD : 0u };
            message.param_id = event.paramId;
            // The four -1 fields address no particular note, port, channel or key, so the value
            // applies to the parameter as a whole.
            message.note_id = -1;
            message.port_index = -1;
            message.channel = -1;
            message.key = -1;
            message.value = event.plainValue;
            return out->try_push (out, &message.header);
        }

        clap_event_param_gesture_t gesture {};
        gesture.header = { sizeof (gesture), 0, CLAP_CORE_EVENT_SPACE_ID,
                           event.kind == OutgoingParamEvent::gestureBegin ? (uint16_t) CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                         : (uint16_t) CLAP_EVENT_PARAM_GESTURE_END,
                           0u };
        gesture.param_id = event.paramId;
        return out->try_push (out, &gesture.header);
    };

    // When pass returns false, drain stops and keeps that event at the front, so later events
    // cannot overtake it.
    outgoing.drain ([this, &push] (const OutgoingParamEvent& event) { return gestures.pass (event, push); });
}

// JUCE calls these three listeners on whichever thread made the change, so they go through the
// queue and do not write to the host's event list directly.
void ClapPlugin::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    queueOutgoing (OutgoingParamEvent::value, index, newValue);
}

void ClapPlugin::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    queueOutgoing (OutgoingParamEvent::gestureBegin, index, 0.0f);
}

void ClapPlugin::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    queueOutgoing (OutgoingParamEvent::gestureEnd, index, 0.0f);
}

// Matched to the struct's members by position. Null info and value pointers are refused here
// because the methods take references; valueToText and textToValue test their text pointer
// themselves.
const clap_plugin_params_t paramsExtension {
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->paramCount(); },
    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    { return info != nullptr && ClapPlugin::from (p)->paramInfo (index, *info); },
    [] (const clap_plugin_t* p, clap_id id, double* value)
    { return value != nullptr && ClapPlugin::from (p)->paramValue (id, *value); },
    [] (const clap_plugin_t* p, clap_id id, double value, char* text, uint32_t capacity)
    { return ClapPlugin::from (p)->valueToText (id, value, text, capacity); },
    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value)
    { return value != nullptr && ClapPlugin::from (p)->textToValue (id, text, *value); },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    { ClapPlugin::from (p)->flushParams (in, out); },
};
} // namespace orvo::clap

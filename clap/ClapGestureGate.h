// Keeps every change gesture the host sees holding a value: a begin waits for the first value, an empty one is dropped.
#pragma once

#include "clap/ClapParamQueue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvo::clap
{
// A control may begin a gesture and end it without changing anything (a knob clicked and let go where it was).
// A host that records gestures takes the end for the moment to write the value down; an end with no value before
// it has been seen recorded as 0. So a begin is held back until a value of the same parameter follows, and a begin
// and end with nothing between them never reach the host. Only the queue's consumer calls it, one call at a time.
class GestureGate
{
public:
    // Main thread, before the queue is first drained: one state per parameter, in the adapter's parameter order.
    void prepare (size_t parameterCount) { states.assign (parameterCount, State::idle); }

    // Hands push what the host should see of one event, in order. False when the host took only part of it: the
    // event is offered again, and what went through is not sent twice.
    template <typename Push>
    bool pass (const OutgoingParamEvent& event, Push&& push)
    {
        if (event.entry >= states.size())
            return push (event);

        auto& state = states[event.entry];

        switch (event.kind)
        {
            case OutgoingParamEvent::gestureBegin:
                if (state == State::idle)
                    state = State::held;
                return true;

            case OutgoingParamEvent::value:
                if (state == State::held)
                {
                    auto begin = event;
                    begin.kind = OutgoingParamEvent::gestureBegin;

                    if (! push (begin))
                        return false;

                    state = State::open;
                }
                return push (event);

            case OutgoingParamEvent::gestureEnd:
                if (state != State::open)
                {
                    // Nothing of it reached the host, or no gesture is open there: nothing to end.
                    state = State::idle;
                    return true;
                }

                if (! push (event))
                    return false;

                state = State::idle;
                return true;
        }

        return true;
    }

private:
    enum class State : uint8_t
    {
        idle,
        held, // begun, waiting for its first value
        open  // begun at the host
    };

    std::vector<State> states;
};
} // namespace orvo::clap

// Per-thread marks of what the adapter is doing right now, so its listeners can tell echoes from real changes.
#pragma once

namespace orvo::clap
{
struct CallContext
{
    // Inside process or a parameter flush: the host must not be asked to flush from here.
    static inline thread_local bool insideAudioCall = false;

    // Applying a value the host sent (or a state it restored): the change must not go back to the host.
    static inline thread_local int applyingHostChange = 0;
};

class ScopedAudioCall
{
public:
    ScopedAudioCall() noexcept : previous (CallContext::insideAudioCall) { CallContext::insideAudioCall = true; }
    ~ScopedAudioCall() { CallContext::insideAudioCall = previous; }

    ScopedAudioCall (const ScopedAudioCall&) = delete;
    ScopedAudioCall& operator= (const ScopedAudioCall&) = delete;

private:
    bool previous;
};

class ScopedHostChange
{
public:
    ScopedHostChange() noexcept { ++CallContext::applyingHostChange; }
    ~ScopedHostChange() { --CallContext::applyingHostChange; }

    ScopedHostChange (const ScopedHostChange&) = delete;
    ScopedHostChange& operator= (const ScopedHostChange&) = delete;
};
} // namespace orvo::clap

// A follow-up that its owner holds: it runs once, on the message thread, after a delay, and never after the owner.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <utility>

namespace orvo::torven
{
// A framework one-shot delayed call outlives the component that asked for it; this one stops with its owner, so a
// closed window leaves nothing pending. A new call replaces one still waiting.
class LateCall final : private juce::Timer
{
public:
    ~LateCall() override { stopTimer(); }

    void callAfter (int milliseconds, std::function<void()> callback)
    {
        pending = std::move (callback);
        startTimer (milliseconds);
    }

    bool isWaiting() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override
    {
        stopTimer();
        const auto call = std::exchange (pending, nullptr);

        if (call)
            call();
    }

    std::function<void()> pending;
};
} // namespace orvo::torven

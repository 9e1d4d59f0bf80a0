// The system clock behind the pad engine's time seam.
#include "pad/PadClock.h"

namespace orvo::pad
{
namespace
{
    class SystemClock final : public Clock
    {
    public:
        double hiResMs() override { return juce::Time::getMillisecondCounterHiRes(); }
        juce::uint32 millisecondCounter() override { return juce::Time::getMillisecondCounter(); }
    };
} // namespace

Clock& systemClock()
{
    static SystemClock clock;
    return clock;
}
} // namespace orvo::pad

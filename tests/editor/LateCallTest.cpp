// The editor's own delayed follow-up: it runs once after its delay, a new call replaces a waiting one, and nothing
// of it is left pending or runs once its owner has gone.
#include <gtest/gtest.h>

#include "ui/editor/LateCall.h"

#include <memory>

namespace
{
void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
} // namespace

TEST (LateCall, RunsOnceReplacesAWaitingCallAndDiesWithItsOwner)
{
    int first = 0, second = 0;
    auto owner = std::make_unique<orvo::torven::LateCall>();

    owner->callAfter (20, [&] { ++first; });
    owner->callAfter (20, [&] { ++second; });
    EXPECT_TRUE (owner->isWaiting());
    pump (200);
    EXPECT_EQ (first, 0) << "replaced";
    EXPECT_EQ (second, 1);
    EXPECT_FALSE (owner->isWaiting());
    pump (100);
    EXPECT_EQ (second, 1) << "once";

    owner->callAfter (20, [&] { ++first; });
    owner.reset();
    pump (200);
    EXPECT_EQ (first, 0) << "gone with its owner";
}

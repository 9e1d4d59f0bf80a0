// A host may call the state and program operations, and make and delete an instance, on a thread of its own:
// each waits until the message thread, where the timers use the same state, has finished what it is doing.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "support/TempHome.h"

#include <atomic>
#include <functional>
#include <thread>

namespace
{
class HostThreads : public orvo::test::TempHomeTest
{
protected:
    std::unique_ptr<OrvoTorvenProcessor> processor = std::make_unique<OrvoTorvenProcessor>();

    // Runs call on another thread while the message thread is busy in a callback, as in a timer's tick, and
    // reports whether the call came back before the callback ended.
    bool returnsWhileTheMessageThreadIsBusy (const std::function<void()>& call)
    {
        std::atomic<bool> busy{false}, returnedWhileBusy{false}, done{false};
        std::thread host;

        juce::MessageManager::callAsync (
            [&]
            {
                busy = true;
                host = std::thread (
                    [&]
                    {
                        call();
                        returnedWhileBusy = busy.load();
                        done = true;
                    });
                juce::Thread::sleep (150);
                busy = false;
            });

        for (int i = 0; i < 500 && !done; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        if (host.joinable())
            host.join();

        EXPECT_TRUE (done.load());
        return returnedWhileBusy.load();
    }
};

TEST_F (HostThreads, EveryHostEntryWaitsForTheMessageThread)
{
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);

    const struct
    {
        const char* what;
        std::function<void()> call;
    } cases[]{
        {"getStateInformation",
         [&]
         {
             juce::MemoryBlock block;
             processor->getStateInformation (block);
         }},
        {"setStateInformation", [&] { processor->setStateInformation (saved.getData(), (int)saved.getSize()); }},
        {"setCurrentProgram", [&] { processor->setCurrentProgram (3); }},
        {"getCurrentProgram", [&] { processor->getCurrentProgram(); }},
        {"a new instance", [&] { processor = std::make_unique<OrvoTorvenProcessor>(); }},
        {"deleting the instance", [&] { processor.reset(); }},
    };

    for (const auto& c : cases)
    {
        if (processor == nullptr)
            processor = std::make_unique<OrvoTorvenProcessor>();

        EXPECT_FALSE (returnsWhileTheMessageThreadIsBusy (c.call)) << c.what;
    }

    // On the message thread itself nothing waits.
    processor = std::make_unique<OrvoTorvenProcessor>();
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 3);
}
} // namespace

// The standalone program's output keeper over a device manager with a test device: a try that hangs never holds the
// message thread nor starts a second one, the tries run away from the message thread, an output the musician
// closed stays closed, and a pick the musician makes while a try is out stands whatever the try answers.
#include <gtest/gtest.h>

#include "support/TestAudioDevice.h"
#include "ui/commands/OutputKeeper.h"

using orvo::torven::ui::OutputKeeper;

namespace
{
using orvo::test::TestAudioDevice;
using orvo::test::TestAudioDeviceType;
using orvo::test::TestOutputPlace;

class OutputKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto type =
            std::make_unique<TestAudioDeviceType> (64, 44100.0, juce::StringArray{"Test Output", "Other Output"});
        output = type->place;
        manager.addAudioDeviceType (std::move (type));
        ASSERT_EQ (manager.initialiseWithDefaultDevices (0, 2), juce::String());
    }

    TestAudioDevice* device() { return dynamic_cast<TestAudioDevice*> (manager.getCurrentAudioDevice()); }

    // Looks every 33 ms until the time given, the device calling while it may; true when the last look ran.
    bool looksUntil (OutputKeeper& keeper, juce::uint32 until)
    {
        bool runs = keeper.outputRuns (now);
        for (; now < until; now += 33)
        {
            if (auto* open = device(); open != nullptr && open->calling())
                open->callBack();
            runs = keeper.outputRuns (now);
        }
        return runs;
    }

    // The output plays, then goes: the device's thread ends and nothing opens on it.
    void playsThenGoes (OutputKeeper& keeper)
    {
        keeper.keep (&manager);
        ASSERT_TRUE (looksUntil (keeper, now + 1000));
        device()->endThread();
        output->present = false;
    }

    juce::AudioDeviceManager manager;
    std::shared_ptr<TestOutputPlace> output;
    juce::uint32 now = 5000;
};
} // namespace

TEST_F (OutputKeeperTest, ATryThatHangsHoldsNothingAndStartsNoOther)
{
    // As a sound server that takes the connection and never answers: the job waits where the test keeps it.
    std::vector<std::function<void()>> held;
    OutputKeeper keeper ([&held] (std::function<void()> job)
                         {
                             held.push_back (std::move (job));
                             return true;
                         });
    playsThenGoes (keeper);

    auto* went = device();
    EXPECT_FALSE (looksUntil (keeper, now + 60000));
    EXPECT_EQ (held.size(), 1u) << "one try in flight at a time";
    EXPECT_TRUE (keeper.reopening());
    EXPECT_EQ (output->opens.load(), 1) << "the look never opens anything itself";

    // It times out: the device that went is left alone (its thread may be held in a write to that server).
    held.front()();
    EXPECT_FALSE (looksUntil (keeper, now + 100));
    EXPECT_EQ (device(), went);
    EXPECT_TRUE (went->isOpen());

    // The next try, a wait later, finds the server there.
    output->present = true;
    looksUntil (keeper, now + OutputKeeper::firstWaitMs + 100);
    ASSERT_EQ (held.size(), 2u);
    held.back()();
    EXPECT_TRUE (looksUntil (keeper, now + 100)) << "opened again";
    EXPECT_FALSE (keeper.reopening());
}

TEST_F (OutputKeeperTest, TheTriesRunAwayFromTheMessageThread)
{
    std::atomic<bool> onMessageThread{true};
    OutputKeeper keeper ([&onMessageThread] (std::function<void()> job)
                         {
                             return OutputKeeper::runOnThreadOfItsOwn (
                                 [&onMessageThread, job]
                                 {
                                     onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                                     job();
                                 });
                         });
    playsThenGoes (keeper);
    output->present = true;
    looksUntil (keeper, now + 3200);

    // The answer comes from the try's own thread; the look after it opens the output again.
    for (int looks = 0; looks < 5000 && !keeper.outputRuns (now); ++looks)
        juce::Thread::sleep (1);
    EXPECT_TRUE (keeper.outputRuns (now));
    EXPECT_FALSE (onMessageThread.load());
}

TEST_F (OutputKeeperTest, AnOutputTheMusicianClosedStaysClosed)
{
    OutputKeeper keeper ([] (std::function<void()> job)
                         {
                             job();
                             return true;
                         });
    keeper.keep (&manager);
    ASSERT_TRUE (looksUntil (keeper, now + 1000));

    // "<< none >>" picked in PORTS.
    auto none = manager.getAudioDeviceSetup();
    none.outputDeviceName.clear();
    manager.setAudioDeviceSetup (none, true);
    const int opens = output->opens.load();

    EXPECT_FALSE (looksUntil (keeper, now + 30000));
    EXPECT_FALSE (keeper.reopening());
    EXPECT_EQ (output->opens.load(), opens) << "nothing tried";
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);
}

namespace
{
// The musician's pick in PORTS while the sound server is stalled and a try waits for its answer: the output it names
// ("" for "<< none >>").
class PickDuringATry : public OutputKeeperTest, public ::testing::WithParamInterface<const char*>
{
};
} // namespace

TEST_P (PickDuringATry, Stands)
{
    const juce::String pick = GetParam();
    std::vector<std::function<void()>> held;
    OutputKeeper keeper ([&held] (std::function<void()> job)
                         {
                             held.push_back (std::move (job));
                             return true;
                         });
    keeper.keep (&manager);
    ASSERT_TRUE (looksUntil (keeper, now + 1000));

    // The server stalls: the device's thread is held in its write, and the try waits for the server.
    auto* went = device();
    went->holdThread();
    EXPECT_FALSE (looksUntil (keeper, now + orvo::torven::ui::OutputWatch::recoveryMs + 500));
    ASSERT_EQ (held.size(), 1u);
    ASSERT_TRUE (keeper.reopening());

    // The pick, as the dialog makes it: the musician's choice.
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = pick;
    ASSERT_EQ (manager.setAudioDeviceSetup (setup, true), juce::String());
    auto* picked = device();
    keeper.outputRuns (now);
    const auto nameOf = [] (juce::AudioIODevice* d) { return d != nullptr ? d->getName() : juce::String(); };
    EXPECT_EQ (keeper.reopening(), pick == "Test Output") << "said to be tried again only while the musician keeps it";

    // The server resumes: the write returns, and the try finds that the output opens.
    if (picked == went)
        went->releaseThread();
    held.front()();
    const bool runs = looksUntil (keeper, now + 30000);

    // The output picked, whether its device came back by itself or the try's answer opened it again (the same
    // output: which comes first depends on when the device's thread calls again).
    EXPECT_EQ (nameOf (device()), pick) << "the pick stands";
    if (picked != went)
        EXPECT_EQ (device(), picked);
    EXPECT_EQ (runs, pick.isNotEmpty());
    EXPECT_FALSE (keeper.reopening());
    EXPECT_EQ (held.size(), 1u) << "nothing tried after the pick";

    // The next start, from what the settings file keeps.
    juce::AudioDeviceManager nextStart;
    nextStart.addAudioDeviceType (
        std::make_unique<TestAudioDeviceType> (64, 44100.0, juce::StringArray{"Test Output", "Other Output"}));
    const auto kept = manager.createStateXml();
    ASSERT_EQ (nextStart.initialise (0, 2, kept.get(), true), juce::String());
    EXPECT_EQ (nextStart.getCurrentAudioDevice() != nullptr ? nextStart.getCurrentAudioDevice()->getName()
                                                            : juce::String(),
               pick);
}

INSTANTIATE_TEST_SUITE_P (OutputKeeper, PickDuringATry, ::testing::Values ("", "Other Output", "Test Output"),
                          [] (const ::testing::TestParamInfo<const char*>& pickMade)
                          {
                              const juce::String pick = pickMade.param;
                              return std::string (pick.isEmpty() ? "None" : pick.removeCharacters (" ").toRawUTF8());
                          });

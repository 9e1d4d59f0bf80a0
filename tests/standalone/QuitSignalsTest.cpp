// The system's requests to end the standalone program: SIGTERM, SIGHUP and SIGINT each end it as its close key does,
// with the instrument's state in the settings file, and a second signal while it quits loses nothing.
#include <gtest/gtest.h>

#include "engine/processor/OrvoTorvenProcessor.h"
#include "support/TempHome.h"
#include "ui/standalone/OrderlyQuit.h"
#include "ui/standalone/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <optional>

namespace
{
using namespace orvo::torven;
using QuitSignalsTest = orvo::test::TempHomeTest;

// The musician's change: a KICK step of pattern A that the default pattern leaves off.
constexpr int changedStep = 1;

// The message loop run until the condition holds; signals and posted calls are all pending at once, so this never
// waits on a clock (the bound only stops a test that would otherwise hang).
void pumpUntil (const std::function<bool()>& done)
{
    for (int pass = 0; pass < 2000 && !done(); ++pass)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

// What the framework's window brings back as the program starts again: the state it reads from the settings file.
int changedStepAtNextStart()
{
    StandaloneSettings settings (StandaloneSettings::location());
    juce::MemoryBlock state;
    if (!state.fromBase64Encoding (settings.getValue ("filterState")) || state.getSize() == 0)
        return -1;

    OrvoTorvenProcessor nextStart;
    nextStart.setStateInformation (state.getData(), (int)state.getSize());
    return nextStart.getStep (0, 0, changedStep);
}

// Gives a signal the disposition the program finds as it starts, while it lives, and puts back the one before.
class StartingDisposition
{
public:
    StartingDisposition (int signalToSet, void (*handler) (int)) : signal (signalToSet)
    {
        struct sigaction action = {};
        action.sa_handler = handler;
        sigemptyset (&action.sa_mask);
        ::sigaction (signal, &action, &before);
    }
    ~StartingDisposition() { ::sigaction (signal, &before, nullptr); }

private:
    const int signal;
    struct sigaction before = {};
};

// The program's parts that a quit touches, without a window: its settings, the instrument and the loop's stop. The
// signals it was started to ignore are read as it is built, unless the program read them earlier.
struct Program
{
    explicit Program (const QuitSignals::Ignored& ignoredAtStart = QuitSignals::ignoredNow())
        : signals (ignoredAtStart,
                   [this]
                   {
                       ++requests;
                       orderlyQuit.request();
                   })
    {
    }

    // Called while the instrument's state is taken, as the quit keeps it.
    std::function<void()> whileStateIsTaken;
    std::function<void()> whenQuitIsAsked;

    struct Instrument final : OrvoTorvenProcessor
    {
        explicit Instrument (Program& p) : program (p) {}
        void getStateInformation (juce::MemoryBlock& block) override
        {
            if (auto during = std::exchange (program.whileStateIsTaken, nullptr))
                during();
            OrvoTorvenProcessor::getStateInformation (block);
        }
        Program& program;
    };

    StandaloneSettings settings{StandaloneSettings::location()};
    Instrument instrument{*this};
    int quitsAsked = 0, requests = 0;
    OrderlyQuit orderlyQuit{settings, [this] { return &instrument; },
                            [this]
                            {
                                ++quitsAsked;
                                if (auto after = std::exchange (whenQuitIsAsked, nullptr))
                                    after();
                            }};
    QuitSignals signals;
};

TEST_F (QuitSignalsTest, EachSignalEndsTheProgramAsItsCloseKeyDoes)
{
    const struct
    {
        const char* what;
        int signal;
    } cases[] = {
        {"SIGTERM: logout, shutdown", SIGTERM},
        {"SIGHUP: its terminal closed", SIGHUP},
        {"SIGINT: Ctrl+C", SIGINT},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StandaloneSettings::location().getParentDirectory().deleteRecursively();
        // Heard, whatever the test was started with (under nohup, SIGHUP is ignored).
        const StartingDisposition heard (c.signal, SIG_DFL);
        struct sigaction before = {};
        ::sigaction (c.signal, nullptr, &before);

        {
            Program program;
            ASSERT_EQ (program.instrument.getStep (0, 0, changedStep), 0);
            program.instrument.setStep (0, 0, changedStep, 1);

            ASSERT_EQ (::raise (c.signal), 0);
            EXPECT_EQ (program.requests, 0) << "the handler only wakes the message thread";

            pumpUntil ([&] { return program.quitsAsked > 0; });
            EXPECT_EQ (program.requests, 1);
            EXPECT_EQ (program.quitsAsked, 1);
            // Written before the program goes on to end: a kill that follows cannot take the state with it.
            EXPECT_EQ (changedStepAtNextStart(), 1);
        }

        struct sigaction after = {};
        ::sigaction (c.signal, nullptr, &after);
        EXPECT_EQ (after.sa_handler, before.sa_handler) << "the handler before is back";
    }
}

// The framework's start-up puts a handler of its own on SIGINT (it would quit at once) before the program is made.
std::atomic<int> frameworkBreaks{0};
void frameworkBreakHandler (int)
{
    ++frameworkBreaks;
}

// A signal the program was started to ignore (SIGHUP under nohup, which keeps it running once its terminal closes;
// SIGINT in a script's background job) stays ignored, also where the framework's start-up handled it since: it ends
// nothing, and the others still end the program.
TEST_F (QuitSignalsTest, ASignalIgnoredAsTheProgramStartsStaysIgnored)
{
    const struct
    {
        const char* what;
        int ignored;
        bool frameworkHandlesIt;
        int ending; // a signal that still ends the program
    } cases[] = {
        {"SIGHUP under nohup", SIGHUP, false, SIGINT},
        {"SIGTERM", SIGTERM, false, SIGINT},
        {"SIGINT in a background job", SIGINT, true, SIGTERM},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const StartingDisposition startedIgnoring (c.ignored, SIG_IGN);
        const auto ignoredAtStart = QuitSignals::ignoredNow(); // as the program's start reads it
        frameworkBreaks = 0;
        std::optional<StartingDisposition> framework;
        if (c.frameworkHandlesIt)
            framework.emplace (c.ignored, frameworkBreakHandler);

        Program program (ignoredAtStart);

        ASSERT_EQ (::raise (c.ignored), 0);
        // Any request the signal made is handled by the time a call posted after it has run.
        bool posted = false;
        juce::MessageManager::callAsync ([&posted] { posted = true; });
        pumpUntil ([&] { return posted; });
        EXPECT_EQ (program.requests, 0);
        EXPECT_EQ (frameworkBreaks.load(), 0);

        struct sigaction during = {};
        ::sigaction (c.ignored, nullptr, &during);
        EXPECT_EQ (during.sa_handler, SIG_IGN);

        ASSERT_EQ (::raise (c.ending), 0);
        pumpUntil ([&] { return program.quitsAsked > 0; });
        EXPECT_EQ (program.requests, 1);
    }
}

// A second signal, whenever it comes while the program quits, asks for the same orderly end again: the process lives
// on to finish, the dialog open at the first signal is closed, and the state the first began to save is whole.
TEST_F (QuitSignalsTest, ASecondSignalWhileQuittingLosesNothing)
{
    enum class When
    {
        whileTheStateIsTaken,
        whileTheDialogCloses,
        afterTheQuitIsAsked
    };

    const struct
    {
        const char* what;
        When when;
    } cases[] = {
        {"while the state is taken", When::whileTheStateIsTaken},
        {"while the open dialog closes", When::whileTheDialogCloses},
        {"after the quit is asked", When::afterTheQuitIsAsked},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StandaloneSettings::location().getParentDirectory().deleteRecursively();

        Program program;
        program.instrument.setStep (0, 0, changedStep, 1);

        const auto second = [] { ASSERT_EQ (::raise (SIGINT), 0); };
        if (c.when == When::whileTheStateIsTaken)
            program.whileStateIsTaken = second;
        if (c.when == When::afterTheQuitIsAsked)
            program.whenQuitIsAsked = second;

        bool dialogAnswered = false;
        juce::Component dialog;
        dialog.enterModalState (false, juce::ModalCallbackFunction::create (
                                           [&, c] (int)
                                           {
                                               dialogAnswered = true;
                                               if (c.when == When::whileTheDialogCloses)
                                                   second();
                                           }));

        ASSERT_EQ (::raise (SIGTERM), 0);
        pumpUntil ([&] { return program.requests == 2 && program.quitsAsked > 0 && dialogAnswered; });

        EXPECT_EQ (program.requests, 2);
        EXPECT_TRUE (dialogAnswered);
        EXPECT_FALSE (dialog.isCurrentlyModal());
        EXPECT_GE (program.quitsAsked, 1);
        EXPECT_EQ (changedStepAtNextStart(), 1);
    }
}

// A dialog run in a modal loop of its own holds the message thread there: the signal still reaches it, the dialog is
// cancelled and the program quits.
TEST_F (QuitSignalsTest, AModalLoopStillHearsTheSignal)
{
    Program program;
    program.instrument.setStep (0, 0, changedStep, 1);

    juce::Component dialog;
    // Only against a hang, should the signal never come through: the loop ends with -1 then. A timer of the test's
    // own, so that nothing of it outlives the test.
    struct HangGuard final : juce::Timer
    {
        explicit HangGuard (juce::Component& c) : guarded (c) { startTimer (5000); }
        ~HangGuard() override { stopTimer(); }
        void timerCallback() override
        {
            stopTimer();
            guarded.exitModalState (-1);
        }
        juce::Component& guarded;
    } hangGuard (dialog);

    ASSERT_EQ (::raise (SIGTERM), 0);
    EXPECT_EQ (dialog.runModalLoop(), 0) << "cancelled";
    pumpUntil ([&] { return program.quitsAsked > 0; });

    EXPECT_EQ (program.requests, 1);
    EXPECT_EQ (program.quitsAsked, 1);
    EXPECT_EQ (changedStepAtNextStart(), 1);
}
} // namespace

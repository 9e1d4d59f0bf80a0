// The process's X error handler stood in for while the display handles requests about windows that may be gone.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/TrappedDisplayErrors.h"

#if JUCE_LINUX || JUCE_BSD
namespace orvo::torven::ui
{
namespace
{
    struct Trap
    {
        int depth = 0;
        ::Display* display = nullptr;
        unsigned long firstRequest = 0;
        // The latest request of the display that failed under a trap: requests are numbered in order.
        unsigned long lastFailed = 0;
        XErrorHandler processHandler = nullptr;
    };
    Trap trap;

    int keepError (::Display* display, XErrorEvent* error)
    {
        if (display == trap.display && error->serial >= trap.firstRequest)
        {
            trap.lastFailed = std::max (trap.lastFailed, error->serial);
            return 0;
        }
        return trap.processHandler != nullptr ? trap.processHandler (display, error) : 0;
    }

    // A request without an answer, made after the last the display answered, may still fail.
    void waitForUnansweredRequests (::Display* display)
    {
        if (LastKnownRequestProcessed (display) + 1 < NextRequest (display))
            juce::X11Symbols::getInstance()->xSync (display, False);
    }
} // namespace

TrappedDisplayErrors::TrappedDisplayErrors (::Display* displayToTrap)
    : display (displayToTrap), firstRequest (NextRequest (displayToTrap))
{
    if (trap.depth++ > 0)
        return;
    trap.display = display;
    trap.firstRequest = firstRequest;
    trap.processHandler = juce::X11Symbols::getInstance()->xSetErrorHandler (keepError);
}

TrappedDisplayErrors::~TrappedDisplayErrors()
{
    if (--trap.depth > 0)
        return;
    waitForUnansweredRequests (display);
    juce::X11Symbols::getInstance()->xSetErrorHandler (trap.processHandler);
    trap = {};
}

bool TrappedDisplayErrors::settle()
{
    waitForUnansweredRequests (display);
    return trap.lastFailed < firstRequest;
}
} // namespace orvo::torven::ui
#endif

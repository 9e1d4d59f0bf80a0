// Requests about windows another program may destroy at any moment, whose errors never reach the process's handler.
// Included through X11Connection.h.
#pragma once

#if JUCE_LINUX || JUCE_BSD
namespace orvo::torven::ui
{
// While it lives, the errors of the requests made on the display (a window that is gone) are kept from the process's
// X error handler, which is one for the whole process: inside a host it is the host's toolkit's, which may end the
// process on an error it did not expect. Errors of other displays, and of requests made before it, go on to that
// handler as before. It ends once the display has handled its requests (a round trip, only where a request without
// an answer may still fail) and puts back exactly the handler that was there. One made while another lives is part
// of it. On the message thread only, where all the window code runs.
class TrappedDisplayErrors
{
public:
    explicit TrappedDisplayErrors (::Display* display);
    ~TrappedDisplayErrors();

    // Waits until the display has handled every request made so far; true when none of this trap's failed.
    bool settle();

    TrappedDisplayErrors (const TrappedDisplayErrors&) = delete;
    TrappedDisplayErrors& operator= (const TrappedDisplayErrors&) = delete;

private:
    ::Display* display;
    unsigned long firstRequest;
};
} // namespace orvo::torven::ui
#endif

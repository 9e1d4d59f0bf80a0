// The framework's questions about the tree of windows asked with their errors trapped, by standing in for its X call.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/FrameworkWindowQueries.h"

namespace orvo::torven::ui
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
    juce::X11Symbols::XQueryTree frameworkQueryTree = nullptr;

    Status trappedQueryTree (::Display* display, ::Window window, ::Window* root, ::Window* parent,
                             ::Window** children, unsigned int* count)
    {
        const TrappedDisplayErrors trap (display);
        return frameworkQueryTree (display, window, root, parent, children, count);
    }
} // namespace

void trapFrameworkWindowQueries()
{
    standInFor (&juce::X11Symbols::xQueryTree, trappedQueryTree, frameworkQueryTree);
}
#else
void trapFrameworkWindowQueries() {}
#endif
} // namespace orvo::torven::ui

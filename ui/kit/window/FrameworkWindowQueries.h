// The framework's own questions to the display about the tree of windows, which may name a window that is gone.
#pragma once

namespace orvo::torven::ui
{
// On X11 the framework asks which window holds which (XQueryTree) about windows of other programs: the one with the
// keyboard focus whenever the focus moves, each ancestor of its windows inside a host's whenever any window on the
// screen is moved or resized, the frame around a window it restacks. A host may destroy any of them at any moment,
// and the framework sets no X error handler of its own in a plug-in: the error would go to the host's, which may end
// the process. From now on those questions are asked with their errors trapped; the framework already takes an
// unanswered question for a window that is gone. Again after the framework has loaded its X calls anew (a plug-in
// whose last instance closed and a new one opened), as the instrument's window does each time it is put on the
// display.
void trapFrameworkWindowQueries();
} // namespace orvo::torven::ui

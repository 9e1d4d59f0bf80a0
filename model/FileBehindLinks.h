// The file that a path's symbolic links lead to. A save that renames a new file over the path itself would put a
// plain file in the place of the link; saving to the file behind it keeps the link, and the file it names is replaced
// whole as before.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// The path itself when it is no link (or nothing is there), else the end of its chain of links, which need not
// exist yet; an empty File for a chain that loops or runs longer than the system would follow.
juce::File fileBehindLinks (const juce::File& file);
} // namespace orvo::torven

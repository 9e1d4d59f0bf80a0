// Following a chain of symbolic links one at a time, each relative target taken from its link's folder.
#include "model/FileBehindLinks.h"

namespace orvo::torven
{
juce::File fileBehindLinks (const juce::File& file)
{
    // As many links as the system itself follows in one path before it says the path loops.
    constexpr int longestChain = 40;
    auto end = file;

    for (int links = 0; end.isSymbolicLink(); ++links)
    {
        if (links == longestChain)
            return {};

        end = end.getLinkedTarget();
    }

    return end;
}
} // namespace orvo::torven

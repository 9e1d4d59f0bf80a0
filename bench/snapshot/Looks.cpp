// Every skin and box palette, in turn.
#include "Looks.h"

#include "model/BoxModels.h"
#include "ui/kit/palette/SkinSwitching.h"

namespace orvo::snapshot
{
std::vector<Look> looks()
{
    using namespace orvo::torven;
    std::vector<Look> all;
    for (int s = 0; s < numSkins; ++s)
        all.push_back ({skinName ((Skin)s).toLowerCase(), s, -1});
    // Each box is laid over the blanco skin; index 3 gives a name that starts with "box3-".
    for (int b = 0; b < numBoxPalettes; ++b)
        all.push_back ({"box" + juce::String (b) + "-" + boxShortNames[(size_t)b], (int)Skin::blanco, b});
    return all;
}

void putInForce (const Look& look)
{
    using namespace orvo::torven;
    currentSkin = (Skin)look.skin;
    // Both kinds of look pass through here: a plain skin carries -1 as its box, a box look its
    // index.
    followBoxPalette (boxPaletteFor (look.box), true);
}
} // namespace orvo::snapshot

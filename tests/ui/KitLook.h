// The kit's look-and-feel installed as the default for one test, with the process-wide skin and box
// override put back to their start values afterwards.
#pragma once

#include "ui/kit/look/DefaultLookAndFeel.h"
#include "ui/kit/look/LookAndFeel.h"
#include "ui/kit/palette/SkinSwitching.h"

#include <vector>

namespace orvo::test
{
class KitLook
{
public:
    explicit KitLook (orvo::torven::Skin skin = orvo::torven::Skin::orvo) { use (skin); }

    ~KitLook()
    {
        orvo::torven::currentSkin = orvo::torven::Skin::blanco;
        orvo::torven::currentPalette = nullptr;
    }

    void use (orvo::torven::Skin skin)
    {
        orvo::torven::currentSkin = skin;
        orvo::torven::currentPalette = nullptr;
        lookAndFeel.applyPalette();
    }

    void useBox (int box)
    {
        orvo::torven::currentPalette = orvo::torven::boxPaletteFor (box);
        lookAndFeel.applyPalette();
    }

    orvo::torven::LookAndFeel lookAndFeel;

private:
    juce::Component top;
    orvo::torven::ScopedDefaultLookAndFeel installed{lookAndFeel, top};
};

// The looks the painting tests run in: the three skins, then box palettes 2 (light) and 5 (dark).
struct LookCase
{
    const char* name;
    orvo::torven::Skin skin;
    int box;
};

inline const std::vector<LookCase>& allLooks()
{
    using orvo::torven::Skin;
    static const std::vector<LookCase> looks{{"ORVO", Skin::orvo, -1},
                                             {"NOCHE", Skin::noche, -1},
                                             {"BLANCO", Skin::blanco, -1},
                                             {"box 2", Skin::blanco, 2},
                                             {"box 5", Skin::orvo, 5}};
    return looks;
}

inline void putInForce (KitLook& kit, const LookCase& look)
{
    kit.use (look.skin);
    kit.useBox (look.box);
}
} // namespace orvo::test

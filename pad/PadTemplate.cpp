// Builders of pad templates over the parameter table, and the built-in list.
#include "pad/PadTemplate.h"

#include "model/ParamSpec.h"

namespace orvo::pad
{
namespace
{
    // The index is not checked, so callers must pass a valid row of the parameter table.
    juce::String idAt (int tableIndex)
    {
        return torven::paramSpecs()[(size_t)tableIndex].id;
    }
} // namespace

// The corner ids stay empty and the down flags false, so applying the set carries no corner
// targets of its own.
PadTemplate axesTemplate (const juce::String& name, int x, int y, int z, int w)
{
    PadTemplate tpl;
    tpl.name = name;
    tpl.corners = false;
    tpl.axisTargets = {idAt (x), idAt (y), idAt (z), idAt (w)};
    return tpl;
}

// Ids and flags are matched by position. The axis ids stay empty here, and the last flag is fixed
// at false because corner 3 has no parameter for it.
PadTemplate cornersTemplate (const juce::String& name, int corner0, bool down0, int corner1, bool down1, int corner2,
                             bool down2, int corner3)
{
    PadTemplate tpl;
    tpl.name = name;
    tpl.corners = true;
    tpl.cornerTargets = {idAt (corner0), idAt (corner1), idAt (corner2), idAt (corner3)};
    tpl.down = {down0, down1, down2, false};
    return tpl;
}

std::vector<PadTemplate> builtInTemplates()
{
    // The numbers are rows of the parameter table, so inserting or moving a row there silently
    // points these sets at other parameters. In "THE HAMMER", X takes row 9, Y 11, Z 13 and W 10.
    // In "DARK FORGE", corners 0 to 2 pull rows 114, 75 and 10 down, while corner 3 pulls row 113
    // up.
    return {
        axesTemplate ("THE HAMMER", 9, 11, 13, 10),
        axesTemplate ("THE ANVIL", 21, 24, 22, 23),
        axesTemplate ("THE HATS", 74, 75, 87, 77),
        axesTemplate ("THE METAL", 102, 103, 100, 99),
        axesTemplate ("THE HANDS", 37, 38, 35, 34),
        axesTemplate ("THE TOM", 60, 63, 61, 62),
        axesTemplate ("THE FIRE", 112, 113, 114, 13),
        axesTemplate ("ALL THE DECAYS", 9, 22, 87, 35),
        axesTemplate ("GROOVE", 2, 5, 74, 9),
        cornersTemplate ("SHORT AND LONG", 9, false, 22, false, 87, false, 100),
        cornersTemplate ("INTO THE FIRE", 112, false, 13, false, 26, false, 114),
        cornersTemplate ("DARK FORGE", 114, true, 75, true, 10, true, 113),
    };
}
} // namespace orvo::pad

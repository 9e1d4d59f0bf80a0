// Colours a painter works out from the palette in force, kept until another palette is in force. Lifting a text
// colour until it reads on its grounds is a search: views that repaint while the song plays do it once per look,
// not at every paint.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <optional>

namespace orvo::torven
{
// Every field of the record equal.
inline bool samePalette (const SkinPalette& a, const SkinPalette& b) noexcept
{
    return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3 && a.c4 == b.c4 && a.c5 == b.c5 &&
           a.c6 == b.c6 && a.c7 == b.c7 && a.c8 == b.c8 && a.c9 == b.c9 && a.c10 == b.c10 && a.c11 == b.c11 &&
           a.c12 == b.c12 && a.c13 == b.c13 && a.titleFontEmbedded == b.titleFontEmbedded &&
           a.lightSkin == b.lightSkin;
}

// Holds what make gives for the last palette it was asked about, and makes it again when the palette differs.
template <typename Colours>
class PerPalette
{
public:
    using Make = Colours (*) (const SkinPalette&);
    explicit PerPalette (Make makeColours) noexcept : make (makeColours) {}

    const Colours& operator() (const SkinPalette& p) const
    {
        if (!madeFor || !samePalette (*madeFor, p))
        {
            colours = make (p);
            madeFor = p;
        }
        return colours;
    }

private:
    Make make;
    mutable std::optional<SkinPalette> madeFor;
    mutable Colours colours{};
};
} // namespace orvo::torven

// The colour of each box's chip, for the drum strips' model chips and the ONE OF EACH key.
#pragma once

#include <array>
#include <cstdint>

namespace orvo::torven::ui
{
// Ten ARGB words, boxes 0 to 9.
extern const std::array<uint32_t, 10> boxChipColours;
} // namespace orvo::torven::ui

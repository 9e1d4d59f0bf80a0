// The strict UTF-8 check of host text.
#include "model/HostText.h"

#include <cstdint>

namespace orvo::torven
{
bool isValidUtf8 (const char* bytes, size_t size) noexcept
{
    const auto* text = reinterpret_cast<const uint8_t*> (bytes);
    size_t i = 0;

    while (i < size)
    {
        const auto lead = text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The sequence length and the range its second byte must fall in; the narrower ranges after E0, ED, F0
        // and F4 are what exclude overlong forms, surrogates and values above U+10FFFF.
        size_t length = 0;
        uint8_t low = 0x80, high = 0xBF;

        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false; // a continuation byte without a lead, C0, C1, or F5 and above

        if (size - i < length || text[i + 1] < low || text[i + 1] > high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if ((text[i + k] & 0xC0) != 0x80)
                return false;

        i += length;
    }

    return true;
}
} // namespace orvo::torven

// Text that a host hands over as raw bytes (typed values, state blocks), checked before anything reads it as text.
#pragma once

#include <cstddef>

namespace orvo::torven
{
// True when the bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF. JUCE's conversion trusts its input and can write past its buffer otherwise.
bool isValidUtf8 (const char* bytes, size_t size) noexcept;
} // namespace orvo::torven

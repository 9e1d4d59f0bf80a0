// From the framework's key press back to the X key, and on to the host's window.
#include "ui/kit/controls/HostKeys.h"

#include "ui/kit/window/KeyToParent.h"

namespace orvo::torven::ui
{
namespace
{
// The framework's codes for keys outside Latin-1: the low byte of the X symbol 0xffXX with this flag.
constexpr int extendedKey = 0x10000000;
} // namespace

std::optional<XKeyStroke> xKeyStrokeOf (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    unsigned long keysym = 0;

    if ((code & extendedKey) != 0)
    {
        // Cursor, editing and function keys; anything above the low byte is a key X never sent (the media keys).
        if ((code & ~(extendedKey | 0xff)) != 0 || (code & 0xff) == 0)
            return std::nullopt;
        keysym = 0xff00ul | (unsigned long)(code & 0xff);
    }
    else if (code == juce::KeyPress::tabKey || code == juce::KeyPress::returnKey ||
             code == juce::KeyPress::escapeKey || code == juce::KeyPress::backspaceKey)
    {
        keysym = 0xff00ul | (unsigned long)code;
    }
    else if (code >= 0x20 && code <= 0xff)
    {
        keysym = (unsigned long)code; // Latin-1 symbols are their own characters
    }
    else if (code > 0xff && code <= 0x10ffff)
    {
        keysym = 0x01000000ul | (unsigned long)code; // X's symbols for the rest of Unicode
    }
    else
    {
        return std::nullopt;
    }

    const auto mods = key.getModifiers();
    return XKeyStroke{keysym, mods.isShiftDown(), mods.isCtrlDown(), mods.isAltDown()};
}

bool handKeyToHostWindow (const juce::Component& embedded, const juce::KeyPress& key)
{
    const auto stroke = xKeyStrokeOf (key);
    auto* peer = embedded.getPeer();
    if (!stroke || peer == nullptr || peer->getNativeHandle() == nullptr)
        return false;

    return sendKeyToParent (*peer, stroke->keysym, stroke->shift, stroke->ctrl, stroke->alt);
}
} // namespace orvo::torven::ui

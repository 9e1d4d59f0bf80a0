// The X keys that the framework's key presses came from, which the window hands on to a host's window.
#include <gtest/gtest.h>

#include "support/HeadlessWindow.h"
#include "ui/kit/controls/HostKeys.h"

#include <X11/keysym.h>

namespace
{
using orvo::torven::ui::XKeyStroke;
using Mods = juce::ModifierKeys;

// Joins the keysym in hex and its modifiers, in the fixed order shift, ctrl, alt, into one text,
// so that two strokes compare in a single EXPECT_EQ and a failure prints both readably.
// Shift+Ctrl+S, with keysym 0x53, becomes "53 shift ctrl".
std::string describe (const std::optional<XKeyStroke>& stroke)
{
    // An empty stroke is answered before the dereferences below; "none" cannot be mistaken for a
    // hex number.
    if (!stroke)
        return "none";
    return juce::String::toHexString ((juce::int64)stroke->keysym).toStdString() + (stroke->shift ? " shift" : "") +
           (stroke->ctrl ? " ctrl" : "") + (stroke->alt ? " alt" : "");
}
} // namespace

TEST (HostKeys, KeyPressesBecomeTheXKeysTheyCameFrom)
{
    // Where the text character is 0, the keysym has to come from the key code: 's' gives XK_s, 'S'
    // gives XK_S. Latin-1 characters are their own keysyms, 0xe9 being XK_eacute; beyond them the
    // keysym is 0x01000000 plus the code point, so 0x20ac gives 0x010020ac.
    const struct
    {
        const char* what;
        juce::KeyPress key;
        // Empty where the key press has no X key to hand on.
        std::optional<XKeyStroke> stroke;
    } cases[] = {
        {"SPACE", juce::KeyPress (juce::KeyPress::spaceKey), XKeyStroke{XK_space}},
        {"Ctrl+S as the framework reads it", juce::KeyPress ('s', Mods::ctrlModifier, 0),
         XKeyStroke{XK_s, false, true, false}},
        {"Shift+Ctrl+S", juce::KeyPress ('S', Mods::ctrlModifier | Mods::shiftModifier, 0),
         XKeyStroke{XK_S, true, true, false}},
        {"Alt+a", juce::KeyPress ('a', Mods::altModifier, 'a'), XKeyStroke{XK_a, false, false, true}},
        {"ESC", juce::KeyPress (juce::KeyPress::escapeKey), XKeyStroke{XK_Escape}},
        {"RETURN", juce::KeyPress (juce::KeyPress::returnKey), XKeyStroke{XK_Return}},
        {"TAB", juce::KeyPress (juce::KeyPress::tabKey), XKeyStroke{XK_Tab}},
        {"BACKSPACE", juce::KeyPress (juce::KeyPress::backspaceKey), XKeyStroke{XK_BackSpace}},
        {"DELETE", juce::KeyPress (juce::KeyPress::deleteKey), XKeyStroke{XK_Delete}},
        {"HOME", juce::KeyPress (juce::KeyPress::homeKey), XKeyStroke{XK_Home}},
        {"left arrow", juce::KeyPress (juce::KeyPress::leftKey), XKeyStroke{XK_Left}},
        {"F1", juce::KeyPress (juce::KeyPress::F1Key), XKeyStroke{XK_F1}},
        {"F12 with Shift", juce::KeyPress (juce::KeyPress::F12Key, Mods::shiftModifier, 0),
         XKeyStroke{XK_F12, true, false, false}},
        {"a Latin-1 letter", juce::KeyPress (0xe9, {}, 0xe9), XKeyStroke{XK_eacute}},
        {"a letter beyond Latin-1", juce::KeyPress (0x20ac, {}, 0x20ac), XKeyStroke{0x010020ac}},
        {"a media key", juce::KeyPress (juce::KeyPress::playKey), std::nullopt},
        {"no key", juce::KeyPress(), std::nullopt},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto stroke = orvo::torven::ui::xKeyStrokeOf (c.key);
        // Both sides go through describe, so an expected empty stroke is checked on the same line
        // as the others.
        EXPECT_EQ (describe (stroke), describe (c.stroke));
    }
}

TEST (HostKeys, AWindowWithoutANativeWindowHandsNothingOn)
{
    orvo::test::HeadlessWindow window (100, 100);
    EXPECT_FALSE (orvo::torven::ui::handKeyToHostWindow (window, juce::KeyPress (juce::KeyPress::spaceKey)));

    // Never added to the desktop or to a parent, so it has no peer that could lead to a native
    // window.
    juce::Component offDesktop;
    EXPECT_FALSE (orvo::torven::ui::handKeyToHostWindow (offDesktop, juce::KeyPress (juce::KeyPress::spaceKey)));
}

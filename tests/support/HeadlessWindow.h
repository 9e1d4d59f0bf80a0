// A desktop window without a display: lets tests send mouse events through the framework's own dispatch
// (the component's handler first, then its mouse listeners), exactly as a real window delivers them.
#pragma once

#include "ui/kit/window/FrameworkWindowRequests.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace orvo::test
{
class HeadlessPeer final : public juce::ComponentPeer
{
public:
    HeadlessPeer (juce::Component& c, int peerStyle) : juce::ComponentPeer (c, peerStyle) {}

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    // A request to the display, which puts the window there (see reportedAt).
    void setBounds (const juce::Rectangle<int>& b, bool) override { bounds = placeOnDisplay = b; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    // Like an X11 window, one raised by the program asks the window manager to activate it, whatever it is told, and
    // hears that it came to the front, when asked to; one put behind another restacks both windows' frames. The
    // requests the program lets through (see screenFrameworkWindowRequests) are noted, when asked to.
    void toFront (bool) override
    {
        if (requests != nullptr && orvo::torven::ui::frameworkMayBringForward (*this))
            requests->push_back ({this, nullptr});
        if (hearsWhenRaised)
            handleBroughtToFront();
    }
    void toBehind (juce::ComponentPeer* other) override
    {
        if (requests != nullptr && other != nullptr && orvo::torven::ui::frameworkMayBringForward (*this) &&
            orvo::torven::ui::frameworkMayBringForward (*other))
            requests->push_back ({this, other});
    }
    // The window manager's part: a window it has not shown yet cannot take the keyboard focus.
    bool isFocused() const override { return focused; }
    void grabFocus() override
    {
        if (focused || !shownByWindowManager)
            return;
        focused = true;
        ++focusTaken;
        if (focusTakenFromOthers)
            focusTakenFromOthers (*this);
    }
    void repaint (const juce::Rectangle<int>& area) override
    {
        paintPending = true;
        if (repainted != nullptr)
            repainted->push_back (area);
    }
    // Like the framework's Linux window, its first paint sets the window's place again from its component's, when
    // asked to (the framework paints a window added to the desktop shown at once, one added hidden when it is shown).
    void performAnyPendingRepaintsNow() override
    {
        if (!paintPending)
            return;
        paintPending = false;
        if (placesAgainAtFirstPaint && !painted)
            setBounds (getComponent().getBoundsInParent(), false);
        painted = true;
    }

    // The display tells the window where it is (a configure event): the window takes its place from there.
    void reportedAt (juce::Rectangle<int> place)
    {
        bounds = place;
        handleMovedOrResized();
    }
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Software"}; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    std::vector<juce::Rectangle<int>>* repainted = nullptr; // where repaint requests are recorded, when set

    // A request to the window manager: to activate a window (behind: nullptr) or to stack it behind another.
    struct Request
    {
        juce::ComponentPeer* window;
        juce::ComponentPeer* behind;
    };
    std::vector<Request>* requests = nullptr; // where the requests let through are noted, when set
    bool shownByWindowManager = true, focused = true, hearsWhenRaised = false, placesAgainAtFirstPaint = false;
    int focusTaken = 0; // how often the window took the system's focus by asking for it
    // Told when the window took the system's focus by asking for it, when set: the display's one focus leaves the
    // others.
    std::function<void (HeadlessPeer&)> focusTakenFromOthers;
    juce::Rectangle<int> placeOnDisplay; // where the program last asked the display to put the window

private:
    juce::Rectangle<int> bounds;
    bool paintPending = false, painted = false;
};

// A top-level component on a headless desktop window. Children added to it receive the mouse events sent
// here, in the window's coordinates. Modifiers name the keys held and the button (left when none is named);
// like a native window, the keys held are published as the current modifiers while an event is handled.
class HeadlessWindow : public juce::Component
{
public:
    HeadlessWindow (int width, int height)
    {
        setSize (width, height);
        setVisible (true);
        addToDesktop (0);
    }

    ~HeadlessWindow() override
    {
        removeAllChildren();
        removeFromDesktop();
    }

    void move (juce::Point<float> p) { send (p, {}); }
    void press (juce::Point<float> p, juce::ModifierKeys mods = {}) { send (p, withButton (mods)); }
    void drag (juce::Point<float> p, juce::ModifierKeys mods = {}) { send (p, withButton (mods)); }

    void release (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        send (p, mods.withoutMouseButtons());
        juce::ModifierKeys::currentModifiers = {};
        time += 1000; // the next press starts a new click, not a double click
    }

    void click (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        press (p, mods);
        release (p, mods);
    }

    // Two clicks in quick succession at one point.
    void doubleClick (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        press (p, mods);
        send (p, mods.withoutMouseButtons());
        press (p, mods);
        release (p, mods);
    }

    // One turn of the mouse wheel at a point, with the keys held (a positive deltaY turns up).
    void wheel (juce::Point<float> p, float deltaX, float deltaY, juce::ModifierKeys mods = {})
    {
        time += 20;
        juce::ModifierKeys::currentModifiers = mods;
        juce::MouseWheelDetails details{deltaX, deltaY, false, false, false};
        getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p, time, details);
        juce::ModifierKeys::currentModifiers = {};
    }

    // A key typed while this window has the system's keyboard focus.
    bool type (const juce::KeyPress& key) { return getPeer()->handleKeyPress (key); }

    HeadlessPeer& headlessPeer() { return *static_cast<HeadlessPeer*> (getPeer()); }

    // Every area the window was asked to repaint since the last clear, in window coordinates.
    std::vector<juce::Rectangle<int>> repainted;

protected:
    juce::ComponentPeer* createNewPeer (int style, void*) override
    {
        auto* peer = new HeadlessPeer (*this, style);
        peer->repainted = &repainted;
        return peer;
    }

private:
    juce::int64 time = 1000;

    static juce::ModifierKeys withButton (juce::ModifierKeys mods)
    {
        return mods.isAnyMouseButtonDown() ? mods : mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    }

    void send (juce::Point<float> p, juce::ModifierKeys mods)
    {
        time += 20;
        juce::ModifierKeys::currentModifiers = mods;
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                     juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation, time);
    }
};
} // namespace orvo::test

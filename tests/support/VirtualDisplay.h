// The virtual display a test binary runs on (ctest starts it under xvfb-run), seen through a connection of the
// test's own: what any window shows there, read back as the X server holds it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo::test
{
class VirtualDisplay
{
public:
    // The one connection of the process. Make it before anything else opens the display: a bare X server has no
    // window manager, and the framework, which only looks the window manager's names up, then sets a window's
    // protocols under no name at all, which the server refuses (BadAtom) and the X library's default handler
    // ends the process for. The connection names them as a window manager does when it starts (twm does no more),
    // and holds them while it stays open.
    static VirtualDisplay& get()
    {
        static VirtualDisplay display;
        return display;
    }

    bool isOpen() const noexcept { return display != nullptr; }
    ::Display* connection() const noexcept { return display.get(); }

    // The pixels of a window and of the windows inside it, row by row; empty when it is not on the screen.
    std::vector<uint32_t> pixels (::Window window) const
    {
        ::XWindowAttributes attributes{};

        if (!isOpen() || window == 0 || ::XGetWindowAttributes (display.get(), window, &attributes) == 0 ||
            attributes.map_state != IsViewable)
            return {};

        std::unique_ptr<::XImage, ImageDeleter> image (::XGetImage (
            display.get(), window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes, ZPixmap));

        if (image == nullptr)
            return {};

        std::vector<uint32_t> result;
        result.reserve ((size_t)(attributes.width * attributes.height));

        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                result.push_back ((uint32_t)XGetPixel (image.get(), x, y));

        return result;
    }

private:
    VirtualDisplay() : display (::XOpenDisplay (nullptr), &::XCloseDisplay)
    {
        if (display == nullptr)
            return;

        for (const auto* name : {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE"})
            ::XInternAtom (display.get(), name, False);

        ::XSync (display.get(), False);
    }

    // XDestroyImage is a macro, not a function.
    struct ImageDeleter
    {
        void operator() (::XImage* image) const { XDestroyImage (image); }
    };

    std::unique_ptr<::Display, decltype (&::XCloseDisplay)> display;
};

// How many distinct colours a picture holds, up to `enough`: one for a window that shows nothing painted.
inline size_t distinctColours (const std::vector<uint32_t>& picture, size_t enough = 16)
{
    std::vector<uint32_t> seen;

    for (auto pixel : picture)
    {
        bool known = false;

        for (auto s : seen)
            known = known || s == pixel;

        if (!known)
            seen.push_back (pixel);

        if (seen.size() >= enough)
            break;
    }

    return seen.size();
}
} // namespace orvo::test

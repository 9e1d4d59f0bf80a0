// The editor group: the x11 embedding of the processor's editor, its size, scale and visibility.
#include "clap/ClapEditorHost.h"

#include "clap/ClapExtensions.h"
#include "clap/ClapPlugin.h"

#include <cmath>
#include <cstring>

namespace orvo::clap
{
// Puts the processor's editor inside an X11 window supplied by the host and converts between the
// host's physical pixels and the editor's logical ones. EditorHost wraps one editor component and
// holds the scale; ClapPlugin's gui methods check state and arguments and forward to it, and the
// table at the end maps the host's C calls to those methods. guiCreate has to succeed first: while
// editorHost is empty, the calls that need an editor return false. Resizes run in both directions,
// so a flag keeps a size set by the host from going back to it as a request.
EditorHost::EditorHost (juce::AudioProcessor& processor, const clap_host_t& hostToUse)
    : host (hostToUse), editor (processor.createEditorIfNeeded())
{
    if (editor != nullptr)
        editor->addComponentListener (this);
}

EditorHost::~EditorHost()
{
    // createEditorIfNeeded can yield null, so teardown must cope with an object that never had an
    // editor.
    if (editor != nullptr)
    {
        // The listener goes first, so leaving the desktop cannot call back into an object that is
        // being destroyed.
        editor->removeComponentListener (this);
        editor->removeFromDesktop();
    }
}

void EditorHost::setScale (double newScale)
{
    // The lower limit also keeps the divisor in logicalSize away from zero. A request for 20 is
    // stored as 8.
    scale = juce::jlimit (0.25, 8.0, newScale);
    editor->setScaleFactor ((float) scale);
}

juce::Point<uint32_t> EditorHost::physicalSize() const
{
    // An editor of 800 by 600 at scale 1.5 is reported as 1200 by 900.
    return { (uint32_t) juce::roundToInt (editor->getWidth() * scale),
             (uint32_t) juce::roundToInt (editor->getHeight() * scale) };
}

juce::Point<int> EditorHost::logicalSize (uint32_t width, uint32_t height) const
{
    return { juce::roundToInt (width / scale), juce::roundToInt (height / scale) };
}

void EditorHost::setPhysicalSize (uint32_t width, uint32_t height)
{
    const auto size = logicalSize (width, height);
    // JUCE calls componentMovedOrResized from within setSize, so the flag has to be up before that
    // call; it falls back when the scope ends.
    const juce::ScopedValueSetter<bool> fromHost (resizingForHost, true);
    editor->setSize (size.x, size.y);
}

bool EditorHost::attachTo (clap_xwnd parent)
{
    // Without a parent handle, addToDesktop would open a separate top-level window instead of
    // embedding.
    if (parent == 0)
        return false;

    // Must precede addToDesktop, which reads the opaque flag to decide whether the native window
    // is semi-transparent.
    editor->setOpaque (true);
    editor->addToDesktop (0, reinterpret_cast<void*> (parent));
    editor->setVisible (true);
    return true;
}

// An editor that changes its own size asks the host to follow; a size the host set needs no answer.
void EditorHost::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (! wasResized || resizingForHost)
        return;

    const auto* gui = host.get_extension != nullptr
                          ? static_cast<const clap_host_gui_t*> (host.get_extension (&host, CLAP_EXT_GUI))
                          : nullptr;

    if (gui != nullptr && gui->request_resize != nullptr)
    {
        const auto size = physicalSize();
        gui->request_resize (&host, size.x, size.y);
    }
}

bool ClapPlugin::guiApiSupported (const char* api, bool isFloating) const
{
#if JUCE_LINUX || JUCE_BSD
    // hasEditor answers without building the editor, so the host can ask this before it creates
    // anything.
    return api != nullptr && std::strcmp (api, CLAP_WINDOW_API_X11) == 0 && ! isFloating && processor != nullptr
           && processor->hasEditor();
#else
    juce::ignoreUnused (api, isFloating);
    return false;
#endif
}

bool ClapPlugin::guiCreate (const char* api, bool isFloating)
{
    if (! guiApiSupported (api, isFloating))
        return false;

    // A second create keeps the existing editor and still reports success.
    if (editorHost == nullptr)
    {
        auto created = std::make_unique<EditorHost> (*processor, host);

        // EditorHost's methods use the editor without testing it, so an object that has none must
        // not reach editorHost.
        if (! created->isValid())
            return false;

        editorHost = std::move (created);
    }

    return true;
}

void ClapPlugin::guiDestroy() { editorHost.reset(); }

bool ClapPlugin::guiSetScale (double scale)
{
    // NaN has to be stopped here, because the clamp in setScale would pass it through. Zero and
    // negative scales are refused, not clamped: 0.1 becomes 0.25, but 0 fails.
    if (editorHost == nullptr || ! std::isfinite (scale) || scale <= 0.0)
        return false;

    editorHost->setScale (scale);
    return true;
}

bool ClapPlugin::guiGetSize (uint32_t& width, uint32_t& height) const
{
    if (editorHost == nullptr)
        return false;

    const auto size = editorHost->physicalSize();
    width = size.x;
    height = size.y;
    return true;
}

bool ClapPlugin::guiCanResize() const { return editorHost != nullptr && editorHost->getEditor().isResizable(); }

bool ClapPlugin::guiResizeHints (clap_gui_resize_hints_t& hints) const
{
    if (editorHost == nullptr)
        return false;

    const auto resizable = guiCanResize();
    const auto* constrainer = editorHost->getEditor().getConstrainer();
    const auto ratio = constrainer != nullptr ? constrainer->getFixedAspectRatio() : 0.0;

    hints = {};
    hints.can_resize_horizontally = resizable;
    hints.can_resize_vertically = resizable;
    // A ratio of 0 means that no fixed proportion applies.
    hints.preserve_aspect_ratio = resizable && ratio > 0.0;

    if (hints.preserve_aspect_ratio)
    {
        // The ratio is width over height, sent as whole numbers with three decimals kept: 1.5
        // becomes 1500 to 1000, and 16:9 becomes 1778 to 1000.
        hints.aspect_ratio_width = (uint32_t) juce::roundToInt (ratio * 1000.0);
        hints.aspect_ratio_height = 1000;
    }

    return true;
}

bool ClapPlugin::guiAdjustSize (uint32_t& width, uint32_t& height) const
{
    if (! guiCanResize())
        return false;

    // The constrainer works in the editor's logical units, so the host's size is converted before
    // the check and back after it.
    auto size = editorHost->logicalSize (width, height);

    if (auto* constrainer = editorHost->getEditor().getConstrainer())
    {
        juce::Rectangle<int> bounds (size.x, size.y);
        const auto current = editorHost->getEditor().getLocalBounds();
        // The two true flags say that the bottom and right edges are moving. With a fixed ratio,
        // the current size helps decide whether width or height gives way.
        constrainer->checkBounds (bounds, current, { 0, 0, 1 << 16, 1 << 16 }, false, false, true, true);
        size = { bounds.getWidth(), bounds.getHeight() };
    }

    // Rounding twice can change a size even when there is no constrainer: at scale 3, a width of
    // 1000 becomes 333 logical and returns as 999.
    width = (uint32_t) juce::roundToInt (size.x * editorHost->getScale());
    height = (uint32_t) juce::roundToInt (size.y * editorHost->getScale());
    return true;
}

bool ClapPlugin::guiSetSize (uint32_t width, uint32_t height)
{
    if (editorHost == nullptr || width == 0 || height == 0)
        return false;

    // This path does not consult the constrainer; guiAdjustSize is the step that fits a size to
    // it.
    editorHost->setPhysicalSize (width, height);
    return true;
}

bool ClapPlugin::guiSetParent (const clap_window_t* window)
{
    // The window handle is a union, so the x11 member may be read only after the api string has
    // named X11.
    if (editorHost == nullptr || window == nullptr || window->api == nullptr
        || std::strcmp (window->api, CLAP_WINDOW_API_X11) != 0)
        return false;

    return editorHost->attachTo (window->x11);
}

bool ClapPlugin::guiShow()
{
    if (editorHost == nullptr)
        return false;

    editorHost->getEditor().setVisible (true);
    return true;
}

bool ClapPlugin::guiHide()
{
    if (editorHost == nullptr)
        return false;

    // Hiding keeps the editor and its native window, so guiShow can bring it back without a new
    // parent.
    editorHost->getEditor().setVisible (false);
    return true;
}

// Entries are matched to the struct's members by position, so their order must not change. Null
// output pointers are refused here because the methods take references.
const clap_plugin_gui_t guiExtension {
    [] (const clap_plugin_t* p, const char* api, bool floating) { return ClapPlugin::from (p)->guiApiSupported (api, floating); },
    [] (const clap_plugin_t*, const char** api, bool* floating)
    {
        if (api == nullptr || floating == nullptr)
            return false;

        *api = CLAP_WINDOW_API_X11;
        *floating = false;
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool floating) { return ClapPlugin::from (p)->guiCreate (api, floating); },
    [] (const clap_plugin_t* p) { ClapPlugin::from (p)->guiDestroy(); },
    [] (const clap_plugin_t* p, double scale) { return ClapPlugin::from (p)->guiSetScale (scale); },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    { return width != nullptr && height != nullptr && ClapPlugin::from (p)->guiGetSize (*width, *height); },
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->guiCanResize(); },
    [] (const clap_plugin_t* p, clap_gui_resize_hints_t* hints)
    { return hints != nullptr && ClapPlugin::from (p)->guiResizeHints (*hints); },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    { return width != nullptr && height != nullptr && ClapPlugin::from (p)->guiAdjustSize (*width, *height); },
    [] (const clap_plugin_t* p, uint32_t width, uint32_t height) { return ClapPlugin::from (p)->guiSetSize (width, height); },
    [] (const clap_plugin_t* p, const clap_window_t* window) { return ClapPlugin::from (p)->guiSetParent (window); },
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->guiShow(); },
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->guiHide(); },
};
} // namespace orvo::clap

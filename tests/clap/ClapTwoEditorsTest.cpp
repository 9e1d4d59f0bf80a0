// Two editors of the CLAP open in one host: when either editor is closed, or its instance destroyed, the other one
// goes on painting what the host changes.
//
// The test host runs what a CLAP host's reactor runs: each instance's file descriptors, its timer and the
// main-thread callbacks it asks for, and embeds each editor into an X window of its own on the virtual display this
// binary runs on (ctest starts it under xvfb-run). The remaining editor's pixels are read back from the display
// before and after the host moves a parameter.
#include <gtest/gtest.h>

#include "ClapInstance.h"
// Last: the X headers define names (None, Status, ...) that other headers use.
#include "support/VirtualDisplay.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>

namespace
{
using orvo::test::Instance;

// Real windows and the plug-in's own timers: the loop runs until what it waits for shows, within a bound that only
// a failing run reaches.
constexpr auto bound = std::chrono::seconds (3);

enum class Leaving
{
    editorClosed,
    instanceDestroyed,
};

struct Row
{
    const char* name;
    Leaving how;
    int leaving; // which of the two goes: the editor opened first (0) or second (1)
};

void PrintTo (const Row& row, std::ostream* out)
{
    *out << row.name;
}

// One instance with its editor embedded into a window of the host's.
struct OpenEditor
{
    std::unique_ptr<Instance> instance = std::make_unique<Instance>();
    ::Window parent = 0;
    int callbacksServed = 0;

    const clap_plugin_gui_t* gui() const { return instance->extension<clap_plugin_gui_t> (CLAP_EXT_GUI); }
};

class ClapTwoEditors : public ::testing::TestWithParam<Row>
{
protected:
    void TearDown() override
    {
        for (auto& e : editors)
            destroyInstance (e);
    }

    bool open (OpenEditor& e, int x)
    {
        if (e.instance->plugin == nullptr || !e.gui()->create (e.instance->plugin, CLAP_WINDOW_API_X11, false))
            return false;

        uint32_t width = 0, height = 0;
        e.gui()->get_size (e.instance->plugin, &width, &height);
        auto* d = display.connection();
        e.parent = ::XCreateSimpleWindow (d, DefaultRootWindow (d), x, 0, width, height, 0, 0, 0);
        ::XMapWindow (d, e.parent);
        ::XSync (d, False);

        clap_window_t window{};
        window.api = CLAP_WINDOW_API_X11;
        window.x11 = e.parent;
        return e.gui()->set_parent (e.instance->plugin, &window) && e.gui()->show (e.instance->plugin);
    }

    void closeEditor (OpenEditor& e)
    {
        if (e.instance != nullptr && e.instance->plugin != nullptr)
            e.gui()->destroy (e.instance->plugin);

        dropParent (e);
    }

    void destroyInstance (OpenEditor& e)
    {
        e.instance.reset();
        dropParent (e);
    }

    void dropParent (OpenEditor& e)
    {
        if (e.parent != 0)
            ::XDestroyWindow (display.connection(), e.parent);

        ::XSync (display.connection(), False);
        e.parent = 0;
    }

    // One turn of the host's loop: what is ready on the instances' descriptors, their timers, their callbacks.
    void serveOnce()
    {
        std::vector<::pollfd> ready;
        std::vector<OpenEditor*> owners;

        for (auto& e : editors)
            if (e.instance != nullptr)
                for (auto fd : e.instance->testHost.fds)
                {
                    ready.push_back ({fd, POLLIN, 0});
                    owners.push_back (&e);
                }

        ::poll (ready.data(), ready.size(), 10);

        for (size_t i = 0; i < ready.size(); ++i)
            if ((ready[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0 && owners[i]->instance != nullptr)
            {
                const auto* plugin = owners[i]->instance->plugin;
                owners[i]
                    ->instance->extension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT)
                    ->on_fd (plugin, ready[i].fd, CLAP_POSIX_FD_READ);
            }

        for (auto& e : editors)
        {
            if (e.instance == nullptr)
                continue;

            const auto* plugin = e.instance->plugin;

            for (auto id : std::vector<clap_id> (e.instance->testHost.timers))
                e.instance->extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT)->on_timer (plugin, id);

            if (e.callbacksServed < e.instance->testHost.callbackRequests)
            {
                e.callbacksServed = e.instance->testHost.callbackRequests;
                plugin->on_main_thread (plugin);
            }
        }
    }

    // Runs the host's loop until `done` holds or the bound passes; says whether it held.
    template <typename Condition> bool runUntil (Condition done)
    {
        const auto end = std::chrono::steady_clock::now() + bound;

        while (!done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;

            serveOnce();
        }

        return true;
    }

    // The picture of one editor once it stops changing: its first paint done, nothing more on its way.
    std::vector<uint32_t> settledPicture (const OpenEditor& e)
    {
        auto last = display.pixels (e.parent);
        int sameFor = 0;

        runUntil (
            [&]
            {
                auto now = display.pixels (e.parent);
                sameFor = now == last && orvo::test::distinctColours (now) > 1 ? sameFor + 1 : 0;
                last = std::move (now);
                return sameFor >= 10;
            });

        return last;
    }

    orvo::test::VirtualDisplay& display = orvo::test::VirtualDisplay::get();
    std::array<OpenEditor, 2> editors;
};

TEST_P (ClapTwoEditors, TheRemainingEditorRepaintsAParameterTheHostChanges)
{
    const auto row = GetParam();
    ASSERT_TRUE (display.isOpen()) << "no X display: run under xvfb-run";

    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE (open (editors[(size_t)i], i * 1020)) << "editor " << i;

    for (auto& e : editors)
        ASSERT_GT (orvo::test::distinctColours (settledPicture (e)), 1) << "an editor painted nothing";

    auto& leaving = editors[(size_t)row.leaving];
    auto& staying = editors[(size_t)(1 - row.leaving)];

    if (row.how == Leaving::editorClosed)
        closeEditor (leaving);
    else
        destroyInstance (leaving); // with its editor still open: the plug-in takes the editor down itself

    const auto before = settledPicture (staying);
    const auto knob = orvo::test::paramsByName (*staying.instance).at ("KICK DECAY");
    const auto now = orvo::test::valueOf (*staying.instance, knob.id);
    orvo::test::setViaFlush (*staying.instance, knob.id, now < knob.max_value ? knob.max_value : knob.min_value);

    EXPECT_TRUE (runUntil ([&] { return display.pixels (staying.parent) != before; }))
        << "the remaining editor did not repaint the knob the host moved";
}

const Row rows[]{
    {"FirstEditorClosed", Leaving::editorClosed, 0},
    {"SecondEditorClosed", Leaving::editorClosed, 1},
    {"FirstInstanceDestroyed", Leaving::instanceDestroyed, 0},
    {"SecondInstanceDestroyed", Leaving::instanceDestroyed, 1},
};

INSTANTIATE_TEST_SUITE_P (Orders, ClapTwoEditors, ::testing::ValuesIn (rows),
                          [] (const ::testing::TestParamInfo<Row>& info) { return std::string (info.param.name); });
} // namespace

int main (int argc, char** argv)
{
    // Before the module's code asks for a user folder; DISPLAY stays as xvfb-run set it. The editor opens on its
    // main page, as it does once a musician has seen THE BOXES.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvo-clap-two-editors-XXXXXX").string();
    const auto* home = ::mkdtemp (pattern.data());

    if (home == nullptr)
        return 1;

    ::setenv ("HOME", home, 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");
    const auto settings = std::filesystem::path (home) / ".config" / "Brenvik";
    std::filesystem::create_directories (settings);
    std::ofstream (settings / "ORVO TORVEN.settings")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"boxesSeen\" val=\"1\"/>\n"
           "</PROPERTIES>\n";

    // Before the framework opens the display, in the host or in the plug-in.
    orvo::test::VirtualDisplay::get();

    ::testing::InitGoogleTest (&argc, argv);
    const auto result = RUN_ALL_TESTS();

    orvo::test::ClapModule::get().unload();
    std::filesystem::remove_all (home);
    return result;
}

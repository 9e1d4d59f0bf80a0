// The program's windows on a virtual display, under a window manager of the test's own that frames them as twm does,
// with a title bar whose size it never says, after framing each new window at the screen's corner for a moment as
// openbox does: a dialog opens over its opener, and it and its opener stay where the manager put them whenever the
// framework sets their places again; a dialog is marked a dialog of the window the manager holds its opener in.
#include "windowmanager/TitledFrames.h"

#include "ui/commands/DialogOpener.h"
#include "ui/commands/DialogPlacement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace orvo::test
{
std::ostream& operator<< (std::ostream& out, const ScreenPlace& place)
{
    return out << place.x << "," << place.y;
}
} // namespace orvo::test

namespace
{
using orvo::test::ScreenPlace;
using orvo::test::TitledFrames;
using orvo::test::XWindow;
using Dialog = orvo::torven::ui::OpenerModal<juce::Component>;

constexpr int titledWindow = juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowAppearsOnTaskbar;

XWindow xWindowOf (const juce::Component& window)
{
    return (XWindow)(juce::pointer_sized_uint)window.getPeer()->getNativeHandle();
}

// The one manager of the display, which runs before the program's connection opens.
TitledFrames& theWindowManager()
{
    static TitledFrames manager;
    return manager;
}

class FramedWindows : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (windowManager.running()) << "no X display"; }

    // The manager and the program take turns, each a few times: the program handles what the display told it,
    // paints and makes its requests, and the manager handles them.
    void turns (int count = 4)
    {
        for (int i = 0; i < count; ++i)
        {
            windowManager.handleRequests();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
        }
    }

    ScreenPlace placeOf (const juce::Component& window) const { return windowManager.placeOf (xWindowOf (window)); }

    TitledFrames& windowManager = theWindowManager();
};
} // namespace

TEST_F (FramedWindows, ADialogOpensOverItsOpenerAndBothStayWhereTheManagerPutThem)
{
    juce::Component opener;
    opener.setBounds (300, 200, 400, 300);
    opener.addToDesktop (titledWindow);
    opener.setVisible (true);
    turns();

    Dialog dialog{&opener};
    dialog.addToDesktop (titledWindow);
    orvo::torven::ui::placeOverOpener (dialog, dialog.openedFrom, {300, 200});
    const auto placed = dialog.getScreenBounds();
    dialog.enterModalState (true);
    turns();

    // The frame where the dialog asked to be, the dialog inside it, below the title bar.
    const ScreenPlace framed{placed.getX() + TitledFrames::border,
                             placed.getY() + TitledFrames::border + TitledFrames::titleHeight};
    ASSERT_EQ (placeOf (dialog), framed) << "the dialog opened over its opener";
    const auto openerPlace = placeOf (opener);

    // The framework's Linux window sets its place again each time it paints after a rest (3 s without a paint); a
    // change of size does it through the same request.
    for (int round = 0; round < 3; ++round)
        for (auto* window : {static_cast<juce::Component*> (&dialog), &opener})
        {
            window->setSize (window->getWidth() + 1, window->getHeight());
            turns (2);
            window->setSize (window->getWidth() - 1, window->getHeight());
            turns (2);
        }

    EXPECT_EQ (placeOf (dialog), framed);
    EXPECT_EQ (placeOf (opener), openerPlace);
    EXPECT_EQ (dialog.getScreenPosition(), juce::Point<int> (framed.x, framed.y)) << "where the framework takes it for";
    dialog.exitModalState (0);
}

TEST_F (FramedWindows, ADialogIsADialogOfTheWindowTheManagerHoldsItsOpenerIn)
{
    // The program's own window (the standalone program's), or a host's window with the editor inside it.
    for (const bool inHost : {false, true})
    {
        SCOPED_TRACE (inHost ? "an editor inside a host's window" : "the program's own window");
        const auto hostWindow = inHost ? windowManager.showOwnWindow (100, 100, 500, 400) : XWindow{};
        turns (2);
        juce::Component editor;
        editor.setBounds (inHost ? juce::Rectangle<int> (0, 0, 400, 300) : juce::Rectangle<int> (100, 100, 400, 300));
        editor.addToDesktop (inHost ? 0 : titledWindow, inHost ? (void*)hostWindow : nullptr);
        editor.setVisible (true);
        turns (2);

        Dialog dialog{&editor};
        dialog.addToDesktop (titledWindow);
        orvo::torven::ui::placeOverOpener (dialog, dialog.openedFrom, {300, 200});
        dialog.enterModalState (true);
        turns (2);

        EXPECT_EQ (windowManager.dialogOf (xWindowOf (dialog)), inHost ? hostWindow : xWindowOf (editor));
        dialog.exitModalState (0);
    }
}

int main (int argc, char** argv)
{
    // A temporary HOME keeps any settings file out of the real one; DISPLAY stays as xvfb-run set it.
    auto home = juce::File::createTempFile ("orvo-window-manager");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");

    ::testing::InitGoogleTest (&argc, argv);
    theWindowManager();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}

// The VIEW menu of the skin key: its rows as the look stands, the skins, the box the look follows and the sizes,
// each kept in the settings file; the sizes that fit the screen the window is on, and the window kept on it.
#include "editor/LiveEditorRig.h"

#include "ui/commands/ViewMenu.h"
#include "ui/kit/palette/SkinPalette.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;
using orvo::test::rowsOf;

namespace
{
namespace items = ui::viewItems;

class ViewMenu : public LiveEditorTest
{
protected:
    // The window open with all eight drums on the 2006 box, whose look it follows.
    OrvoTorvenEditor& openOnOneBox()
    {
        auto& e = openLive();
        for (int d = 0; d < numDrums; ++d)
            setValue (index::model (d), 3.0f);
        e.followBox (false);
        EXPECT_EQ (currentPalette, &boxPalettes()[3]);
        return e;
    }

    // The VIEW menu as it opens now.
    const juce::PopupMenu& viewMenu()
    {
        menus.clear();
        editor->showViewMenu();
        return menus.at (0).menu;
    }

    // Opens the VIEW menu afresh and answers it.
    void choose (int id)
    {
        viewMenu();
        menus.at (0).choose (id);
    }
};

std::vector<juce::String> tickedTexts (const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    for (const auto& row : rowsOf (menu))
        if (row.ticked)
            texts.push_back (row.text);
    return texts;
}
} // namespace

TEST_F (ViewMenu, RowsFollowTheLookAndTheWidth)
{
    auto& e = openLive();
    window->click (centreOf (e.skinKey));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &e.skinKey);

    std::vector<std::pair<int, juce::String>> rows;
    for (const auto& row : rowsOf (menus[0].menu))
        rows.emplace_back (row.header ? -1 : row.id, row.text);
    EXPECT_EQ (rows, (std::vector<std::pair<int, juce::String>>{
                         {-1, "SKIN"},
                         {3, "BLANCO"},
                         {1, "NOCHE"},
                         {2, "ORVO"},
                         {40, "FOLLOWS THE BOX  (the kit's box lends its look)"},
                         {-1, "SIZE  (or drag the bottom-right corner)"},
                         {10, "70 %"},
                         {11, "85 %"},
                         {12, "100 %"},
                         {13, "115 %"},
                         {14, "130 %"},
                         {15, "150 %"},
                         {16, "175 %"},
                     }));
    EXPECT_EQ (tickedTexts (menus[0].menu),
               (std::vector<juce::String>{"BLANCO", "FOLLOWS THE BOX  (the kit's box lends its look)", "100 %"}));

    const struct
    {
        Skin skin;
        bool follows, boxLends;
        int width;
        std::vector<juce::String> ticked;
    } cases[] = {
        {Skin::noche, false, false, 1010, {"NOCHE", "100 %"}},
        {Skin::orvo, false, false, 1030, {"ORVO"}}, // a free drag between sizes ticks none
        {Skin::orvo, true, false, 1150, {"ORVO", "FOLLOWS THE BOX  (the kit's box lends its look)", "115 %"}},
        // A box lends its look: no skin shows, so none is ticked.
        {Skin::noche, true, true, 1000, {"FOLLOWS THE BOX  (the kit's box lends its look)", "100 %"}},
        {Skin::blanco, false, false, 700, {"BLANCO", "70 %"}},
        {Skin::blanco, false, false, 1750, {"BLANCO", "175 %"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (tickedTexts (ui::buildViewMenu (c.skin, c.follows, c.boxLends, c.width)), c.ticked) << c.width;

    EXPECT_EQ (ui::sizeText (1.15), "115 %") << "rounded, never truncated";
}

TEST_F (ViewMenu, SkinsAndSizesStayInTheSettings)
{
    auto& e = openLive();

    const struct
    {
        int id;
        Skin skin;
    } skins[] = {{items::noche, Skin::noche}, {items::orvo, Skin::orvo}, {items::blanco, Skin::blanco}};
    for (const auto& c : skins)
    {
        choose (c.id);
        EXPECT_EQ (currentSkin, c.skin);
        EXPECT_EQ (readSettings()->getIntValue ("skin", -1), (int)c.skin);
    }
    EXPECT_EQ (e.statusText, "") << "picking a skin says nothing";

    const struct
    {
        int id;
        int width, height;
        double scale;
    } sizes[] = {
        {10, 700, 605, 0.7},   {11, 850, 734, 0.85},  {12, 1000, 864, 1.0},   {13, 1150, 994, 1.15},
        {14, 1300, 1123, 1.3}, {15, 1500, 1296, 1.5}, {16, 1750, 1512, 1.75},
    };
    for (const auto& c : sizes)
    {
        choose (c.id);
        EXPECT_EQ (e.getWidth(), c.width) << c.id;
        EXPECT_EQ (e.getHeight(), c.height) << c.id;
        EXPECT_DOUBLE_EQ (readSettings()->getDoubleValue ("scale", -1.0), c.scale) << c.id;
    }

    // A new editor opens at the kept size and skin.
    choose (13);
    auto& again = reopenLive();
    EXPECT_EQ (again.getWidth(), 1150);
    EXPECT_EQ (currentSkin, Skin::blanco);
}

TEST_F (ViewMenu, FollowsTheBoxSwitchesTheLookAtOnce)
{
    auto& e = openOnOneBox();

    choose (items::followsBox);
    EXPECT_FALSE (e.skinFollowsBox);
    EXPECT_EQ (currentPalette, nullptr) << "the chosen skin shows at once";
    EXPECT_EQ (e.statusText, "SKIN  |  FIXED");
    EXPECT_FALSE (readSettings()->getBoolValue ("skinFollowsBox", true));

    choose (items::followsBox);
    EXPECT_TRUE (e.skinFollowsBox);
    EXPECT_EQ (currentPalette, &boxPalettes()[3]);
    EXPECT_EQ (e.statusText, "SKIN  |  FOLLOWS THE BOX");
    EXPECT_TRUE (readSettings()->getBoolValue ("skinFollowsBox", false));
}

TEST_F (ViewMenu, ASkinPickedWhileABoxLendsItsLookShowsAndSaysSo)
{
    auto& e = openOnOneBox();
    EXPECT_EQ (tickedTexts (viewMenu()), (std::vector<juce::String>{"FOLLOWS THE BOX  (the kit's box lends its look)", "100 %"}))
        << "the box's look is in force, not BLANCO's";

    menus[0].choose (items::noche);
    EXPECT_EQ (currentSkin, Skin::noche);
    EXPECT_EQ (currentPalette, nullptr) << "NOCHE shows at once";
    EXPECT_FALSE (e.skinFollowsBox);
    EXPECT_FALSE (readSettings()->getBoolValue ("skinFollowsBox", true));
    EXPECT_EQ (e.statusText, "SKIN  |  NOCHE  |  FIXED: IT NO LONGER FOLLOWS THE BOX");

    e.timerCallback();
    EXPECT_EQ (currentPalette, nullptr) << "and stays: the drums still share the box";
    EXPECT_EQ (tickedTexts (viewMenu()), (std::vector<juce::String>{"NOCHE", "100 %"}));

    // With the drums on different boxes the skin already shows: a pick changes the skin and leaves following on.
    e.setStatus ({});
    e.skinFollowsBox = true;
    setValue (index::model (0), 5.0f);
    e.followBox (false);
    choose (items::orvo);
    EXPECT_EQ (currentSkin, Skin::orvo);
    EXPECT_TRUE (e.skinFollowsBox);
    EXPECT_EQ (e.statusText, "");
}

TEST_F (ViewMenu, OtherAnswersChangeNothing)
{
    auto& e = openLive();
    e.showViewMenu();
    ASSERT_EQ (menus.size(), 1u);

    for (const int id : {0, -1, 4, 9, 17, 39, 41, 1000})
        menus[0].choose (id);
    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_EQ (currentSkin, Skin::blanco);
    EXPECT_TRUE (e.skinFollowsBox);
    EXPECT_EQ (e.statusText, "");
    EXPECT_FALSE (readSettings()->containsKey ("scale"));

    // An answer after the window closed finds no editor.
    const auto late = menus[0].choose;
    close();
    late (items::noche);
    EXPECT_EQ (currentSkin, Skin::blanco);
}

// The screen the window is on: which sizes fit its user area with the window's frame, the size a window opens at
// and where a window goes to lie on it.
namespace
{
ScreenRoom roomOf (int width, int height, int frameWidth = 0, int frameHeight = 0)
{
    return {{0, 0, width, height}, {frameWidth, frameHeight}};
}

// The standalone program's window on a 1280 x 1024 screen: a title bar and borders make it 8 x 34 larger than
// the editor.
const ScreenRoom standaloneOn1280x1024 = roomOf (1280, 1024, 8, 34);
} // namespace

TEST (ViewSizes, WhichFitTheScreen)
{
    const struct
    {
        const char* screen;
        ScreenRoom room;
        ui::FittingSizes fits; // 70, 85, 100, 115, 130, 150, 175 %
    } cases[] = {
        {"1280 x 1024, standalone: 115 % is 4 px too tall",
         standaloneOn1280x1024,
         {true, true, true, false, false, false, false}},
        {"1280 x 1024, no frame: 115 % fits exactly",
         roomOf (1280, 1024),
         {true, true, true, true, false, false, false}},
        {"1920 x 1080, standalone", roomOf (1920, 1080, 8, 34), {true, true, true, true, false, false, false}},
        {"2560 x 1600", roomOf (2560, 1600, 8, 34), {true, true, true, true, true, true, true}},
        {"a narrow screen: the width decides", roomOf (1100, 2000), {true, true, true, false, false, false, false}},
        {"800 x 600: not even the smallest", roomOf (800, 600), {false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (fittingViewSizes (c.room), c.fits) << c.screen;
}

TEST (ViewSizes, AWindowOpensAtTheLargestThatFits)
{
    const struct
    {
        const char* what;
        double wanted;
        ScreenRoom room;
        double opens;
    } cases[] = {
        {"175 % on 1280 x 1024", 1.75, standaloneOn1280x1024, 1.0},
        {"115 % on 1280 x 1024", 1.15, standaloneOn1280x1024, 1.0},
        {"a free drag that fits stays", 1.12, standaloneOn1280x1024, 1.12},
        {"a free drag too large falls to a size below it", 1.2, roomOf (1280, 1024), 1.15},
        {"175 % where it fits", 1.75, roomOf (2560, 1600), 1.75},
        {"nothing fits: the smallest", 1.0, roomOf (800, 600), 0.7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (scaleThatFits (c.wanted, c.room), c.opens) << c.what;
}

TEST (ViewSizes, TheCornerStopsWhereTheWindowMeetsTheScreensEdge)
{
    const auto at = [] (ScreenRoom room, int x, int y)
    {
        room.windowOffset = {x, y};
        return room;
    };
    const struct
    {
        const char* what;
        ScreenRoom room;
        juce::Point<int> largest;
    } cases[] = {
        {"1280 x 1024, standalone at (139, 66): the bottom decides", at (standaloneOn1280x1024, 139, 66), {1069, 924}},
        {"a host's window there", at (roomOf (1280, 1024), 139, 66), {1108, 957}},
        {"a narrow screen: the right edge decides", roomOf (1100, 2000), {1100, 950}},
        {"a large screen: the largest size", roomOf (2560, 1600, 8, 34), {1750, 1512}},
        {"near the bottom right corner: never below the smallest", at (standaloneOn1280x1024, 1000, 800), {700, 605}},
    };
    for (const auto& c : cases)
    {
        const auto size = largestSizeInPlace (c.room);
        EXPECT_EQ (size, c.largest) << c.what;
        EXPECT_NEAR ((double)size.x / size.y, 1000.0 / 864.0, 0.002) << c.what;
    }
}

TEST (ViewSizes, AWindowIsPlacedOnTheScreen)
{
    const juce::Rectangle<int> screen (0, 0, 1280, 1024), second (1280, 0, 1920, 1080);
    const struct
    {
        const char* what;
        juce::Rectangle<int> window, area, placed;
    } cases[] = {
        {"inside: stays", {100, 50, 1008, 898}, screen, {100, 50, 1008, 898}},
        {"past the bottom right: back by as much", {600, 400, 1008, 898}, screen, {272, 126, 1008, 898}},
        {"past the top left", {-30, -5, 500, 400}, screen, {0, 0, 500, 400}},
        {"larger than the screen: its top left corner on it", {200, 100, 1758, 1546}, screen, {0, 0, 1758, 1546}},
        {"on a second display", {3000, 500, 1008, 898}, second, {2192, 182, 1008, 898}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (placedWithin (c.window, c.area), c.placed) << c.what;
}

namespace
{
// A window around the editor that follows its size: the standalone program's has a title bar and borders, a
// host's window here has none.
class FramedWindow : public orvo::test::HeadlessWindow, private juce::ComponentListener
{
public:
    FramedWindow (juce::Component& e, int borderWidth, int titleHeight)
        : HeadlessWindow (e.getWidth() + 2 * borderWidth, e.getHeight() + titleHeight + borderWidth), editor (e),
          border (borderWidth), titleBar (titleHeight)
    {
        addAndMakeVisible (editor);
        editor.setTopLeftPosition (border, titleBar);
        editor.addComponentListener (this);
    }

    ~FramedWindow() override { editor.removeComponentListener (this); }

private:
    void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
    {
        if (wasResized)
            setSize (c.getWidth() + 2 * border, c.getHeight() + titleBar + border);
    }

    juce::Component& editor;
    const int border, titleBar;
};

class ViewOnScreen : public LiveEditorTest
{
protected:
    // The editor in its window on a screen of this user area, once the window has settled on it.
    OrvoTorvenEditor& openOn (juce::Rectangle<int> userArea, bool standalone, juce::Point<int> at = {})
    {
        window.reset();
        editor.reset();
        processor.reset();
        menus.clear();
        storeSettings ({{"boxesSeen", true}});

        auto& e = open (standalone);
        e.userAreaAt = [userArea] (juce::Rectangle<int>) { return userArea; };
        e.showMenu = [this] (const juce::PopupMenu& menu, juce::Component* target, ui::MenuResult r) {
            menus.push_back ({menu, target, std::move (r)});
        };
        // The standalone program's window is 8 x 34 larger than the editor, as measured on this platform.
        window = standalone ? std::make_unique<FramedWindow> (e, 4, 30) : std::make_unique<FramedWindow> (e, 0, 0);
        window->setTopLeftPosition (at);
        runPostedCalls();
        return e;
    }

    std::vector<int> disabledSizes()
    {
        menus.clear();
        editor->showViewMenu();
        std::vector<int> ids;
        for (const auto& row : orvo::test::rowsOf (menus.at (0).menu))
            if (!row.enabled && row.id >= items::firstSize)
                ids.push_back (row.id);
        return ids;
    }
};
} // namespace

TEST_F (ViewOnScreen, SizesThatDoNotFitCannotBeChosen)
{
    storeSettings ({{"scale", 1.0}});
    auto& e = openOn ({0, 0, 1280, 1024}, true);
    EXPECT_EQ (disabledSizes(), (std::vector<int>{13, 14, 15, 16})) << "115 % and more are too tall with the title bar";

    // An answer for a size that does not fit (the screen changed while the menu was open) is not taken.
    menus[0].choose (16);
    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_DOUBLE_EQ (readSettings()->getDoubleValue ("scale", -1.0), 1.0);

    // Inside a host the window is the editor alone: 115 % fits there.
    openOn ({0, 0, 1280, 1024}, false);
    EXPECT_EQ (disabledSizes(), (std::vector<int>{14, 15, 16}));
}

TEST_F (ViewOnScreen, ASavedSizeTooLargeOpensSmallerAndIsKept)
{
    storeSettings ({{"scale", 1.75}});
    const struct
    {
        bool standalone;
        int width, height;
    } cases[] = {{true, 1000, 864}, {false, 1150, 994}}; // a host's window has no title bar of the editor's
    for (const auto& c : cases)
    {
        auto& e = openOn ({0, 0, 1280, 1024}, c.standalone);
        EXPECT_EQ (e.getWidth(), c.width) << c.standalone;
        EXPECT_EQ (e.getHeight(), c.height) << c.standalone;
        EXPECT_DOUBLE_EQ (readSettings()->getDoubleValue ("scale", -1.0), 1.75) << "the saved size is not forgotten";
    }

    // On a screen where it fits, the saved size comes back.
    auto& e = openOn ({0, 0, 2560, 1600}, true);
    EXPECT_EQ (e.getWidth(), 1750);
}

TEST_F (ViewOnScreen, TheStandaloneWindowStaysOnTheScreenItsOwnerPutItOn)
{
    const juce::Rectangle<int> screen (0, 0, 1280, 1024);

    // Opening too large, centred by its owner partly off the screen: smaller, about the same centre, on the screen.
    storeSettings ({{"scale", 1.75}});
    openOn (screen, true, {-239, -261});
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (136, 63, 1008, 898));

    // A larger size chosen near the bottom right corner: the window comes back onto the screen.
    storeSettings ({{"scale", 0.85}});
    auto& e = openOn (screen, true, {400, 250});
    ASSERT_EQ (e.getWidth(), 850);
    e.showViewMenu();
    menus.at (0).choose (12);
    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (272, 126, 1008, 898));

    // Inside a host the window is the host's to place: the editor only takes its size.
    auto& hosted = openOn (screen, false, {400, 250});
    hosted.showViewMenu();
    menus.back().choose (12);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (400, 250, 1000, 864));
}

TEST_F (ViewOnScreen, TheCornerStopsAtTheEdgeOfTheScreen)
{
    const juce::Rectangle<int> screen (0, 0, 1280, 1024);
    const struct
    {
        bool standalone;
        juce::Point<int> largest;
    } cases[] = {{true, {1069, 924}}, {false, {1108, 957}}};

    for (const auto& c : cases)
    {
        storeSettings ({{"scale", 1.0}});
        auto& e = openOn (screen, c.standalone, {139, 66});
        ASSERT_EQ (e.getWidth(), 1000);

        // The corner dragged far past the screen's bottom right corner, in the window's own coordinates.
        const auto corner = (e.getBounds().getBottomRight() - juce::Point<int> (5, 5)).toFloat();
        window->press (corner);
        window->drag (corner + juce::Point<float> (60.0f, 40.0f));
        window->drag (corner + juce::Point<float> (600.0f, 500.0f));
        window->release (corner + juce::Point<float> (600.0f, 500.0f));

        EXPECT_EQ (juce::Point<int> (e.getWidth(), e.getHeight()), c.largest) << c.standalone;
        EXPECT_TRUE (screen.contains (window->getScreenBounds())) << window->getScreenBounds().toString();

        // Dragged back, it shrinks as before; a size a host asks for keeps to the limits alone.
        const auto grown = (e.getBounds().getBottomRight() - juce::Point<int> (5, 5)).toFloat();
        window->press (grown);
        window->drag (grown - juce::Point<float> (200.0f, 200.0f));
        window->release (grown - juce::Point<float> (200.0f, 200.0f));
        EXPECT_LT (e.getWidth(), c.largest.x);

        juce::Rectangle<int> asked (0, 0, 1750, 1512);
        e.getConstrainer()->checkBounds (asked, e.getBounds(), {0, 0, 1 << 16, 1 << 16}, false, false, true, true);
        EXPECT_EQ (asked.getWidth(), 1750) << "no corner is being dragged";
    }
}

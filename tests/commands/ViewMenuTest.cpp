// The VIEW menu of the skin key: its rows as the look stands, the skins, the box the look follows and the sizes,
// each kept in the settings file.
#include "editor/LiveEditorRig.h"

#include "ui/commands/ViewMenu.h"
#include "ui/kit/palette/SkinPalette.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;
using orvo::test::rowsOf;

namespace
{
using ViewMenu = LiveEditorTest;
namespace items = ui::viewItems;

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
        bool follows;
        int width;
        std::vector<juce::String> ticked;
    } cases[] = {
        {Skin::noche, false, 1010, {"NOCHE", "100 %"}},
        {Skin::orvo, false, 1030, {"ORVO"}}, // a free drag between sizes ticks none
        {Skin::orvo, true, 1150, {"ORVO", "FOLLOWS THE BOX  (the kit's box lends its look)", "115 %"}},
        {Skin::blanco, false, 700, {"BLANCO", "70 %"}},
        {Skin::blanco, false, 1750, {"BLANCO", "175 %"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (tickedTexts (ui::buildViewMenu (c.skin, c.follows, c.width)), c.ticked) << c.width;

    EXPECT_EQ (ui::sizeText (1.15), "115 %") << "rounded, never truncated";
}

TEST_F (ViewMenu, SkinsAndSizesStayInTheSettings)
{
    auto& e = openLive();
    const auto choose = [&] (int id)
    {
        menus.clear();
        e.showViewMenu();
        ASSERT_EQ (menus.size(), 1u);
        menus[0].choose (id);
    };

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
    auto& e = openLive();
    for (int d = 0; d < numDrums; ++d)
        setValue (index::model (d), 3.0f);
    e.followBox (false);
    ASSERT_EQ (currentPalette, &boxPalettes()[3]);

    const auto choose = [&] (int id)
    {
        menus.clear();
        e.showViewMenu();
        menus.at (0).choose (id);
    };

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

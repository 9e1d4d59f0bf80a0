// The thanks page: the list's shape and where every name comes from, the layout in the editor's content, scrolling,
// keys, closing and opening again, hover on names only, the fade-in clock, the light's drift and what it repaints, and
// the name spot's releases.
#include <gtest/gtest.h>

#include "model/UpperCase.h"
#include "support/HeadlessWindow.h"
#include "ui/KitLook.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/pages/ThanksCredits.h"
#include "ui/kit/pages/ThanksPage.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
using namespace orvo::test;
using orvo::thanks::Entry;
using orvo::thanks::EntryKind;
using orvo::thanks::Page;
using SpotKind = Page::SpotKind;

const juce::ModifierKeys shiftKey (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys ctrlKey (juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys altKey (juce::ModifierKeys::altModifier);

juce::File repositoryFile (const juce::String& relative)
{
    return juce::File (ORVO_TEST_FIXTURES).getParentDirectory().getParentDirectory().getChildFile (relative);
}

// Whether a file holds a name, as text (UTF-8, any case) or as a font's name table (UTF-16, big-endian).
bool fileNames (const juce::File& file, const juce::String& name)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes))
        return false;
    if (juce::String::createStringFromData (bytes.getData(), (int)bytes.getSize()).containsIgnoreCase (name))
        return true;

    juce::MemoryOutputStream utf16;
    for (auto p = name.getCharPointer(); !p.isEmpty();)
    {
        const auto c = (uint32_t)p.getAndAdvance();
        utf16.writeByte ((char)((c >> 8) & 0xff));
        utf16.writeByte ((char)(c & 0xff));
    }
    const auto* data = static_cast<const char*> (bytes.getData());
    return std::search (data, data + bytes.getSize(), static_cast<const char*> (utf16.getData()),
                        static_cast<const char*> (utf16.getData()) + utf16.getDataSize()) != data + bytes.getSize();
}

TEST (ThanksCredits, TheListHasItsFixedShape)
{
    const auto& entries = orvo::thanks::entries;
    ASSERT_EQ (entries.size(), 80u);

    EXPECT_EQ (entries.front().kind, EntryKind::dedication);
    EXPECT_EQ (entries.back().kind, EntryKind::closing);
    for (const auto* line : {&entries.front(), &entries.back()})
    {
        EXPECT_GT (juce::String::fromUTF8 (line->text).length(), 10);
        EXPECT_GT (juce::String::fromUTF8 (line->sub).length(), 10);
    }

    // Heading by heading, how many names follow.
    std::vector<std::pair<juce::String, int>> sections;
    for (size_t i = 1; i + 1 < entries.size(); ++i)
    {
        if (entries[i].kind == EntryKind::heading)
            sections.emplace_back (entries[i].text, 0);
        else if (entries[i].kind == EntryKind::name && !sections.empty())
            ++sections.back().second;
        else
            ADD_FAILURE() << "entry " << i << " is neither a heading nor a name";
    }
    const std::vector<std::pair<juce::String, int>> expected{
        {"FAMILY", 32}, {"FRIENDS", 20}, {"COMMUNITY", 3}, {"INSPIRATION", 19}};
    EXPECT_EQ (sections, expected);
}

// The packages scripts/install-deps.sh names in its list, comments left out.
juce::StringArray scriptPackages()
{
    const auto script = repositoryFile ("scripts/install-deps.sh").loadFileAsString();
    const auto lines = juce::StringArray::fromLines (script.fromFirstOccurrenceOf ("packages=(", false, false));
    juce::StringArray names;
    for (const auto& line : lines)
    {
        const auto code = line.upToFirstOccurrenceOf ("#", false, false);
        names.addTokens (code.upToFirstOccurrenceOf (")", false, false), " \t", "");
        if (code.contains (")"))
            break;
    }
    names.removeEmptyStrings();
    return names;
}

// The packages a machine set up by the scripts has for sure: those they name, everything those depend on, and the
// essential ones of every Debian system, as dpkg records them here. A package installed by hand is not among them.
std::set<juce::String> packagesTheScriptsInstall()
{
    juce::ChildProcess dpkg;
    if (!dpkg.start (juce::StringArray{"dpkg-query", "-W",
                                       "-f=${Package}\t${db:Status-Abbrev}\t${Essential}\t${Provides}\t"
                                       "${Pre-Depends}, ${Depends}\n"},
                     juce::ChildProcess::wantStdOut))
        return {};

    // A field of package names: alternatives count alike; versions and architectures go.
    const auto namesIn = [] (const juce::String& field)
    {
        juce::StringArray names;
        names.addTokens (field, ",|", "");
        for (auto& name : names)
            name = name.trim().initialSectionNotContaining (" (:");
        names.removeEmptyStrings();
        return names;
    };

    std::map<juce::String, juce::StringArray> depends, providers;
    juce::StringArray wanted = scriptPackages();
    for (const auto& line : juce::StringArray::fromLines (dpkg.readAllProcessOutput()))
    {
        juce::StringArray fields;
        fields.addTokens (line, "\t", "");
        if (fields.size() < 5 || !fields[1].startsWith ("ii"))
            continue;
        depends[fields[0]].addArray (namesIn (fields[4]));
        for (const auto& provided : namesIn (fields[3]))
            providers[provided].add (fields[0]);
        if (fields[2] == "yes")
            wanted.add (fields[0]);
    }

    std::set<juce::String> installed;
    while (!wanted.isEmpty())
    {
        const auto name = wanted[wanted.size() - 1];
        wanted.remove (wanted.size() - 1);
        if (installed.count (name) > 0)
            continue;
        if (const auto found = depends.find (name); found != depends.end())
        {
            installed.insert (name);
            wanted.addArray (found->second);
        }
        else if (const auto virtualOne = providers.find (name); virtualOne != providers.end())
        {
            wanted.addArray (virtualOne->second);
        }
    }
    return installed;
}

TEST (ThanksCredits, EveryNameHasAFileThatCreditsIt)
{
    const auto installed = packagesTheScriptsInstall();
    ASSERT_GT (installed.count ("libc6"), 0u) << "dpkg's records: this is a Debian machine set up by the scripts";

    std::set<juce::String> seen;
    for (const auto& entry : orvo::thanks::entries)
    {
        ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (entry.text, 1000));
        ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (entry.sub, 1000));
        if (entry.kind != EntryKind::name)
        {
            EXPECT_STREQ (entry.source, "") << entry.text << ": our own lines and headings need no source";
            continue;
        }

        const auto name = juce::String::fromUTF8 (entry.text);
        EXPECT_TRUE (seen.insert (name.toLowerCase()).second) << name << " twice";

        // The repository's own file, or a package's documentation that the scripts install.
        const auto source = juce::String::fromUTF8 (entry.source);
        const bool own = source.startsWith ("resources/");
        ASSERT_TRUE (own || source.startsWith ("/usr/share/doc/")) << name << ": credited by \"" << source << "\"";
        if (!own)
        {
            const auto package = source.fromFirstOccurrenceOf ("/usr/share/doc/", false, false)
                                     .upToFirstOccurrenceOf ("/", false, false);
            EXPECT_GT (installed.count (package), 0u)
                << name << ": no project script installs " << package << ", so a fresh machine lacks " << source;
        }

        const auto file = own ? repositoryFile (source) : juce::File (source);
        if (!file.existsAsFile())
        {
            ADD_FAILURE() << name << ": " << source << " is missing";
            continue;
        }
        EXPECT_TRUE (fileNames (file, name)) << source << " does not name " << name;
    }
}

//==============================================================================
struct PageRig
{
    KitLook kit;
    juce::Component over;
    Page page{"ORVO TORVEN"};
    int closes = 0;

    explicit PageRig (int width = 1000, int height = 864)
    {
        over.setSize (width, height);
        page.showOver (over);
    }

    std::vector<const Page::Spot*> spotsOf (SpotKind kind) const
    {
        std::vector<const Page::Spot*> found;
        for (const auto& spot : page.spots)
            if (spot.kind == kind)
                found.push_back (&spot);
        return found;
    }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        page.mouseWheelMove (mouseAt (page, {500.0f, 300.0f}, {}), details);
    }

    juce::Image paintAt (float age)
    {
        page.age = age;
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
        return image;
    }
};

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TEST (ThanksPage, LaysOutTheListInTheEditorsContent)
{
    PageRig rig;
    const auto& page = rig.page;
    EXPECT_EQ (page.getBounds(), rig.over.getLocalBounds());

    // The title, the product line, the dedication, four headings, the closing line, 74 names.
    ASSERT_GE (page.spots.size(), 2u);
    EXPECT_EQ (page.spots[0].text, "THANK YOU");
    EXPECT_EQ (page.spots[0].kind, SpotKind::ruled);
    EXPECT_EQ (page.spots[1].text, "ORVO TORVEN exists because of these people.");
    const auto names = rig.spotsOf (SpotKind::name);
    EXPECT_EQ (names.size(), 74u);
    EXPECT_EQ (rig.spotsOf (SpotKind::ruled).size(), 5u);

    // A column 920 wide, centred: lines take all of it (the second lines 600), names stay in it.
    for (const auto& spot : page.spots)
    {
        if (spot.kind == SpotKind::name)
        {
            EXPECT_GE (spot.x, 40.0f - 2.0f) << spot.text;
            EXPECT_LE (spot.x + spot.w, 960.0f + 2.0f) << spot.text;
            continue;
        }
        EXPECT_TRUE (spot.w == 920.0f || spot.w == 600.0f) << spot.text << " " << spot.w;
        EXPECT_FLOAT_EQ (spot.x + spot.w / 2.0f, 500.0f) << spot.text;
    }

    // Names are shown in upper case, in the order of the list, each row of them in order of creation.
    std::vector<juce::String> listed;
    for (const auto& entry : orvo::thanks::entries)
        if (entry.kind == EntryKind::name)
            listed.push_back (orvo::torven::upperCase (juce::String::fromUTF8 (entry.text)));
    for (size_t i = 0; i < names.size() && i < listed.size(); ++i)
        EXPECT_EQ (names[i]->text, listed[i]);
    for (size_t i = 1; i < page.spots.size(); ++i)
        EXPECT_EQ (page.spots[i].order, page.spots[i - 1].order + 1.0f);

    // The names shrink in half steps from 17 until the content fits the 834 above the hint, or stop at 11.
    const float size = names.front()->font.getHeight();
    EXPECT_EQ (std::fmod (size * 2.0f, 1.0f), 0.0f) << size;
    EXPECT_GE (size, 11.0f);
    EXPECT_LE (size, 17.0f);
    if (size > 11.0f)
    {
        EXPECT_LE (page.contentHeight, 834.0f);
        // Content that fits stands in the middle of the view.
        const float s = size / 17.0f;
        EXPECT_NEAR (page.spots[0].y, 34.0f * s + (834.0f - page.contentHeight) / 2.0f, 1e-3f);
        EXPECT_EQ (page.hintText(), "CLICK OR ESC = CLOSE");
    }
}

TEST (ThanksPage, ScrollsOnlyWhatDoesNotFit)
{
    {
        PageRig tall (1000, 2000);
        EXPECT_EQ (tall.page.maxScroll(), 0.0f);
        EXPECT_EQ (tall.page.hintText(), "CLICK OR ESC = CLOSE");
        tall.wheel (-1.0f);
        EXPECT_TRUE (tall.page.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
        EXPECT_EQ (tall.page.scrollOffset, 0.0f) << "content that fits does not move";
        EXPECT_EQ (tall.spotsOf (SpotKind::name).front()->font.getHeight(), 17.0f) << "room for the full size";
    }

    PageRig low (1000, 150);
    auto& page = low.page;
    EXPECT_EQ (low.spotsOf (SpotKind::name).front()->font.getHeight(), 11.0f) << "the smallest size, scrolling";
    EXPECT_EQ (page.hintText(), "SCROLL = MOVE   CLICK OR ESC = CLOSE");
    const float end = page.maxScroll();
    EXPECT_FLOAT_EQ (end, page.contentHeight - 120.0f);
    ASSERT_GT (end, 300.0f);

    const auto key = [&page] (int code) { return [&page, code] { page.keyPressed (juce::KeyPress (code)); }; };
    const struct
    {
        const char* what;
        std::function<void()> move;
        float delta;
    } steps[] = {
        {"a wheel step down", [&low] { low.wheel (-1.0f); }, 160.0f},
        {"down arrow", key (juce::KeyPress::downKey), 120.0f},
        {"page down", key (juce::KeyPress::pageDownKey), 500.0f},
        {"a wheel step down at the end", [&low] { low.wheel (-1.0f); }, 160.0f},
        {"up arrow", key (juce::KeyPress::upKey), -120.0f},
        {"page up", key (juce::KeyPress::pageUpKey), -500.0f},
        {"up arrow at the top", key (juce::KeyPress::upKey), -120.0f},
        {"wheel up at the top", [&low] { low.wheel (0.5f); }, -80.0f},
    };
    float offset = 0.0f;
    bool reachedEnd = false, backAtTop = false;
    for (const auto& step : steps)
    {
        step.move();
        offset = juce::jlimit (0.0f, end, offset + step.delta);
        EXPECT_FLOAT_EQ (page.scrollOffset, offset) << step.what;
        reachedEnd = reachedEnd || page.scrollOffset == end;
        backAtTop = backAtTop || (reachedEnd && page.scrollOffset == 0.0f);
    }
    EXPECT_TRUE (reachedEnd && backAtTop) << "both limits held";

    // Growing the page keeps the offset inside the new limit.
    page.scrollTo (end);
    page.setSize (1000, 700);
    EXPECT_LE (page.scrollOffset, page.maxScroll());
}

TEST (ThanksPage, KeysWithModifiersGoOn)
{
    const struct
    {
        juce::KeyPress key;
        bool used, closes;
    } cases[] = {
        {juce::KeyPress (juce::KeyPress::escapeKey), true, true},
        {juce::KeyPress (juce::KeyPress::spaceKey), true, true},
        {juce::KeyPress (juce::KeyPress::returnKey), true, true},
        {juce::KeyPress (juce::KeyPress::escapeKey, shiftKey, 0), false, false},
        {juce::KeyPress (juce::KeyPress::downKey, ctrlKey, 0), false, false},
        {juce::KeyPress (juce::KeyPress::spaceKey, altKey, 0), false, false},
        {juce::KeyPress ('a'), false, false},
        {juce::KeyPress (juce::KeyPress::downKey), true, false},
    };
    for (const auto& c : cases)
    {
        PageRig rig;
        EXPECT_EQ (rig.page.keyPressed (c.key), c.used) << c.key.getTextDescription();
        EXPECT_EQ (rig.page.isVisible(), !c.closes) << c.key.getTextDescription();
        EXPECT_EQ (rig.page.isTimerRunning(), !c.closes) << c.key.getTextDescription();
    }
}

TEST (ThanksPage, ClosesOnAnyClickAndOpensAgainFromTheStart)
{
    PageRig rig;
    auto& page = rig.page;
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getParentComponent(), &rig.over);
    EXPECT_EQ (page.getTimerInterval(), 33);
    EXPECT_NEAR (page.settledAge(), 0.25f + 0.018f * page.spots.back().order + 0.6f, 1e-4f)
        << "the last line ends the fade-in, after the hint";

    // The clock runs on at its pace while the page is open, long after everything has faded in.
    for (int tick = 0; tick < 1000; ++tick)
        page.timerCallback();
    EXPECT_TRUE (page.isTimerRunning());
    EXPECT_EQ (page.getTimerInterval(), 33);
    EXPECT_NEAR (page.age, 33.0f, 1e-3f);
    EXPECT_TRUE (page.isVisible());

    page.mouseUp (mouseAt (page, {700.0f, 800.0f}, rightButton));
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (page.isTimerRunning());

    page.showOver (rig.over);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.age, 0.0f);
    EXPECT_EQ (page.scrollOffset, 0.0f);
    EXPECT_EQ (page.getTimerInterval(), 33);
    EXPECT_EQ (rig.over.getNumChildComponents(), 1) << "added once";

    // However it is hidden, its clock stops with it.
    page.setVisible (false);
    EXPECT_FALSE (page.isTimerRunning());

    // A close callback of the owner's replaces the default.
    page.onClose = [&rig] { ++rig.closes; };
    page.showOver (rig.over);
    page.mouseUp (mouseAt (page, {10.0f, 10.0f}));
    EXPECT_EQ (rig.closes, 1);
    EXPECT_FALSE (page.isTimerRunning());
}

TEST (ThanksPage, OnlyNamesReactToTheMouse)
{
    PageRig rig (1000, 300);
    auto& page = rig.page;
    const auto move = [&page] (juce::Point<float> p) { page.mouseMove (mouseAt (page, p, {})); };
    const auto centre = [&page] (const Page::Spot& s)
    { return juce::Point<float> (s.x + s.w / 2.0f, s.y - page.scrollOffset + s.h / 2.0f); };

    for (const auto* spot : rig.spotsOf (SpotKind::ruled))
    {
        move (centre (*spot));
        EXPECT_EQ (page.hoverSpot, -1) << spot->text;
    }
    for (const auto* spot : rig.spotsOf (SpotKind::bright))
    {
        move (centre (*spot));
        EXPECT_EQ (page.hoverSpot, -1) << spot->text;
    }

    const auto& first = *rig.spotsOf (SpotKind::name).front();
    move (centre (first));
    ASSERT_GE (page.hoverSpot, 0);
    EXPECT_EQ (&page.spots[(size_t)page.hoverSpot], &first);

    // Scrolled, the name has moved up from under the mouse.
    page.scrollTo (page.maxScroll());
    move ({first.x + first.w / 2.0f, first.y + first.h / 2.0f});
    EXPECT_NE (page.hoverSpot, (int)(&first - page.spots.data()));

    const auto& last = *rig.spotsOf (SpotKind::name).back();
    move (centre (last));
    EXPECT_EQ (&page.spots[(size_t)page.hoverSpot], &last);
    page.mouseExit (mouseAt (page, {-1.0f, -1.0f}, {}));
    EXPECT_EQ (page.hoverSpot, -1);
}

// The page's clock ticked as its timer ticks it, for as long as the timer runs.
void tickFor (Page& page, float seconds)
{
    for (int tick = juce::roundToInt (seconds / 0.033f); tick > 0 && page.isTimerRunning(); --tick)
        page.timerCallback();
}

TEST (ThanksPage, TheLightDriftsForAsLongAsThePageIsOpen)
{
    PageRig rig;
    auto& page = rig.page;
    const auto picture = [&page] { return page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f); };

    // Pictures 6 s apart as the light crosses the middle, going and coming back (the swing is about 90 s): the
    // light has moved and the page shows it. Between them, the light at its sides.
    float clock = 0.0f, leftmost = 1000.0f, rightmost = 0.0f;
    juce::Image before;
    float lightBefore = 0.0f;
    for (const float at : {4.0f, 10.0f, 22.4f, 40.0f, 46.0f, 67.3f, 85.0f, 91.0f})
    {
        tickFor (page, at - clock);
        clock = at;
        leftmost = std::min (leftmost, page.lightX());
        rightmost = std::max (rightmost, page.lightX());
        SCOPED_TRACE (juce::String ("at ") + juce::String (at) + " s");
        EXPECT_TRUE (page.isTimerRunning());
        if (at == 10.0f || at == 46.0f || at == 91.0f)
        {
            EXPECT_GT (std::abs (page.lightX() - lightBefore), 100.0f);
            EXPECT_FALSE (sameImage (before, picture()));
        }
        before = picture();
        lightBefore = page.lightX();
    }

    // It swings from 8 % of the width to 92 %, on its steps.
    EXPECT_NEAR (leftmost, 80.0f, page.lightStep());
    EXPECT_NEAR (rightmost, 920.0f, page.lightStep());
}

TEST (ThanksPage, OpenItRepaintsOnlyWhatTheLightCrossesAtTheDriftsRate)
{
    HeadlessWindow window (1000, 864);
    Page page ("ORVO TORVEN");
    page.showOver (window);
    while (page.age < page.settledAge())
        page.timerCallback();
    window.repainted.clear();

    std::vector<const Page::Spot*> names;
    for (const auto& spot : page.spots)
        if (spot.kind == SpotKind::name)
            names.push_back (&spot);
    ASSERT_GE (names.size(), 2u);
    // A line's box with the shadows drawn a pixel above and below it; the hint's line.
    const auto box = [] (const Page::Spot& s)
    { return juce::Rectangle<float> (s.x, s.y, s.w, s.h).expanded (1.0f, 2.0f).getSmallestIntegerContainer(); };
    const juce::Rectangle<int> hint (0, 840, 1000, 16);

    // One swing of the light there and back on the page's 33 ms clock: a tick whose light did not step asks for
    // nothing; a step, for the ground within the light's reach (55 % of the width) of its old or new place, and for
    // lines that reach out of that.
    const int ticks = juce::roundToInt (2.0f * juce::MathConstants<float>::pi / 0.07f / 0.033f);
    int steps = 0;
    float travelled = 0.0f;
    for (int tick = 0; tick < ticks; ++tick)
    {
        const float before = page.lightX();
        page.timerCallback();
        const float after = page.lightX();
        SCOPED_TRACE (juce::String ("at ") + juce::String (page.age, 2) + " s");
        if (after == before)
        {
            ASSERT_TRUE (window.repainted.empty());
            continue;
        }

        ++steps;
        travelled += std::abs (after - before);
        ASSERT_NEAR (std::abs (after - before), page.lightStep(), 1e-3f) << "one step at a time";
        const auto reached = juce::Rectangle<float>::leftTopRightBottom (std::min (before, after) - 550.0f, 0.0f,
                                                                         std::max (before, after) + 550.0f, 864.0f)
                                 .getSmallestIntegerContainer();
        ASSERT_FALSE (window.repainted.empty());
        for (const auto& area : window.repainted)
        {
            const bool aLine = area == hint || std::any_of (page.spots.begin(), page.spots.end(),
                                                            [&] (const Page::Spot& s) { return box (s) == area; });
            ASSERT_TRUE (reached.contains (area) || aLine) << area.toString();
        }
        window.repainted.clear();
    }
    // The light travels 4 x 42 % of the width in a swing, in steps of the 30.6 px over which its ground changes by
    // one level of 255 (its strength, 18 levels, over its reach): about 55 repaints in 90 s.
    EXPECT_NEAR (travelled, 1680.0f, 2.0f * page.lightStep());
    EXPECT_NEAR (steps, 55, 2);

    // Between its steps, only a name the mouse crosses repaints.
    const auto centre = [] (const Page::Spot& s) { return juce::Point<float> (s.x + s.w / 2.0f, s.y + s.h / 2.0f); };
    const auto move = [&page] (juce::Point<float> p) { page.mouseMove (mouseAt (page, p, {})); };

    const struct
    {
        const char* what;
        std::function<void()> act;
        std::vector<juce::Rectangle<int>> repainted;
    } cases[] = {
        {"onto a name", [&] { move (centre (*names[0])); }, {box (*names[0])}},
        {"within it", [&] { move (centre (*names[0]) + juce::Point<float> (1.0f, 1.0f)); }, {}},
        {"onto the next", [&] { move (centre (*names[1])); }, {box (*names[0]), box (*names[1])}},
        {"onto the title", [&] { move (centre (page.spots.front())); }, {box (*names[1])}},
        {"across the title", [&] { move (centre (page.spots.front()) + juce::Point<float> (20.0f, 0.0f)); }, {}},
        {"into a name and out of the page",
         [&]
         {
             move (centre (*names[0]));
             page.mouseExit (mouseAt (page, {-1.0f, -1.0f}, {}));
         },
         {box (*names[0]), box (*names[0])}},
    };
    for (const auto& c : cases)
    {
        c.act();
        EXPECT_EQ (window.repainted, c.repainted) << c.what;
        window.repainted.clear();
    }
}

TEST (ThanksPage, NothingButTheGroundBeforeAQuarterSecond)
{
    PageRig rig;
    const auto early = rig.paintAt (0.2f);
    const auto later = rig.paintAt (0.4f);

    auto spots = rig.page.spots;
    rig.page.spots.clear();
    const auto ground = rig.paintAt (0.2f);
    rig.page.spots = spots;

    EXPECT_TRUE (sameImage (early, ground));
    EXPECT_FALSE (sameImage (later, ground)) << "the title is fading in";

    // A hovered name is drawn brighter; the light brightens what it passes.
    const auto settled = rig.paintAt (5.0f);
    const auto& name = *rig.spotsOf (SpotKind::name).front();
    rig.page.hoverSpot = (int)(&name - rig.page.spots.data());
    EXPECT_FALSE (sameImage (settled, rig.paintAt (5.0f)));
}

TEST (NameSpot, OnlyALeftReleaseInsideTheSpotClicks)
{
    juce::Component parent;
    parent.setSize (200, 100);
    orvo::thanks::NameSpot spot;
    parent.addAndMakeVisible (spot);
    spot.setBounds (20, 12, 120, 32);
    int clicks = 0;

    const struct
    {
        const char* what;
        juce::Point<float> at;
        juce::ModifierKeys mods;
        int clicks;
    } cases[] = {
        {"a left release inside", {60.0f, 16.0f}, leftButton, 1},
        {"a right release inside", {60.0f, 16.0f}, rightButton, 0},
        {"a left release dragged off the spot", {130.0f, 16.0f}, leftButton, 0},
        {"a left release above the spot", {60.0f, -2.0f}, leftButton, 0},
    };
    for (const auto& c : cases)
    {
        clicks = 0;
        spot.onClick = [&clicks] { ++clicks; };
        spot.mouseUp (mouseAt (spot, c.at, c.mods));
        EXPECT_EQ (clicks, c.clicks) << c.what;
    }

    spot.onClick = nullptr;
    spot.mouseUp (mouseAt (spot, {60.0f, 16.0f}));
}
} // namespace

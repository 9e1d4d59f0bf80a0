// The kit gallery: every shape and control of the UI kit in its states, on the window background.
#include "Pages.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/controls/IconKey.h"
#include "ui/kit/controls/Learnable.h"
#include "ui/kit/controls/ModelChip.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/controls/SkinButton.h"
#include "ui/kit/controls/SoloKey.h"

namespace orvo::snapshot
{
namespace
{
    using namespace orvo::torven;

    // The sixteen palette fields as swatches, with the two flags.
    class PaletteStrip : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            const auto& p = paletteInForce();
            const juce::Colour colours[] = {p.c0, p.c1, p.c2, p.c3,  p.c4,  p.c5,  p.c6,
                                            p.c7, p.c8, p.c9, p.c10, p.c11, p.c12, p.c13};
            g.setFont (monoFont (10.0f, 0.0f));
            for (int i = 0; i < 14; ++i)
            {
                // Swatches are 44 px wide at a step of 52, leaving gaps of 8. The last starts at
                // 13 * 52 = 676 and ends at 720, clear of the flags text at 740.
                const juce::Rectangle<float> swatch ((float)i * 52.0f, 0.0f, 44.0f, 22.0f);
                g.setColour (colours[i]);
                g.fillRect (swatch);
                // Outline and label share c8, so c0 still shows an edge although the gallery fills
                // its background with that same colour.
                g.setColour (p.c8);
                g.drawRect (swatch, 1.0f);
                g.drawText ("c" + juce::String (i), swatch.translated (0.0f, 23.0f).withHeight (12.0f),
                            juce::Justification::centred);
            }
            // Still drawn in c8 and the 10 px mono font, both left set by the loop.
            g.drawText (juce::String ("title face ") + (p.titleFontEmbedded ? "on" : "off") + "  |  " +
                            (p.lightSkin ? "light" : "dark"),
                        juce::Rectangle<float> (740.0f, 4.0f, 240.0f, 14.0f), juce::Justification::centredLeft);
        }
    };

    // Shows a tall and a short panel with the last drawPanel argument true and again with it
    // false, then the title face at three sizes beside them.
    class PanelsAndTitles : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            drawPanel (g, {0.0f, 0.0f, 300.0f, 130.0f}, "03  THE PATTERN", true);
            drawPanel (g, {310.0f, 0.0f, 200.0f, 130.0f}, "01  THE SCOPES", false);
            drawPanel (g, {520.0f, 0.0f, 200.0f, 60.0f}, "HISTORY", true);
            drawPanel (g, {520.0f, 70.0f, 200.0f, 60.0f}, "THE BOXES", false);

            const auto& p = paletteInForce();
            g.setColour (p.c8);
            float y = 0.0f;
            for (float size : {10.5f, 14.0f, 22.0f})
            {
                const auto font = titleFont (size);
                g.setFont (font);
                g.drawText ("THE BELLOWS " + juce::String (size, 1),
                            juce::Rectangle<float> (735.0f, y, 260.0f, font.getHeight() + 4.0f),
                            juce::Justification::centredLeft);
                // Steps by the height of the font actually returned, not by its nominal size, so
                // the lines keep a 6 px gap whichever face is in force.
                y += font.getHeight() + 10.0f;
            }
        }
    };

    // The look-and-feel's menu drawing, as a menu would show it.
    class MenuSample : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            // The rows go straight to the look-and-feel, so no popup window has to open for the
            // picture.
            auto& lf = getLookAndFeel();
            lf.drawPopupMenuBackground (g, getWidth(), getHeight());
            juce::Rectangle<int> row (1, 4, getWidth() - 2, 22);
            lf.drawPopupMenuSectionHeader (g, row, "FACTORY");
            row.translate (0, 24);
            // The five flags mean separator, active, highlighted, ticked and submenu. This row is
            // ticked; those below are highlighted, inactive, a separator and a submenu row.
            lf.drawPopupMenuItem (g, row, false, true, false, true, false, "INIT", "", nullptr, nullptr);
            row.translate (0, 24);
            lf.drawPopupMenuItem (g, row, false, true, true, false, false, "DRY AND TIGHT", "", nullptr, nullptr);
            row.translate (0, 24);
            lf.drawPopupMenuItem (g, row, false, false, false, false, false, "NOTHING SAVED", "", nullptr, nullptr);
            row.translate (0, 24);
            lf.drawPopupMenuItem (g, row.withHeight (8), true, true, false, false, false, "", "", nullptr, nullptr);
            // The separator is 8 px high, so a step of 10 keeps the same 2 px gap that a step of
            // 24 leaves between rows of 22.
            row.translate (0, 10);
            // This last row runs from 110 to 132, within the 136 px height that addChoosers gives
            // the sample. Another row needs a taller sample there.
            lf.drawPopupMenuItem (g, row, false, true, false, false, true, "BASICS", "", nullptr, nullptr);
        }
    };

    // Keeps its text so that it can be measured again whenever the lettering changes, and paints
    // to whatever bounds it was given.
    class TooltipSample : public juce::Component
    {
    public:
        explicit TooltipSample (juce::String tip) : text (std::move (tip)) {}

        void paint (juce::Graphics& g) override { getLookAndFeel().drawTooltip (g, text, getWidth(), getHeight()); }

        // The size the look-and-feel asks for this text.
        juce::Rectangle<int> wanted() { return getLookAndFeel().getTooltipBounds (text, {0, 0}, {0, 0, 2000, 2000}); }

    private:
        juce::String text;
    };

    // Each add function takes an origin, sets its heading 22 px above it and starts its controls 8
    // px below it. The controls are made once, in the constructor; captions and preset frames are
    // only recorded there and are drawn by paint in the palette in force.
    class KitGallery : public juce::Component
    {
    public:
        KitGallery()
        {
            setSize (1000, 900);
            place (std::make_unique<PaletteStrip>(), {10, 24, 990, 40});
            place (std::make_unique<PanelsAndTitles>(), {10, 88, 990, 130});
            addKeys (10, 250);
            addChoosers (640, 250);
            // The key grid above ends at 250 + 8 + 5 * 34 + 24 = 452, and this group's heading
            // starts at 476 - 22 = 454. A further row of keys would mean moving the lower groups
            // down.
            addKnobs (10, 476);
            addFaders (640, 476);
            addIcons (10, 660);
            addChips (10, 840);
            addTooltip (640, 690);
        }

        void paint (juce::Graphics& g) override
        {
            const auto& p = paletteInForce();
            g.fillAll (p.c0);

            // The PRESET key sits on a face-coloured frame in the editor.
            for (const auto& frame : presetFrames)
            {
                // A parent paints before its children, so the frame lies under its key and shows
                // around the edges.
                g.setColour (p.c3);
                g.fillRoundedRectangle (frame.toFloat(), 3.0f);
                g.setColour (p.c2);
                g.drawRoundedRectangle (frame.toFloat(), 3.0f, 1.0f);
            }

            g.setFont (monoFont (10.0f, 0.04f));
            g.setColour (p.c7);
            for (const auto& caption : captions)
                g.drawText (caption.text, caption.area, juce::Justification::centredLeft);
        }

        // Resizes the tooltip alone; the other children keep the bounds they were placed with. The
        // pointer is null until addTooltip has run, hence the check.
        void lookAndFeelChanged() override
        {
            // Tooltip bounds depend on the lettering of the look in force.
            if (tooltip != nullptr)
                tooltip->setSize (tooltip->wanted().getWidth(), tooltip->wanted().getHeight());
        }

    private:
        struct Caption
        {
            juce::String text;
            juce::Rectangle<int> area;
        };

        // A JUCE component does not delete its children, so they are owned here. Members are
        // destroyed before the Component base, so each child can still detach itself from a living
        // parent.
        std::vector<std::unique_ptr<juce::Component>> owned;
        std::vector<Caption> captions;
        std::vector<juce::Rectangle<int>> presetFrames;
        // A plain pointer to a component held in owned, never to be deleted through this member.
        TooltipSample* tooltip = nullptr;

        // Shows the component, then takes ownership of it. The reference is taken before the move
        // and stays valid as the vector grows, since growth moves the pointers and not the
        // components.
        template <typename C> C& place (std::unique_ptr<C> component, juce::Rectangle<int> bounds)
        {
            auto& c = *component;
            addAndMakeVisible (c);
            c.setBounds (bounds);
            owned.push_back (std::move (component));
            return c;
        }

        // Only records the text and its area. A caption costs no child component, and paint draws
        // it in the current colours.
        void caption (const juce::String& text, int x, int y, int w = 300)
        {
            captions.push_back ({text, {x, y, w, 14}});
        }

        void addKeys (int x0, int y0)
        {
            // Styles and texts are matched by row and states by column. The loops are fixed at 6,
            // so the arrays must change together with them.
            const char* styles[] = {"pill", "solo", "light", "tab", "preset", "icon"};
            const char* texts[] = {"MUTE", "SOLO", "LOOP", "STEPS", "INIT KIT", "SEQ"};
            const char* states[] = {"rest", "hover", "lit", "lit hover", "disabled", "dis. lit"};
            caption ("KEYS BY STYLE AND STATE", x0, y0 - 22);
            for (int s = 0; s < 6; ++s)
                caption (states[s], x0 + 60 + s * 92, y0 - 8, 90);

            for (int row = 0; row < 6; ++row)
            {
                const int y = y0 + 8 + row * 34;
                caption (styles[row], x0, y + 5, 56);
                for (int s = 0; s < 6; ++s)
                {
                    auto& key = place (std::make_unique<ui::Learnable<juce::TextButton>> (texts[row]),
                                       {x0 + 60 + s * 92, y, 84, 24});
                    key.getProperties().set ("style", styles[row]);
                    // The PRESET key stands on its face-coloured frame, as in the window.
                    if (juce::String (styles[row]) == "preset")
                    {
                        // Read after place has set the bounds. An 84 by 24 key gets a 92 by 28
                        // frame, and as the columns also step by 92, neighbouring frames touch.
                        presetFrames.push_back (key.getBounds().expanded (4, 2));
                        key.getProperties().set ("ground", "face");
                    }
                    // Follows the states array: columns 2, 3 and 5 are lit, 4 and 5 are disabled,
                    // so column 5 is both.
                    key.setToggleState (s == 2 || s == 3 || s == 5, juce::dontSendNotification);
                    key.setEnabled (s < 4);
                    if (s == 1 || s == 3)
                        key.setState (juce::Button::buttonOver);
                }
            }
        }

        void addChoosers (int x0, int y0)
        {
            caption ("CHOICE BOXES, MENU", x0, y0 - 22);
            for (int i = 0; i < 2; ++i)
            {
                auto& box = place (std::make_unique<juce::ComboBox>(), {x0, y0 + 8 + i * 34, 130, 24});
                box.addItemList ({"A B", "A A A B", "SONG"}, 1);
                // Item ids start at 1 here, so id 2 selects "A A A B". The second box shows the
                // same choice disabled.
                box.setSelectedId (2, juce::dontSendNotification);
                box.setEnabled (i == 0);
            }
            place (std::make_unique<MenuSample>(), {x0 + 150, y0 + 8, 190, 136});
        }

        void addKnobs (int x0, int y0)
        {
            caption ("KNOBS: 24, 36, 48 (20 TICKS), 49 (28 TICKS), 64 PX; LIGHT SIDE, BIPOLAR, DISABLED", x0, y0 - 22,
                     620);
            struct KnobCase
            {
                int size;
                double value;
                const char* side;
                bool bipolar, enabled;
            };
            // Sizes 48 and 49 stand on either side of the change from 20 to 28 ticks named in the
            // caption. The values 0.0 and 1.0 show both ends of the travel, and the last case is a
            // knob of just 8 px.
            const KnobCase cases[] = {{24, 0.3, "text", false, true},  {36, 0.0, "text", false, true},
                                      {48, 0.5, "text", false, true},  {49, 0.5, "text", false, true},
                                      {64, 1.0, "text", false, true},  {48, 0.75, "light", false, true},
                                      {48, 0.5, "text", true, true},   {48, 0.1, "light", true, true},
                                      {48, 0.6, "text", false, false}, {8, 0.5, "text", false, true}};
            int x = x0;
            for (const auto& c : cases)
            {
                // Centres every size on one 64 px line: a 24 px knob is moved down by (64 - 24) /
                // 2 = 20, the 64 px one by 0.
                auto& knob = place (std::make_unique<ui::Learnable<juce::Slider>> (
                                        juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
                                    {x, y0 + 8 + (64 - c.size) / 2, c.size, c.size});
                knob.setRange (0.0, 1.0);
                knob.setValue (c.value, juce::dontSendNotification);
                knob.getProperties().set ("side", c.side);
                knob.getProperties().set ("bipolar", c.bipolar);
                knob.setEnabled (c.enabled);
                // With these ten cases the last knob ends at x = 521, left of the faders that
                // start at 640.
                x += c.size + 10;
            }
        }

        void addFaders (int x0, int y0)
        {
            caption ("FADERS: VERTICAL, HORIZONTAL 0..1 AND -1..1", x0, y0 - 22);
            const double values[] = {0.0, 0.4, 0.8, 1.0};
            for (int i = 0; i < 4; ++i)
            {
                auto& fader =
                    place (std::make_unique<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox),
                           {x0 + i * 30, y0 + 8, 24, 130});
                fader.setRange (0.0, 1.0);
                fader.setValue (values[i], juce::dontSendNotification);
                // The fourth fader, at full value, is the disabled one.
                fader.setEnabled (i != 3);
            }
            const double minimum[] = {0.0, -1.0, -1.0};
            const double value[] = {0.7, 0.5, -0.6};
            for (int i = 0; i < 3; ++i)
            {
                auto& fader =
                    place (std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
                           {x0 + 140, y0 + 8 + i * 30, 180, 24});
                // The range must come before the value. A slider keeps its value within its range,
                // and the default range starts at 0, so -0.6 set first would become 0.
                fader.setRange (minimum[i], 1.0);
                fader.setValue (value[i], juce::dontSendNotification);
            }
        }

        void addIcons (int x0, int y0)
        {
            caption ("ICON KEYS 0..9 (6 UNKNOWN): REST, HOVER, ON, DISABLED, PRESSED; SKIN KEY", x0, y0 - 22, 620);
            const char* states[] = {"rest", "hover", "on", "disabled", "pressed"};
            for (int s = 0; s < 5; ++s)
            {
                caption (states[s], x0, y0 + 8 + s * 26 + 4, 56);
                // Kind 6 stays in the run, so the page also shows what a key draws for a kind the
                // caption calls unknown.
                for (int kind = 0; kind < 10; ++kind)
                {
                    auto& key = place (std::make_unique<ui::IconKey> ("ICON", kind),
                                       {x0 + 60 + kind * 40, y0 + 8 + s * 26, 34, 22});
                    // The disabled row is switched on as well, so it shows a lit key that is
                    // disabled.
                    key.setToggleState (s == 2 || s == 3, juce::dontSendNotification);
                    key.setEnabled (s != 3);
                    // No mouse rests on an offscreen page, so the hover and pressed states are
                    // forced.
                    if (s == 1)
                        key.setState (juce::Button::buttonOver);
                    if (s == 4)
                        key.setState (juce::Button::buttonDown);
                }
            }
            place (std::make_unique<ui::SkinButton>(), {x0 + 470, y0 + 8, 34, 22});
            // The offset 34 is 8 + 26, which lines this hovered key up with the hover row of the
            // icons.
            place (std::make_unique<ui::SkinButton>(), {x0 + 470, y0 + 34, 34, 22}).setState (juce::Button::buttonOver);
        }

        void addChips (int x0, int y0)
        {
            caption ("MODEL CHIPS 0..9, HOVERED, OUT OF RANGE", x0, y0 - 22);
            for (int box = 0; box < 12; ++box)
            {
                auto& chip = place (std::make_unique<ui::ModelChip>(), {x0 + box * 50, y0 + 8, 44, 18});
                // Chips 0 to 9 show their own number, the eleventh repeats box 3 to be hovered,
                // and the twelfth takes 12 as the out-of-range case.
                chip.box = box < 10 ? box : (box == 10 ? 3 : 12);
                if (box == 10)
                    chip.setState (juce::Button::buttonOver);
            }
        }

        void addTooltip (int x0, int y0)
        {
            caption ("TOOLTIP", x0, y0 - 22);
            // The 100 by 40 size is provisional. Once the pointer is set, the call below measures
            // the text and resizes the sample, without waiting for a change of look.
            tooltip = &place (std::make_unique<TooltipSample> (
                                  "Turn right for a longer tail. Right-click to learn a MIDI controller."),
                              {x0, y0 + 8, 100, 40});
            lookAndFeelChanged();
        }
    };
} // namespace

std::unique_ptr<juce::Component> makeKitGallery()
{
    // The page comes back already sized at 1000 by 900 and filled, and the caller owns it.
    return std::make_unique<KitGallery>();
}
} // namespace orvo::snapshot

// The four box painters and the table that gives each box its painter and colours.
#include "ui/kit/pages/BoxFaces.h"

#include "ui/kit/look/Fonts.h"

namespace orvo::torven::ui::faces
{
namespace
{
    using Rect = juce::Rectangle<float>;
    using Point = juce::Point<float>;

    const juce::Colour redLamp (0xffff3a2c);
    const juce::Colour darkKnobFill (0xff151516), darkKnobRim (0xff4b4b4b), darkKnobPointer (0xffeeeeee);

    // A body of a fixed width-to-height ratio, as large as fits, centred across and standing on the bottom.
    Rect fitBody (Rect face, float ratio)
    {
        // Width and height are each capped by the other through the ratio, so one of the two
        // always fills the face. A face of 196 by 124 at ratio 1.75 gives min (196, 217) = 196
        // wide and min (124, 112) = 112 high, leaving 12 free above the body.
        const float bw = std::min (face.getWidth(), face.getHeight() * ratio);
        const float bh = std::min (face.getHeight(), face.getWidth() / ratio);
        return {face.getX() + (face.getWidth() - bw) / 2.0f, face.getBottom() - bh, bw, bh};
    }

    // The area inside a body, inset by fractions of its width at the sides and of its height at top and bottom.
    Rect innerArea (Rect body, float sideFraction, float topFraction)
    {
        // The fractions come off both opposite sides: 0.05 and 0.08 leave 90 % of the width and 84
        // % of the height.
        return body.reduced (sideFraction * body.getWidth(), topFraction * body.getHeight());
    }

    // Wooden cheeks at both ends; returns the body between them.
    Rect drawCheeks (FaceContext& c, Rect body)
    {
        // Each cheek takes 4.5 % of the body's width, so the plate that comes back is 91 % of it.
        // Callers lay out on the returned rectangle, or their drawing would run over the wood.
        const float s = 0.045f * body.getWidth();
        for (const float x : {body.getX(), body.getRight() - s})
        {
            // The gradient starts at each cheek's own x, so both shade light to dark from left to
            // right instead of sharing one sweep across the machine.
            c.g.setGradientFill ({juce::Colour (0xffa8683a), x, 0.0f, juce::Colour (0xff6e4220), x + s, 0.0f, false});
            c.g.fillRoundedRectangle ({x, body.getY(), s, body.getHeight()}, 2.0f);
        }
        return {body.getX() + s, body.getY(), std::max (0.0f, body.getWidth() - 2.0f * s), body.getHeight()};
    }

    // Readout text in the mono face, never below 10; in a window too small for that it is squeezed rather than
    // cut short, so "KIT 01" never reads "KI...".
    void drawReadoutText (FaceContext& c, Rect area, juce::Colour colour, const juce::String& text)
    {
        c.g.setColour (colour);
        c.g.setFont (monoFont (std::max (10.0f, 0.7f * area.getHeight()), 0.04f));
        // The integer container rounds outwards, so rounding never takes room from the text. One
        // line is allowed, squeezed to no less than 0.6 of its width.
        c.g.drawFittedText (text, area.reduced (1.0f, 0.0f).getSmallestIntegerContainer(), juce::Justification::centred,
                            1, 0.6f);
    }

    void drawReadout (FaceContext& c, Rect area, juce::Colour colour, const juce::String& text)
    {
        c.g.setColour (juce::Colour (0xff0b0c0c));
        c.g.fillRoundedRectangle (area, 1.0f);
        // The text stays legible at rest: its alpha runs from 0.55 at no glow to 1 at full glow,
        // 0.775 halfway. This counts on c.gl lying within 0..1.
        drawReadoutText (c, area, colour.withAlpha (0.55f + 0.45f * c.gl), text);
    }

    void drawLamp (FaceContext& c, Point centre, float diameter, float level, juce::Colour lit = redLamp)
    {
        // The level mixes two colours rather than fading the alpha, so a lamp at level 0 still
        // shows as a dark, unlit one.
        c.g.setColour (lampColour (level, lit));
        c.g.fillEllipse (Rect (diameter, diameter).withCentre (centre));
    }

    struct KnobColours
    {
        juce::Colour fill, rim, pointer;
    };

    KnobColours knobColours (juce::Colour k)
    {
        // Rim and pointer follow from the one fill colour. The pointer is pulled towards black on
        // a light knob and towards white on a dark one, so any fill leaves it visible.
        return {k, k.brighter (0.3f), k.contrasting (0.8f)};
    }

    const KnobColours darkKnob{darkKnobFill, darkKnobRim, darkKnobPointer};

    // A knob turned to an angle in radians, clockwise from twelve o'clock.
    void drawKnob (FaceContext& c, Point centre, float diameter, float angle, const KnobColours& colours)
    {
        const auto circle = Rect (diameter, diameter).withCentre (centre);
        c.g.setColour (colours.fill);
        c.g.fillEllipse (circle);
        c.g.setColour (colours.rim);
        c.g.drawEllipse (circle, 0.6f);
        c.g.setColour (colours.pointer);
        const float reach = 0.42f * diameter;
        // Screen y grows downwards, hence the minus before the cosine: angle 0 points straight up
        // and negative angles lean left. At diameter 10 and angle -0.6 the tip lies about 2.4 left
        // of the centre and 3.5 above it.
        c.g.drawLine ({centre, centre + Point (reach * std::sin (angle), -reach * std::cos (angle))},
                      std::max (0.8f, 0.09f * diameter));
    }

    // Knobs left where a player would leave them: a fixed spread of angles by a counter.
    float scatteredAngle (int m)
    {
        // The angles run from -0.9 to 0.9 in steps of 0.3 and repeat every seven counts: m = 8
        // gives 1 * 0.3 - 0.9 = -0.6. Depending on the counter alone, a knob keeps its angle from
        // one paint to the next. m must not be negative, or the remainder leaves that range.
        return (float)(m % 7) * 0.3f - 0.9f;
    }

    // A row of lamps dims by 0.06 per place.
    float rowLevel (float gl, int place)
    {
        // Place 0 has the full glow and place 7 has 0.58 of it. Callers keep the place within
        // 0..7, so the factor stays positive.
        return (1.0f - 0.06f * (float)place) * gl;
    }
} // namespace

juce::Colour lampColour (float level, juce::Colour lit)
{
    // The casts cut the fraction off: the red 255 of redLamp becomes 79.69 and then 79. Alpha is
    // carried over unscaled.
    const auto dim =
        juce::Colour ((juce::uint8) ((float)lit.getRed() * 0.3125f), (juce::uint8) ((float)lit.getGreen() * 0.3125f),
                      (juce::uint8) ((float)lit.getBlue() * 0.3125f), lit.getAlpha());
    return dim.interpolatedWith (lit, juce::jlimit (0.0f, 1.0f, level));
}

Kind kindOf (int box)
{
    // drawBoxFace does not consult this table but has its own switch over the same box numbers, so
    // a box that changes its kind must be changed in both places.
    static constexpr Kind kinds[]{Kind::stepMachine,  Kind::rackUnit,    Kind::rackUnit, Kind::stepMachine,
                                  Kind::stepMachine,  Kind::module,      Kind::module,   Kind::module,
                                  Kind::elevenVoices, Kind::elevenVoices};
    return kinds[juce::jlimit (0, 9, box)];
}

void drawStepMachine (FaceContext& c, Rect face, juce::Colour body, juce::Colour print, juce::Colour keys,
                      juce::Colour readout, juce::Colour knobs, bool redLines)
{
    // The ratio is that of the whole machine, cheeks included; everything after this is laid out
    // on the narrower plate between them.
    const auto plate = drawCheeks (c, fitBody (face, 1.75f));
    c.g.setColour (body);
    c.g.fillRoundedRectangle (plate, 2.5f);
    c.g.setColour (body.brighter (0.15f));
    c.g.fillRect (plate.withHeight (1.5f));

    const auto in = innerArea (plate, 0.05f, 0.08f);
    const float ix = in.getX(), iy = in.getY(), iw = in.getWidth(), ih = in.getHeight();
    // The upper part is laid out in ten columns: six for the knob rows on the left, the rest for
    // the readout (6.6 to 9.8) and the four knobs under it.
    const float u = iw / 10.0f;
    const auto knob = knobColours (knobs);

    const float rows[] = {0.10f, 0.25f, 0.40f};
    // The counter moves by 5 per column and 3 per row, so neighbouring knobs get different angles:
    // the top row starts with remainders 0, 5, 3, 1.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 6; ++col)
            drawKnob (c, {ix + ((float)col + 0.5f) * u, iy + rows[r] * ih}, 0.62f * u, scatteredAngle (5 * col + 3 * r),
                      knob);

    // Each line lies 0.08 of the inner height below the centres of its knob row and ends with the
    // sixth column, clear of the readout.
    if (redLines)
    {
        c.g.setColour (juce::Colour (0xffd23a2c));
        for (const float y : {0.18f, 0.33f, 0.48f})
            c.g.fillRect (Rect (ix, iy + y * ih, 6.0f * u, 0.9f));
    }

    drawReadout (c, {ix + 6.6f * u, iy + 0.06f * ih, 3.2f * u, 0.18f * ih}, readout, "122.0");

    for (const float x : {6.9f, 7.75f, 8.6f, 9.45f})
        drawKnob (c, {ix + x * u, iy + 0.42f * ih}, 0.5f * u, -0.6f, knob);

    // withAlpha takes either a byte or a float fraction, and the cast picks the byte: 0x99 is 153
    // of 255, or 60 %.
    c.g.setColour (print.withAlpha ((juce::uint8)0x99));
    c.g.fillRect (Rect (ix, iy + 0.56f * ih, 0.5f * iw, 0.8f));

    const float s = iw / 16.0f;
    for (int l = 0; l < 16; ++l)
    {
        // The colour is set anew for each key because drawLamp leaves its own colour in the
        // graphics context. Keys 0, 4, 8 and 12 are a tenth brighter, marking the beats.
        c.g.setColour (keys.withMultipliedBrightness (l % 4 == 0 ? 1.1f : 1.0f));
        c.g.fillRoundedRectangle ({ix + (float)l * s + 1.0f, iy + 0.74f * ih, s - 2.0f, 0.18f * ih}, 1.0f);
        // The dimming starts over at the ninth key: lamp 7 has 0.58 of the glow, lamp 8 all of it
        // again.
        drawLamp (c, {ix + ((float)l + 0.5f) * s, iy + 0.74f * ih - 3.0f}, 2.2f, rowLevel (c.gl, l % 8));
    }
}

void drawRackUnit (FaceContext& c, Rect face, juce::Colour body, juce::Colour knobs, juce::Colour readout)
{
    // The one face that does not stand on the bottom: its top edge lies on the face's centre line, so it fits
    // into the lower half.
    const float bw = std::min (face.getWidth(), face.getHeight() / 2.0f * 5.5f);
    // On a face of 196 by 124 the width is min (196, 341) = 196 and the height min (62, 35.6) =
    // 35.6, so the rack reaches from the centre line to about 26 above the bottom.
    const float bh = std::min (face.getHeight() / 2.0f, face.getWidth() / 5.5f);
    const float bx = face.getX() + (face.getWidth() - bw) / 2.0f, top = face.getCentreY();

    // An ear takes 3.5 % of the width at each end, and its slot is sized from the ear, so both
    // scale with the rack.
    const float e = 0.035f * bw;
    const auto ear = body.darker (0.15f);
    for (const float x : {bx, bx + bw - e})
    {
        c.g.setColour (ear);
        c.g.fillRect (Rect (x, top, e, bh));
        c.g.setColour (ear.darker (0.7f));
        c.g.fillRoundedRectangle (Rect (0.45f * e, 0.6f * e).withCentre ({x + e / 2.0f, top + bh / 2.0f}), 0.2f * e);
    }

    const Rect plate (bx + e, top, std::max (0.0f, bw - 2.0f * e), bh);
    c.g.setColour (body);
    c.g.fillRect (plate);
    c.g.setColour (body.brighter (0.2f));
    c.g.fillRect (plate.withHeight (1.5f));

    const auto in = innerArea (plate, 0.02f, 0.18f);
    const float ix = in.getX(), iy = in.getY(), iw = in.getWidth(), ih = in.getHeight();

    // Across the inner width the knob centres run from 0.06 to 0.27, the readout from 0.32 to
    // 0.50, and the lamps start at 0.58. Moving one group means checking its neighbours.
    drawReadout (c, {ix + 0.32f * iw, iy + 0.15f * ih, 0.18f * iw, 0.55f * ih}, readout, "Pr1");

    const auto knob = knobColours (knobs);
    for (int i = 0; i < 6; ++i)
        drawKnob (c, {ix + (0.06f + 0.042f * (float)i) * iw, iy + ih / 2.0f}, 0.55f * ih, -0.6f, knob);

    for (int j = 0; j < 8; ++j)
        drawLamp (c, {ix + (0.58f + 0.045f * (float)j) * iw, iy + ih / 2.0f}, 2.6f, rowLevel (c.gl, j));

    // Taken from the body colour by contrast, so the two printed lines show on a light rack and on
    // a dark one.
    c.g.setColour (body.contrasting (0.6f));
    c.g.fillRect (Rect (ix + 0.88f * iw, iy + 2.0f, 0.1f * iw, 0.8f));
    c.g.fillRect (Rect (ix + 0.88f * iw, iy + 5.0f, 0.06f * iw, 0.8f));
}

void drawModule (FaceContext& c, Rect face, juce::Colour body, juce::Colour print, const juce::String& text)
{
    // The shadow falls 2 below the body: the body stands 2 higher, so the shadow stays on the face.
    constexpr float shadowDrop = 2.0f;
    const auto box = fitBody (face.withTrimmedBottom (shadowDrop), 1.05f);
    // The shadow has to be painted first: the body then covers all of it but the strip showing
    // below.
    c.g.setColour (body.darker (0.3f));
    c.g.fillRoundedRectangle (box.translated (0.0f, shadowDrop), 4.0f);
    c.g.setColour (body);
    c.g.fillRoundedRectangle (box, 4.0f);

    // The inset is 8 % of the width on all four sides, so the margin is even, unlike innerArea's
    // separate fractions.
    const auto in = box.reduced (0.08f * box.getWidth());
    const float ix = in.getX(), iy = in.getY(), iw = in.getWidth(), ih = in.getHeight();

    drawReadout (c, Rect (0.34f * iw, 0.16f * ih).withCentre ({ix + iw / 2.0f, iy + 0.3f * ih}), redLamp, text);

    for (int i = 0; i < 7; ++i)
    {
        const float y = iy + (0.12f + 0.1f * (float)i) * ih;
        // Set inside the loop, since the lamp at the end of each pass changes the colour and the
        // next row's lines would otherwise come out in it.
        c.g.setColour (print.withAlpha ((juce::uint8)0xcc));
        c.g.fillRect (Rect (ix, y, 0.22f * iw, 0.8f));
        c.g.fillRect (Rect (ix + iw - 0.22f * iw, y, 0.22f * iw, 0.8f));
        drawLamp (c, {ix + 0.27f * iw, iy + (0.13f + 0.1f * (float)i) * ih}, 2.4f, rowLevel (c.gl, i));
    }

    // This knob stays still; the larger one below it swings by one radian, from -0.4 without glow
    // to 0.6 at full glow.
    drawKnob (c, {ix + iw / 2.0f, iy + 0.52f * ih}, 0.12f * iw, -0.6f, darkKnob);
    // The big knob turns with the hits.
    drawKnob (c, {ix + iw / 2.0f, iy + 0.8f * ih}, 0.22f * iw, c.gl - 0.4f, darkKnob);

    c.g.setColour (redLamp);
    c.g.fillRect (Rect (ix + iw / 2.0f - 0.1f * iw, iy, 0.2f * iw, 1.5f));
}

void drawElevenVoices (FaceContext& c, Rect face, juce::Colour readout, bool secondEdition)
{
    const auto plate = drawCheeks (c, fitBody (face, 1.9f));
    c.g.setColour (juce::Colour (0xffeeece6));
    c.g.fillRoundedRectangle (plate, 2.0f);

    const auto in = innerArea (plate, 0.04f, 0.08f);
    const float ix = in.getX(), iy = in.getY(), iw = in.getWidth(), ih = in.getHeight();
    const float u = iw / 14.0f, knobSize = 0.6f * u;

    // Steps of 3 against a cycle of 7 visit all seven angles before one repeats.
    for (int i = 0; i < 14; ++i)
        drawKnob (c, {ix + ((float)i + 0.5f) * u, iy + 0.1f * ih}, knobSize, scatteredAngle (3 * i), darkKnob);
    // Columns 5 to 9 stay empty in the second row because the display window, from 5.3 to 8.7
    // columns, lies there.
    for (int j = 0; j < 14; ++j)
        if (j < 5 || j >= 10)
            drawKnob (c, {ix + ((float)j + 0.5f) * u, iy + 0.3f * ih}, knobSize, scatteredAngle (1 + 3 * j), darkKnob);

    const Rect window (ix + 5.3f * u, iy + 0.25f * ih, 3.4f * u, 0.17f * ih);
    // The readout colour is used for the second edition only; the first has fixed colours for its
    // blue window and text.
    if (secondEdition)
    {
        drawReadout (c, window, readout, "122.0");
    }
    else
    {
        c.g.setColour (juce::Colour (0xff2a5fd0));
        c.g.fillRect (window);
        drawReadoutText (c, window, juce::Colour (0xffd8e6ff).withAlpha (0.6f + 0.4f * c.gl), "KIT 01");
    }

    c.g.setColour (juce::Colour (0xffc8302a));
    c.g.fillRect (Rect (ix, iy + 0.52f * ih, iw, 0.9f));
    c.g.fillRect (Rect (ix, iy + 0.6f * ih, 0.4f * iw, 0.9f));

    const float s = iw / 16.0f;
    const auto lit = secondEdition ? redLamp : juce::Colour (0xffff5040);
    for (int k = 0; k < 16; ++k)
    {
        // Key and lamp share this centre. The lamp sits 3 above the line at 0.72 of the height and
        // the key hangs just below it, its centre 0.4 of a step down.
        const float x = ix + ((float)k + 0.5f) * s;
        c.g.setColour (darkKnobFill);
        c.g.fillEllipse (Rect (0.62f * s, 0.62f * s).withCentre ({x, iy + 0.72f * ih + 0.4f * s}));
        drawLamp (c, {x, iy + 0.72f * ih - 3.0f}, 2.2f, rowLevel (c.gl, k % 8), lit);
    }
}

void drawBoxFace (FaceContext& c, int box, Rect face)
{
    using C = juce::Colour;
    const C green (0xff8fe36a), black (0xff151516), print (0xffd8d2c4), darkKnobs (0xff1a1817);

    // After the clamp only box 9 can reach the default branch. The painters take several colours
    // in a row that the compiler cannot tell apart, and drawRackUnit wants the knobs before the
    // readout where drawStepMachine wants them after, so check the order when adding a box.
    switch (juce::jlimit (0, 9, box))
    {
    case 0:
        drawStepMachine (c, face, C (0xffc8c0ae), black, C (0xff2a2826), green, black, true);
        break;
    case 1:
        drawRackUnit (c, face, C (0xffb9bcbf), black, green);
        break;
    case 2:
        drawRackUnit (c, face, C (0xffd5675e), black, green);
        break;
    case 3:
        drawStepMachine (c, face, C (0xff2b2622), print, C (0xffd9883a), green, darkKnobs, false);
        break;
    case 4:
        drawStepMachine (c, face, C (0xff433c36), print, C (0xffc8402e), green, darkKnobs, false);
        break;
    case 5:
        drawModule (c, face, C (0xff141414), C (0xffd8402e), "123");
        break;
    case 6:
        drawModule (c, face, C (0xff36414a), C (0xffe8e8e8), "Pr1");
        break;
    case 7:
        drawModule (c, face, C (0xffe6dcc4), C (0xffc8402e), "Pr1");
        break;
    case 8:
        drawElevenVoices (c, face, C (0xffcfe4ff), false);
        break;
    default:
        drawElevenVoices (c, face, C (0xffcfe4ff), true);
        break;
    }
}
} // namespace orvo::torven::ui::faces

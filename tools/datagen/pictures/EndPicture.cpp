/*
 * Paints the end picture in layers on a canvas whose width sets the scale. paint opens the text
 * renderer first, so missing fonts fail before anything is drawn. It then lays down the hall's
 * background, the projector beam and its motes, the screen from paintScreen, two lines of text and
 * the audience from paintAudience. Last, it clips everything to the rounded card and rims it.
 * Every position is given in 1024-wide layout units and turned into pixels by Layout, and the
 * random source supplies jitter for the motes and heads.
 */
#include "pictures/EndPicture.h"

#include "DataGenRandom.h"
#include "pictures/PixelCanvas.h"
#include "pictures/TextRenderer.h"

#include <cmath>
#include <vector>

namespace EndPicture {

namespace {

// Every length is laid out on 1024 x 512 and scaled.
struct Layout {
    // Pixels per layout unit: the canvas width over 1024, so 2 on a 2048-wide canvas.
    float s;
    PaintPoint at(float x, float y) const { return {x * s, y * s}; }
};

void paintScreen(PixelCanvas& canvas, const Layout& l) {
    const float left = 212.0f, top = 40.0f, right = 812.0f, bottom = 320.0f;
    // The screen spans 212 to 812 by 40 to 320 layout units, so its centre is (512, 180) and its
    // half sizes are 300 by 140 before scaling.
    const PaintPoint centre = l.at((left + right) * 0.5f, (top + bottom) * 0.5f);
    const float halfW = (right - left) * 0.5f * l.s, halfH = (bottom - top) * 0.5f * l.s;

    // The light the screen throws into the hall, then the screen's sky.
    canvas.fill(
        PaintShape::roundedBox(centre, halfW + 10.0f * l.s, halfH + 10.0f * l.s, 20.0f * l.s),
        Rgba{0.55f, 0.62f, 1.0f, 0.3f}, 60.0f * l.s, PaintBlend::Add);
    const PaintPoint sun = l.at(680.0f, 105.0f);
    // The sky uses the same box as the frame below, so neither the gradient nor the sun's haze
    // spills past the screen's edge.
    canvas.fill(PaintShape::roundedBox(centre, halfW, halfH, 3.0f * l.s), [&](float x, float y) {
        // t runs from 0 at the screen's top to 1 at its bottom in layout units, so the blue only
        // starts turning warm a tenth of the way down.
        const float t = (y / l.s - top) / (bottom - top);
        const Rgba sky = Paint::mix(Rgba{0.22f, 0.55f, 0.75f, 1.0f}, Rgba{0.99f, 0.78f, 0.5f, 1.0f},
                                    Paint::smoothstep(0.1f, 1.0f, t));
        // The sun's haze, within the screen only.
        const float haze =
            0.45f * Paint::smoothstep(110.0f, 30.0f, std::hypot(x - sun.x, y - sun.y) / l.s);
        return Paint::mix(sky, Rgba{1.0f, 0.96f, 0.8f, 1.0f}, haze);
    });
    canvas.fill(PaintShape::circle(sun, 34.0f * l.s), Rgba{1.0f, 0.95f, 0.7f, 1.0f}, 2.0f * l.s);

    // Two rolling hills across the bottom of the screen.
    for (int hill = 0; hill < 2; ++hill) {
        std::vector<PaintPoint> outline;
        // 41 points sample the sine across the screen's width; the two bottom corners added after
        // them close the hill's outline.
        for (int k = 0; k <= 40; ++k) {
            const float x = left + (right - left) * float(k) / 40.0f;
            const float y = (hill == 0 ? 262.0f : 285.0f) +
                            (hill == 0 ? 14.0f : 10.0f) *
                                std::sin(x * (hill == 0 ? 0.011f : 0.017f) + float(hill) * 2.0f);
            outline.push_back(l.at(x, y));
        }
        outline.push_back(l.at(right, bottom));
        outline.push_back(l.at(left, bottom));
        canvas.fill(PaintShape::polygon(outline),
                    hill == 0 ? Rgba{0.25f, 0.52f, 0.38f, 1.0f} : Rgba{0.14f, 0.36f, 0.3f, 1.0f},
                    1.2f * l.s);
    }

    // The butterfly, wings open.
    const PaintPoint body = l.at(512.0f, 165.0f);
    for (float side : {-1.0f, 1.0f}) {
        const struct {
            float x, y, rx, ry, angle;
        } wings[] = {{48.0f, -22.0f, 58.0f, 36.0f, -0.45f}, {36.0f, 30.0f, 38.0f, 26.0f, 0.55f}};
        for (const auto& w : wings) {
            // side mirrors each wing's offset and tilt, so the left pair is the right pair
            // reflected about the body.
            const PaintPoint c{body.x + side * w.x * l.s, body.y + w.y * l.s};
            const PaintShape wing = PaintShape::ellipse(c, w.rx * l.s, w.ry * l.s, side * w.angle);
            canvas.fill(
                wing,
                [&](float x, float y) {
                    // Depth inside the wing in layout units: dark within 1 unit of the edge, full
                    // orange beyond 9, which gives each wing a dark border.
                    const float depth = -wing.distance(x, y) / l.s;
                    return Paint::mix(Rgba{0.25f, 0.08f, 0.05f, 1.0f},
                                      Rgba{1.0f, 0.55f, 0.12f, 1.0f},
                                      Paint::smoothstep(1.0f, 9.0f, depth));
                },
                1.5f * l.s);
        }
        canvas.fill(
            PaintShape::circle({body.x + side * 62.0f * l.s, body.y - 30.0f * l.s}, 9.0f * l.s),
            Rgba{1.0f, 0.95f, 0.8f, 1.0f}, 1.5f * l.s);
        canvas.fill(PaintShape::stroke({{body.x + side * 2.0f * l.s, body.y - 36.0f * l.s},
                                        {body.x + side * 14.0f * l.s, body.y - 60.0f * l.s},
                                        {body.x + side * 24.0f * l.s, body.y - 70.0f * l.s}},
                                       1.6f * l.s),
                    Rgba{0.15f, 0.08f, 0.08f, 1.0f}, 1.2f * l.s);
    }
    // The body is drawn after the wings so it lies over their inner ends.
    canvas.fill(PaintShape::ellipse(body, 5.0f * l.s, 40.0f * l.s), Rgba{0.15f, 0.08f, 0.08f, 1.0f},
                1.5f * l.s);
    // The frame.
    const PaintShape frame = PaintShape::roundedBox(centre, halfW, halfH, 3.0f * l.s);
    // A ring along the frame's own outline: |distance| minus 1.5 scaled units is negative only
    // within 1.5 units either side of the edge. The box is the frame's bounds grown by 4 pixels to
    // hold the ring's outer half.
    canvas.fill(PaintShape{frame.left - 4.0f, frame.top - 4.0f, frame.right + 4.0f,
                           frame.bottom + 4.0f,
                           [&frame, l](float x, float y) {
                               return std::fabs(frame.distance(x, y)) - 1.5f * l.s;
                           }},
                Rgba{0.85f, 0.88f, 1.0f, 0.9f}, 1.2f * l.s);
}

void paintAudience(PixelCanvas& canvas, const Layout& l, DataGenRandom& random) {
    const Rgba shadow{0.015f, 0.012f, 0.03f, 1.0f};
    for (int row = 0; row < 2; ++row) {
        const float headY = row == 0 ? 452.0f : 486.0f, radius = row == 0 ? 22.0f : 27.0f;
        const float spacing = row == 0 ? 64.0f : 78.0f;
        // The back row (row 0) starts at 30 units with smaller, closer-set heads; the front row
        // starts at 0. Both run up to 1060 units, past the 1024-unit width, so the last heads are
        // cut off at the right edge.
        for (float x = row == 0 ? 30.0f : 0.0f; x < 1060.0f; x += spacing) {
            const PaintPoint head =
                l.at(x + random.range(-8.0f, 8.0f), headY + random.range(-5.0f, 5.0f));
            const float r = radius * random.range(0.9f, 1.1f) * l.s;
            // A rim of screen light on top of each head.
            canvas.fill(PaintShape::circle({head.x, head.y - 1.5f * l.s}, r),
                        Rgba{0.35f, 0.38f, 0.6f, 1.0f}, 1.5f * l.s);
            // The dark head sits 2.5 units below the lit circle, so only a crescent of the lit one
            // shows along the top.
            canvas.fill(PaintShape::circle({head.x, head.y + 1.0f * l.s}, r), shadow, 1.5f * l.s);
            // Shoulders: a rounded box centred 2.2 radii below the head, twice the radius wide on
            // each side.
            canvas.fill(
                PaintShape::roundedBox({head.x, head.y + r * 2.2f}, r * 2.0f, r * 1.3f, r * 0.9f),
                shadow, 1.5f * l.s);
        }
    }
}

} // namespace

bool paint(PixelCanvas& canvas, DataGenRandom& random, std::string* error) {
    TextRenderer text;
    if (!text.open(error))
        return false;
    const Layout l{float(canvas.width()) / 1024.0f};
    const float w = float(canvas.width()), h = float(canvas.height());

    // The card: the hall's dark air, a little warmer towards the floor, with motes in the
    // light.
    const PaintShape card =
        PaintShape::roundedBox({w * 0.5f, h * 0.5f}, w * 0.5f - 2.0f, h * 0.5f - 2.0f, 36.0f * l.s);
    // y / h runs from 0 at the top to 1 at the bottom, mixing the cooler dark into the warmer one.
    canvas.fill(card, [&](float, float y) {
        return Paint::mix(Rgba{0.04f, 0.035f, 0.1f, 1.0f}, Rgba{0.1f, 0.05f, 0.13f, 1.0f}, y / h);
    });
    // The projector's beam, from behind the audience up to the screen.
    canvas.fill(
        PaintShape::polygon({l.at(505.0f, 470.0f), l.at(519.0f, 470.0f), l.at(812.0f, 320.0f),
                             l.at(812.0f, 40.0f), l.at(212.0f, 40.0f), l.at(212.0f, 320.0f)}),
        [&](float, float y) {
            // Reversed edges: the beam's alpha is 0.05 at the projector's height (470) and rises
            // to 0.15 by 300, toward the screen.
            const float t = Paint::smoothstep(470.0f, 300.0f, y / l.s);
            return Rgba{0.6f, 0.68f, 1.0f, 0.05f + 0.1f * t};
        },
        6.0f * l.s, PaintBlend::Add);
    // Ninety additive motes scattered over the beam's rough span, each with its own size and
    // strength.
    for (int i = 0; i < 90; ++i) {
        const PaintPoint mote = l.at(random.range(150.0f, 874.0f), random.range(30.0f, 430.0f));
        canvas.fill(PaintShape::circle(mote, random.range(0.6f, 1.4f) * l.s),
                    Rgba{0.8f, 0.85f, 1.0f, random.range(0.15f, 0.45f)}, 1.0f, PaintBlend::Add);
    }
    // The screen is painted after the beam and motes, so its opaque sky covers them and they show
    // only around it.
    paintScreen(canvas, l);

    TextStyle title;
    title.face = TextFace::SansBold;
    title.pixelSize = 40.0f * l.s;
    title.align = TextAlign::Centre;
    title.tracking = 5.0f * l.s;
    text.draw(canvas, w * 0.5f, 336.0f * l.s, "MADE FOR THE BIG SCREEN", title,
              Rgba{1.0f, 0.93f, 0.78f, 1.0f});
    // A copy of the title style, so the smaller line keeps the centred alignment.
    TextStyle line = title;
    line.face = TextFace::Sans;
    line.pixelSize = 21.0f * l.s;
    line.tracking = 2.0f * l.s;
    text.draw(canvas, w * 0.5f, 388.0f * l.s, "lights down, sound up", line,
              Rgba{0.72f, 0.7f, 0.86f, 1.0f});

    // The audience goes after the screen and text so the heads overlap them. The clip that follows
    // turns whatever reaches past the card's corners transparent.
    paintAudience(canvas, l, random);
    // The heads reach past the card's rounded corners.
    canvas.clipTo(card);
    // A thin edge round the card.
    canvas.fill(PaintShape{card.left - 2.0f, card.top - 2.0f, card.right + 2.0f, card.bottom + 2.0f,
                           [&card](float x, float y) {
                               // A 2-pixel ring centred 1.5 pixels inside the card's edge. At a
                               // distance of -1.5 the value is -1, which a feather of 1 turns into
                               // full coverage.
                               return std::fabs(card.distance(x, y) + 1.5f) - 1.0f;
                           }},
                Rgba{0.55f, 0.5f, 0.8f, 0.7f}, 1.0f);
    return true;
}

} // namespace EndPicture

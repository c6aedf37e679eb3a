/*
 * Paints the show's textures onto a PixelCanvas. Each painter lays its shapes out in a small
 * design space (128 or 64 pixels across, or 1024 for the full-frame layers) and multiplies every
 * size by the canvas-to-design ratio s, or sx and sy, so one picture comes out at any resolution.
 * Shapes go through canvas.fill, with either a flat colour or a per-pixel colour function, and
 * later fills cover earlier ones, so the order of calls is the layering. wander supplies the
 * curling polylines for hairs and fibres, and petalAngles orders petals so that their overlaps
 * mirror top to bottom. Random values are drawn from the given generator in a fixed order, and
 * every painter returns true.
 */
#include "pictures/TexturePainters.h"

#include "DataGenRandom.h"
#include "pictures/PixelCanvas.h"

#include "core/math/VekMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TexturePainters {

namespace {

// A wandering line: from start, turning a little at each step.
std::vector<PaintPoint> wander(DataGenRandom& random, PaintPoint start, float heading, float length,
                               int steps, float bend) {
    // Returns steps + 1 points, the first at start, and every step has the same length, so the
    // line's total length is length: 24 steps over 60 units gives steps of 2.5. turn is itself a
    // random walk, so the change of heading drifts from step to step and the line curls rather
    // than zigzags.
    std::vector<PaintPoint> points{start};
    const float step = length / float(steps);
    float turn = random.range(-bend, bend);
    for (int i = 0; i < steps; ++i) {
        turn += random.range(-bend, bend) * 0.5f;
        heading += turn / float(steps);
        start.x += std::cos(heading) * step;
        start.y += std::sin(heading) * step;
        points.push_back(start);
    }
    return points;
}

// Petal angles around a flower, first from the left (180 degrees) to last at the right (0):
// each petal covers its neighbour on the side nearer the horizontal's right end, and so does
// its mirror image, so the overlaps too are the same top to bottom.
std::vector<float> petalAngles(int count, float first) {
    // Petals are spaced 2π / count apart from first. The sort key is the angle's distance from 0
    // after wrapping into [-π, π], largest first, so the rightmost petal is painted last. For
    // example, count 6 with first 0 comes out as 180°, then the pair 120°/240°, then 60°/300°,
    // then 0°. The two angles of a mirror pair share one key up to rounding.
    std::vector<float> angles;
    for (int k = 0; k < count; ++k)
        angles.push_back(first + float(k) * 2.0f * VekMath::Pi / float(count));
    std::stable_sort(angles.begin(), angles.end(), [](float a, float b) {
        return std::fabs(std::remainder(a, 2.0f * VekMath::Pi)) >
               std::fabs(std::remainder(b, 2.0f * VekMath::Pi));
    });
    return angles;
}

} // namespace

bool launcherSquare(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    // s maps a 128-pixel design, so at width 128 the box's half side is 58 and its corner radius
    // is 14.
    const float half = float(canvas.width()) * 0.5f, s = half / 64.0f;
    const PaintShape box = PaintShape::roundedBox({half, half}, 58.0f * s, 58.0f * s, 14.0f * s);
    canvas.paint([&](float x, float y) {
        // The edges are given high to low, so body falls from 1 at 12s inside the outline to 0 at
        // 4s outside it.
        const float body = Paint::smoothstep(4.0f * s, -12.0f * s, box.distance(x, y));
        const float r = planeLength(x - half, y - half) / half;
        // The glow factor is 1 at the centre and 0.38 + 0.62·e^-3 ≈ 0.41 at r = 1, the middle of
        // an edge. v also goes into alpha, so pixels outside the body are fully transparent.
        const float v = body * (0.38f + 0.62f * std::exp(-3.0f * r * r));
        return Rgba{v, v, v, v};
    });
    return true;
}

bool flowerHead(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    const float half = float(canvas.width()) * 0.5f, s = half / 64.0f;
    const PaintPoint centre{half, half};
    const Rgba inner{0.86f, 0.28f, 0.52f, 1.0f}, outer{1.0f, 0.84f, 0.92f, 1.0f};
    const Rgba innerBack{0.7f, 0.2f, 0.45f, 1.0f}, outerBack{0.95f, 0.6f, 0.78f, 1.0f};
    // Petal angles are whole multiples of 30 degrees: each has its mirror about the horizontal.
    auto petals = [&](float firstAngle, float reach, float rx, float ry, const Rgba& base,
                      const Rgba& tip) {
        // With firstAngle π/6, the petals are painted in the order 150°/210°, 90°/270°, 30°/330°.
        for (const float angle : petalAngles(6, firstAngle)) {
            const PaintPoint at{centre.x + std::cos(angle) * reach,
                                centre.y + std::sin(angle) * reach};
            const PaintShape petal = PaintShape::ellipse(at, rx, ry, angle);
            canvas.fill(
                petal,
                [&](float x, float y) {
                    // reach + rx is the petal tip's distance from the centre, so t is about 1 at
                    // the tip, and the colour turns from base to tip between 15% and 95% of that
                    // distance.
                    const float t = planeLength(x - centre.x, y - centre.y) / (reach + rx);
                    // A paler stripe along the petal's middle.
                    const float across =
                        std::fabs(-(x - at.x) * std::sin(angle) + (y - at.y) * std::cos(angle)) /
                        ry;
                    const Rgba c = Paint::mix(base, tip, Paint::smoothstep(0.15f, 0.95f, t));
                    // across is the distance from the petal's long axis in units of ry: 0 along
                    // the middle and 1 at the outline's side. The vein adds up to 0.12 where
                    // across is below 0.35, and the rim takes away up to 0.18 from across 0.6
                    // outward.
                    const float vein = (1.0f - Paint::smoothstep(0.0f, 0.35f, across)) * 0.12f;
                    // Darker towards the outline, so overlapping petals stay apart.
                    const float rim = Paint::smoothstep(0.6f, 1.0f, across) * 0.18f;
                    return Rgba{c.r + vein - rim, c.g + vein - rim, c.b + vein - rim, 1.0f};
                },
                1.3f * s);
        }
    };
    // The back ring, smaller and darker, sits at 30°, 90° and so on, between the front ring's
    // petals. It is painted first so that the front ring covers it.
    petals(VekMath::Pi / 6.0f, 28.0f * s, 26.0f * s, 12.0f * s, innerBack, outerBack);
    petals(0.0f, 30.0f * s, 31.0f * s, 15.0f * s, inner, outer);

    // The disc covers the petals' inner ends. It stays yellow out to a fifth of its radius and
    // turns orange by the rim.
    const float disc = 13.0f * s;
    canvas.fill(
        PaintShape::circle(centre, disc),
        [&](float x, float y) {
            const float t = planeLength(x - centre.x, y - centre.y) / disc;
            return Paint::mix(Rgba{1.0f, 0.86f, 0.3f, 1.0f}, Rgba{0.95f, 0.55f, 0.12f, 1.0f},
                              Paint::smoothstep(0.2f, 1.0f, t));
        },
        1.2f * s);
    const Rgba seed{0.62f, 0.32f, 0.08f, 0.85f};
    canvas.fill(PaintShape::circle(centre, 2.0f * s), seed, 1.2f * s);
    // The angles kπ/4 pair off as k and 8 − k, so this ring of seeds is also the same top to
    // bottom.
    for (int k = 0; k < 8; ++k) {
        const float angle = float(k) * VekMath::Pi / 4.0f;
        const float reach = 7.5f * s;
        canvas.fill(
            PaintShape::circle(
                {centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach}, 1.5f * s),
            seed, 1.2f * s);
    }
    return true;
}

bool blossom(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    // This is a 64-pixel design: petals of radius 9.5, centred 12 out, reach 21.5 of the 32 pixels
    // from the centre.
    const float half = float(canvas.width()) * 0.5f, s = half / 32.0f;
    const PaintPoint centre{half, half};
    // A faint glow around the flower, then five round petals, the first pointing right: the
    // others pair off about the horizontal.
    canvas.paint([&](float x, float y) {
        const float r = planeLength(x - centre.x, y - centre.y) / half;
        // The glow alpha is 0.4 within a fifth of half from the centre and fades to 0 at the
        // middle of each edge.
        return Rgba{0.85f, 0.92f, 1.0f, 0.4f * Paint::smoothstep(1.0f, 0.2f, r)};
    });
    const float reach = 12.0f * s, radius = 9.5f * s;
    // The petals come out in the order 144°/216°, 72°/288°, and 0° last, on top.
    for (const float angle : petalAngles(5, 0.0f)) {
        const PaintPoint at{centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach};
        canvas.fill(
            PaintShape::circle(at, radius),
            [&](float x, float y) {
                const float t = planeLength(x - centre.x, y - centre.y) / (reach + radius);
                return Paint::mix(Rgba{1.0f, 0.8f, 0.9f, 1.0f}, Rgba{1.0f, 0.98f, 0.92f, 1.0f},
                                  Paint::smoothstep(0.2f, 0.8f, t));
            },
            1.2f * s);
    }
    canvas.fill(PaintShape::circle(centre, 4.5f * s), Rgba{1.0f, 0.82f, 0.3f, 1.0f}, 1.2f * s);
    return true;
}

bool arrowsPicture(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    // Laid out on 64 x 32 and scaled to the canvas.
    const float sx = float(canvas.width()) / 64.0f, sy = float(canvas.height()) / 32.0f;
    const float mid = float(canvas.width()) * 0.5f;
    canvas.paint([](float, float) { return Rgba{1.0f, 1.0f, 1.0f, 1.0f}; });
    auto grey = [](float value) {
        const float v = value / 255.0f;
        return Rgba{v, v, v, 1.0f};
    };
    // at mirrors each outward distance about mid, so everything drawn in this loop is an exact
    // mirror image on the two sides.
    for (float side : {-1.0f, 1.0f}) {
        // Positions measured from the body, outward.
        auto at = [&](float out, float y) { return PaintPoint{mid + side * out * sx, y * sy}; };
        const struct {
            PaintPoint centre;
            float rx, ry, angle;
        } wings[] = {
            {at(12.0f, 11.5f), 13.0f, 8.5f, -0.45f},
            {at(9.0f, 22.5f), 9.0f, 6.0f, 0.55f},
        };
        for (const auto& w : wings) {
            const PaintShape wing =
                PaintShape::ellipse(w.centre, w.rx * sx, w.ry * sy, side * w.angle);
            canvas.fill(
                wing,
                [&](float x, float y) {
                    // A dark border lightening inward, with faint veins from the body.
                    const float depth = -wing.distance(x, y) / sx;
                    const float v = Paint::mix(45.0f, 175.0f, Paint::smoothstep(0.5f, 4.5f, depth));
                    // ray fans out from a point on the axis at design height 16, with x mirrored
                    // so the veins match on both sides. The fan has nine cycles per turn and
                    // darkens only where the sine is above 0.75.
                    const float ray = std::sin(std::atan2(y - 16.0f * sy, (x - mid) * side) * 9.0f);
                    return grey(v - 30.0f * Paint::smoothstep(0.75f, 1.0f, ray));
                },
                1.0f);
        }
        // Eye spots: a dark ring round a white heart on the upper wings, a pale dot below.
        canvas.fill(PaintShape::circle(at(16.0f, 9.5f), 3.4f * sx), grey(25.0f), 1.0f);
        // Over the dark circle of radius 3.4, this white heart of radius 2.1 leaves a ring 1.3
        // design units wide.
        canvas.fill(PaintShape::circle(at(16.0f, 9.5f), 2.1f * sx), grey(252.0f), 1.0f);
        canvas.fill(PaintShape::circle(at(10.0f, 24.0f), 1.7f * sx), grey(225.0f), 1.0f);
        canvas.fill(PaintShape::stroke({at(0.8f, 6.0f), at(3.0f, 3.5f), at(5.0f, 1.5f)}, 0.5f * sx),
                    grey(60.0f), 1.0f);
        canvas.fill(PaintShape::circle(at(5.2f, 1.4f), 0.9f * sx), grey(40.0f), 1.0f);
    }
    // The body and head are painted after both sides, so they cover the wings' roots along the
    // axis.
    canvas.fill(PaintShape::ellipse({mid, 17.0f * sy}, 1.7f * sx, 9.0f * sy), grey(20.0f), 1.0f);
    canvas.fill(PaintShape::circle({mid, 7.2f * sy}, 2.0f * sx), grey(20.0f), 1.0f);
    return true;
}

bool dustAndScratches(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height()), s = w / 1024.0f;
    const Rgba dark{0.06f, 0.05f, 0.04f, 1.0f}, light{0.95f, 0.93f, 0.88f, 1.0f};

    // Specks: mostly tiny, a few larger clumps of two or three blobs.
    for (int i = 0; i < 260; ++i) {
        const PaintPoint at{random.range(0.0f, w), random.range(0.0f, h)};
        // Cubing the draw pulls most sizes toward 0.6s; a draw of 1 gives the largest size, 4s.
        const float size = (0.6f + std::pow(random.uniform(), 3.0f) * 3.4f) * s;
        const bool isLight = random.chance(0.15f);
        const Rgba colour =
            Paint::faded(isLight ? light : dark,
                         isLight ? random.range(0.5f, 0.85f) : random.range(0.55f, 0.95f));
        const int blobs = size > 2.0f * s ? 1 + random.below(3) : 1;
        for (int b = 0; b < blobs; ++b) {
            // Multiplying by float(b > 0) pins the first blob to the speck's point while still
            // making both range calls, so every blob takes the same number of draws.
            const PaintPoint c{at.x + random.range(-size, size) * float(b > 0),
                               at.y + random.range(-size, size) * float(b > 0)};
            // Turns up to π cover every orientation, because an ellipse looks the same when turned
            // by π.
            canvas.fill(PaintShape::ellipse(c, size * random.range(1.0f, 1.8f), size,
                                            random.range(0.0f, VekMath::Pi)),
                        colour, 1.2f);
        }
    }
    // Hairs: thin curling dark lines.
    for (int i = 0; i < 14; ++i) {
        const PaintPoint start{random.range(0.0f, w), random.range(0.0f, h)};
        const std::vector<PaintPoint> hair =
            wander(random, start, random.range(0.0f, 2.0f * VekMath::Pi),
                   random.range(30.0f, 110.0f) * s, 24, 2.5f);
        canvas.fill(PaintShape::stroke(hair, random.range(0.5f, 0.9f) * s),
                    Paint::faded(dark, random.range(0.6f, 0.85f)), 1.1f);
    }
    // Scratches: long, nearly vertical, fading in and out along their length.
    for (int i = 0; i < 9; ++i) {
        // top can lie above the canvas and length can reach 1.2 heights, so a scratch may run off
        // either end.
        const float x = random.range(0.02f, 0.98f) * w;
        const float top = random.range(-0.2f, 0.6f) * h, length = random.range(0.3f, 1.2f) * h;
        const float drift = random.range(-6.0f, 6.0f) * s, wobble = random.range(0.3f, 1.0f) * s;
        const uint32_t seed = random.next();
        std::vector<PaintPoint> line;
        for (int k = 0; k <= 32; ++k) {
            const float t = float(k) / 32.0f;
            // The scratch drifts up to 6s sideways over its length, and sin(11t) gives not quite
            // two wobbles from top to bottom.
            line.push_back({x + drift * t + wobble * std::sin(t * 11.0f), top + length * t});
        }
        const bool isLight = !random.chance(0.3f);
        const Rgba colour = Paint::faded(isLight ? light : dark, random.range(0.3f, 0.55f));
        canvas.fill(
            PaintShape::stroke(line, random.range(0.4f, 0.8f) * s),
            [&, seed](float, float y) {
                // The noise ignores x and samples y / 40, so the scratch switches on and off in
                // stretches along its length.
                const float on =
                    Paint::smoothstep(-0.15f, 0.25f, Paint::noise(0.0f, y / 40.0f, seed));
                return Paint::faded(colour, on);
            },
            1.1f);
    }
    return true;
}

bool vignette(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    const float hw = float(canvas.width()) * 0.5f, hh = float(canvas.height()) * 0.5f;
    canvas.paint([&](float x, float y) {
        // u and v are 0 at the centre and 1 at every edge.
        const float u = std::fabs(x / hw - 1.0f), v = std::fabs(y / hh - 1.0f);
        // Between a circle and a square, to follow the layer's corners.
        const float square = std::pow(std::pow(u, 4.0f) + std::pow(v, 4.0f), 0.25f);
        // At the middle of an edge r = 1. At a corner r = (√2 + 2^¼) / 2 ≈ 1.30.
        const float r = Paint::mix(planeLength(u, v), square, 0.5f);
        // dark rises to 1 by r = 0.88, is still 1 at r = 0.9 and falls to 0 by r = 1, so alpha is
        // 0 along every edge and in the corners.
        const float dark =
            Paint::smoothstep(0.35f, 0.88f, r) * (1.0f - Paint::smoothstep(0.9f, 1.0f, r));
        return Rgba{0.0f, 0.0f, 0.0f, dark};
    });
    return true;
}

bool paperGrain(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height()), s = w / 1024.0f;
    // The three seeds are drawn before any fibre, so the ground depends only on the generator's
    // first three draws.
    const uint32_t mottle = random.next(), fibres = random.next(), grain = random.next();
    const Rgba paper{0.965f, 0.94f, 0.875f, 1.0f};
    canvas.paint([&](float x, float y) {
        const float m = Paint::fractal(x / (160.0f * s), y / (160.0f * s), mottle, 4) * 0.045f;
        // The noise is sampled 15 times faster in y than in x (6s against 90s), which stretches it
        // into horizontal streaks.
        const float f = Paint::fractal(x / (90.0f * s), y / (6.0f * s), fibres, 3) * 0.02f;
        // Truncating to whole pixels makes the grain change per pixel.
        const float g = (Paint::hash01(int32_t(x), int32_t(y), grain) - 0.5f) * 0.07f;
        // Measured in coordinates running from −1 to 1, the darkening is nothing inside 0.6 and a
        // full 6% beyond 1.1, which includes the corners at √2.
        const float edge =
            1.0f - 0.06f * Paint::smoothstep(0.6f, 1.1f,
                                             planeLength(x / w * 2.0f - 1.0f, y / h * 2.0f - 1.0f));
        const float v = (1.0f + m + f + g) * edge;
        return Rgba{Paint::clamp01(paper.r * v), Paint::clamp01(paper.g * v),
                    Paint::clamp01(paper.b * v), 1.0f};
    });
    const Rgba darkFibre{0.78f, 0.74f, 0.66f, 1.0f}, lightFibre{1.0f, 1.0f, 0.97f, 1.0f};
    for (int i = 0; i < 420; ++i) {
        const PaintPoint start{random.range(0.0f, w), random.range(0.0f, h)};
        // 70% of the fibres are dark. Light fibres use a fixed fade of 0.3 and so take one draw
        // fewer.
        const bool isDark = random.chance(0.7f);
        const std::vector<PaintPoint> fibre =
            wander(random, start, random.range(0.0f, 2.0f * VekMath::Pi),
                   random.range(6.0f, 22.0f) * s, 6, 1.5f);
        canvas.fill(PaintShape::stroke(fibre, random.range(0.35f, 0.6f) * s),
                    Paint::faded(isDark ? darkFibre : lightFibre,
                                 isDark ? random.range(0.25f, 0.45f) : 0.3f),
                    1.0f);
    }
    return true;
}

} // namespace TexturePainters

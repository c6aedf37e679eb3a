/*
 * Paints the slogans part's three textures and builds its scene, all from the output's one random
 * source, so the order of the draws fixes every result. The wall (colour), the brush-stroke bands
 * (grey) and the slogan words (grey) are each painted on a PixelCanvas and written as TGA under
 * "textures/". The stroke and word pixels are then kept, because fittedQuad reads them to trim
 * each quad to the columns that hold paint, and the measured word widths set each slogan's quad
 * size. The scene puts a drifting camera before the wall and gives each slogan a stroke, one or
 * two drips and its words, each hidden until its time and then scaled in. SceneBuilder writes the
 * scene and its meshes last.
 */
#include "scenes/SlogansScene.h"

#include "DataGenRandom.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "pictures/TextRenderer.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/show/DemoTimeLine.h"

#include "core/math/VekMath.h"
#include "core/object/VekObject.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

// The event tag of the Slogans part; both the scene clock and the camera's keys come from its
// time-line window.
constexpr uint32_t SlogansEvent = DemoTimeLineTag::ofPart(DemoActivityId::Slogans);
// The wall texture's size; paintWall scales every feature by width / 1024, so another size keeps
// the same proportions.
constexpr int WallWidth = 1024;
constexpr int WallHeight = 512;
// One brush stroke per row of the strokes texture; slogan i uses row i % StrokeRows, so rows are
// reused when there are fewer rows than slogans.
constexpr int StrokeRows = SlogansScene::StrokesSide / SlogansScene::StrokeRowHeight;
// The wall's size in scene units, at z = 0.
constexpr float WallW = 18.0f;
constexpr float WallH = 10.0f;
// The painted band fills this much of a stroke row's height.
constexpr float StrokeBand = 0.69f;
// The stroke reaches past the words by these factors.
constexpr float StrokeWider = 1.12f;
constexpr float StrokeTaller = 1.3f;
// Texels left of each slogan in its row of the words texture.
constexpr float WordsMargin = 16.0f;

// Where and how each slogan lands: its centre, the width of its words, its tilt (degrees), the
// stroke's paint and the words' colour.
struct Placing {
    // x and y in scene units on the wall plane, width in scene units, tilt a turn about z.
    float x, y, width, tilt;
    MeshColour paint, ink;
};

const MeshColour Black{0.08f, 0.07f, 0.07f, 1.0f};
const MeshColour OffWhite{0.97f, 0.95f, 0.9f, 1.0f};
const MeshColour Yellow{1.0f, 0.8f, 0.12f, 1.0f};

// One entry per slogan, read by index in write; the order matches the slogans and their rows of
// the words texture.
const Placing Placings[SlogansScene::SloganCount] = {
    {-2.6f, 2.0f, 6.0f, -3.0f, Yellow, Black},
    {1.9f, 0.85f, 7.0f, 2.0f, {0.82f, 0.12f, 0.1f, 1.0f}, OffWhite},
    {-2.1f, -0.55f, 6.2f, -1.5f, {0.1f, 0.3f, 0.75f, 1.0f}, OffWhite},
    {2.7f, -1.85f, 5.4f, 3.5f, {0.95f, 0.93f, 0.88f, 1.0f}, {0.78f, 0.1f, 0.1f, 1.0f}},
    {-2.9f, -2.35f, 4.8f, -4.0f, {0.12f, 0.55f, 0.3f, 1.0f}, {1.0f, 0.95f, 0.7f, 1.0f}},
    {2.4f, 2.55f, 5.8f, 2.5f, {0.1f, 0.1f, 0.1f, 1.0f}, Yellow},
    {0.2f, -0.15f, 5.0f, -2.0f, {0.95f, 0.45f, 0.1f, 1.0f}, Black},
};

// Seconds into the part at which each slogan starts to be painted, and the phases of one.
constexpr float FirstSlogan = 0.5f;
// Slogan i starts at 0.5 + 1.85 × i seconds: the seventh (i = 6) starts at 11.6 s. Its stroke
// grows for 0.45 s, its words appear 0.4 s in and settle over 0.16 s, and its drips start 0.5 to
// 1.0 s in.
constexpr float SloganEvery = 1.85f;
constexpr float StrokeSeconds = 0.45f;
constexpr float WordsAfter = 0.4f;
constexpr float StampSeconds = 0.16f;
constexpr float DripsAfter = 0.5f;

// Turns (x, y) counter-clockwise about z: turned(1, 0, 90) gives about (0, 1, 0). Offsets along a
// tilted slogan go through it.
Vec3 turned(float x, float y, float degrees) {
    const float a = degrees * VekMath::Pi / 180.0f;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0.0f};
}

// A quad of w x h whose left edge lies on x = 0 (left) or centred on the origin, showing the
// texture between (u0, v0) at its lower left and (u1, v1) at its upper right, in one colour.
VekMesh* texturedQuad(const std::string& name, const std::string& texture, float w, float h,
                      bool left, float u0, float v0, float u1, float v1, const MeshColour& colour) {
    // The four corners run counter-clockwise from the lower left, with v0 on the bottom edge and
    // v1 on the top.
    MeshBuilder mesh;
    const float x0 = left ? 0.0f : -w * 0.5f, x1 = x0 + w;
    const uint32_t a = mesh.vertex({x0, -h * 0.5f, 0.0f}, colour, u0, v0);
    const uint32_t b = mesh.vertex({x1, -h * 0.5f, 0.0f}, colour, u1, v0);
    const uint32_t c = mesh.vertex({x1, h * 0.5f, 0.0f}, colour, u1, v1);
    const uint32_t d = mesh.vertex({x0, h * 0.5f, 0.0f}, colour, u0, v1);
    mesh.quad(a, b, c, d);
    return mesh.build(name, texture);
}

// A run of paint hanging from y = 0 down to -length, ending in a bead.
VekMesh* dripMesh(const std::string& name, float length, float width, const MeshColour& colour) {
    // A trapezoid narrowing to 60% of the width at its foot, then a ten-sided bead of radius 0.8 ×
    // width centred on the foot. Both are wound counter-clockwise, the bead starting at angle 0.
    MeshBuilder mesh;
    const float half = width * 0.5f, bead = width * 0.8f;
    MeshShapes::flatPolygon(mesh,
                            {{-half, 0.0f, 0.0f},
                             {-half * 0.6f, -length, 0.0f},
                             {half * 0.6f, -length, 0.0f},
                             {half, 0.0f, 0.0f}},
                            colour);
    std::vector<Vec3> round;
    for (int i = 0; i < 10; ++i) {
        const float a = -2.0f * VekMath::Pi * float(i) / 10.0f;
        round.push_back({bead * std::cos(-a), -length + bead * std::sin(-a), 0.0f});
    }
    MeshShapes::flatPolygon(mesh, round, colour);
    return mesh.build(name);
}

// Hidden until seconds into the part, then shown.
std::vector<SceneKey> showAt(float seconds) {
    // Hide values: 1 hides and 0 shows, held and not blended. The action starts at 0, so the
    // switch time is in part seconds.
    return {{0.0f, {1.0f}, false}, {seconds, {0.0f}, false}};
}

// The slogans set in white, one per row of the words texture, each as wide as it fits; their
// widths in pixels go to widths. The paint wears a little: soft holes where it did not take.
bool paintWords(std::vector<uint8_t>* pixels, std::vector<float>* widths, DataGenRandom& random,
                std::string* error) {
    using namespace SlogansScene;
    // Opening the renderer can fail; its reason goes straight to the caller.
    TextRenderer text;
    if (!text.open(error))
        return false;
    PixelCanvas canvas(WordsSide, WordsSide);
    for (int i = 0; i < SloganCount; ++i) {
        TextStyle style;
        style.face = TextFace::SansBold;
        // Each slogan is first measured at 100 px and then shrunk to fit inside the margins and 8
        // texels short of its row, but never enlarged. Were the usable width 992 texels and the
        // measured width 1240, fit would be 0.8 and the size 80 px.
        style.pixelSize = 100.0f;
        style.tracking = 2.0f;
        float w = 0.0f, h = 0.0f;
        text.measure(Slogans[i], style, &w, &h);
        if (w <= 0.0f || h <= 0.0f) {
            *error = std::string("the slogan \"") + Slogans[i] + "\" has no size";
            return false;
        }
        const float fit =
            std::min((WordsSide - 2.0f * WordsMargin) / w, (WordRowHeight - 8.0f) / h);
        style.pixelSize *= std::min(fit, 1.0f);
        // Measured again at the final size; this width sets both the texel span of the words quad
        // and its scene height.
        text.measure(Slogans[i], style, &w, &h);
        widths->push_back(w);
        // Centred vertically in row i; drawn from x = WordsMargin, where fittedQuad later starts
        // the words' span.
        const float top = float(i * WordRowHeight) + (float(WordRowHeight) - h) * 0.5f;
        text.draw(canvas, WordsMargin, top, Slogans[i], style, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    }
    *pixels = canvas.grey8();
    // One seed for the whole texture, so the wear pattern is continuous across rows.
    const uint32_t seed = random.next();
    for (int y = 0; y < WordsSide; ++y)
        for (int x = 0; x < WordsSide; ++x) {
            uint8_t& p = (*pixels)[size_t(y) * WordsSide + size_t(x)];
            const float wear = Paint::fractal(float(x) / 9.0f, float(y) / 9.0f, seed, 3);
            // keep falls from 1 to 0.55 as the 9-texel fractal rises from 0.35 to 0.6: wear 0.475
            // gives keep 0.775, so a texel of 200 becomes 155.
            const float keep = 1.0f - 0.45f * Paint::smoothstep(0.35f, 0.6f, wear);
            p = uint8_t(std::lround(float(p) * keep));
        }
    return true;
}

} // namespace

namespace SlogansScene {

// Coordinates wrap, so reads past an edge come from the opposite side: with width 512, x = -2
// reads column 510. True where the texel is 0.
bool Picture::clearAt(int x, int y) const {
    x = ((x % width) + width) % width;
    y = ((y % height) + height) % height;
    return pixels[size_t(y) * size_t(width) + size_t(x)] == 0;
}

// Splits the texel rectangle [x0, x1] × [y0, y1] into columns of FittedColumnTexels and gives each
// column a quad covering only the rows its paint reaches, mapped onto a w × h quad. Runs of
// adjacent painted columns share edge vertices, and an empty column breaks the strip. The callers
// treat a null result as a quad with no paint.
VekMesh* fittedQuad(const std::string& name, const std::string& texture, const Picture& picture,
                    float x0, float y0, float x1, float y1, float w, float h, bool left,
                    const MeshColour& colour) {
    // At least one column, with the last one ending at x1 however narrow it is.
    const int columns = std::max(1, int(std::ceil((x1 - x0) / float(FittedColumnTexels))));
    // Column c spans texels x0 + c x FittedColumnTexels to the next one (x1 for the last).
    auto edge = [&](int c) { return c >= columns ? x1 : x0 + float(c * FittedColumnTexels); };
    // The rows [top, bottom] the paint reaches in each column; top > bottom: none.
    std::vector<std::pair<float, float>> reach(size_t(columns), {y1, y0});
    // Each texel whose reach, a texel around it, overlaps the column and the rows.
    for (int c = 0; c < columns; ++c) {
        // Scans texels within one texel of the column's and the rows' span. A painted texel at row
        // y widens the reach to [y - 1, y + 2], one texel beyond its own extent, clamped to [y0,
        // y1].
        const int fromX = int(std::floor(edge(c))) - 2, toX = int(std::ceil(edge(c + 1))) + 1;
        const int fromY = int(std::floor(y0)) - 2, toY = int(std::ceil(y1)) + 1;
        for (int y = fromY; y <= toY; ++y)
            for (int x = fromX; x <= toX; ++x) {
                if (picture.clearAt(x, y))
                    continue;
                auto& [top, bottom] = reach[size_t(c)];
                top = std::max(y0, std::min(top, float(y - 1)));
                bottom = std::min(y1, std::max(bottom, float(y + 2)));
            }
    }
    auto reaches = [&](int c) {
        // A column counts only when it is in range and some paint reached it.
        return c >= 0 && c < columns && reach[size_t(c)].first < reach[size_t(c)].second;
    };

    MeshBuilder mesh;
    const float xl = left ? 0.0f : -w * 0.5f;
    const float texelW = float(picture.width), texelH = float(picture.height);
    // The corner of the quad at a texel position, with that texture coordinate.
    auto corner = [&](float s, float t) {
        // Texel (s, t) maps linearly into the quad, with t growing downward. v is 1 - t / height,
        // so image row 0 lies at the top of the texture space.
        const Vec3 at{xl + (s - x0) / (x1 - x0) * w, h * 0.5f - (t - y0) / (y1 - y0) * h, 0.0f};
        return mesh.vertex(at, colour, s / texelW, 1.0f - t / texelH);
    };
    // A side's rows: those of both columns beside it.
    auto side = [&](int k) {
        // An edge between two columns takes the union of both columns' rows, so both quads meet at
        // the same vertices and leave no crack. When a strip opens at column c, column c - 1 never
        // reaches, so only c counts.
        float top = y1, bottom = y0;
        for (int c : {k - 1, k})
            if (reaches(c)) {
                top = std::min(top, reach[size_t(c)].first);
                bottom = std::max(bottom, reach[size_t(c)].second);
            }
        return std::make_pair(top, bottom);
    };
    // open tracks whether a strip is running. Each new column reuses the previous right edge as
    // its left edge and adds only two vertices.
    uint32_t leftTop = 0, leftBottom = 0;
    bool open = false;
    for (int c = 0; c < columns; ++c) {
        if (!reaches(c)) {
            open = false;
            continue;
        }
        if (!open) {
            const auto [top, bottom] = side(c);
            leftTop = corner(edge(c), top);
            leftBottom = corner(edge(c), bottom);
            open = true;
        }
        const auto [top, bottom] = side(c + 1);
        const uint32_t rightTop = corner(edge(c + 1), top);
        const uint32_t rightBottom = corner(edge(c + 1), bottom);
        // Counter-clockwise, as in texturedQuad.
        mesh.quad(leftBottom, rightBottom, rightTop, leftTop);
        leftTop = rightTop;
        leftBottom = rightBottom;
    }
    return mesh.build(name, texture);
}

bool paintWall(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    // s keeps sizes given in texels at a 1024 width. The three seeds drive, separately, the mottle
    // and grain, the stains, and the broken patches and brick tones.
    const float w = float(canvas.width()), h = float(canvas.height()), s = w / 1024.0f;
    const uint32_t mottle = random.next(), stain = random.next(), chips = random.next();
    const Rgba plaster{0.84f, 0.79f, 0.7f, 1.0f};
    const Rgba brick{0.58f, 0.27f, 0.19f, 1.0f};
    const Rgba mortar{0.72f, 0.68f, 0.6f, 1.0f};
    struct Patch {
        float x, y, rx, ry;
    };
    std::vector<Patch> patches;
    for (int i = 0; i < 5; ++i)
        patches.push_back({random.range(0.05f, 0.95f) * w, random.range(0.1f, 0.9f) * h,
                           random.range(50.0f, 130.0f) * s, random.range(30.0f, 80.0f) * s});
    canvas.paint([&](float x, float y) {
        const float m = Paint::fractal(x / (120.0f * s), y / (120.0f * s), mottle, 4);
        const float grain = Paint::hash01(int32_t(x), int32_t(y), mottle) - 0.5f;
        Rgba c = plaster;
        // The brightness factor varies by ±7% of the fractal plus ±2.5% of per-texel grain.
        const float v = 1.0f + m * 0.07f + grain * 0.05f;
        c = {c.r * v, c.g * v, c.b * v, 1.0f};
        // Brown damp stains, darker towards the bottom.
        const float damp = Paint::smoothstep(
            0.1f, 0.55f,
            Paint::fractal(x / (260.0f * s), y / (160.0f * s), stain, 3) + 0.35f * (y / h - 0.5f));
        c = Paint::mix(c, Rgba{0.55f, 0.46f, 0.34f, 1.0f}, damp * 0.45f);
        // Bare brick where the plaster fell away.
        float field = 0.0f;
        for (const Patch& p : patches)
            field = std::max(field, 1.0f - planeLength((x - p.x) / p.rx, (y - p.y) / p.ry));
        field += 0.35f * Paint::fractal(x / (18.0f * s), y / (18.0f * s), chips, 3);
        const float bare = Paint::smoothstep(0.3f, 0.36f, field);
        if (bare > 0.0f) {
            // Courses of 22 texels and bricks of 56 (times s), with odd rows shifted half a brick.
            // The first 3 texels of each brick and course are mortar. Row 3 is shifted by 28 × s.
            const float course = 22.0f * s, length = 56.0f * s;
            const float row = std::floor(y / course);
            const float shift = std::fmod(row, 2.0f) * length * 0.5f;
            const float bx = std::fmod(x + shift, length), by = std::fmod(y, course);
            const bool joint = bx < 3.0f * s || by < 3.0f * s;
            const float tone =
                0.85f + 0.3f * Paint::hash01(int32_t((x + shift) / length), int32_t(row), chips);
            const Rgba b = joint ? mortar : Rgba{brick.r * tone, brick.g * tone, brick.b * tone, 1};
            // A dark rim where the plaster broke.
            const float rim =
                Paint::smoothstep(0.3f, 0.33f, field) - Paint::smoothstep(0.36f, 0.42f, field);
            c = Paint::mix(c, b, bare);
            c = Paint::mix(c, Rgba{0.35f, 0.3f, 0.25f, 1.0f}, std::max(0.0f, rim) * 0.5f);
        }
        // The brightness factors and tones can push a channel past 1, so every channel is clamped.
        return Rgba{Paint::clamp01(c.r), Paint::clamp01(c.g), Paint::clamp01(c.b), 1.0f};
    });
    // Traces of old posters: faded, torn rectangles.
    const Rgba posters[] = {
        {0.72f, 0.78f, 0.82f, 0.35f}, {0.9f, 0.72f, 0.6f, 0.3f}, {0.78f, 0.82f, 0.66f, 0.3f}};
    for (const Rgba& colour : posters) {
        const PaintPoint c{random.range(0.1f, 0.9f) * w, random.range(0.15f, 0.85f) * h};
        const float hw = random.range(60.0f, 120.0f) * s, hh = random.range(70.0f, 140.0f) * s;
        std::vector<PaintPoint> edge;
        // Twenty-four points, six on each side of the rectangle. For i = 7, t is about 0.29, so k
        // = 1 and f is about 0.17: a point a sixth of the way down the right side. Each point's
        // single jag moves it diagonally.
        for (int i = 0; i < 24; ++i) {
            const float t = float(i) / 24.0f;
            const float side = t * 4.0f;
            const int k = int(side);
            const float f = side - float(k);
            const float jag = random.range(-8.0f, 8.0f) * s;
            const PaintPoint corners[4] = {{c.x - hw, c.y - hh},
                                           {c.x + hw, c.y - hh},
                                           {c.x + hw, c.y + hh},
                                           {c.x - hw, c.y + hh}};
            const PaintPoint& a = corners[k];
            const PaintPoint& b = corners[(k + 1) % 4];
            edge.push_back({a.x + (b.x - a.x) * f + jag, a.y + (b.y - a.y) * f + jag});
        }
        canvas.fill(PaintShape::polygon(edge), colour, 1.5f);
    }
    // Cracks wandering down from the top.
    for (int i = 0; i < 7; ++i) {
        std::vector<PaintPoint> crack{{random.range(0.0f, w), random.range(0.0f, h * 0.6f)}};
        // Sine is positive from 0.35π to 0.65π, so each crack starts heading toward larger y. Each
        // of its 14 steps turns by up to ±0.5 rad and runs 8 to 18 texels (times s).
        float angle = random.range(0.35f, 0.65f) * VekMath::Pi;
        for (int k = 0; k < 14; ++k) {
            angle += random.range(-0.5f, 0.5f);
            const float step = random.range(8.0f, 18.0f) * s;
            crack.push_back(
                {crack.back().x + std::cos(angle) * step, crack.back().y + std::sin(angle) * step});
        }
        canvas.fill(PaintShape::stroke(crack, random.range(0.5f, 1.1f) * s),
                    Rgba{0.25f, 0.21f, 0.17f, 0.7f}, 1.0f);
    }
    // No step can fail; the error parameter goes unused.
    return true;
}

bool paintStrokes(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width());
    const float rowH = float(StrokeRowHeight);
    for (int row = 0; row < StrokeRows; ++row) {
        // Three seeds per row, so each band's edge, bristle streaks and dry tail differ.
        const uint32_t edge = random.next(), bristles = random.next(), dry = random.next();
        const float top = float(row) * rowH, centre = top + rowH * 0.5f;
        const float half = rowH * StrokeBand * 0.5f;
        // The band runs from x0, 6 to 14 texels in, to x1, 4 to 12 texels short of the right edge.
        // It sags by up to ±6 texels at its middle.
        const float x0 = random.range(6.0f, 14.0f), x1 = w - random.range(4.0f, 12.0f);
        const float sag = random.range(-6.0f, 6.0f);
        canvas.fill(
            PaintShape::roundedBox({w * 0.5f, centre}, w * 0.5f, rowH * 0.5f, 0.0f),
            [&](float x, float y) {
                // t is 0 at x0 and 1 at x1; the whole row's box is shaded, so t falls outside [0,
                // 1] beyond the band's ends.
                const float t = (x - x0) / (x1 - x0);
                // The band bends a little and its edges are ragged.
                const float mid = centre + sag * std::sin(t * VekMath::Pi);
                const float ragged =
                    half * (1.0f + 0.08f * Paint::fractal(x / 14.0f, float(row) * 7.0f, edge, 3));
                const float across = std::fabs(y - mid) / ragged;
                // Alpha is full up to 92% of the ragged half-height and reaches 0 at its edge.
                float a = 1.0f - Paint::smoothstep(0.92f, 1.0f, across);
                // A round dab where the brush landed, a dry tail where it lifted.
                const float start = planeLength((x - x0 - half) / half, (y - mid) / ragged);
                if (x < x0 + half)
                    a *= 1.0f - Paint::smoothstep(0.9f, 1.0f, start);
                // The noise is stretched along x (90 against 2.2), so streaks run the length of
                // the band and cost up to 20% of alpha.
                const float streak = Paint::noise(x / 90.0f, y / 2.2f, bristles) * 0.5f + 0.5f;
                a *= 0.8f + 0.2f * streak;
                const float tail = Paint::smoothstep(0.78f, 1.0f, t);
                const float gaps = Paint::noise(x / 40.0f, y / 1.6f, dry) * 0.5f + 0.5f;
                // Over the last 22% of t, alpha fades where tail outruns 0.2 + 0.6 × gaps. At t =
                // 1 with gaps 0.5, the step input is 0.7, so alpha is 0; at t = 0.78, tail is 0
                // and nothing fades.
                a *= 1.0f - Paint::smoothstep(0.2f, 0.5f, tail - gaps * 0.6f);
                if (t < 0.0f || t > 1.0f)
                    a = x < x0 ? a * Paint::smoothstep(x0 - 2.0f, x0, x) : 0.0f;
                return Rgba{1.0f, 1.0f, 1.0f, Paint::clamp01(a)};
            },
            1.0f);
    }
    return true;
}

bool write(DataGenOutput& out) {
    // Every failure is recorded against this scene file or the texture being written, and returns
    // false.
    const std::string file = ShowResources::pathOf(ShowResources::SlogansScene);
    DataGenRandom& random = out.random();
    std::string error;

    const std::string wallFile = std::string("textures/") + WallTexture + ".tga";
    PixelCanvas wall(WallWidth, WallHeight);
    if (!paintWall(wall, random, &error))
        return out.fail(wallFile, error);
    std::vector<uint8_t> tga = TgaWriter::rgba(WallWidth, WallHeight, wall.rgba8().data());
    if (!out.writeFile(wallFile, tga.data(), tga.size()))
        return false;

    const std::string strokesFile = std::string("textures/") + StrokesTexture + ".tga";
    PixelCanvas strokes(StrokesSide, StrokesSide);
    if (!paintStrokes(strokes, random, &error))
        return out.fail(strokesFile, error);
    // Kept apart from the TGA bytes because each stroke's fittedQuad reads these pixels.
    const std::vector<uint8_t> strokePixels = strokes.grey8();
    tga = TgaWriter::grey(StrokesSide, StrokesSide, strokePixels.data());
    if (!out.writeFile(strokesFile, tga.data(), tga.size()))
        return false;

    const std::string wordsFile = std::string("textures/") + WordsTexture + ".tga";
    std::vector<uint8_t> words;
    std::vector<float> widths;
    // widths gets one measured width per slogan, indexed the same way as Placings.
    if (!paintWords(&words, &widths, random, &error))
        return out.fail(wordsFile, error);
    tga = TgaWriter::grey(WordsSide, WordsSide, words.data());
    if (!out.writeFile(wordsFile, tga.data(), tga.size()))
        return false;

    SceneBuilder scene;
    // Sets the clock to the part's seconds plus one, played once; it fails for an unknown tag.
    if (!scene.setPartClock(SlogansEvent))
        return out.fail(file, scene.error());
    float start = 0.0f;
    float seconds = 0.0f;
    // setPartClock has just succeeded for this tag, so partWindow fills start and seconds here.
    SceneBuilder::partWindow(SlogansEvent, &start, &seconds);
    // The same length as the clock, so the camera moves through the whole scene.
    const float end = seconds + 1.0f;

    // The camera drifts in towards the wall as it fills.
    scene.addCamera("camera_1", {-0.2f, 0.1f, 10.2f}, {0.0f, 0.0f, 0.0f}, 40.0f, 0.5f, 40.0f);
    scene.addAction("camera_drift", Id::PositionXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {-0.2f, 0.1f, 10.2f}}, {end, {0.35f, -0.1f, 9.0f}}});
    // Only the z value changes: a roll from -0.6 to 0.8 degrees over the scene.
    scene.addAction("camera_lean", Id::RotationXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {0.0f, 0.0f, -0.6f}}, {end, {0.0f, 0.0f, 0.8f}}});

    // Centred on the origin, covering the whole texture, with a white vertex colour.
    VekMesh* wallMesh =
        texturedQuad("slogans/wall", WallTexture, WallW, WallH, false, 0, 0, 1, 1, {1, 1, 1, 1});
    VekObject3D* wallObject = scene.addObject("wall", wallMesh);
    // The object keeps the mesh, so the builder's own reference is released; every later mesh
    // follows this pattern.
    vekRelease(wallMesh);
    // Opaque: drawn without blending, which spares the software rasteriser a full-frame pass.
    SceneBuilder::setProperty(wallObject, "blending", "none");

    for (int i = 0; i < SloganCount; ++i) {
        const Placing& p = Placings[i];
        const std::string n = std::to_string(i + 1);
        // The second slogan (i = 1) starts at 2.35 s.
        const float at = FirstSlogan + SloganEvery * float(i);
        // The words' quad spans their row's height over their measured width.
        const float wordsH = p.width * float(WordRowHeight) / widths[size_t(i)];

        const float strokeW = p.width * StrokeWider;
        const float strokeH = wordsH * StrokeTaller / StrokeBand;
        const int strokeRow = i % StrokeRows;
        const float strokeTop = float(strokeRow * StrokeRowHeight);
        // Anchored at its left edge and spanning the whole width of its row, so the scale along x
        // grows the stroke rightward from where the brush lands.
        VekMesh* strokeMesh = fittedQuad(
            "slogans/stroke_" + n, StrokesTexture, {strokePixels.data(), StrokesSide, StrokesSide},
            0.0f, strokeTop, float(StrokesSide), strokeTop + float(StrokeRowHeight), strokeW,
            strokeH, true, p.paint);
        if (!strokeMesh)
            return out.fail(file, "stroke " + n + " shows no paint");
        // The slogan's centre moved half a stroke back along the tilted x axis.
        const Vec3 left = Vec3{p.x, p.y, 0.0f} + turned(-strokeW * 0.5f, 0.0f, p.tilt);
        const std::string strokeName = "stroke_" + n;
        VekObject3D* stroke = scene.addObject(strokeName.c_str(), strokeMesh, left);
        vekRelease(strokeMesh);
        stroke->setRotation(0.0f, 0.0f, p.tilt);
        // Starts disabled; its Hide action shows it at the slogan's time.
        stroke->disable();
        scene.addAction((strokeName + "_shown").c_str(), Id::Hide, {strokeName.c_str()}, 0.0f,
                        showAt(at));
        // Starts at the slogan's time and grows in x from 0.02 to full over 0.45 s.
        scene.addAction((strokeName + "_drag").c_str(), Id::ScaleX, {strokeName.c_str()}, at,
                        {{0.0f, {0.02f}}, {StrokeSeconds, {1.0f}}});

        // Paint runs from the stroke's lower edge.
        const int drips = 1 + random.below(2);
        for (int d = 0; d < drips; ++d) {
            const std::string dripName = "drip_" + n + "_" + std::to_string(d + 1);
            const float along = random.range(0.15f, 0.85f) * strokeW;
            // 0.42 × 0.69 × strokeH lies 84% of the way from the band's centre line to its lower
            // edge. Drips get no tilt, so they hang straight down.
            const Vec3 top = left + turned(along, -strokeH * StrokeBand * 0.42f, p.tilt);
            VekMesh* mesh = dripMesh("slogans/" + dripName, random.range(0.35f, 0.9f),
                                     random.range(0.06f, 0.1f), p.paint);
            VekObject3D* drip = scene.addObject(dripName.c_str(), mesh, top);
            vekRelease(mesh);
            drip->disable();
            // Between 0.5 and 1.0 s after the slogan starts.
            const float from = at + DripsAfter + random.range(0.0f, 0.5f);
            scene.addAction((dripName + "_shown").c_str(), Id::Hide, {dripName.c_str()}, 0.0f,
                            showAt(from));
            // The mesh hangs from y = 0, so scaling in y lengthens it downward: 0.01 to 0.6 in 0.4
            // s, then slower to full length by 1.8 s.
            scene.addAction((dripName + "_run").c_str(), Id::ScaleY, {dripName.c_str()}, from,
                            {{0.0f, {0.01f}}, {0.4f, {0.6f}}, {1.8f, {1.0f}}});
        }

        const float wordsTop = float(i * WordRowHeight);
        // Spans exactly the texels paintWords drew in row i. The quad is centred, so the stamp's
        // scale settles about the slogan's centre.
        VekMesh* wordsMesh =
            fittedQuad("slogans/words_" + n, WordsTexture, {words.data(), WordsSide, WordsSide},
                       WordsMargin, wordsTop, WordsMargin + widths[size_t(i)],
                       wordsTop + float(WordRowHeight), p.width, wordsH, false, p.ink);
        if (!wordsMesh)
            return out.fail(file, "slogan " + n + " shows no paint");
        const std::string wordsName = "words_" + n;
        VekObject3D* wordsObject = scene.addObject(wordsName.c_str(), wordsMesh, {p.x, p.y, 0});
        vekRelease(wordsMesh);
        wordsObject->setRotation(0.0f, 0.0f, p.tilt);
        wordsObject->disable();
        const float stamp = at + WordsAfter;
        scene.addAction((wordsName + "_shown").c_str(), Id::Hide, {wordsName.c_str()}, 0.0f,
                        showAt(stamp));
        // The words shrink from 1.35 times their size to full size over 0.16 s; z stays 1.
        scene.addAction((wordsName + "_stamp").c_str(), Id::ScaleXYZ, {wordsName.c_str()}, stamp,
                        {{0.0f, {1.35f, 1.35f, 1.0f}}, {StampSeconds, {1.0f, 1.0f, 1.0f}}});
    }
    // Writes the scene file and every mesh its objects carry under "meshes/".
    return scene.write(out, file);
}

} // namespace SlogansScene

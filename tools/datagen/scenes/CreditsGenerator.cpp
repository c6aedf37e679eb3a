/*
 * Makes the credits part's data. Each line of text is painted into its own cell of one square
 * texture, which is written as a TGA. A scene is then built whose cards are quads each showing one
 * cell, plus a rule that grows under the heading and three ink butterflies. Times are planned for
 * a 10.3-second part: write reads the real length from the schedule and scales planned times by
 * the ratio, while fade lengths and wing beats stay in real seconds. The Cell enum ties Cards to
 * Cells and to addCards' per-cell mesh cache. The texture is written first, and a line that does
 * not fit stops both outputs.
 */
#include "scenes/CreditsGenerator.h"

#include "DataGenRandom.h"
#include "meshes/MeshSketch.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "pictures/TextRenderer.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/show/DemoTimeLine.h"

#include "core/object/VekPropertySet.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

// The part's switch event in the show's schedule.
constexpr uint32_t CreditsEvent = DemoTimeLineTag::ofPart(DemoActivityId::Credits);
// The layout is timed for a part of this length and stretched to the real one.
constexpr float CreditsPlannedSeconds = 10.3f;
// The heading's 1024 × 192 cell becomes a card 5.632 × 1.056 units.
constexpr float UnitsPerPixel = 0.0055f;
// Seconds per fade in or out, added to stretched times but never stretched itself.
constexpr float Fade = 0.45f;
// The texture as meshes name it.
const std::string TextureName = "credits_texts";
const SketchColour Ink{0.13f, 0.1f, 0.08f};

// One line of text in the texture: its words, face and size, and the cell it is centred in
// (pixels, top row first).
struct TextCell {
    const char* text;
    TextFace face;
    float pixelSize;
    // Pixel size and tracking are in layout pixels; paintTexts scales both with the canvas.
    float tracking;
    int left, top, right, bottom;
};

// Each value indexes Cells, so the enum and the array must keep the same order.
enum Cell { Heading, Maker, Engine, Code, Music, Graphics, EngineRole, Closing1, Closing2, Thanks };

constexpr TextCell Cells[] = {
    {"credits", TextFace::SerifBold, 150.0f, 6.0f, 0, 0, 1024, 192},
    {"Vekora", TextFace::Serif, 104.0f, 0.0f, 0, 192, 512, 320},
    {"the Vekora Engine", TextFace::Serif, 80.0f, 0.0f, 0, 320, 1024, 448},
    {"code", TextFace::Sans, 56.0f, 10.0f, 0, 448, 512, 544},
    {"music", TextFace::Sans, 56.0f, 10.0f, 512, 448, 1024, 544},
    {"graphics", TextFace::Sans, 56.0f, 10.0f, 0, 544, 512, 640},
    {"engine", TextFace::Sans, 56.0f, 10.0f, 512, 544, 1024, 640},
    {"every picture and every note", TextFace::Serif, 64.0f, 0.0f, 0, 640, 1024, 752},
    {"grew from its own code", TextFace::Serif, 64.0f, 0.0f, 0, 752, 1024, 864},
    {"thank you for watching", TextFace::SerifBold, 60.0f, 2.0f, 0, 864, 1024, 976},
};

// A card of the page: the cell it shows, where its middle starts, and when it shows (planned
// seconds; a card shown to the end never fades out).
struct Card {
    const char* name;
    Cell cell;
    // x is the middle of the card's drift: the card starts 0.15 to its right and ends 0.15 to its
    // left.
    float x, y;
    float from, to;
};

// Any to at or above this marks a card that stays; addCards ends its drift at the clock's end.
constexpr float ToTheEnd = 1e9f;

// Graphics takes over code's place on the left, and engine takes over music's on the right, each
// fading in just before the one it replaces has gone.
constexpr Card Cards[] = {
    {"heading", Heading, 0.0f, 0.35f, 0.1f, 2.9f},
    {"role_code", Code, -2.2f, 1.05f, 2.7f, 5.5f},
    {"maker_code", Maker, -2.2f, 0.4f, 2.85f, 5.5f},
    {"role_music", Music, 2.2f, -0.35f, 3.2f, 5.6f},
    {"maker_music", Maker, 2.2f, -1.0f, 3.35f, 5.6f},
    {"role_graphics", Graphics, -2.2f, 1.05f, 5.3f, 8.1f},
    {"maker_graphics", Maker, -2.2f, 0.4f, 5.45f, 8.1f},
    {"role_engine", EngineRole, 2.2f, -0.35f, 5.8f, 8.2f},
    {"maker_engine", Engine, 2.2f, -1.0f, 5.95f, 8.2f},
    {"closing_1", Closing1, 0.0f, 0.85f, 7.9f, ToTheEnd},
    {"closing_2", Closing2, 0.0f, 0.2f, 8.1f, ToTheEnd},
    {"thanks", Thanks, 0.0f, -1.1f, 8.6f, ToTheEnd},
};

// How far a card drifts left over its life.
constexpr float Drift = 0.3f;

// A quad showing the cell, its middle at the origin, sized at UnitsPerPixel.
VekMesh* cardMesh(const TextCell& cell, const std::string& name) {
    const float side = float(CreditsGenerator::TextureSide);
    // Sizes come straight from the cell's pixels, so every card shows its text at the same scale.
    const float hw = float(cell.right - cell.left) * UnitsPerPixel * 0.5f;
    const float hh = float(cell.bottom - cell.top) * UnitsPerPixel * 0.5f;
    const float u0 = float(cell.left) / side, u1 = float(cell.right) / side;
    // Texture rows run bottom first.
    const float vTop = 1.0f - float(cell.top) / side, vBottom = 1.0f - float(cell.bottom) / side;
    MeshSketch sketch;
    // The corners and the UV pairs both go bottom-left, bottom-right, top-right, top-left, so the
    // text stands upright.
    sketch.quad({-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {hw, hh, 0.0f}, {-hw, hh, 0.0f}, {},
                {u0, vBottom, u1, vBottom, u1, vTop, u0, vTop});
    // Extend: the filtering at a cell's edge never reaches the opposite side of the texture.
    return sketch.build(name, TextureName, 1, 1);
}

// An ink butterfly seen from above, body along y, about 0.8 units across.
VekMesh* butterflyMesh() {
    MeshSketch sketch;
    sketch.setPlacement(Placement{}.scaled(1.5f, 1.5f, 1.5f));
    for (float side : {-1.0f, 1.0f}) {
        auto wing = [&](std::initializer_list<VekPoint3F> points) {
            std::vector<VekPoint3F> p(points);
            for (VekPoint3F& q : p)
                q.setX(q.x() * side);
            // Each wing is a fan from its first point. Mirroring x reverses the winding, so the
            // left side swaps each triangle's last two points to face the same way as the right.
            for (size_t i = 1; i + 1 < p.size(); ++i) {
                if (side > 0.0f)
                    sketch.triangle(p[0], p[i], p[i + 1], {});
                else
                    sketch.triangle(p[0], p[i + 1], p[i], {});
            }
        };
        wing({{0.02f, 0.02f, 0.0f},
              {0.12f, -0.02f, 0.0f},
              {0.26f, 0.1f, 0.0f},
              {0.27f, 0.2f, 0.0f},
              {0.18f, 0.24f, 0.0f},
              {0.06f, 0.14f, 0.0f}});
        wing({{0.02f, -0.01f, 0.0f},
              {0.06f, -0.17f, 0.0f},
              {0.13f, -0.2f, 0.0f},
              {0.17f, -0.12f, 0.0f},
              {0.12f, -0.02f, 0.0f}});
    }
    // The body and two feelers.
    sketch.quad({-0.012f, -0.12f, 0.0f}, {0.012f, -0.12f, 0.0f}, {0.014f, 0.1f, 0.0f},
                {-0.014f, 0.1f, 0.0f}, {});
    for (float side : {-1.0f, 1.0f}) {
        // n is nearly perpendicular to a→b on either side, so each feeler is a strip about 0.009
        // wide.
        const VekPoint3F a(0.008f * side, 0.09f, 0.0f), b(0.06f * side, 0.2f, 0.0f);
        const VekPoint3F n(0.004f, -0.002f * side, 0.0f);
        sketch.quad(a + n, b + n, b - n, a - n, {});
    }
    return sketch.build("credits_ink_butterfly");
}

VekMesh* ruleMesh() {
    MeshSketch sketch;
    sketch.quad({-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f},
                {});
    return sketch.build("credits_rule");
}

void setInk(VekObject3D* object) {
    object->setColorRGBA(Ink.r, Ink.g, Ink.b, 1.0f);
}

// Opacity 0 until from, fading in; fading out to 0 at to (never for cards shown to the end).
std::vector<SceneKey> fadeKeys(float from, float to, float stretch) {
    // For example, from 2.7, to 5.5, stretch 1 gives opacity 0 at 0 and at 2.7, 1 at 3.15 and at
    // 5.05, and 0 at 5.5.
    std::vector<SceneKey> keys{{0.0f, {0.0f}, false}, {from * stretch, {0.0f}, true}};
    if (to >= ToTheEnd) {
        keys.push_back({from * stretch + Fade, {1.0f}, false});
        return keys;
    }
    keys.push_back({from * stretch + Fade, {1.0f}, false});
    keys.push_back({to * stretch - Fade, {1.0f}, true});
    keys.push_back({to * stretch, {0.0f}, false});
    return keys;
}

bool addCards(SceneBuilder& builder, float stretch, float end) {
    // Meshes are made on first use, one per cell; the Maker cell backs four cards with one mesh.
    std::vector<VekMesh*> meshes(std::size(Cells), nullptr);
    bool ok = true;
    for (const Card& card : Cards) {
        VekMesh*& mesh = meshes[card.cell];
        if (!mesh)
            mesh = cardMesh(Cells[card.cell], "credits_card_" + std::to_string(int(card.cell)));
        // A failed mesh stops the loop, but the meshes made so far are still released below.
        if (!(ok = mesh != nullptr))
            break;
        VekObject3D* object = builder.addObject(card.name, mesh);
        // Cards lie side by side: their clear margins must not hide one another.
        SceneBuilder::setBoolProperty(object, "depth_mask", false);
        const float to = card.to >= ToTheEnd ? end : card.to * stretch;
        builder.addAction(nullptr, Id::Alpha, {card.name}, 0.0f,
                          fadeKeys(card.from, card.to, stretch));
        // The card holds at x + 0.15 until it appears, then slides left. For example, role_code at
        // stretch 1 goes from −2.05 at 2.7 s to −2.35 at 5.5 s.
        builder.addAction(nullptr, Id::PositionXYZ, {card.name}, 0.0f,
                          {{0.0f, {card.x + Drift * 0.5f, card.y, 0.0f}, false},
                           {card.from * stretch, {card.x + Drift * 0.5f, card.y, 0.0f}, true},
                           {to, {card.x - Drift * 0.5f, card.y, 0.0f}, false}});
    }
    for (VekMesh* mesh : meshes)
        vekRelease(mesh);
    return ok;
}

bool addRule(SceneBuilder& builder, float stretch) {
    VekMesh* mesh = ruleMesh();
    if (!mesh)
        return false;
    // The heading's card is centred at y 0.35 and is 1.056 high, so its bottom edge is at −0.178,
    // above the rule at −0.5.
    VekObject3D* rule = builder.addObject("heading_rule", mesh, {0.0f, -0.5f, 0.0f});
    vekRelease(mesh);
    setInk(rule);
    // Width 0 hides the rule until ScaleX grows it. Height 0.03 turns the unit square into a thin
    // line.
    rule->setScale(0.0f, 0.03f, 1.0f);
    // The rule holds at 0 until 0.35 planned seconds, then reaches its full 3.6 units by 1.3.
    builder.addAction(
        nullptr, Id::ScaleX, {"heading_rule"}, 0.0f,
        {{0.0f, {0.0f}, false}, {0.35f * stretch, {0.0f}, true}, {1.3f * stretch, {3.6f}, false}});
    // The rule uses the heading card's window, so the rule and the heading leave together.
    builder.addAction(nullptr, Id::Alpha, {"heading_rule"}, 0.0f, fadeKeys(0.1f, 2.9f, stretch));
    return true;
}

// Three ink butterflies crossing the page on wavering paths, wings beating.
bool addButterflies(SceneBuilder& builder, DataGenRandom& random, float end) {
    struct Flight {
        VekPoint3F from, to;
        float start, beat;
    };
    // Each flight crosses from x ≈ ±5.9 to the other side. start is a fraction of the clock's end,
    // and beat is the wing period in seconds.
    const Flight flights[] = {{{-5.8f, -1.9f, 0.6f}, {5.9f, 1.7f, 0.6f}, 0.0f, 0.2f},
                              {{5.9f, -0.6f, 0.4f}, {-5.9f, 1.4f, 0.4f}, 0.25f, 0.24f},
                              {{-5.8f, 2.3f, 0.3f}, {5.9f, -2.1f, 0.3f}, 0.45f, 0.22f}};
    VekMesh* mesh = butterflyMesh();
    if (!mesh)
        return false;
    int n = 0;
    for (const Flight& f : flights) {
        const std::string name = "ink_butterfly_" + std::to_string(++n);
        VekObject3D* butterfly = builder.addObject(name.c_str(), mesh);
        setInk(butterfly);
        const VekPoint3F d = f.to - f.from;
        // The mesh's head points along +y, so the flight's angle less 90° faces it forward. For
        // example, flight 1's direction (11.7, 3.6) is about 17°, which gives −73°.
        butterfly->setRotation(
            0.0f, 0.0f, std::atan2(d.y(), d.x()) * 180.0f / std::numbers::pi_v<float> - 90.0f);
        // A few waypoints off the straight line, so the flight wavers.
        const float start = f.start * end, length = end - start;
        // This key holds the butterfly at its starting point until its start time.
        std::vector<SceneKey> path{{0.0f, {f.from.x(), f.from.y(), f.from.z()}, false}};
        constexpr int Legs = 6;
        for (int i = 0; i <= Legs; ++i) {
            const float t = float(i) / float(Legs);
            VekPoint3F p = f.from + d * t;
            // Only the five inner waypoints are jittered, so a flight ends exactly at to, at the
            // clock's end, after ten draws.
            if (i > 0 && i < Legs)
                p = p + VekPoint3F(random.range(-0.25f, 0.25f), random.range(-0.45f, 0.45f), 0.0f);
            path.push_back({start + length * t, {p.x(), p.y(), p.z()}, i < Legs});
        }
        builder.addAction(nullptr, Id::PositionXYZ, {name.c_str()}, 0.0f, path);
        // The wings narrow to 0.2 halfway through each beat and are back to 1 at beat.
        builder.addAction(nullptr, Id::ScaleX, {name.c_str()}, 0.0f,
                          {{0.0f, {1.0f}}, {f.beat * 0.5f, {0.2f}}, {f.beat, {1.0f}}}, true);
    }
    vekRelease(mesh);
    return true;
}

} // namespace

bool CreditsGenerator::paintTexts(PixelCanvas& canvas, const TextRenderer& text,
                                  std::string* error) {
    // scale lets a canvas of any width take the layout made for TextureSide.
    const float scale = float(canvas.width()) / float(TextureSide);
    const Rgba ink{Ink.r, Ink.g, Ink.b, 1.0f};
    for (const TextCell& cell : Cells) {
        TextStyle style;
        style.face = cell.face;
        style.pixelSize = cell.pixelSize * scale;
        style.tracking = cell.tracking * scale;
        style.align = TextAlign::Centre;
        float w = 0.0f, h = 0.0f;
        text.measure(cell.text, style, &w, &h);
        // Only the width is checked, and a zero width also fails.
        if (w <= 0.0f || w > float(cell.right - cell.left) * scale) {
            *error = std::string("the line \"") + cell.text + "\" does not fit its cell";
            return false;
        }
        const float x = float(cell.left + cell.right) * 0.5f * scale;
        // The line is placed half its measured height above the cell's middle; the heading's cell,
        // 0 to 192, with h 150 at scale 1 gives y 21.
        const float y = (float(cell.top + cell.bottom) * 0.5f) * scale - h * 0.5f;
        text.draw(canvas, x, y, cell.text, style, ink);
    }
    return true;
}

bool CreditsGenerator::write(DataGenOutput& out) {
    const std::string scenePath = ShowResources::pathOf(ShowResources::CreditsScene);
    float start = 0.0f, seconds = 0.0f;
    if (!SceneBuilder::partWindow(CreditsEvent, &start, &seconds))
        return out.fail(scenePath, "the show's schedule has no credits part");

    TextRenderer text;
    std::string error;
    PixelCanvas canvas(TextureSide, TextureSide);
    if (!text.open(&error) || !paintTexts(canvas, text, &error))
        return out.fail("textures/" + TextureName + ".tga", error);
    const std::vector<uint8_t> tga =
        TgaWriter::rgba(TextureSide, TextureSide, canvas.rgba8().data());
    if (!out.writeFile("textures/" + TextureName + ".tga", tga.data(), tga.size()))
        return false;

    SceneBuilder builder;
    builder.scene()->setName("credits");
    if (!builder.setPartClock(CreditsEvent))
        return out.fail(scenePath, builder.error());
    // The clock runs a second past the part, so no action ends early.
    const float end = seconds + 1.0f;
    // For example, a 12.36-second part gives a stretch of 1.2, so the heading card shows from 0.12
    // to 3.48 s.
    const float stretch = seconds / CreditsPlannedSeconds;
    builder.addCamera("camera_1", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, 30.0f, 1.0f, 50.0f);
    // A mesh failure reports the scene's path, after the texture has already been written.
    if (!addCards(builder, stretch, end) || !addRule(builder, stretch) ||
        !addButterflies(builder, out.random(), end))
        return out.fail(scenePath, "a mesh could not be made");
    return builder.write(out, scenePath);
}

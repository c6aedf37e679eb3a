/*
 * Builds the title scene's data. It first paints one texture: the title's distinct letters, each
 * in its own glowing 128-pixel cell along the top row, and the subtitle centred in the row below.
 * That texture is written before the scene. The scene then gets a slow camera push, a gradient
 * sky, additive sparkles turning slightly, and eight golden butterflies rising on staggered paths.
 * Next come the title's letters, each falling, turning and fading into its place one after
 * another, then the subtitle fading in. The letter quads share one mesh per distinct letter, cut
 * from the texture's cells.
 */
#include "scenes/TitleScene.h"

#include "DataGenRandom.h"
#include "meshes/ButterflyMeshes.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "pictures/TextRenderer.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/show/DemoTimeLine.h"

#include "core/object/VekObject.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t TitleEvent = DemoTimeLineTag::ofPart(DemoActivityId::Title);
constexpr const char* Title = "FLUTTERINE";
// Each distinct letter once, in the order the title first uses it: one texture cell each.
constexpr const char* Letters = "FLUTERIN";
// The side in pixels of each letter's texture cell. The subtitle's row is the same height.
constexpr int CellSize = 128;
constexpr const char* Subtitle = "a real-time flight in fourteen parts";

// A box blur of radius r over a w x h float image, along both axes.
void blur(std::vector<float>& image, int w, int h, int r) {
    std::vector<float> line;
    const auto pass = [&](int count, int length, auto index) {
        for (int c = 0; c < count; ++c) {
            line.assign(size_t(length), 0.0f);
            for (int i = 0; i < length; ++i) {
                float sum = 0.0f;
                for (int k = -r; k <= r; ++k) {
                    const int j = i + k;
                    if (j >= 0 && j < length)
                        sum += image[index(c, j)];
                }
                line[size_t(i)] = sum / float(2 * r + 1);
            }
            for (int i = 0; i < length; ++i)
                image[index(c, i)] = line[size_t(i)];
        }
    };
    // First along each row, then along each column of the row-blurred image.
    pass(h, w, [w](int row, int x) { return size_t(row) * size_t(w) + size_t(x); });
    pass(w, h, [w](int col, int y) { return size_t(y) * size_t(w) + size_t(col); });
}

// Draws the text's mask at (x, y) with a warm glow around it.
void drawGlowing(PixelCanvas& canvas, const TextMask& mask, int x, int y, float glow) {
    // Two radius-5 passes spread the glow up to 10 pixels. The 14-pixel border keeps it from being
    // cut at the mask's edges.
    constexpr int Border = 14;
    const int w = mask.width + 2 * Border;
    const int h = mask.height + 2 * Border;
    std::vector<float> halo(size_t(w) * size_t(h), 0.0f);
    for (int row = 0; row < mask.height; ++row)
        for (int col = 0; col < mask.width; ++col)
            halo[size_t(row + Border) * size_t(w) + size_t(col + Border)] =
                mask.coverage[size_t(row) * size_t(mask.width) + size_t(col)] / 255.0f;
    blur(halo, w, h, 5);
    blur(halo, w, h, 5);
    std::vector<uint8_t> haloBytes(halo.size());
    for (size_t i = 0; i < halo.size(); ++i)
        haloBytes[i] = uint8_t(std::lround(std::min(1.0f, halo[i] * 1.6f) * 255.0f));
    // The halo goes down first, tinted warm with alpha glow. The crisp near-white text is drawn
    // over it at the same spot.
    canvas.drawMask(haloBytes.data(), w, h, x - Border, y - Border, Rgba{1.0f, 0.78f, 0.42f, glow});
    canvas.drawMask(mask.coverage.data(), mask.width, mask.height, x, y,
                    Rgba{1.0f, 0.98f, 0.92f, 1.0f});
}

// A quad of size w x h centred on the origin in the x-y plane, facing +z, showing the texture
// between (u0, v0) at its lower left and (u1, v1) at its upper right.
VekMesh* texturedQuad(const std::string& name, float w, float h, float u0, float v0, float u1,
                      float v1) {
    MeshBuilder mesh;
    const uint32_t a = mesh.vertexUV({-w * 0.5f, -h * 0.5f, 0.0f}, u0, v0);
    const uint32_t b = mesh.vertexUV({w * 0.5f, -h * 0.5f, 0.0f}, u1, v0);
    const uint32_t c = mesh.vertexUV({w * 0.5f, h * 0.5f, 0.0f}, u1, v1);
    const uint32_t d = mesh.vertexUV({-w * 0.5f, h * 0.5f, 0.0f}, u0, v1);
    mesh.quad(a, b, c, d);
    return mesh.build(name, TitleScene::TextureName);
}

// The sky: deep blue at the top to a dusky rose at the horizon, far behind everything.
VekMesh* titleSkyMesh() {
    MeshBuilder mesh;
    MeshShapes::gradientWall(mesh, -30.0f, 30.0f, -20.0f,
                             {{-16.0f, {0.5f, 0.22f, 0.32f, 1.0f}},
                              {-5.0f, {0.36f, 0.15f, 0.3f, 1.0f}},
                              {3.0f, {0.15f, 0.08f, 0.26f, 1.0f}},
                              {16.0f, {0.03f, 0.03f, 0.12f, 1.0f}}},
                             64);
    return mesh.build("title/sky");
}

// Faint sparkles scattered over the sky, drawn additively.
VekMesh* sparklesMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    for (int i = 0; i < 90; ++i) {
        const Vec3 c{random.range(-16.0f, 16.0f), random.range(-6.0f, 9.0f),
                     random.range(-18.0f, -8.0f)};
        const float s = random.range(0.02f, 0.07f);
        const float glow = random.range(0.25f, 0.8f);
        const MeshColour colour{glow, glow * 0.9f, glow * 0.75f, 1.0f};
        const uint32_t a = mesh.vertex(c + Vec3{-s, 0, 0}, colour);
        const uint32_t b = mesh.vertex(c + Vec3{0, -s, 0}, colour);
        const uint32_t d = mesh.vertex(c + Vec3{s, 0, 0}, colour);
        const uint32_t e = mesh.vertex(c + Vec3{0, s, 0}, colour);
        mesh.quad(a, b, d, e);
    }
    return mesh.build("title/sparkles");
}

struct TitleFlight {
    float start;
    float seconds;
    float x;
    float drift;
    float scale;
};

} // namespace

namespace TitleScene {

bool paintLetters(PixelCanvas& canvas, std::string* error) {
    TextRenderer text;
    // If the text renderer fails to open, its message goes back through error and nothing is
    // painted.
    if (!text.open(error))
        return false;
    TextStyle letters;
    letters.face = TextFace::Serif;
    letters.pixelSize = 104.0f;
    const int count = int(std::strlen(Letters));
    for (int i = 0; i < count; ++i) {
        const TextMask mask = text.render(std::string(1, Letters[i]), letters);
        // Letter i is centred in the cell starting at x = i × CellSize in the top row.
        const int x = i * CellSize + (CellSize - mask.width) / 2;
        const int y = (CellSize - mask.height) / 2;
        drawGlowing(canvas, mask, x, y, 0.55f);
    }
    TextStyle small;
    small.face = TextFace::Sans;
    small.pixelSize = 44.0f;
    small.tracking = 6.0f;
    const TextMask line = text.render(Subtitle, small);
    // The subtitle is centred across the texture's width, in the second row of CellSize pixels.
    drawGlowing(canvas, line, (TextureWidth - line.width) / 2,
                CellSize + (CellSize - line.height) / 2, 0.35f);
    return true;
}

bool write(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::TitleScene);
    DataGenRandom& random = out.random();

    PixelCanvas canvas(TextureWidth, TextureHeight);
    std::string error;
    if (!paintLetters(canvas, &error))
        return out.fail(std::string("textures/") + TextureName + ".tga", error);
    const std::vector<uint8_t> tga =
        TgaWriter::rgba(TextureWidth, TextureHeight, canvas.rgba8().data());
    // The texture is written before the scene is built, and a failed write stops the whole scene.
    if (!out.writeFile(std::string("textures/") + TextureName + ".tga", tga.data(), tga.size()))
        return false;

    SceneBuilder scene;
    if (!scene.setPartClock(TitleEvent))
        return out.fail(file, scene.error());
    float partStart = 0.0f;
    float seconds = 0.0f;
    SceneBuilder::partWindow(TitleEvent, &partStart, &seconds);
    // Actions run one second past the part's window.
    const float end = seconds + 1.0f;

    scene.addCamera("camera_1", {0.0f, 0.2f, 10.5f}, {0.0f, 0.0f, 0.0f}, 40.0f, 0.5f, 60.0f);
    scene.addAction("camera_push", VekAnimatedPropertyId::PositionXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {0.0f, 0.2f, 10.5f}}, {end, {0.0f, 0.05f, 9.4f}}});

    VekMesh* sky = titleSkyMesh();
    scene.addObject("sky", sky);
    vekRelease(sky);
    VekMesh* sparkles = sparklesMesh(random);
    VekObject3D* sparkleObject = scene.addObject("sparkles", sparkles);
    vekRelease(sparkles);
    SceneBuilder::setProperty(sparkleObject, "blending", "additive");
    // The sparkle field turns only 4 degrees about z over the whole part.
    scene.addAction("sparkles_drift", VekAnimatedPropertyId::RotationZ, {"sparkles"}, 0.0f,
                    {{0.0f, {0.0f}}, {end, {4.0f}}});

    // Golden butterflies rise past the title, their wings folding by scale alone, so the flap
    // reads from any angle. Drawn before the letters, whose clear texels write no depth.
    ButterflyLook gold;
    gold.body = {0.3f, 0.2f, 0.1f, 1.0f};
    gold.wingBase = {0.7f, 0.38f, 0.08f, 1.0f};
    gold.wingMain = {1.0f, 0.8f, 0.3f, 1.0f};
    gold.wingEdge = {0.35f, 0.16f, 0.05f, 1.0f};
    // One set of meshes is shared by all eight butterflies.
    ButterflyMeshes butterfly(gold, "title/butterfly_");
    if (!butterfly.isComplete())
        return out.fail(file, "the butterfly meshes were not made");
    // Each entry gives the start time, the flight's length, the starting x, the sideways drift
    // over the flight, and the scale.
    const TitleFlight flights[] = {
        {0.6f, 5.0f, -5.2f, 2.0f, 0.55f},  {1.6f, 4.6f, 4.8f, -1.6f, 0.48f},
        {2.8f, 5.2f, -1.4f, -2.4f, 0.42f}, {3.8f, 4.8f, 2.2f, 2.2f, 0.6f},
        {4.9f, 4.4f, -3.6f, 1.2f, 0.5f},   {5.8f, 4.6f, 0.6f, -2.8f, 0.45f},
        {6.6f, 4.2f, 5.6f, -1.0f, 0.52f},  {7.4f, 4.0f, -6.0f, 1.8f, 0.4f}};
    int n = 0;
    for (const TitleFlight& f : flights) {
        ++n;
        const std::string base = "golden_butterfly_" + std::to_string(n);
        const std::string names[3] = {base + "_torso", base + "_left_wing", base + "_right_wing"};
        VekMesh* meshes[3] = {butterfly.torso(), butterfly.leftWing(), butterfly.rightWing()};
        const float z = random.range(-2.0f, 1.5f);
        const Vec3 below{f.x, -6.5f, z};
        for (int k = 0; k < 3; ++k) {
            VekObject3D* object = scene.addObject(names[k].c_str(), meshes[k], below);
            // Each butterfly is tilted back 32 degrees and banked against its drift: a drift of 2
            // gives -12 degrees.
            object->setRotation(-32.0f, 0.0f, -f.drift * 6.0f);
            object->setScaleUniform(f.scale);
            if (k > 0)
                SceneBuilder::setProperty(object, "face_visibility", "front_back");
        }
        // The first key holds the butterfly at y -6.5 from time 0. Seven keys from start to start
        // + seconds then lift it 14 units and bring it 1 nearer in z, with a sway of up to 0.7.
        // The key at start already carries the sway sin(n) × 0.7, so before its start the
        // butterfly slides that far sideways.
        std::vector<SceneKey> path{{0.0f, {below.x, below.y, below.z}}};
        constexpr int Points = 6;
        for (int p = 0; p <= Points; ++p) {
            const float t = float(p) / Points;
            const float sway = std::sin(t * 6.0f + float(n)) * 0.7f;
            path.push_back(
                {f.start + f.seconds * t, {f.x + f.drift * t + sway, -6.5f + 14.0f * t, z + t}});
        }
        scene.addAction((base + "_flight").c_str(), VekAnimatedPropertyId::PositionXYZ,
                        {names[0].c_str(), names[1].c_str(), names[2].c_str()}, 0.0f, path);
        const float s = f.scale;
        // Wings flatten to 12% of their x scale and back over two beats. A beat lasts 0.08 to 0.11
        // s, so each full flap takes 0.16 to 0.22 s.
        const float beat = random.range(0.08f, 0.11f);
        scene.addAction((base + "_wings").c_str(), VekAnimatedPropertyId::ScaleXYZ,
                        {names[1].c_str(), names[2].c_str()}, 0.0f,
                        {{0.0f, {s, s, s}}, {beat, {s * 0.12f, s, s}}, {beat * 2.0f, {s, s, s}}},
                        true);
    }

    // The letters, one quad per letter of the title, sharing a mesh per distinct letter.
    const int count = int(std::strlen(Title));
    const float spacing = 1.12f;
    // The width of one cell in u.
    const float cellU = float(CellSize) / float(TextureWidth);
    std::vector<VekMesh*> letterMeshes;
    // Cell i spans u from i × cellU to (i + 1) × cellU, and v from 0.5 to 1. Adding 32 turns the
    // uppercase ASCII letter into lowercase for the mesh name, so 'F' gives "title/letter_f".
    for (int i = 0; Letters[i]; ++i)
        letterMeshes.push_back(texturedQuad(std::string("title/letter_") + char(Letters[i] + 32),
                                            1.0f, 1.0f, cellU * float(i), 0.5f,
                                            cellU * float(i + 1), 1.0f));
    for (int i = 0; i < count; ++i) {
        // Letters must contain every letter of Title. Otherwise strchr returns null and the cell
        // index is meaningless.
        const int cell = int(std::strchr(Letters, Title[i]) - Letters);
        const std::string name = std::string("title_letter_") + std::to_string(i + 1);
        // The row is centred on x = 0. With 10 letters, the first sits at -4.5 × 1.12 = -5.04.
        const float x = (float(i) - float(count - 1) * 0.5f) * spacing;
        const Vec3 rest{x, 0.35f, 0.0f};
        const Vec3 from{x + random.range(-1.6f, 1.6f), random.range(3.8f, 5.0f),
                        random.range(-1.0f, 2.0f)};
        VekObject3D* letter = scene.addObject(name.c_str(), letterMeshes[size_t(cell)], from);
        SceneBuilder::setBoolProperty(letter, "depth_mask", false);
        // Letters start falling 0.32 s apart: the first at 0.7 and the tenth at 3.58, landing 1.7
        // s later at 5.28.
        const float t0 = 0.7f + 0.32f * float(i);
        const float fall = 1.7f;
        const Vec3 mid{(from.x + rest.x) * 0.5f + random.range(-0.4f, 0.4f),
                       (from.y + rest.y) * 0.5f, (from.z + rest.z) * 0.5f};
        // Each letter holds at its start until t0, passes a jittered midpoint halfway through the
        // fall, then rests. From end - 2.5 to end it lifts 0.12 and comes 0.3 forward.
        scene.addAction((name + "_fall").c_str(), VekAnimatedPropertyId::PositionXYZ,
                        {name.c_str()}, 0.0f,
                        {{0.0f, {from.x, from.y, from.z}},
                         {t0, {from.x, from.y, from.z}},
                         {t0 + fall * 0.5f, {mid.x, mid.y, mid.z}},
                         {t0 + fall, {rest.x, rest.y, rest.z}},
                         {end - 2.5f, {rest.x, rest.y, rest.z}},
                         {end, {rest.x, rest.y + 0.12f, rest.z + 0.3f}}});
        // Turning in like a wing, past the line and back.
        const float turn = random.chance(0.5f) ? 110.0f : -110.0f;
        // Each letter starts yawed ±110 degrees with a random roll. The roll is gone by t0. At
        // three quarters of the fall it overshoots to -12% of the yaw (110 gives -13.2), then
        // settles flat on landing.
        scene.addAction((name + "_turn").c_str(), VekAnimatedPropertyId::RotationXYZ,
                        {name.c_str()}, 0.0f,
                        {{0.0f, {0.0f, turn, random.range(-30.0f, 30.0f)}},
                         {t0, {0.0f, turn, 0.0f}},
                         {t0 + fall * 0.75f, {0.0f, -turn * 0.12f, 0.0f}},
                         {t0 + fall, {0.0f, 0.0f, 0.0f}}});
        // Each letter stays clear until t0 and is fully opaque 60% of the way through its fall.
        scene.addAction((name + "_fade").c_str(), VekAnimatedPropertyId::Alpha, {name.c_str()},
                        0.0f, {{0.0f, {0.0f}}, {t0, {0.0f}}, {t0 + fall * 0.6f, {1.0f}}});
    }
    // The quad is 7 wide and 7 × CellSize / TextureWidth tall, which keeps the shape of a strip
    // TextureWidth wide and CellSize high. It samples v from 0 to 0.5.
    VekMesh* subtitleMesh =
        texturedQuad("title/subtitle", 7.0f, 7.0f * float(CellSize) / float(TextureWidth), 0.0f,
                     0.0f, 1.0f, 0.5f);
    VekObject3D* subtitle = scene.addObject("subtitle", subtitleMesh, {0.0f, -0.75f, 0.0f});
    SceneBuilder::setBoolProperty(subtitle, "depth_mask", false);
    // The subtitle stays clear until 5.2, just before the last letter lands, and reaches 0.85 at
    // 6.6.
    scene.addAction("subtitle_fade", VekAnimatedPropertyId::Alpha, {"subtitle"}, 0.0f,
                    {{0.0f, {0.0f}}, {5.2f, {0.0f}}, {6.6f, {0.85f}}});
    // The letter meshes are shared by several letter objects, so they are released only after
    // every object using them has been added.
    for (VekMesh* mesh : letterMeshes)
        vekRelease(mesh);
    vekRelease(subtitleMesh);
    return scene.write(out, file);
}

} // namespace TitleScene

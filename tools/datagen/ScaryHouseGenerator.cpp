// Sections: the pictures; the objects of each version; the movements; writing.
#include "ScaryHouseGenerator.h"

#include "DataGenOutput.h"
#include "DataGenRandom.h"
#include "DataGenWorkers.h"
#include "PixelCanvas.h"
#include "ScaryHouseMeshes.h"
#include "SceneSketch.h"
#include "ShowResources.h"
#include "TgaWriter.h"

#include "core/object/VekPropertySet.h"
#include "render/VekTexture.h"
#include "scene/VekMesh.h"
#include "scene/VekObject3D.h"
#include "scene/VekScene3D.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;
namespace Meshes = ScaryHouseMeshes;

// The part's switch event in the show's schedule.
constexpr uint32_t PartEvent = 7;
// The movements are timed for a part of this length and stretched to the real one.
constexpr float PlannedSeconds = 10.0f;
// Where both swings hang: their pivot on the frame's bar.
const VekPoint3F SwingPivot(2.6f, 3.15f, -1.0f);

// ---- The pictures ----

struct Picture {
    // File name of the picture; writePictures saves it under textures/, and addDarkVersion and
    // addCovers pass the same name to SceneSketch::textureNamed.
    const char* file;
    // Width and height of the square canvas, in pixels.
    int side;
    // Fills the canvas and returns false on failure, optionally leaving a message in the string;
    // if it leaves no message, writePictures supplies one.
    bool (*paint)(PixelCanvas&, DataGenRandom&, std::string*);
};

// Indexed by PictureIndex, so the order here must match that enum.
const Picture Pictures[] = {
    {"scary_house_rain.tga", 128, ScaryHouseGenerator::paintRain},
    {"scary_house_sunlight.tga", 256, ScaryHouseGenerator::paintSunlight},
    {"scary_house_glow.tga", 64, ScaryHouseGenerator::paintGlow},
};
// Positions in Pictures; if the array is reordered, these must be reordered with it.
enum PictureIndex { Rain, Sunlight, Glow };

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Paints every picture in parallel, then writes the files one by one in array order.
bool writePictures(DataGenOutput& out) {
    const size_t count = std::size(Pictures);
    std::vector<DataGenRandom> randoms;
    for (size_t i = 0; i < count; ++i)
        randoms.push_back(out.random().split());
    std::vector<std::vector<uint8_t>> files(count);
    std::vector<std::string> errors(count);
    // Call i uses only randoms[i], files[i] and errors[i], so the workers share no written state.
    out.workers().forEach(count, [&](size_t i) {
        PixelCanvas canvas(Pictures[i].side, Pictures[i].side);
        // A message left in errors[i] counts as a failure even when paint returns true, because
        // only errors is checked at 94.
        if (Pictures[i].paint(canvas, randoms[i], &errors[i]))
            files[i] = TgaWriter::rgba(canvas.width(), canvas.height(), canvas.rgba8().data());
        else if (errors[i].empty())
            errors[i] = "the picture could not be painted";
    });
    // The first picture with an error, or the first write that fails, stops the loop; pictures
    // before it are already written, and later ones are not.
    for (size_t i = 0; i < count; ++i) {
        const std::string name = std::string("textures/") + Pictures[i].file;
        if (!errors[i].empty())
            return out.fail(name, errors[i]);
        if (!out.writeFile(name, files[i].data(), files[i].size()))
            return false;
    }
    return true;
}

// ---- The objects of each version ----

enum class Version { Dark, Light, Both, Neither };

// What place returns; object is set only when addObject produced one.
struct Placed {
    // Owned by the sketch; place neither retains nor releases it.
    VekObject3D* object = nullptr;
    // False once a file failed: the failure is recorded in the output.
    bool ok = true;
};

// Adds the object with its mesh (released here) and marks its version.
Placed place(DataGenOutput& out, SceneSketch& sketch, const char* name, VekMesh* mesh,
             const std::string& file, Version version, VekPoint3F position) {
    Placed placed;
    // Mesh makers can return null; the failure is recorded under the mesh's file path, and no
    // object is added.
    if (!mesh) {
        placed.ok = out.fail("meshes/" + file + ".vms", "the mesh could not be made");
        return placed;
    }
    placed.object = sketch.addObject(out, name, mesh, file);
    // The caller's mesh reference is always consumed, whether addObject worked or not, so callers
    // that share one mesh must retain it before each call.
    vekRelease(mesh);
    // out is handed to addObject, so this path records no message of its own.
    if (!placed.object) {
        placed.ok = false;
        return placed;
    }
    // A zero position means "keep the default"; ground, bats and covers pass {} here.
    if (!position.isZero())
        placed.object->setPosition(&position);
    // Must run before properties() is used, here and in the callers.
    placed.object->createProperties();
    VekPropertySet* properties = placed.object->properties();
    // Both sets both flags and Neither sets none, so covers carry neither "dark" nor "light".
    if (version == Version::Dark || version == Version::Both)
        properties->setInt("dark", 1);
    if (version == Version::Light || version == Version::Both)
        properties->setInt("light", 1);
    return placed;
}

// Objects of both versions that switch between their colour layers.
bool addScenery(DataGenOutput& out, SceneSketch& sketch, DataGenRandom& random) {
    // Each entry's file name is "scary_house_" plus its name, e.g. "scary_house_tree".
    const struct {
        const char* name;
        VekMesh* (*mesh)();
        VekPoint3F position;
    } layered[] = {
        {"sky", Meshes::sky, {0.0f, 0.0f, -40.0f}},
        {"hills", Meshes::hills, {0.0f, 0.0f, -28.0f}},
        {"house", Meshes::house, {-3.2f, 0.0f, -5.0f}},
        {"tree", Meshes::tree, {5.8f, 0.0f, -7.0f}},
        {"garden_path", Meshes::path, {-3.1f, 0.0f, -2.7f}},
        {"swing_frame", Meshes::swingFrame, {SwingPivot.x(), 0.0f, SwingPivot.z()}},
    };
    // The first object that fails stops the loop; earlier objects stay in the sketch.
    for (const auto& l : layered) {
        const Placed p = place(out, sketch, l.name, l.mesh(), std::string("scary_house_") + l.name,
                               Version::Both, l.position);
        if (!p.ok)
            return false;
        p.object->properties()->setString("color_mode", "vcolors");
    }

    // The lawn takes its colour from the object by day and from its mesh by night.
    Placed ground =
        place(out, sketch, "ground", Meshes::ground(), "scary_house_ground", Version::Both, {});
    if (!ground.ok)
        return false;
    ground.object->setColorRGBA(0.42f, 0.62f, 0.28f, 1.0f);
    ground.object->properties()->setString("color_mode", "mesh_color");
    ground.object->properties()->setFloat("dark_grey", 0.09f);

    // The wall's stones are shaded when the scene loads, grey by night and by day.
    Placed wall = place(out, sketch, "stone_wall", Meshes::stoneWall(random),
                        "scary_house_stone_wall", Version::Both, {0.0f, 0.0f, -10.0f});
    if (!wall.ok)
        return false;
    // Unlike the layered objects, the wall's shades come from base_dark and base_light rather than
    // from colours stored in its mesh.
    wall.object->properties()->setString("color_mode", "gen_vcolors");
    wall.object->properties()->setFloat("base_dark", 0.23f);
    wall.object->properties()->setFloat("base_light", 0.74f);
    return true;
}

// end is the length of the scene's clock, and the clouds finish their drift exactly there.
bool addLightVersion(DataGenOutput& out, SceneSketch& sketch, DataGenRandom& random, float end) {
    if (!place(out, sketch, "sun", Meshes::sun(), "scary_house_sun", Version::Light,
               {-9.0f, 12.5f, -38.0f})
             .ok)
        return false;
    VekMesh* cloud = Meshes::cloud();
    const VekPoint3F clouds[2] = {{-12.0f, 10.5f, -30.0f}, {3.0f, 13.0f, -34.0f}};
    for (int i = 0; i < 2; ++i) {
        const std::string name = "cloud_" + std::to_string(i + 1);
        if (cloud)
            cloud->retain();
        const Placed p =
            place(out, sketch, name.c_str(), cloud, "scary_house_cloud", Version::Light, clouds[i]);
        if (!p.ok) {
            // On failure, the original reference is still held and must be dropped here.
            vekRelease(cloud);
            return false;
        }
        const VekPoint3F& c = clouds[i];
        // Each cloud drifts 4 units along x over the whole clock; cloud_1 goes from x = -12 to x =
        // -8.
        sketch.addAction(nullptr, Id::PositionXYZ, p.object,
                         {{0.0f, {c.x(), c.y(), c.z()}}, {end, {c.x() + 4.0f, c.y(), c.z()}}});
    }
    vekRelease(cloud);
    if (!place(out, sketch, "flowers", Meshes::flowers(random), "scary_house_flowers",
               Version::Light, {-2.0f, 0.0f, 0.5f})
             .ok)
        return false;

    // The swing hangs from its pivot, turned to swing across the view; the child sits at the
    // world's x = z = 0 and the seat's height, and the part moves it onto the swing.
    Placed swing = place(out, sketch, "light_swing", Meshes::lightSwing(),
                         "scary_house_light_swing", Version::Light, SwingPivot);
    if (!swing.ok)
        return false;
    swing.object->setRotation(0.0f, 90.0f, 0.0f);
    // The child's height is the pivot's 3.15 minus Meshes::SeatDrop.
    return place(out, sketch, "light_human", Meshes::lightHuman(), "scary_house_light_human",
                 Version::Light, {0.0f, SwingPivot.y() - Meshes::SeatDrop, 0.0f})
        .ok;
}

bool addDarkVersion(DataGenOutput& out, SceneSketch& sketch) {
    if (!place(out, sketch, "moon", Meshes::moon(), "scary_house_moon", Version::Dark,
               {7.0f, 12.5f, -38.0f})
             .ok)
        return false;
    if (!place(out, sketch, "dead_tree", Meshes::deadTree(), "scary_house_dead_tree", Version::Dark,
               {-7.4f, 0.0f, -1.5f})
             .ok)
        return false;

    // Crooked graves in the yard, one mesh for all.
    const struct {
        VekPoint3F at;
        float turn, tilt;
    } graves[] = {{{-6.6f, 0.0f, 1.6f}, 12.0f, -4.0f},
                  {{-1.0f, 0.0f, 2.8f}, -8.0f, 7.0f},
                  {{5.0f, 0.0f, 2.2f}, 6.0f, -9.0f},
                  {{7.4f, 0.0f, -0.6f}, -15.0f, 3.0f}};
    // The same retain and release pattern as the clouds, with four graves named grave_1 to
    // grave_4.
    VekMesh* grave = Meshes::gravestone();
    int n = 0;
    for (const auto& g : graves) {
        const std::string name = "grave_" + std::to_string(++n);
        if (grave)
            grave->retain();
        const Placed p =
            place(out, sketch, name.c_str(), grave, "scary_house_gravestone", Version::Dark, g.at);
        if (!p.ok) {
            vekRelease(grave);
            return false;
        }
        p.object->setRotation(0.0f, g.turn, g.tilt);
    }
    vekRelease(grave);

    // Bats circling the roof, wings beating.
    VekMesh* bat = Meshes::bat();
    // Three bats share one mesh; their position comes only from the action, so place receives {}.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "bat_" + std::to_string(i + 1);
        if (bat)
            bat->retain();
        const Placed p =
            place(out, sketch, name.c_str(), bat, "scary_house_bat", Version::Dark, {});
        if (!p.ok) {
            vekRelease(bat);
            return false;
        }
        // For i = 0 the values are radius 2.2, height 6.2, period 3.2 and phase 0; for i = 2 they
        // are 3.6, 7.4, 5.0 and 4.2.
        const float radius = 2.2f + 0.7f * float(i), height = 6.2f + 0.6f * float(i);
        const float period = 3.2f + 0.9f * float(i), phase = 2.1f * float(i);
        std::vector<SketchKey> circle;
        constexpr int Steps = 12;
        // There are 13 keys, k = 0 to 12. The last key's angle is phase + 2π, so it lands on the
        // first key's position at time period, closing the loop.
        for (int k = 0; k <= Steps; ++k) {
            // The path is an ellipse around (-3, height, -4.5), flattened to 0.6 of the radius in
            // z. The height bobs by 0.5, twice per lap.
            const float a = phase + 2.0f * std::numbers::pi_v<float> * float(k) / Steps;
            circle.push_back({period * float(k) / Steps,
                              {-3.0f + radius * std::cos(a), height + 0.5f * std::sin(2.0f * a),
                               -4.5f + 0.6f * radius * std::sin(a)},
                              k < Steps});
        }
        sketch.addAction(nullptr, Id::PositionXYZ, p.object, circle, 0.0f, 0);
        // Wing beat: x scale drops from 1 to 0.25 and back over 0.18 s.
        sketch.addAction(nullptr, Id::ScaleX, p.object,
                         {{0.0f, {1.0f}}, {0.09f, {0.25f}}, {0.18f, {1.0f}}}, 0.0f, 0);
    }
    vekRelease(bat);

    Placed swing = place(out, sketch, "dark_swing", Meshes::darkSwing(), "scary_house_dark_swing",
                         Version::Dark, SwingPivot);
    if (!swing.ok)
        return false;
    swing.object->setRotation(0.0f, 90.0f, 0.0f);
    Placed figure = place(out, sketch, "dark_human", Meshes::darkHuman(), "scary_house_dark_human",
                          Version::Dark, {0.4f, 0.0f, 0.9f});
    if (!figure.ok)
        return false;
    figure.object->setGrey(0.2f);

    // This looks up the picture that writePictures has already saved as
    // textures/scary_house_glow.tga. The lookup's reference is dropped at 295 whether or not place
    // worked.
    VekTexture* texture = SceneSketch::textureNamed(Pictures[Glow].file);
    Placed glow = place(out, sketch, "dark_human_glow", Meshes::glow(texture),
                        "scary_house_dark_human_glow", Version::Dark, {0.4f, 1.15f, 0.7f});
    vekRelease(texture);
    if (!glow.ok)
        return false;
    glow.object->setGrey(0.65f);
    // The glow also writes no depth, so it does not hide what is drawn after it.
    glow.object->properties()->setString("blending", "additive");
    glow.object->properties()->setBool("depth_mask", 0);
    return true;
}

// The covers belong to neither version: the part takes them out and draws them itself, over
// everything, so they neither test nor write depth.
bool addCovers(DataGenOutput& out, SceneSketch& sketch) {
    // The light cover uses the Sunlight picture and the dark cover uses the Rain picture.
    const struct {
        const char* name;
        PictureIndex picture;
        VekMesh* (*mesh)(VekTexture*);
    } covers[] = {{"light_cover", Sunlight, Meshes::lightCover},
                  {"dark_cover", Rain, Meshes::darkCover}};
    for (const auto& c : covers) {
        VekTexture* texture = SceneSketch::textureNamed(Pictures[c.picture].file);
        const Placed p = place(out, sketch, c.name, c.mesh(texture),
                               std::string("scary_house_") + c.name, Version::Neither, {});
        // Released after place, on success and on failure alike.
        vekRelease(texture);
        if (!p.ok)
            return false;
        p.object->properties()->setBool("depth_test", 0);
        p.object->properties()->setBool("depth_mask", 0);
    }
    return true;
}

// ---- The movements ----

// The dark band (fractions of the frame): in from the left, across and out on the right, then
// back wider from the right.
void addBand(SceneSketch& sketch, float stretch) {
    // This maps planned times onto the real part. With a 20 s part, the stretch is 2, so the key
    // at 5.1 lands at 10.2 s.
    auto at = [stretch](float t) { return t * stretch; };
    // The band's position holds at -0.55 until 0.5, reaches 1.02 at 5.1, holds there until 5.5,
    // then ends at -0.08 at 9.6 (planned seconds).
    sketch.addAction("dark_area_pos_x", Id::PropertyFloat, sketch.scene(),
                     {{0.0f, {-0.55f}, false},
                      {at(0.5f), {-0.55f}},
                      {at(5.1f), {1.02f}, false},
                      {at(5.5f), {1.02f}},
                      {at(9.6f), {-0.08f}, false}});
    // The band widens from 0.2 to 0.32 on its first pass and ends at 0.24. On the way back it
    // widens again, to 0.42 and then 0.5.
    sketch.addAction("dark_area_width", Id::PropertyFloat, sketch.scene(),
                     {{0.0f, {0.2f}, false},
                      {at(0.5f), {0.2f}},
                      {at(2.8f), {0.32f}},
                      {at(5.1f), {0.24f}, false},
                      {at(5.5f), {0.24f}},
                      {at(7.6f), {0.42f}},
                      {at(9.6f), {0.5f}, false}});
}

} // namespace

// ---- The pictures ----

bool ScaryHouseGenerator::paintRain(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    // s scales the strokes to the canvas side; it is 1 for the 128-pixel rain picture.
    const float w = float(canvas.width()), h = float(canvas.height()), s = w / 128.0f;
    // The whole tile starts as a translucent dark blue, with alpha 0.3.
    canvas.paint([](float, float) { return Rgba{0.04f, 0.05f, 0.13f, 0.3f}; });
    for (int i = 0; i < 18; ++i) {
        const PaintPoint top{random.range(0.0f, w), random.range(0.0f, h)};
        const float len = random.range(10.0f, 24.0f) * s;
        const Rgba colour{0.7f, 0.76f, 0.92f, random.range(0.3f, 0.55f)};
        // Drawn again one tile over in every direction, so the streaks run on across the seams.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const PaintPoint a{top.x + float(dx) * w, top.y + float(dy) * h};
                // Each streak runs down len and leans back 0.35 × len in x. At s = 1, len is 10 to
                // 24 pixels.
                const PaintPoint b{a.x - 0.35f * len, a.y + len};
                canvas.fill(PaintShape::stroke({a, b}, 0.45f * s), colour, 1.0f);
            }
    }
    return true;
}

bool ScaryHouseGenerator::paintSunlight(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height());
    const Rgba warm{1.0f, 0.88f, 0.55f, 1.0f}, shade{0.2f, 0.12f, 0.05f, 1.0f};
    canvas.paint([&](float x, float y) {
        const float nx = x / w, ny = y / h;
        // d is the distance in canvas fractions from (-0.1, -0.1), a point just beyond the (0, 0)
        // corner.
        const float d = length(nx + 0.1f, ny + 0.1f);
        // Light peaks at 0.5 and fades with d; at the (0, 0) corner, d ≈ 0.141, which gives light
        // ≈ 0.5 × e^-0.111 ≈ 0.45.
        const float light = 0.5f * std::exp(-d * d / 0.18f);
        // This measures distance from the centre in -1 to 1 coordinates, reaching about 1.41 in
        // the corners, so darkening comes in only near the corners.
        const float corner =
            0.35f * Paint::smoothstep(0.8f, 1.45f, length(nx * 2.0f - 1.0f, ny * 2.0f - 1.0f));
        // The shade layer lies under the light the way one translucent layer lies under another,
        // so alpha never exceeds 1.
        const float alpha = light + corner * (1.0f - light);
        // Guards the division at 382.
        if (alpha <= 0.0f)
            return Rgba{0.0f, 0.0f, 0.0f, 0.0f};
        // k is the share of alpha that comes from the light: near the light spot the colour is
        // warm, and where the corner darkening dominates it is shade.
        const float k = light / alpha;
        Rgba c = Paint::mix(shade, warm, k);
        c.a = alpha;
        return c;
    });
    return true;
}

bool ScaryHouseGenerator::paintGlow(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    // Half the width is used for both axes, relying on the canvas being square (the Glow entry has
    // side 64).
    const float half = float(canvas.width()) * 0.5f;
    canvas.paint([&](float x, float y) {
        // r is 0 at the centre and 1 at the middle of each edge.
        const float r = length(x - half, y - half) / half;
        // For example, at r = 0.5 the exponential factor is e^-0.75 ≈ 0.47. The smoothstep takes
        // its edges in the order 1.0, then 0.8.
        const float f = std::exp(-r * r * 3.0f) * Paint::smoothstep(1.0f, 0.8f, r);
        // Alpha stays 1 and the brightness lives only in the colour, which is (0.6, 1, 0.8) at
        // full f.
        return Rgba{0.6f * f, f, 0.8f * f, 1.0f};
    });
    return true;
}

// ---- Writing ----

bool ScaryHouseGenerator::write(DataGenOutput& out) {
    // Used both in failure messages and as the path the finished scene is written to.
    const std::string scenePath = ShowResources::pathOf(ShowResources::ScaryHouseScene);
    const float seconds = SceneSketch::partSeconds(PartEvent);
    if (seconds <= 0.0f)
        return out.fail(scenePath, "the show's schedule has no scary-house part");
    // Pictures are written before the scene is built, so a picture failure leaves no scene file.
    if (!writePictures(out))
        return false;

    // The clock runs a second past the part, so no movement ends early.
    const float end = seconds + 1.0f;
    SceneSketch sketch("scary_house", end);
    sketch.addCamera("camera_1", {0.4f, 2.3f, 13.0f}, {-4.0f, 0.0f, 0.0f}, 36.0f, 0.5f, 120.0f);
    // The same generator is split at 82, then drawn from by the stone wall and then by the
    // flowers; reordering these calls changes which values each one gets.
    DataGenRandom& random = out.random();
    // The || chain stops at the first step that fails, so later versions are not added.
    if (!addScenery(out, sketch, random) || !addLightVersion(out, sketch, random, end) ||
        !addDarkVersion(out, sketch) || !addCovers(out, sketch))
        return out.failed() ? false : out.fail(scenePath, "the scene could not be made");
    // The band's planned 10 s timing is stretched to the part's real length, e.g. 25 / 10 = 2.5
    // for a 25 s part.
    addBand(sketch, seconds / PlannedSeconds);
    return sketch.write(out, scenePath);
}

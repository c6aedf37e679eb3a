// Sections: the pictures; the objects of each version; the movements; writing.
#include "scenes/ScaryHouseGenerator.h"

#include "DataGenRandom.h"
#include "DataGenWorkers.h"
#include "meshes/ScaryHouseMeshes.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/show/DemoTimeLine.h"

#include "anim/VekUpdater.h"
#include "core/object/VekPropertySet.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;
namespace Meshes = ScaryHouseMeshes;

// The part's switch event in the show's schedule.
constexpr uint32_t ScaryHouseEvent = DemoTimeLineTag::ofPart(DemoActivityId::ScaryHouse);
// The movements are timed for a part of this length and stretched to the real one.
constexpr float ScaryHousePlannedSeconds = 10.0f;
// Where both swings hang: their pivot on the frame's bar.
const Vec3 SwingPivot{2.6f, 3.15f, -1.0f};

// ---- The pictures ----

struct Picture {
    const char* file;
    int side;
    bool (*paint)(PixelCanvas&, DataGenRandom&, std::string*);
};

const Picture Pictures[] = {
    {"scary_house_rain", 128, ScaryHouseGenerator::paintRain},
    {"scary_house_sunlight", 256, ScaryHouseGenerator::paintSunlight},
    {"scary_house_glow", 64, ScaryHouseGenerator::paintGlow},
};
enum PictureIndex { Rain, Sunlight, Glow };

bool writePictures(DataGenOutput& out) {
    const size_t count = std::size(Pictures);
    std::vector<DataGenRandom> randoms;
    for (size_t i = 0; i < count; ++i)
        randoms.push_back(out.random().split());
    std::vector<std::vector<uint8_t>> files(count);
    std::vector<std::string> errors(count);
    out.workers().forEach(count, [&](size_t i) {
        PixelCanvas canvas(Pictures[i].side, Pictures[i].side);
        if (Pictures[i].paint(canvas, randoms[i], &errors[i]))
            files[i] = TgaWriter::rgba(canvas.width(), canvas.height(), canvas.rgba8().data());
        else if (errors[i].empty())
            errors[i] = "the picture could not be painted";
    });
    for (size_t i = 0; i < count; ++i) {
        const std::string name = std::string("textures/") + Pictures[i].file + ".tga";
        if (!errors[i].empty())
            return out.fail(name, errors[i]);
        if (!out.writeFile(name, files[i].data(), files[i].size()))
            return false;
    }
    return true;
}

// ---- The objects of each version ----

enum class Version { Dark, Light, Both, Neither };

// Adds the object with its mesh (released here; null when it could not be made) and marks its
// version; null without a mesh.
VekObject3D* place(SceneBuilder& builder, const char* name, VekMesh* mesh, Version version,
                   const Vec3& position) {
    if (!mesh)
        return nullptr;
    VekObject3D* object = builder.addObject(name, mesh, position);
    vekRelease(mesh);
    if (version == Version::Dark || version == Version::Both)
        SceneBuilder::setProperty(object, "dark", 1);
    if (version == Version::Light || version == Version::Both)
        SceneBuilder::setProperty(object, "light", 1);
    return object;
}

// A mesh shared by several objects: one more reference for each place.
VekMesh* shared(VekMesh* mesh) {
    return mesh ? mesh->retain() : nullptr;
}

// Objects of both versions that switch between their colour layers, the lawn and the wall.
bool addScenery(SceneBuilder& builder, DataGenRandom& random) {
    const struct {
        const char* name;
        VekMesh* (*mesh)();
        Vec3 position;
    } layered[] = {
        {"sky", Meshes::sky, {0.0f, 0.0f, -40.0f}},
        {"hills", Meshes::hills, {0.0f, 0.0f, -28.0f}},
        {"house", Meshes::house, {-3.2f, 0.0f, -5.0f}},
        {"tree", Meshes::tree, {5.8f, 0.0f, -7.0f}},
        {"garden_path", Meshes::path, {-3.1f, 0.0f, -2.7f}},
        {"swing_frame", Meshes::swingFrame, {SwingPivot.x, 0.0f, SwingPivot.z}},
    };
    for (const auto& l : layered) {
        VekObject3D* object = place(builder, l.name, l.mesh(), Version::Both, l.position);
        if (!object)
            return false;
        SceneBuilder::setProperty(object, "color_mode", "vcolors");
        // Opaque, so blending would only cost; the sky, farthest and drawn first, needs no depth
        // either, and the rasteriser then drops what lies under it.
        SceneBuilder::setProperty(object, "blending", "none");
        if (std::string_view(l.name) == "sky") {
            SceneBuilder::setBoolProperty(object, "depth_test", false);
            SceneBuilder::setBoolProperty(object, "depth_mask", false);
        }
    }

    // The lawn takes its colour from the object by day and from its mesh by night.
    VekObject3D* ground = place(builder, "ground", Meshes::ground(), Version::Both, {});
    if (!ground)
        return false;
    ground->setColorRGBA(0.42f, 0.62f, 0.28f, 1.0f);
    SceneBuilder::setProperty(ground, "color_mode", "mesh_color");
    SceneBuilder::setProperty(ground, "blending", "none");
    SceneBuilder::setFloatProperty(ground, "dark_grey", 0.09f);

    // The wall's stones are shaded when the scene loads, grey by night and by day.
    VekObject3D* wall = place(builder, "stone_wall", Meshes::stoneWall(random), Version::Both,
                              {0.0f, 0.0f, -10.0f});
    if (!wall)
        return false;
    SceneBuilder::setProperty(wall, "color_mode", "gen_vcolors");
    SceneBuilder::setFloatProperty(wall, "base_dark", 0.23f);
    SceneBuilder::setFloatProperty(wall, "base_light", 0.74f);
    SceneBuilder::setProperty(wall, "blending", "none");
    return true;
}

bool addLightVersion(SceneBuilder& builder, DataGenRandom& random, float end) {
    if (!place(builder, "sun", Meshes::sun(), Version::Light, {-9.0f, 12.5f, -38.0f}))
        return false;
    VekMesh* cloud = Meshes::cloud();
    const Vec3 clouds[2] = {{-12.0f, 10.5f, -30.0f}, {3.0f, 13.0f, -34.0f}};
    bool ok = true;
    for (int i = 0; ok && i < 2; ++i) {
        const std::string name = "cloud_" + std::to_string(i + 1);
        ok = place(builder, name.c_str(), shared(cloud), Version::Light, clouds[i]) != nullptr;
        const Vec3& c = clouds[i];
        builder.addAction(nullptr, Id::PositionXYZ, {name.c_str()}, 0.0f,
                          {{0.0f, {c.x, c.y, c.z}}, {end, {c.x + 4.0f, c.y, c.z}}});
    }
    vekRelease(cloud);
    if (!ok ||
        !place(builder, "flowers", Meshes::flowers(random), Version::Light, {-2.0f, 0.0f, 0.5f}))
        return false;

    // The swing hangs from its pivot, turned to swing across the view; the child sits at the
    // world's x = z = 0 and the seat's height, and the part moves it onto the swing.
    VekObject3D* swing =
        place(builder, "light_swing", Meshes::lightSwing(), Version::Light, SwingPivot);
    if (!swing)
        return false;
    swing->setRotation(0.0f, 90.0f, 0.0f);
    return place(builder, "light_human", Meshes::lightHuman(), Version::Light,
                 {0.0f, SwingPivot.y - Meshes::SeatDrop, 0.0f}) != nullptr;
}

// Crooked graves in the yard, one mesh for all.
bool addGraves(SceneBuilder& builder) {
    const struct {
        Vec3 at;
        float turn, tilt;
    } graves[] = {{{-6.6f, 0.0f, 1.6f}, 12.0f, -4.0f},
                  {{-1.0f, 0.0f, 2.8f}, -8.0f, 7.0f},
                  {{5.0f, 0.0f, 2.2f}, 6.0f, -9.0f},
                  {{7.4f, 0.0f, -0.6f}, -15.0f, 3.0f}};
    VekMesh* grave = Meshes::gravestone();
    bool ok = true;
    int n = 0;
    for (const auto& g : graves) {
        const std::string name = "grave_" + std::to_string(++n);
        VekObject3D* object = place(builder, name.c_str(), shared(grave), Version::Dark, g.at);
        if (!(ok = object != nullptr))
            break;
        object->setRotation(0.0f, g.turn, g.tilt);
    }
    vekRelease(grave);
    return ok;
}

// Bats circling the roof, wings beating.
bool addBats(SceneBuilder& builder) {
    VekMesh* bat = Meshes::bat();
    bool ok = true;
    for (int i = 0; ok && i < 3; ++i) {
        const std::string name = "bat_" + std::to_string(i + 1);
        ok = place(builder, name.c_str(), shared(bat), Version::Dark, {}) != nullptr;
        const float radius = 2.2f + 0.7f * float(i), height = 6.2f + 0.6f * float(i);
        const float period = 3.2f + 0.9f * float(i), phase = 2.1f * float(i);
        std::vector<SceneKey> circle;
        constexpr int Steps = 12;
        for (int k = 0; k <= Steps; ++k) {
            const float a = phase + 2.0f * std::numbers::pi_v<float> * float(k) / Steps;
            circle.push_back({period * float(k) / Steps,
                              {-3.0f + radius * std::cos(a), height + 0.5f * std::sin(2.0f * a),
                               -4.5f + 0.6f * radius * std::sin(a)}});
        }
        builder.addAction(nullptr, Id::PositionXYZ, {name.c_str()}, 0.0f, circle, true);
        builder.addAction(nullptr, Id::ScaleX, {name.c_str()}, 0.0f,
                          {{0.0f, {1.0f}}, {0.09f, {0.25f}}, {0.18f, {1.0f}}}, true);
    }
    vekRelease(bat);
    return ok;
}

bool addDarkVersion(SceneBuilder& builder) {
    if (!place(builder, "moon", Meshes::moon(), Version::Dark, {7.0f, 12.5f, -38.0f}) ||
        !place(builder, "dead_tree", Meshes::deadTree(), Version::Dark, {-7.4f, 0.0f, -1.5f}) ||
        !addGraves(builder) || !addBats(builder))
        return false;
    VekObject3D* swing =
        place(builder, "dark_swing", Meshes::darkSwing(), Version::Dark, SwingPivot);
    if (!swing)
        return false;
    swing->setRotation(0.0f, 90.0f, 0.0f);
    VekObject3D* figure =
        place(builder, "dark_human", Meshes::darkHuman(), Version::Dark, {0.4f, 0.0f, 0.9f});
    if (!figure)
        return false;
    figure->setGrey(0.2f);
    VekObject3D* glow =
        place(builder, "dark_human_glow", Meshes::glow(), Version::Dark, {0.4f, 1.15f, 0.7f});
    if (!glow)
        return false;
    glow->setGrey(0.65f);
    SceneBuilder::setProperty(glow, "blending", "additive");
    SceneBuilder::setBoolProperty(glow, "depth_mask", false);
    return true;
}

// The covers belong to neither version: the part takes them out and draws them itself, over
// everything, so they neither test nor write depth.
bool addCovers(SceneBuilder& builder) {
    const struct {
        const char* name;
        VekMesh* (*mesh)();
    } covers[] = {{"light_cover", Meshes::lightCover}, {"dark_cover", Meshes::darkCover}};
    for (const auto& c : covers) {
        VekObject3D* object = place(builder, c.name, c.mesh(), Version::Neither, {});
        if (!object)
            return false;
        SceneBuilder::setBoolProperty(object, "depth_test", false);
        SceneBuilder::setBoolProperty(object, "depth_mask", false);
    }
    return true;
}

// ---- The movements ----

// A value of the scene itself, which the part takes over: an action aimed at the scene.
void addSceneValue(SceneBuilder& builder, const char* name, const std::vector<SceneKey>& keys) {
    builder.addAction(name, Id::PropertyFloat, {}, 0.0f, keys);
    VekScene3D* scene = builder.scene();
    if (VekScene3DAction* action = scene->findAction(name, uint32_t(Id::PropertyFloat)))
        action->updater()->addTarget(scene);
}

// The dark band (fractions of the frame): in from the left, across and out on the right, then
// back wider from the right.
void addBand(SceneBuilder& builder, float stretch) {
    auto at = [stretch](float t) { return t * stretch; };
    addSceneValue(builder, "dark_area_pos_x",
                  {{0.0f, {-0.55f}, false},
                   {at(0.5f), {-0.55f}},
                   {at(5.1f), {1.02f}, false},
                   {at(5.5f), {1.02f}},
                   {at(9.6f), {-0.08f}, false}});
    addSceneValue(builder, "dark_area_width",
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
    const float w = float(canvas.width()), h = float(canvas.height()), s = w / 128.0f;
    canvas.paint([](float, float) { return Rgba{0.04f, 0.05f, 0.13f, 0.3f}; });
    for (int i = 0; i < 22; ++i) {
        const PaintPoint top{random.range(0.0f, w), random.range(0.0f, h)};
        const float len = random.range(12.0f, 26.0f) * s;
        const Rgba colour{0.75f, 0.8f, 0.95f, random.range(0.45f, 0.75f)};
        // Drawn again one tile over in every direction, so the streaks run on across the seams.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const PaintPoint a{top.x + float(dx) * w, top.y + float(dy) * h};
                const PaintPoint b{a.x - 0.35f * len, a.y + len};
                canvas.fill(PaintShape::stroke({a, b}, 0.6f * s), colour, 1.0f);
            }
    }
    return true;
}

bool ScaryHouseGenerator::paintSunlight(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height());
    const Rgba warm{1.0f, 0.88f, 0.55f, 1.0f}, shade{0.2f, 0.12f, 0.05f, 1.0f};
    canvas.paint([&](float x, float y) {
        const float nx = x / w, ny = y / h;
        const float d = planeLength(nx + 0.1f, ny + 0.1f);
        const float light = 0.5f * std::exp(-d * d / 0.18f);
        const float corner =
            0.35f * Paint::smoothstep(0.8f, 1.45f, planeLength(nx * 2.0f - 1.0f, ny * 2.0f - 1.0f));
        const float alpha = light + corner * (1.0f - light);
        if (alpha <= 0.0f)
            return Rgba{0.0f, 0.0f, 0.0f, 0.0f};
        const float k = light / alpha;
        Rgba c = Paint::mix(shade, warm, k);
        c.a = alpha;
        return c;
    });
    return true;
}

bool ScaryHouseGenerator::paintGlow(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    const float half = float(canvas.width()) * 0.5f;
    canvas.paint([&](float x, float y) {
        const float r = planeLength(x - half, y - half) / half;
        const float f = std::exp(-r * r * 3.0f) * Paint::smoothstep(1.0f, 0.8f, r);
        return Rgba{0.6f * f, f, 0.8f * f, 1.0f};
    });
    return true;
}

// ---- Writing ----

bool ScaryHouseGenerator::write(DataGenOutput& out) {
    const std::string scenePath = ShowResources::pathOf(ShowResources::ScaryHouseScene);
    float start = 0.0f, seconds = 0.0f;
    if (!SceneBuilder::partWindow(ScaryHouseEvent, &start, &seconds))
        return out.fail(scenePath, "the show's schedule has no scary-house part");
    if (!writePictures(out))
        return false;

    SceneBuilder builder;
    // Actions aimed at the scene name it.
    builder.scene()->setName("scary_house");
    if (!builder.setPartClock(ScaryHouseEvent))
        return out.fail(scenePath, builder.error());
    builder.addCamera("camera_1", {0.4f, 2.3f, 13.0f}, {-4.0f, 0.0f, 0.0f}, 36.0f, 0.5f, 120.0f);
    // The clock runs a second past the part, so no movement ends early.
    const float end = seconds + 1.0f;
    DataGenRandom& random = out.random();
    if (!addScenery(builder, random) || !addLightVersion(builder, random, end) ||
        !addDarkVersion(builder) || !addCovers(builder))
        return out.fail(scenePath, "a mesh could not be made");
    addBand(builder, seconds / ScaryHousePlannedSeconds);
    return builder.write(out, scenePath);
}

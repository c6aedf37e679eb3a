// The garden scene, its meshes, its bursts' particle system and pollen texture.
// Sections: layout constants; backdrop meshes; meadow points; butterflies; actions; particles;
// the module.
#include "scenes/GardenGenerator.h"

#include "DataGenRandom.h"
#include "meshes/ButterflyMeshes.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/garden/Garden.h"
#include "demo/show/DemoTimeLine.h"

#include "anim/VekUpdater.h"
#include "core/math/VekMath.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

// ---- Layout constants ----

// The time line's tag of the garden's switch.
constexpr uint32_t GardenEvent = DemoTimeLineTag::ofPart(DemoActivityId::Garden);
// The garden's music runs eight bars over the part; its bells climb on beat 3 from bar 5 on.
constexpr int GardenMusicBars = 8;
constexpr int FirstBellBar = 4;

// Every stem is 16 thin triangles the rasteriser walks block by block: the meadow stays full at
// this count and the part keeps its frame rate.
constexpr int RootCount = 1000;
constexpr int BlossomCount = 400;
// The meadow lies in the camera's view on the ground: z from far to near, x within the view's
// widening width plus a margin for the camera's drift. The stems grow to about 1 unit.
constexpr float MeadowFar = -4.0f;
constexpr float MeadowNear = 2.4f;
constexpr float CameraZ = 4.2f;
constexpr float ViewSlope = 0.74f;
constexpr float SideMargin = 0.4f;
// The camera looks down on the flowers from above and behind them, drifting a little.
constexpr Vec3 CameraStart{-0.2f, 2.5f, CameraZ};
constexpr Vec3 CameraEnd{0.25f, 2.3f, 3.7f};
constexpr float CameraPitch = -17.0f;
// The backdrop stands far off, where the ground meets it.
constexpr float BackdropZ = -40.0f;
constexpr float BackdropHalfWidth = 70.0f;

MeshColour mix(const MeshColour& a, const MeshColour& b, float t) {
    return a.mixed(b, t);
}

// The part draws flat shaded, so every facet has its own three corners in one colour, unlit:
// the dusk light is painted into the colours.
void facet(MeshBuilder& mesh, const Vec3& a, const Vec3& b, const Vec3& c,
           const MeshColour& colour) {
    const uint32_t i = mesh.vertex(a, colour);
    mesh.vertex(b, colour);
    mesh.vertex(c, colour);
    mesh.triangle(i, i + 1, i + 2);
}

// ---- Backdrop meshes ----

// Colour of the dusk sky at height y of the backdrop.
MeshColour skyAt(float y) {
    struct Stop {
        float y;
        MeshColour colour;
    };
    static const Stop Stops[] = {{-2.0f, {0.98f, 0.64f, 0.42f}},
                                 {2.0f, {0.94f, 0.5f, 0.44f}},
                                 {5.0f, {0.62f, 0.33f, 0.52f}},
                                 {9.0f, {0.25f, 0.17f, 0.42f}},
                                 {16.0f, {0.05f, 0.05f, 0.19f}}};
    if (y <= Stops[0].y)
        return Stops[0].colour;
    for (size_t i = 1; i < std::size(Stops); ++i)
        if (y <= Stops[i].y)
            return mix(Stops[i - 1].colour, Stops[i].colour,
                       (y - Stops[i - 1].y) / (Stops[i].y - Stops[i - 1].y));
    return Stops[std::size(Stops) - 1].colour;
}

// Bands of sky on the backdrop, each cut into facets of slightly different light.
VekMesh* gardenSkyMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    constexpr int Bands = 16, Columns = 8;
    constexpr float Left = -BackdropHalfWidth, Right = BackdropHalfWidth, Z = BackdropZ;
    float bottom = -3.0f;
    for (int band = 0; band < Bands; ++band) {
        // Thin bands near the horizon, where the colours change most.
        const float top = bottom + 0.5f + 0.2f * float(band);
        for (int column = 0; column < Columns; ++column) {
            const float x0 = Left + (Right - Left) * float(column) / Columns;
            const float x1 = Left + (Right - Left) * float(column + 1) / Columns;
            const MeshColour base = skyAt((bottom + top) * 0.5f);
            const Vec3 a{x0, bottom, Z}, b{x1, bottom, Z}, c{x1, top, Z}, d{x0, top, Z};
            facet(mesh, a, b, c, base.scaled(random.range(0.97f, 1.03f)));
            facet(mesh, a, c, d, base.scaled(random.range(0.97f, 1.03f)));
        }
        bottom = top;
    }
    return mesh.build("garden_sky");
}

// A disc of the low sun, or the rings of glow around it that the scene adds on top.
VekMesh* sunMesh(bool glow) {
    MeshBuilder mesh;
    constexpr int Sides = 24;
    const Vec3 centre{11.0f, 3.0f, BackdropZ + 0.5f};
    auto around = [&](float radius, int i) {
        const float angle = 2.0f * VekMath::Pi * float(i) / Sides;
        return Vec3{centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius,
                    centre.z};
    };
    if (!glow) {
        for (int i = 0; i < Sides; ++i)
            facet(mesh, centre, around(1.7f, i), around(1.7f, i + 1), {1.0f, 0.9f, 0.66f});
        return mesh.build("garden_sun");
    }
    const struct {
        float inner, outer;
        MeshColour colour;
    } Rings[] = {{1.7f, 2.9f, {0.3f, 0.2f, 0.1f}}, {2.9f, 5.0f, {0.14f, 0.08f, 0.06f}}};
    for (const auto& ring : Rings)
        for (int i = 0; i < Sides; ++i) {
            const Vec3 a = around(ring.inner, i), b = around(ring.outer, i);
            const Vec3 c = around(ring.outer, i + 1), d = around(ring.inner, i + 1);
            facet(mesh, a, b, c, ring.colour);
            facet(mesh, a, c, d, ring.colour);
        }
    return mesh.build("garden_sun_glow");
}

// Two ridges of hills against the sky: the far one pale with haze, the near one darker, far one
// first. Each stands on the ground's line at its distance: drawn over the ground, it leaves the
// ground in front of it uncovered.
VekMesh* hillsMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    const struct {
        float z, base, rise, phase;
        MeshColour colour;
    } Ridges[] = {{-36.0f, 1.2f, 2.2f, 0.0f, {0.44f, 0.28f, 0.4f}},
                  {-30.0f, 0.3f, 1.8f, 1.7f, {0.2f, 0.13f, 0.22f}}};
    constexpr int Steps = 40;
    constexpr float Left = -BackdropHalfWidth, Right = BackdropHalfWidth;
    // Where the facets' diagonals start, below the ground.
    constexpr float Foot = -0.5f;
    for (const auto& ridge : Ridges) {
        auto heightAt = [&](float x) {
            return ridge.base + ridge.rise * (0.55f + 0.3f * std::sin(x * 0.15f + ridge.phase) +
                                              0.15f * std::sin(x * 0.5f + ridge.phase * 2.0f));
        };
        for (int i = 0; i < Steps; ++i) {
            const float x0 = Left + (Right - Left) * float(i) / Steps;
            const float x1 = Left + (Right - Left) * float(i + 1) / Steps;
            // The facets' light splits along the diagonal from (x0, Foot) to c, cut off at the
            // ground: the lower right facet keeps its corner there, the upper left one is cut
            // into two triangles of its light.
            const float h0 = heightAt(x0), h1 = heightAt(x1);
            const float cut = x0 + (x1 - x0) * -Foot / (h1 - Foot);
            const Vec3 a{x0, 0.0f, ridge.z}, e{cut, 0.0f, ridge.z}, b{x1, 0.0f, ridge.z};
            const Vec3 c{x1, h1, ridge.z}, d{x0, h0, ridge.z};
            facet(mesh, e, b, c, ridge.colour.scaled(random.range(0.9f, 1.1f)));
            const MeshColour upper = ridge.colour.scaled(random.range(0.9f, 1.1f));
            facet(mesh, a, e, c, upper);
            facet(mesh, a, c, d, upper);
        }
    }
    return mesh.build("garden_hills");
}

// The ground at y = 0: dark green facets near the camera fading into the dusk haze far off.
VekMesh* gardenGroundMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    constexpr int Columns = 24;
    constexpr float Rows[] = {5.0f,  3.5f,  2.0f,   0.5f,   -1.0f,  -2.5f,    -4.0f,
                              -6.0f, -9.0f, -13.0f, -19.0f, -28.0f, BackdropZ};
    constexpr float Left = -BackdropHalfWidth, Right = BackdropHalfWidth;
    const MeshColour near{0.07f, 0.15f, 0.07f}, far{0.32f, 0.22f, 0.3f};
    for (size_t row = 0; row + 1 < std::size(Rows); ++row) {
        const float z0 = Rows[row], z1 = Rows[row + 1];
        const float t = std::clamp((3.0f - (z0 + z1) * 0.5f) / 40.0f, 0.0f, 1.0f);
        const MeshColour base = mix(near, far, t * t);
        for (int column = 0; column < Columns; ++column) {
            const float x0 = Left + (Right - Left) * float(column) / Columns;
            const float x1 = Left + (Right - Left) * float(column + 1) / Columns;
            const Vec3 a{x0, 0.0f, z0}, b{x1, 0.0f, z0}, c{x1, 0.0f, z1}, d{x0, 0.0f, z1};
            facet(mesh, a, b, c, base.scaled(random.range(0.85f, 1.15f)));
            facet(mesh, a, c, d, base.scaled(random.range(0.85f, 1.15f)));
        }
    }
    return mesh.build("garden_ground");
}

// ---- Meadow points ----

// A mesh of points only (caller owns one reference), on the ground in the camera's view, far
// ones first: the flower heads and blossoms are drawn in this order without writing depth, so
// nearer ones blend over farther ones. y is given by height(random).
template <class Height>
VekMesh* meadowPoints(const char* name, DataGenRandom& random, int count, Height height) {
    std::vector<Vec3> points;
    while (int(points.size()) < count) {
        // Denser towards the camera, where the view is narrow.
        const float z = MeadowFar + (MeadowNear - MeadowFar) * std::sqrt(random.uniform());
        const float x = random.range(-2.8f, 2.8f);
        if (std::fabs(x) > ViewSlope * (CameraZ - z) + SideMargin)
            continue;
        points.push_back({x, height(random), z});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
    auto* mesh = new VekMesh;
    mesh->setName(name);
    mesh->allocateVertices(uint32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        mesh->vertices()[i].set(points[i].x, points[i].y, points[i].z);
    return mesh;
}

// ---- Butterflies ----

// Pale gold bodies and wings of blue light turning violet at the margins: drawn additively,
// they glow over the dusk.
ButterflyLook glowingLook() {
    ButterflyLook look;
    look.body = {0.95f, 0.85f, 0.55f, 1.0f};
    look.wingBase = {0.6f, 0.92f, 1.0f, 1.0f};
    look.wingMain = {0.25f, 0.5f, 1.0f, 1.0f};
    look.wingEdge = {0.65f, 0.3f, 1.0f, 1.0f};
    return look;
}

// Six butterflies crossing the meadow above the flowers, one after another, alternately left
// to right and right to left, each bobbing and weaving on its way; the last ones stay until the
// part ends. Tilted back so that the camera sees their wings from above.
bool addButterflies(SceneBuilder& scene, float length) {
    constexpr int Count = 6, Points = 9;
    for (int k = 0; k < Count; ++k) {
        const std::string name = "garden_butterfly_" + std::to_string(k + 1);
        ButterflyFlight flight;
        flight.name = name.c_str();
        flight.tag = Garden::ButterflyTag;
        flight.scale = 0.17f;
        flight.showAt = 3.8f + 2.2f * float(k);
        flight.hideAt = std::min(flight.showAt + 7.6f, length);
        const float direction = k % 2 ? -1.0f : 1.0f;
        flight.rotation = {-60.0f, direction * -90.0f + float(k % 3 - 1) * 12.0f, 0.0f};
        const float depth = -1.6f + 0.55f * float((k * 2) % Count);
        const float height = 1.55f + 0.2f * float(k % 3);
        for (int i = 0; i < Points; ++i) {
            const float t = float(i) / float(Points - 1);
            const float phase = float(k) * 1.3f + t * 7.0f;
            flight.path.push_back({direction * (-3.0f + 6.0f * t),
                                   height + 0.22f * std::sin(phase * 1.7f),
                                   depth + 0.45f * std::sin(phase)});
        }
        if (!addButterflyFlight(scene, flight))
            return false;
    }
    return true;
}

// ---- Actions ----

// A growth curve from `from` to `to` between start and end, easing out: keys every 0.5 s.
std::vector<SceneKey> easeOut(float start, float end, float from, float to) {
    std::vector<SceneKey> keys;
    for (float t = start; t < end - 1e-3f; t += 0.5f) {
        const float f = (t - start) / (end - start);
        keys.push_back({t, {from + (to - from) * (1.0f - (1.0f - f) * (1.0f - f))}, true});
    }
    keys.push_back({end, {to}, false});
    return keys;
}

// An action of the scene's own values: the scene itself is its listener, as the part expects
// to find it before taking the values over.
bool addSceneValue(SceneBuilder& scene, const char* name, Id type,
                   const std::vector<SceneKey>& keys) {
    if (!scene.addAction(name, type, {}, 0.0f, keys))
        return false;
    VekScene3DAction* action = scene.scene()->findAction(name, uint32_t(type));
    if (!action || !action->updater())
        return false;
    action->updater()->addTarget(scene.scene());
    return true;
}

bool addGardenActions(SceneBuilder& scene, float length) {
    const float bar = length / float(GardenMusicBars);
    std::vector<SceneKey> size{{0.0f, {0.0f}, false}};
    for (const SceneKey& key : easeOut(1.6f * bar, 3.8f * bar, 0.0f, 0.1f))
        size.push_back(key);
    // The base wind rises, and gusts with the bursts.
    std::vector<SceneKey> wind{{0.0f, {0.0f}}, {3.0f, {0.03f}}};
    for (int b = FirstBellBar; b < GardenMusicBars; ++b) {
        const float bells = float(b) * bar + 0.5f * bar;
        wind.push_back({bells - 0.6f, {0.035f}});
        wind.push_back({bells + 0.3f, {0.09f}});
        wind.push_back({bells + 1.4f, {0.04f}});
    }
    wind.back().linear = false;
    // One run of bursts on every run of bells, the later ones longer.
    std::vector<SceneKey> bursts{{0.0f, {0.0f}, false}};
    for (int b = FirstBellBar; b < GardenMusicBars; ++b)
        bursts.push_back({float(b) * bar + 0.5f * bar, {float(4 + b - FirstBellBar)}, false});
    return addSceneValue(scene, "plant_height", Id::PropertyFloat,
                         easeOut(0.0f, 3.0f * bar, 0.03f, 1.0f)) &&
           addSceneValue(scene, "flower_size", Id::PropertyFloat, size) &&
           addSceneValue(scene, "wind", Id::PropertyFloat, wind) &&
           addSceneValue(scene, "flower_particles", Id::PropertyInt32, bursts);
}

// ---- Particles ----

// A soft round glow, white on black: the sparks are added to the picture, which takes the
// light of the colour and not its alpha. The layer's colour keys tint it.
bool writePollenTexture(DataGenOutput& out) {
    constexpr int Side = 32;
    PixelCanvas canvas(Side, Side);
    canvas.paint([](float x, float y) {
        const float r = std::hypot(x - Side * 0.5f, y - Side * 0.5f) / (Side * 0.5f);
        const float core = Paint::smoothstep(0.35f, 0.0f, r);
        const float halo = Paint::smoothstep(1.0f, 0.2f, r) * 0.45f;
        const float light = Paint::clamp01(core + halo);
        return Rgba{light, light, light, 1.0f};
    });
    const std::vector<uint8_t> file = TgaWriter::rgba(Side, Side, canvas.rgba8().data());
    return out.writeFile("textures/garden_pollen.tga", file.data(), file.size());
}

// Tiny sparks of pollen that rise and fade, additive; 30 a burst of 0.1 s.
bool writeBurstParticles(DataGenOutput& out) {
    auto* pool = new VekParticlesPool(400, 1, false);
    auto* texture = new VekTexture;
    texture->setName("garden_pollen.tga");
    pool->setTexture(texture);
    vekRelease(texture);
    pool->setLifeTime(false, 1.4f);
    pool->setParticlesPerSecond(300.0f);
    pool->setUpdateFreq(30);
    pool->setSpread(0.03f);
    pool->setShapeType(VekParticlesShapeType::PlaneBillboard);
    VekParticlesLayer* layer = pool->layer(0);
    bool made = layer != nullptr;
    if (made) {
        layer->setBlend(VekBlendMode::Additive);
        layer->setDepthTest(true);
        layer->setDepthMask(false);
        // Added light fades by its colour, to black.
        const float colours[3][4] = {
            {1.0f, 0.96f, 0.7f, 1.0f}, {0.8f, 0.5f, 0.66f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
        const float times[3] = {0.0f, 0.6f, 1.4f};
        const float sizes[3] = {0.03f, 0.02f, 0.01f};
        // The layer draws the texture only with a frame track: one key, the whole picture.
        made = layer->setColourComponents(4) >= 0 && layer->setColourKeyCount(3) >= 0 &&
               layer->setSizeKeyCount(3) >= 0 && layer->setTextureKeyCount(1) >= 0 &&
               layer->setTextureKey(0, 0) >= 0 && layer->setTextureKeyTime(0, 0.0f) >= 0;
        for (uint16_t i = 0; made && i < 3; ++i) {
            layer->setColourKey(i, colours[i]);
            layer->setColourKeyTime(i, times[i]);
            layer->setSizeKey(i, sizes[i]);
            layer->setSizeKeyTime(i, times[i]);
        }
    }
    const std::string file = ShowResources::pathOf(ShowResources::GardenBurstParticles);
    const bool written =
        made ? out.saveWith(file, [pool](const char* path) { return pool->saveFile(path, false); })
             : out.fail(file, "the particle system could not be made");
    vekRelease(pool);
    return written;
}

// ---- The scene ----

bool buildGardenScene(SceneBuilder& scene, DataGenRandom& random, float length) {
    scene.scene()->setName("garden");
    if (!scene.setPartClock(GardenEvent))
        return false;
    scene.addCamera("camera_1", CameraStart, {CameraPitch, 0.0f, 0.0f}, 45.0f, 0.1f, 100.0f);
    // Each mesh is held by the objects that carry it.
    auto place = [&](const char* name, uint32_t tag, VekMesh* mesh) {
        VekObject3D* object = mesh ? scene.addObject(name, mesh) : nullptr;
        if (object)
            object->setTag(tag);
        vekRelease(mesh);
        return object;
    };
    // The backdrop is opaque: drawn unblended the rasteriser writes its pixels without reading
    // them back. It is drawn back to front, each piece over what lies behind it, without a depth
    // test: opaque pieces then cover whole tiles outright, and the rasteriser drops what lay
    // under them. Everything else stands on the ground in front of the hills, so nothing needs
    // the backdrop's depth.
    // The meshes are made in the order that keeps the generator's draws, and so the meadow, as
    // they were.
    VekMesh* sky = gardenSkyMesh(random);
    VekMesh* hills = hillsMesh(random);
    VekMesh* ground = gardenGroundMesh(random);
    const struct {
        const char* name;
        VekMesh* mesh;
        const char* blending;
    } Backdrop[] = {{"garden_sky", sky, "none"},
                    {"garden_sun", sunMesh(false), "none"},
                    {"garden_sun_glow", sunMesh(true), "additive"},
                    {"garden_ground", ground, "none"},
                    {"garden_hills", hills, "none"}};
    for (const auto& piece : Backdrop) {
        VekObject3D* object = place(piece.name, 0, piece.mesh);
        SceneBuilder::setProperty(object, "blending", piece.blending);
        SceneBuilder::setBoolProperty(object, "depth_test", false);
    }
    VekMesh* roots = meadowPoints("garden_roots", random, RootCount, [](DataGenRandom& r) {
        // More middling plants than very small or very tall ones.
        return 0.6f + 0.8f * (r.uniform() + r.uniform()) * 0.5f;
    });
    VekObject3D* plants = scene.addObject("garden_plants", roots);
    VekObject3D* heads = place("garden_flowers", Garden::HeadsTag, roots);
    VekObject3D* blossoms =
        place("garden_blossoms", Garden::BlossomsTag,
              meadowPoints("garden_blossom_points", random, BlossomCount,
                           [](DataGenRandom& r) { return r.range(0.1f, 1.3f); }));
    if (!plants || !heads || !blossoms)
        return false;
    plants->setTag(Garden::RootsTag);
    SceneBuilder::setProperty(plants, "face_visibility", "front_back");
    // The stems are one opaque grey: blending them would only cost.
    SceneBuilder::setProperty(plants, "blending", "none");
    SceneBuilder::setProperty(heads, "depth_mask", "false");
    SceneBuilder::setProperty(blossoms, "depth_mask", "false");

    // The templates stand out of sight: the part takes their meshes and removes them.
    const ButterflyMeshes butterfly(glowingLook(), "garden_butterfly_");
    if (!butterfly.isComplete())
        return false;
    const Vec3 away{0.0f, -5.0f, 0.0f};
    const struct {
        const char* name;
        uint32_t tag;
        VekMesh* mesh;
    } Templates[] = {
        {"garden_butterfly_torso", ButterflyObject3D::TorsoTemplateTag, butterfly.torso()},
        {"garden_butterfly_left_wing", ButterflyObject3D::LeftWingTemplateTag,
         butterfly.leftWing()},
        {"garden_butterfly_right_wing", ButterflyObject3D::RightWingTemplateTag,
         butterfly.rightWing()}};
    for (const auto& t : Templates) {
        VekObject3D* object = scene.addObject(t.name, t.mesh, away);
        object->setTag(t.tag);
        object->disable();
    }
    if (!addButterflies(scene, length))
        return false;
    // The camera drifts slowly forward and aside over the part.
    return scene.addAction("camera_drift", Id::PositionXYZ, {"camera_1"}, 0.0f,
                           {{0.0f, {CameraStart.x, CameraStart.y, CameraStart.z}},
                            {length, {CameraEnd.x, CameraEnd.y, CameraEnd.z}, false}}) &&
           addGardenActions(scene, length);
}

} // namespace

namespace GardenGenerator {

bool write(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::GardenScene);
    float start = 0.0f, length = 0.0f;
    if (!SceneBuilder::partWindow(GardenEvent, &start, &length))
        return out.fail(file, "the time line has no garden");
    if (!writePollenTexture(out) || !writeBurstParticles(out))
        return false;
    SceneBuilder scene;
    if (!buildGardenScene(scene, out.random(), length))
        return out.fail(file,
                        scene.error().empty() ? "the scene could not be built" : scene.error());
    return scene.write(out, file);
}

} // namespace GardenGenerator

// The garden scene, its meshes, its bursts' particle system and pollen texture.
// Sections: layout constants; backdrop meshes; meadow points; butterflies; actions; particles;
// the module.
#include "GardenGenerator.h"

#include "DataGenOutput.h"
#include "DataGenRandom.h"
#include "PixelCanvas.h"
#include "SceneKit.h"
#include "ShowResources.h"
#include "TgaWriter.h"

#include "core/math/VekColor4F.h"
#include "render/VekCamera3D.h"
#include "render/VekTexture.h"
#include "scene/VekMesh.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesLayer.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekScene3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using SceneKit::Key;
using SceneKit::MeshBuilder;
using SceneKit::Step;
using Id = VekAnimatedPropertyId;

// ---- Layout constants ----

// The time line's tag of the garden's switch.
constexpr uint32_t GardenEvent = 8;
// The garden's music runs eight bars over the part; its bells climb on beat 3 from bar 5 on.
constexpr int MusicBars = 8;
constexpr int FirstBellBar = 4;

// Tags the garden part looks up.
constexpr uint32_t RootsTag = 450;
constexpr uint32_t HeadsTag = 451;
constexpr uint32_t BlossomsTag = 452;
constexpr uint32_t ButterflyTag = 453;
constexpr uint32_t TorsoTemplateTag = 153;
constexpr uint32_t LeftWingTemplateTag = 154;
constexpr uint32_t RightWingTemplateTag = 155;

constexpr int RootCount = 1200;
constexpr int BlossomCount = 400;
// The meadow lies in the camera's view on the ground: z from far to near, x within the view's
// widening width plus a margin for the camera's drift. The stems grow to about 1 unit.
constexpr float MeadowFar = -4.0f;
constexpr float MeadowNear = 2.4f;
constexpr float CameraZ = 4.2f;
constexpr float ViewSlope = 0.74f;
constexpr float SideMargin = 0.4f;
// The camera looks down on the flowers from above and behind them, drifting a little.
const VekPoint3F CameraStart(-0.2f, 2.5f, CameraZ);
const VekPoint3F CameraEnd(0.25f, 2.3f, 3.7f);
constexpr float CameraPitch = -17.0f;
// The backdrop stands far off, where the ground meets it.
constexpr float BackdropZ = -40.0f;
constexpr float BackdropHalfWidth = 70.0f;

constexpr float Pi = 3.14159265f;

using Colour = std::array<float, 3>;

Colour mix(const Colour& a, const Colour& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Colour scaled(const Colour& c, float f) {
    return {std::min(c[0] * f, 1.0f), std::min(c[1] * f, 1.0f), std::min(c[2] * f, 1.0f)};
}

// The part draws flat shaded, so every facet has its own three corners in one colour.
void facet(MeshBuilder& mesh, const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
           const Colour& colour) {
    const uint32_t i = mesh.vertex(a, {colour[0], colour[1], colour[2]});
    mesh.vertex(b, {colour[0], colour[1], colour[2]});
    mesh.vertex(c, {colour[0], colour[1], colour[2]});
    mesh.triangle(i, i + 1, i + 2);
}

// ---- Backdrop meshes ----

// Colour of the dusk sky at height y of the backdrop.
Colour skyAt(float y) {
    struct Stop {
        float y;
        Colour colour;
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
VekMesh* skyMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    constexpr int Bands = 16, Columns = 8;
    constexpr float Left = -BackdropHalfWidth, Right = BackdropHalfWidth, Z = BackdropZ;
    float bottom = -3.0f;
    for (int band = 0; band < Bands; ++band) {
        // Thin bands near the horizon, where the colours change most.
        const float height = 0.5f + 0.2f * float(band);
        const float top = bottom + height;
        for (int column = 0; column < Columns; ++column) {
            const float x0 = Left + (Right - Left) * float(column) / Columns;
            const float x1 = Left + (Right - Left) * float(column + 1) / Columns;
            const Colour base = skyAt((bottom + top) * 0.5f);
            const VekPoint3F a(x0, bottom, Z), b(x1, bottom, Z), c(x1, top, Z), d(x0, top, Z);
            facet(mesh, a, b, c, scaled(base, random.range(0.97f, 1.03f)));
            facet(mesh, a, c, d, scaled(base, random.range(0.97f, 1.03f)));
        }
        bottom = top;
    }
    return mesh.toMesh();
}

// A disc of the low sun, and around it rings of glow that the scene adds on top.
VekMesh* sunMesh(bool glow) {
    MeshBuilder mesh;
    constexpr int Sides = 24;
    const VekPoint3F centre(11.0f, 3.0f, BackdropZ + 0.5f);
    auto around = [&](float radius, int i) {
        const float angle = 2.0f * Pi * float(i) / Sides;
        return VekPoint3F(centre.x() + std::cos(angle) * radius,
                          centre.y() + std::sin(angle) * radius, centre.z());
    };
    if (!glow) {
        for (int i = 0; i < Sides; ++i)
            facet(mesh, centre, around(1.7f, i), around(1.7f, i + 1), {1.0f, 0.9f, 0.66f});
        return mesh.toMesh();
    }
    const struct {
        float inner, outer;
        Colour colour;
    } Rings[] = {{1.7f, 2.9f, {0.3f, 0.2f, 0.1f}}, {2.9f, 5.0f, {0.14f, 0.08f, 0.06f}}};
    for (const auto& ring : Rings)
        for (int i = 0; i < Sides; ++i) {
            const VekPoint3F a = around(ring.inner, i), b = around(ring.outer, i);
            const VekPoint3F c = around(ring.outer, i + 1), d = around(ring.inner, i + 1);
            facet(mesh, a, b, c, ring.colour);
            facet(mesh, a, c, d, ring.colour);
        }
    return mesh.toMesh();
}

// Two ridges of hills against the sky: the far one pale with haze, the near one darker.
VekMesh* hillsMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    const struct {
        float z, base, rise, phase;
        Colour colour;
    } Ridges[] = {{-36.0f, 1.2f, 2.2f, 0.0f, {0.44f, 0.28f, 0.4f}},
                  {-30.0f, 0.3f, 1.8f, 1.7f, {0.2f, 0.13f, 0.22f}}};
    constexpr int Steps = 40;
    constexpr float Left = -BackdropHalfWidth, Right = BackdropHalfWidth;
    for (const auto& ridge : Ridges) {
        auto heightAt = [&](float x) {
            return ridge.base + ridge.rise * (0.55f + 0.3f * std::sin(x * 0.15f + ridge.phase) +
                                              0.15f * std::sin(x * 0.5f + ridge.phase * 2.0f));
        };
        for (int i = 0; i < Steps; ++i) {
            const float x0 = Left + (Right - Left) * float(i) / Steps;
            const float x1 = Left + (Right - Left) * float(i + 1) / Steps;
            const VekPoint3F a(x0, -0.5f, ridge.z), b(x1, -0.5f, ridge.z);
            const VekPoint3F c(x1, heightAt(x1), ridge.z), d(x0, heightAt(x0), ridge.z);
            facet(mesh, a, b, c, scaled(ridge.colour, random.range(0.9f, 1.1f)));
            facet(mesh, a, c, d, scaled(ridge.colour, random.range(0.9f, 1.1f)));
        }
    }
    return mesh.toMesh();
}

// The ground at y = 0: dark green facets near the camera fading into the dusk haze far off.
VekMesh* groundMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    constexpr int Columns = 24;
    constexpr float Rows[] = {5.0f,  3.5f,  2.0f,   0.5f,   -1.0f,  -2.5f,    -4.0f,
                              -6.0f, -9.0f, -13.0f, -19.0f, -28.0f, BackdropZ};
    constexpr float Left = -BackdropHalfWidth, Right = BackdropHalfWidth;
    const Colour near{0.07f, 0.15f, 0.07f}, far{0.32f, 0.22f, 0.3f};
    for (size_t row = 0; row + 1 < std::size(Rows); ++row) {
        const float z0 = Rows[row], z1 = Rows[row + 1];
        const float t = std::clamp((3.0f - (z0 + z1) * 0.5f) / 40.0f, 0.0f, 1.0f);
        const Colour base = mix(near, far, t * t);
        for (int column = 0; column < Columns; ++column) {
            const float x0 = Left + (Right - Left) * float(column) / Columns;
            const float x1 = Left + (Right - Left) * float(column + 1) / Columns;
            const VekPoint3F a(x0, 0.0f, z0), b(x1, 0.0f, z0), c(x1, 0.0f, z1), d(x0, 0.0f, z1);
            facet(mesh, a, b, c, scaled(base, random.range(0.85f, 1.15f)));
            facet(mesh, a, c, d, scaled(base, random.range(0.85f, 1.15f)));
        }
    }
    return mesh.toMesh();
}

// ---- Meadow points ----

// Points on the ground in the camera's view, far ones first: the flower heads and blossoms are
// drawn in this order without writing depth, so nearer ones blend over farther ones. y is
// given by height(random).
template <class Height>
std::vector<VekPoint3F> meadowPoints(DataGenRandom& random, int count, Height height) {
    std::vector<VekPoint3F> points;
    while (int(points.size()) < count) {
        // Denser towards the camera, where the view is narrow.
        const float z = MeadowFar + (MeadowNear - MeadowFar) * std::sqrt(random.uniform());
        const float x = random.range(-2.8f, 2.8f);
        if (std::fabs(x) > ViewSlope * (CameraZ - z) + SideMargin)
            continue;
        points.emplace_back(x, height(random), z);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const VekPoint3F& a, const VekPoint3F& b) { return a.z() < b.z(); });
    return points;
}

VekMesh* pointsMesh(const std::vector<VekPoint3F>& points) {
    MeshBuilder mesh;
    mesh.vertices = points;
    return mesh.toMesh();
}

// ---- Butterflies ----

// The torso along y: a slim bipyramid with a ring at the thorax, warm white to glow.
VekMesh* torsoMesh() {
    MeshBuilder mesh;
    constexpr int Sides = 6;
    const VekPoint3F head(0.0f, 0.5f, 0.0f), tail(0.0f, -0.55f, 0.0f);
    auto ring = [](int i) {
        const float angle = 2.0f * Pi * float(i) / Sides;
        return VekPoint3F(std::cos(angle) * 0.08f, 0.12f, std::sin(angle) * 0.08f);
    };
    for (int i = 0; i < Sides; ++i) {
        const float light = i % 2 ? 0.8f : 0.95f;
        facet(mesh, head, ring(i + 1), ring(i), {light, light * 0.88f, light * 0.6f});
        facet(mesh, tail, ring(i), ring(i + 1), {light * 0.8f, light * 0.6f, light * 0.4f});
    }
    return mesh.toMesh();
}

// The left wing in the x-y plane, hinged along x = 0 and reaching to x = -1: facets of blue
// light, paler at the hinge, violet at the tips. The right wing is its mirror image.
VekMesh* wingMesh(bool right) {
    static const VekPoint3F Outline[] = {
        {0.0f, 0.32f, 0.0f},    {-0.32f, 0.64f, 0.0f},  {-0.72f, 0.76f, 0.0f},
        {-1.0f, 0.62f, 0.0f},   {-0.96f, 0.32f, 0.0f},  {-0.62f, 0.08f, 0.0f},
        {-0.78f, -0.12f, 0.0f}, {-0.82f, -0.42f, 0.0f}, {-0.56f, -0.66f, 0.0f},
        {-0.24f, -0.6f, 0.0f},  {0.0f, -0.3f, 0.0f}};
    const VekPoint3F hinge(-0.04f, 0.0f, 0.0f);
    const Colour inner{0.55f, 0.9f, 1.0f}, outer{0.22f, 0.42f, 0.95f}, tip{0.62f, 0.3f, 0.95f};
    auto place = [&](const VekPoint3F& p) {
        return VekPoint3F(right ? -p.x() : p.x(), p.y(), p.z());
    };
    auto toward = [&](const VekPoint3F& p, float t) {
        return VekPoint3F(hinge.x() + (p.x() - hinge.x()) * t, hinge.y() + (p.y() - hinge.y()) * t,
                          0.0f);
    };
    MeshBuilder mesh;
    for (size_t i = 0; i + 1 < std::size(Outline); ++i) {
        const VekPoint3F& p = Outline[i];
        const VekPoint3F& q = Outline[i + 1];
        const VekPoint3F pm = toward(p, 0.55f), qm = toward(q, 0.55f);
        const float reach = std::fabs(p.x() + q.x()) * 0.5f;
        const Colour edge = mix(outer, tip, reach);
        // Counter-clockwise from +z for the left wing; the mirror turns the winding round.
        auto add = [&](const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
                       const Colour& colour) {
            if (right)
                facet(mesh, place(a), place(c), place(b), colour);
            else
                facet(mesh, a, b, c, colour);
        };
        add(hinge, qm, pm, scaled(inner, i % 2 ? 0.9f : 1.0f));
        add(pm, qm, q, edge);
        add(pm, q, p, scaled(edge, 0.85f));
    }
    return mesh.toMesh();
}

// One butterfly's flight: when it shows and hides, where it goes (points spaced evenly in time
// from its first appearance) and which way it heads (degrees about y).
struct Flight {
    float showAt;
    float hideAt;
    float heading;
    std::vector<std::array<float, 3>> path;
};

// Six butterflies crossing the meadow above the flowers, one after another, each bobbing and
// weaving on its way; the later ones stay until the part ends.
std::vector<Flight> flights(float length) {
    std::vector<Flight> all;
    constexpr int Count = 6, Points = 9;
    for (int k = 0; k < Count; ++k) {
        Flight flight;
        flight.showAt = 3.8f + 2.2f * float(k);
        flight.hideAt = std::min(flight.showAt + 7.6f, length);
        // Alternately left to right and right to left, at different depths and heights.
        const float direction = k % 2 ? -1.0f : 1.0f;
        flight.heading = direction * -90.0f + float(k % 3 - 1) * 12.0f;
        const float depth = -1.6f + 0.55f * float((k * 2) % Count);
        const float height = 1.55f + 0.2f * float(k % 3);
        for (int i = 0; i < Points; ++i) {
            const float t = float(i) / float(Points - 1);
            const float phase = float(k) * 1.3f + t * 7.0f;
            flight.path.push_back({direction * (-3.0f + 6.0f * t),
                                   height + 0.22f * std::sin(phase * 1.7f),
                                   depth + 0.45f * std::sin(phase)});
        }
        all.push_back(flight);
    }
    return all;
}

// ---- Actions ----

// A growth curve from `from` to `to` between start and end, easing out: keys every 0.5 s.
std::vector<Key> easeOut(float start, float end, float from, float to) {
    std::vector<Key> keys;
    for (float t = start; t < end - 1e-3f; t += 0.5f) {
        const float f = (t - start) / (end - start);
        keys.push_back({t, {from + (to - from) * (1.0f - (1.0f - f) * (1.0f - f))}, true});
    }
    keys.push_back({end, {to}, false});
    return keys;
}

bool addGardenActions(VekScene3D& scene, double length) {
    const float bar = float(length / MusicBars);
    std::vector<Key> height = easeOut(0.0f, 3.0f * bar, 0.03f, 1.0f);
    std::vector<Key> size{{0.0f, {0.0f}, false}};
    for (const Key& key : easeOut(1.6f * bar, 3.8f * bar, 0.0f, 0.1f))
        size.push_back(key);
    // The base wind rises, and gusts with the bursts.
    std::vector<Key> wind{{0.0f, {0.0f}}, {3.0f, {0.03f}}};
    for (int b = FirstBellBar; b < MusicBars; ++b) {
        const float bells = float(b) * bar + 0.5f * bar;
        wind.push_back({bells - 0.6f, {0.035f}});
        wind.push_back({bells + 0.3f, {0.09f}});
        wind.push_back({bells + 1.4f, {0.04f}});
    }
    wind.back().linear = false;
    // One run of bursts on every run of bells, the later ones longer.
    std::vector<Step> bursts{{0.0f, 0}};
    for (int b = FirstBellBar; b < MusicBars; ++b)
        bursts.push_back({float(b) * bar + 0.5f * bar, 4 + (b - FirstBellBar)});

    return SceneKit::addFloatAction(scene, Id::PropertyFloat, "plant_height", &scene, 0.0f,
                                    height) &&
           SceneKit::addFloatAction(scene, Id::PropertyFloat, "flower_size", &scene, 0.0f, size) &&
           SceneKit::addFloatAction(scene, Id::PropertyFloat, "wind", &scene, 0.0f, wind) &&
           SceneKit::addStepAction(scene, Id::PropertyInt32, "flower_particles", &scene, 0.0f,
                                   bursts);
}

bool addButterflies(VekScene3D& scene, float length) {
    int n = 0;
    for (const Flight& flight : flights(length)) {
        const std::string name = "garden_butterfly_" + std::to_string(++n);
        VekObject3D* butterfly = SceneKit::addObject(
            scene, name.c_str(), ButterflyTag, nullptr,
            VekPoint3F(flight.path[0][0], flight.path[0][1], flight.path[0][2]), true);
        if (!butterfly)
            return false;
        // Tilted back so the camera sees the wings from above, turned to where it flies.
        butterfly->setRotation(-60.0f, flight.heading, 0.0f);
        butterfly->setScaleUniform(0.1f);
        std::vector<Key> path;
        // A little longer than the butterfly shows: its keys lose their fractions of a
        // millisecond in the file, and it must not stand still while shown.
        const float span = flight.hideAt - flight.showAt + 0.1f;
        const float step = span / float(flight.path.size() - 1);
        for (size_t i = 0; i < flight.path.size(); ++i)
            path.push_back({float(i) * step,
                            {flight.path[i][0], flight.path[i][1], flight.path[i][2]},
                            i + 1 < flight.path.size()});
        const std::string flightName = name + "_flight";
        const std::string hideName = name + "_hide";
        if (!SceneKit::addFloatAction(scene, Id::PositionXYZ, flightName.c_str(), butterfly,
                                      flight.showAt, path) ||
            !SceneKit::addStepAction(scene, Id::Hide, hideName.c_str(), butterfly, 0.0f,
                                     {{0.0f, 1}, {flight.showAt, 0}, {flight.hideAt, 1}}))
            return false;
    }
    return true;
}

// ---- Particles ----

// A soft round glow, white: the layer's colour keys tint it.
bool writePollenTexture(DataGenOutput& out) {
    constexpr int Side = 32;
    PixelCanvas canvas(Side, Side);
    canvas.paint([](float x, float y) {
        const float r = std::hypot(x - Side * 0.5f, y - Side * 0.5f) / (Side * 0.5f);
        const float core = Paint::smoothstep(0.35f, 0.0f, r);
        const float halo = Paint::smoothstep(1.0f, 0.2f, r) * 0.45f;
        return Rgba{1.0f, 1.0f, 1.0f, Paint::clamp01(core + halo)};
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
        layer->setBlend(3);
        layer->setDepthTest(true);
        layer->setDepthMask(false);
        const float colours[3][4] = {
            {1.0f, 0.96f, 0.7f, 1.0f}, {1.0f, 0.62f, 0.82f, 0.8f}, {0.6f, 0.45f, 1.0f, 0.0f}};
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

// Holds the module's references until it is done.
struct Held {
    std::vector<VekObject*> objects;
    ~Held() {
        for (VekObject* object : objects)
            vekRelease(object);
    }
    template <class T> T* keep(T* object) {
        objects.push_back(object);
        return object;
    }
};

bool buildScene(DataGenOutput& out, Held& held, VekScene3D& scene, double length) {
    DataGenRandom& random = out.random();
    VekMesh* sky = held.keep(skyMesh(random));
    VekMesh* sun = held.keep(sunMesh(false));
    VekMesh* glow = held.keep(sunMesh(true));
    VekMesh* hills = held.keep(hillsMesh(random));
    VekMesh* ground = held.keep(groundMesh(random));
    VekMesh* roots = held.keep(pointsMesh(meadowPoints(random, RootCount, [](DataGenRandom& r) {
        // More middling plants than very small or very tall ones.
        return 0.6f + 0.8f * (r.uniform() + r.uniform()) * 0.5f;
    })));
    VekMesh* blossoms = held.keep(pointsMesh(
        meadowPoints(random, BlossomCount, [](DataGenRandom& r) { return r.range(0.1f, 1.3f); })));
    VekMesh* torso = held.keep(torsoMesh());
    VekMesh* leftWing = held.keep(wingMesh(false));
    VekMesh* rightWing = held.keep(wingMesh(true));
    if (!SceneKit::writeMesh(out, "garden_sky", sky) ||
        !SceneKit::writeMesh(out, "garden_sun", sun) ||
        !SceneKit::writeMesh(out, "garden_sun_glow", glow) ||
        !SceneKit::writeMesh(out, "garden_hills", hills) ||
        !SceneKit::writeMesh(out, "garden_ground", ground) ||
        !SceneKit::writeMesh(out, "garden_roots", roots) ||
        !SceneKit::writeMesh(out, "garden_blossom_points", blossoms) ||
        !SceneKit::writeMesh(out, "garden_butterfly_torso", torso) ||
        !SceneKit::writeMesh(out, "garden_butterfly_left_wing", leftWing) ||
        !SceneKit::writeMesh(out, "garden_butterfly_right_wing", rightWing))
        return false;

    scene.setName("garden");
    VekCamera3D* camera = SceneKit::addCamera(
        scene, "camera_1", CameraStart, VekPoint3F(CameraPitch, 0.0f, 0.0f), 45.0f, 0.1f, 100.0f);
    const VekPoint3F origin;
    SceneKit::addObject(scene, "garden_sky", 0, sky, origin);
    SceneKit::addObject(scene, "garden_sun", 0, sun, origin);
    VekObject3D* sunGlow = SceneKit::addObject(scene, "garden_sun_glow", 0, glow, origin);
    SceneKit::setProperty(sunGlow, "blending", "additive");
    SceneKit::addObject(scene, "garden_hills", 0, hills, origin);
    SceneKit::addObject(scene, "garden_ground", 0, ground, origin);
    VekObject3D* plants = SceneKit::addObject(scene, "garden_plants", RootsTag, roots, origin);
    SceneKit::setProperty(plants, "face_visibility", "front_back");
    VekObject3D* heads = SceneKit::addObject(scene, "garden_flowers", HeadsTag, roots, origin);
    SceneKit::setProperty(heads, "depth_mask", "false");
    VekObject3D* small =
        SceneKit::addObject(scene, "garden_blossoms", BlossomsTag, blossoms, origin);
    SceneKit::setProperty(small, "depth_mask", "false");
    // The templates stand out of sight: the part takes their meshes and removes them.
    const VekPoint3F away(0.0f, -5.0f, 0.0f);
    SceneKit::addObject(scene, "garden_butterfly_torso", TorsoTemplateTag, torso, away, true);
    SceneKit::addObject(scene, "garden_butterfly_left_wing", LeftWingTemplateTag, leftWing, away,
                        true);
    SceneKit::addObject(scene, "garden_butterfly_right_wing", RightWingTemplateTag, rightWing, away,
                        true);
    if (!camera || !plants || !heads || !small || !addButterflies(scene, float(length)))
        return false;

    scene.createClock(1, 0, float(length + 1.0));
    // The camera drifts slowly forward and aside over the part.
    const Key drift[] = {{0.0f, {CameraStart.x(), CameraStart.y(), CameraStart.z()}},
                         {float(length), {CameraEnd.x(), CameraEnd.y(), CameraEnd.z()}, false}};
    return SceneKit::addFloatAction(scene, Id::PositionXYZ, "camera_drift", camera, 0.0f,
                                    std::vector<Key>(std::begin(drift), std::end(drift))) &&
           addGardenActions(scene, length);
}

} // namespace

namespace GardenGenerator {

bool write(DataGenOutput& out) {
    double start = 0.0, length = 0.0;
    const std::string file = ShowResources::pathOf(ShowResources::GardenScene);
    if (!SceneKit::partWindow(GardenEvent, &start, &length))
        return out.fail(file, "the time line has no garden");
    if (!writePollenTexture(out) || !writeBurstParticles(out))
        return false;
    Held held;
    auto* scene = held.keep(new VekScene3D);
    if (!buildScene(out, held, *scene, length))
        return out.fail(file, "the scene could not be built");
    return SceneKit::writeScene(out, ShowResources::GardenScene, *scene);
}

} // namespace GardenGenerator

#include "scenes/TrainSceneGenerator.h"

#include "DataGenRandom.h"
#include "GenHandle.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/train/TrainSceneDelegate.h"
#include "demo/show/DemoTimeLine.h"

#include "core/math/VekMath.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The part's event on the demo time line.
constexpr uint32_t TrainEvent = DemoTimeLineTag::ofPart(DemoActivityId::Train);
// The viewer stands back from the track, far enough to see the whole engine and its smoke.
constexpr float CameraX = 15.0f;
constexpr float CameraY = 2.4f;

// The train's model is lit from the viewer's side, so the side he sees is not in shadow.
const MeshLight TrainLight{Vec3{0.55f, 0.7f, 0.2f}.normalised(), 0.45f, 0.6f};

const MeshColour Crimson{0.58f, 0.1f, 0.08f};
const MeshColour Soot{0.13f, 0.12f, 0.13f};
const MeshColour Iron{0.25f, 0.25f, 0.27f};
const MeshColour Brass{0.9f, 0.68f, 0.28f};
const MeshColour Lamplight{1.0f, 0.86f, 0.48f};
const MeshColour CoachGreen{0.14f, 0.36f, 0.28f};
const MeshColour TrainCream{0.88f, 0.82f, 0.64f};
const MeshColour Roof{0.32f, 0.3f, 0.3f};

// A wheel pair: one disc on each side at x = +-gauge, about an axle along x.
void wheels(MeshBuilder& mesh, float z, float radius, const MeshColour& colour) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 inner{side * 0.7f, radius, z}, outer{side * 0.86f, radius, z};
        MeshShapes::latheAlong(mesh, side > 0 ? inner : outer, side > 0 ? outer : inner,
                               {{radius, 0.0f}, {radius, 0.16f}}, 12, colour);
        // The hub, standing out from the wheel.
        const Vec3 hub{side * 0.93f, radius, z};
        MeshShapes::rod(mesh, outer, hub, radius * 0.25f, 6, Brass);
    }
}

// A glowing window on a side of the body: x is the side's plane, facing +x or -x.
void sideWindow(MeshBuilder& mesh, float x, float z0, float z1, float y0, float y1) {
    const float out = x > 0 ? 0.01f : -0.01f;
    const Vec3 a{x + out, y0, z0}, b{x + out, y0, z1}, c{x + out, y1, z1}, d{x + out, y1, z0};
    MeshColour glow = Lamplight;
    // Seen from outside: counter-clockwise from the side it faces.
    if (x > 0)
        MeshShapes::flatPolygon(mesh, {b, a, d, c}, glow);
    else
        MeshShapes::flatPolygon(mesh, {a, b, c, d}, glow);
}

void locomotive(MeshBuilder& mesh) {
    // Frame and buffer beam.
    MeshShapes::box(mesh, {0.0f, 0.62f, -0.6f}, {0.85f, 0.12f, 3.4f}, Soot);
    MeshShapes::box(mesh, {0.0f, 0.75f, -4.05f}, {1.0f, 0.2f, 0.09f}, Crimson);
    for (float x : {-0.65f, 0.65f})
        MeshShapes::rod(mesh, {x, 0.75f, -4.1f}, {x, 0.75f, -4.38f}, 0.09f, 6, Iron);
    // Boiler with brass bands, smokebox, chimney and dome.
    MeshShapes::latheAlong(mesh, {0.0f, 1.55f, 0.9f}, {0.0f, 1.55f, -3.55f},
                           {{0.72f, 0.0f}, {0.72f, 4.45f}}, 12, Crimson);
    for (float z : {-2.6f, -1.0f, 0.5f})
        MeshShapes::latheAlong(mesh, {0.0f, 1.55f, z + 0.06f}, {0.0f, 1.55f, z - 0.06f},
                               {{0.74f, 0.0f}, {0.74f, 0.12f}}, 12, Brass);
    MeshShapes::latheAlong(mesh, {0.0f, 1.55f, -3.5f}, {0.0f, 1.55f, -4.0f},
                           {{0.78f, 0.0f}, {0.78f, 0.5f}}, 12, Soot);
    MeshShapes::lathe(mesh, {0.0f, 2.15f, -3.1f},
                      {{0.2f, 0.0f}, {0.17f, 0.45f}, {0.25f, 0.66f}, {0.27f, 0.82f}}, 10, Soot);
    MeshShapes::lathe(mesh, {0.0f, 2.1f, -1.3f},
                      {{0.32f, 0.0f}, {0.3f, 0.28f}, {0.2f, 0.44f}, {0.0f, 0.5f}}, 10, Brass);
    MeshShapes::lathe(mesh, {0.0f, 2.15f, 0.3f}, {{0.1f, 0.0f}, {0.08f, 0.3f}, {0.0f, 0.34f}}, 6,
                      Brass);
    // Cylinders at the sides, where the steam comes out.
    for (float x : {-0.82f, 0.82f})
        MeshShapes::latheAlong(mesh, {x, 0.55f, -2.0f}, {x, 0.55f, -3.0f},
                               {{0.26f, 0.0f}, {0.26f, 1.0f}}, 10, Iron);
    // Cab with its roof and lit windows.
    MeshShapes::box(mesh, {0.0f, 1.85f, 1.85f}, {0.95f, 1.05f, 0.95f}, Crimson);
    MeshShapes::box(mesh, {0.0f, 2.98f, 1.85f}, {1.08f, 0.08f, 1.12f}, Roof);
    for (float x : {-0.951f, 0.951f})
        sideWindow(mesh, x, 1.25f, 2.4f, 2.0f, 2.6f);
    // Wheels: a leading pair, three coupled drivers with their rod, the trailing cab pair.
    wheels(mesh, -3.55f, 0.32f, Crimson);
    for (float z : {-1.4f, -0.15f, 1.1f})
        wheels(mesh, z, 0.55f, Crimson);
    for (float x : {-0.98f, 0.98f})
        MeshShapes::box(mesh, {x, 0.4f, -0.15f}, {0.03f, 0.05f, 1.4f}, Iron);
    wheels(mesh, 2.35f, 0.38f, Crimson);
}

void tender(MeshBuilder& mesh) {
    MeshShapes::box(mesh, {0.0f, 1.35f, 4.35f}, {0.95f, 0.7f, 1.3f}, Crimson);
    MeshShapes::box(mesh, {0.0f, 2.1f, 4.1f}, {0.8f, 0.1f, 0.95f}, Soot);
    MeshShapes::box(mesh, {0.0f, 0.6f, 4.35f}, {0.8f, 0.1f, 1.25f}, Soot);
    for (float z : {3.6f, 5.1f})
        wheels(mesh, z, 0.4f, Crimson);
}

void coach(MeshBuilder& mesh, float centreZ) {
    constexpr float HalfLength = 2.9f;
    MeshShapes::box(mesh, {0.0f, 1.3f, centreZ}, {0.95f, 0.55f, HalfLength}, CoachGreen);
    MeshShapes::box(mesh, {0.0f, 2.2f, centreZ}, {0.95f, 0.35f, HalfLength}, TrainCream);
    MeshShapes::box(mesh, {0.0f, 2.64f, centreZ}, {1.02f, 0.09f, HalfLength + 0.1f}, Roof);
    MeshShapes::box(mesh, {0.0f, 2.78f, centreZ}, {0.7f, 0.06f, HalfLength}, Roof);
    MeshShapes::box(mesh, {0.0f, 0.62f, centreZ}, {0.8f, 0.1f, HalfLength - 0.2f}, Soot);
    for (int w = 0; w < 5; ++w) {
        const float z = centreZ - HalfLength + 0.45f + float(w) * 1.05f;
        for (float x : {-0.951f, 0.951f})
            sideWindow(mesh, x, z, z + 0.7f, 1.95f, 2.42f);
    }
    for (float dz : {-2.2f, -1.4f, 1.4f, 2.2f})
        wheels(mesh, centreZ + dz, 0.36f, Soot);
}

// The lamp that rides on the buffer beam: a box with a glowing face towards -z.
void lamp(MeshBuilder& mesh) {
    MeshShapes::box(mesh, {0.0f, 0.0f, 0.0f}, {0.16f, 0.2f, 0.12f}, Soot);
    MeshShapes::lathe(mesh, {0.0f, 0.2f, 0.0f}, {{0.06f, 0.0f}, {0.0f, 0.1f}}, 6, Soot);
    MeshShapes::latheAlong(mesh, {0.0f, 0.0f, -0.12f}, {0.0f, 0.0f, -0.16f},
                           {{0.11f, 0.0f}, {0.11f, 0.04f}}, 10, Lamplight);
}

// A faceted sky cylinder round the origin, seen from inside; texture u once round, v from the
// bottom edge to the top.
void sky(MeshBuilder& mesh) {
    constexpr int Segments = 32;
    constexpr float Radius = 300.0f, Bottom = -20.0f, Top = 180.0f;
    for (int s = 0; s < Segments; ++s) {
        const float u0 = float(s) / Segments, u1 = float(s + 1) / Segments;
        const float a0 = 2.0f * VekMath::Pi * u0, a1 = 2.0f * VekMath::Pi * u1;
        const Vec3 p0{Radius * std::cos(a0), Bottom, Radius * std::sin(a0)};
        const Vec3 p1{Radius * std::cos(a1), Bottom, Radius * std::sin(a1)};
        const uint32_t a = mesh.vertexUV(p0, u0, 0.0f);
        const uint32_t b = mesh.vertexUV(p1, u1, 0.0f);
        const uint32_t c = mesh.vertexUV({p1.x, Top, p1.z}, u1, 1.0f);
        const uint32_t d = mesh.vertexUV({p0.x, Top, p0.z}, u0, 1.0f);
        mesh.quad(a, b, c, d);
    }
}

// A low-poly ground of faceted cells, flat along the track and rising into a shallow valley.
void ground(MeshBuilder& mesh, DataGenRandom& random) {
    constexpr int Cells = 30;
    constexpr float Extent = 150.0f, Cell = 2.0f * Extent / Cells;
    float heights[Cells + 1][Cells + 1];
    for (int i = 0; i <= Cells; ++i)
        for (int j = 0; j <= Cells; ++j) {
            const float x = -Extent + float(i) * Cell;
            const float slope = std::max(0.0f, std::fabs(x) - 12.0f) * 0.06f;
            heights[i][j] = std::fabs(x) < 8.0f ? -0.05f : slope + random.range(-0.4f, 0.6f);
        }
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j) {
            const float x0 = -Extent + float(i) * Cell, z0 = -Extent + float(j) * Cell;
            const Vec3 a{x0, heights[i][j], z0}, b{x0, heights[i][j + 1], z0 + Cell};
            const Vec3 c{x0 + Cell, heights[i + 1][j + 1], z0 + Cell};
            const Vec3 d{x0 + Cell, heights[i + 1][j], z0};
            const MeshColour grass{0.2f + random.range(-0.03f, 0.03f),
                                   0.27f + random.range(-0.04f, 0.03f), 0.14f};
            mesh.facetQuad(a, b, c, d, grass);
        }
}

void track(MeshBuilder& mesh) {
    constexpr float Length = 150.0f;
    MeshShapes::box(mesh, {0.0f, -0.02f, 0.0f}, {1.5f, 0.04f, Length}, {0.36f, 0.33f, 0.3f});
    for (float z = -60.0f; z <= 60.0f; z += 0.9f)
        MeshShapes::box(mesh, {0.0f, 0.05f, z}, {1.1f, 0.04f, 0.12f}, {0.3f, 0.22f, 0.16f});
    for (float x : {-0.72f, 0.72f})
        MeshShapes::box(mesh, {x, 0.12f, 0.0f}, {0.04f, 0.05f, Length}, {0.55f, 0.55f, 0.58f});
}

// Far mountains, pale with distance: two ridges facing the viewer, the farther one lighter.
// Their light is nearly flat, as haze would make it.
const MeshLight HazeLight{Vec3{1.0f, 0.3f, 0.0f}.normalised(), 0.85f, 0.15f};

void ridge(MeshBuilder& mesh, DataGenRandom& random, float x, float low, float high,
           const MeshColour& colour) {
    constexpr int Steps = 48;
    constexpr float From = -360.0f, To = 360.0f;
    float height = random.range(low, high), slope = 0.0f;
    for (int i = 0; i < Steps; ++i) {
        const float z0 = From + (To - From) * float(i) / Steps;
        const float z1 = From + (To - From) * float(i + 1) / Steps;
        // A walk that turns between rising and falling, held inside the band.
        slope = std::clamp(slope + random.range(-9.0f, 9.0f), -12.0f, 12.0f);
        float next = height + slope;
        if (next < low || next > high) {
            slope = -slope;
            next = std::clamp(height + slope, low, high);
        }
        // Seen from +x: counter-clockwise is from larger z to smaller along the bottom.
        mesh.facetQuad({x, -5.0f, z1}, {x, -5.0f, z0}, {x, height, z0}, {x, next, z1}, colour);
        height = next;
    }
}

void mountains(MeshBuilder& mesh, DataGenRandom& random) {
    ridge(mesh, random, -300.0f, 40.0f, 85.0f, {0.62f, 0.52f, 0.7f});
    ridge(mesh, random, -240.0f, 20.0f, 55.0f, {0.48f, 0.4f, 0.6f});
}

// gen_vcolors meshes carry no colours: the part makes them from the face normals.
void hills(MeshBuilder& mesh, DataGenRandom& random) {
    for (int i = 0; i < 26; ++i) {
        const float radius = random.range(18.0f, 38.0f), height = random.range(8.0f, 24.0f);
        const Vec3 base{random.range(-170.0f, -55.0f), -1.0f, random.range(-200.0f, 200.0f)};
        MeshShapes::lathe(mesh, base,
                          {{radius, 0.0f},
                           {radius * 0.7f, height * 0.6f},
                           {radius * 0.25f, height * 0.95f},
                           {0.0f, height}},
                          7, {}, random.range(0.0f, 1.0f));
    }
}

void forest(MeshBuilder& mesh, DataGenRandom& random) {
    for (int i = 0; i < 110; ++i) {
        // Behind the track, or well behind the viewer's side of it.
        const float x =
            random.chance(0.7f) ? random.range(-50.0f, -7.0f) : random.range(16.0f, 60.0f);
        const Vec3 base{x, 0.0f, random.range(-120.0f, 120.0f)};
        const float height = random.range(3.5f, 8.0f), radius = height * random.range(0.22f, 0.3f);
        MeshShapes::rod(mesh, base, base + Vec3{0.0f, height * 0.3f, 0.0f}, 0.15f, 4, {});
        MeshShapes::lathe(mesh, base + Vec3{0.0f, height * 0.25f, 0.0f},
                          {{radius, 0.0f}, {radius * 0.6f, height * 0.45f}, {0.0f, height * 0.75f}},
                          6, {}, random.range(0.0f, 1.0f));
    }
}

void poles(MeshBuilder& mesh) {
    for (float z = -144.0f; z <= 144.0f; z += 12.0f) {
        const Vec3 foot{-3.2f, 0.0f, z};
        MeshShapes::rod(mesh, foot, foot + Vec3{0.0f, 5.2f, 0.0f}, 0.1f, 5, {});
        MeshShapes::box(mesh, foot + Vec3{0.0f, 4.8f, 0.0f}, {0.6f, 0.05f, 0.05f}, {});
    }
}

// A mesh of the builder's geometry (caller owns one reference), with face normals for the
// part's shading when asked; null when it cannot be made.
VekMesh* meshOf(MeshBuilder& builder, const char* name, const char* texture = "",
                bool faceNormals = false) {
    if (faceNormals)
        builder.dropColours();
    VekMesh* mesh = builder.build(name, texture);
    if (mesh && faceNormals && mesh->computeFaceNormals() != 0)
        vekReleaseAndClear(mesh);
    return mesh;
}

} // namespace

void TrainSceneGenerator::buildTrain(MeshBuilder& mesh) {
    locomotive(mesh);
    tender(mesh);
    coach(mesh, 8.9f);
    coach(mesh, 15.0f);
}

bool TrainSceneGenerator::buildSmoke(VekParticlesPool* pool) {
    pool->setMaxParticles(500);
    pool->setLifeTime(false, 2.2f);
    pool->setParticlesPerSecond(12.0f);
    pool->setUpdateFreq(30);
    pool->setSpread(0.35f);
    pool->setShapeType(VekParticlesShapeType::PlaneBillboard);
    pool->setTextureFramesMatrix(1, 1);
    GenHandle<VekTexture> texture(new (std::nothrow) VekTexture);
    if (!texture || pool->createLayer(0) != 0)
        return false;
    texture->setName(PuffTexture);
    pool->setTexture(texture.get());

    VekParticlesLayer* layer = pool->layer(0);
    layer->setBlend(VekBlendMode::Alpha);
    layer->setDepthTest(true);
    layer->setDepthMask(false);
    // Puffs swell and thin out, greying as they cool.
    const float colours[][4] = {{0.96f, 0.96f, 0.96f, 0.0f},
                                {0.93f, 0.93f, 0.95f, 0.7f},
                                {0.78f, 0.77f, 0.82f, 0.5f},
                                {0.62f, 0.6f, 0.68f, 0.0f}};
    const float colourTimes[] = {0.0f, 0.15f, 1.0f, 2.2f};
    if (layer->setColourComponents(4) < 0 || layer->setColourKeyCount(4) < 0)
        return false;
    for (uint16_t i = 0; i < 4; ++i) {
        layer->setColourKey(i, colours[i]);
        layer->setColourKeyTime(i, colourTimes[i]);
    }
    // Kept small: every puff is blended over the picture, and they overlap.
    const float sizes[] = {0.3f, 1.0f, 1.6f};
    const float sizeTimes[] = {0.0f, 0.9f, 2.2f};
    if (layer->setSizeKeyCount(3) < 0 || layer->setTextureKeyCount(1) < 0)
        return false;
    for (uint16_t i = 0; i < 3; ++i) {
        layer->setSizeKey(i, sizes[i]);
        layer->setSizeKeyTime(i, sizeTimes[i]);
    }
    layer->setTextureKey(0, 0);
    layer->setTextureKeyTime(0, 0.0f);
    return true;
}

bool TrainSceneGenerator::paintSky(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height());
    const uint32_t seed = random.next();
    // Elevation bands from the ground haze up to the night coming in at the top.
    const struct {
        float v;
        Rgba colour;
    } stops[] = {{0.0f, {0.78f, 0.5f, 0.44f, 1.0f}},   {0.1f, {1.0f, 0.8f, 0.52f, 1.0f}},
                 {0.2f, {0.97f, 0.6f, 0.52f, 1.0f}},   {0.38f, {0.66f, 0.42f, 0.6f, 1.0f}},
                 {0.65f, {0.24f, 0.22f, 0.45f, 1.0f}}, {1.0f, {0.09f, 0.09f, 0.24f, 1.0f}}};
    // The sun low over the horizon, where the viewer looks.
    const float sunX = 0.46f * w, sunY = (1.0f - 0.16f) * h, sunRadius = 0.018f * w;
    canvas.paint([&](float x, float y) {
        const float v = 1.0f - y / h;
        Rgba c = stops[0].colour;
        for (size_t i = 1; i < std::size(stops); ++i)
            if (v >= stops[i - 1].v)
                c = Paint::mix(
                    stops[i - 1].colour, stops[i].colour,
                    Paint::clamp01((v - stops[i - 1].v) / (stops[i].v - stops[i - 1].v)));
        // Long thin clouds, lit pink from below.
        const float streak = Paint::fractal(x / 90.0f, y / 9.0f, seed, 4);
        const float cloud = Paint::smoothstep(0.15f, 0.55f, streak) *
                            Paint::smoothstep(0.14f, 0.22f, v) *
                            (1.0f - Paint::smoothstep(0.4f, 0.55f, v));
        c = Paint::mix(c, Rgba{1.0f, 0.62f, 0.6f, 1.0f}, 0.55f * cloud);
        // The sun's glow, wrapping round the seam of the cylinder.
        float dx = std::fabs(x - sunX);
        dx = std::min(dx, w - dx);
        const float d = std::hypot(dx, (y - sunY) * 2.0f);
        const float glow = std::exp(-d / (6.0f * sunRadius)) * 0.6f;
        c = Paint::mix(c, Rgba{1.0f, 0.9f, 0.62f, 1.0f}, Paint::clamp01(glow));
        if (d < sunRadius * 2.0f)
            c = Paint::mix(c, Rgba{1.0f, 0.97f, 0.82f, 1.0f},
                           1.0f - Paint::smoothstep(sunRadius * 1.6f, sunRadius * 2.0f, d));
        return c;
    });
    return true;
}

bool TrainSceneGenerator::paintPuff(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float half = float(canvas.width()) * 0.5f;
    const uint32_t seed = random.next();
    canvas.paint([&](float x, float y) {
        const float r = std::hypot(x - half, y - half) / half;
        const float lumps = 0.2f * Paint::fractal(x / 10.0f, y / 10.0f, seed, 3);
        const float a = 1.0f - Paint::smoothstep(0.35f + lumps, 0.95f + lumps * 0.5f, r);
        return Rgba{1.0f, 1.0f, 1.0f, Paint::clamp01(a)};
    });
    return true;
}

bool TrainSceneGenerator::write(DataGenOutput& out) {
    const struct {
        const char* name;
        int width;
        int height;
        bool (*paint)(PixelCanvas&, DataGenRandom&, std::string*);
    } textures[] = {{SkyTexture, 1024, 256, paintSky}, {PuffTexture, 64, 64, paintPuff}};
    for (const auto& t : textures) {
        PixelCanvas canvas(t.width, t.height);
        std::string error;
        const std::string file = std::string("textures/") + t.name + ".tga";
        if (!t.paint(canvas, out.random(), &error))
            return out.fail(file, error);
        const std::vector<uint8_t> tga = TgaWriter::rgba(t.width, t.height, canvas.rgba8().data());
        if (!out.writeFile(file, tga.data(), tga.size()))
            return false;
    }

    GenHandle<VekParticlesPool> pool(new (std::nothrow) VekParticlesPool(0, 0, false));
    const std::string poolFile = ShowResources::pathOf(ShowResources::TrainSmokeParticles);
    if (!pool || !buildSmoke(pool.get()))
        return out.fail(poolFile, "the smoke pool could not be made");
    if (!out.saveWith(poolFile, [&](const char* path) { return pool->saveFile(path, false); }))
        return false;
    return writeScene(out);
}

bool TrainSceneGenerator::writeScene(DataGenOutput& out) {
    using Id = VekAnimatedPropertyId;
    const std::string sceneFile = ShowResources::pathOf(ShowResources::TrainScene);
    DataGenRandom& random = out.random();
    SceneBuilder builder;
    builder.addCamera("camera_1", {CameraX, CameraY, 12.0f}, {-1.5f, 100.0f, 0.0f}, 50.0f, 0.2f,
                      420.0f);
    builder.setPartClock(TrainEvent);

    MeshBuilder skyBuilder, groundBuilder, trackBuilder, mountainBuilder(HazeLight);
    MeshBuilder trainBuilder(TrainLight), lampBuilder(TrainLight);
    MeshBuilder hillBuilder, forestBuilder, poleBuilder;
    sky(skyBuilder);
    ground(groundBuilder, random);
    track(trackBuilder);
    mountains(mountainBuilder, random);
    buildTrain(trainBuilder);
    lamp(lampBuilder);
    hills(hillBuilder, random);
    forest(forestBuilder, random);
    poles(poleBuilder);

    GenHandle<VekMesh> skyMesh(meshOf(skyBuilder, "train/sky", SkyTexture));
    GenHandle<VekMesh> groundMesh(meshOf(groundBuilder, "train/ground"));
    GenHandle<VekMesh> trackMesh(meshOf(trackBuilder, "train/track"));
    GenHandle<VekMesh> mountainMesh(meshOf(mountainBuilder, "train/mountains"));
    GenHandle<VekMesh> trainMesh(meshOf(trainBuilder, "train/train"));
    GenHandle<VekMesh> lampMesh(meshOf(lampBuilder, "train/lamp"));
    GenHandle<VekMesh> hillMesh(meshOf(hillBuilder, "train/hills", "", true));
    GenHandle<VekMesh> forestMesh(meshOf(forestBuilder, "train/forest", "", true));
    GenHandle<VekMesh> poleMesh(meshOf(poleBuilder, "train/poles", "", true));
    for (VekMesh* mesh :
         {skyMesh.get(), groundMesh.get(), trackMesh.get(), mountainMesh.get(), trainMesh.get(),
          lampMesh.get(), hillMesh.get(), forestMesh.get(), poleMesh.get()})
        if (!mesh)
            return out.fail(sceneFile, "a mesh could not be made");

    // Nearest first, so that the depth test spares the rasteriser most of what lies behind; all
    // opaque, drawn without blending.
    constexpr float StartZ = 26.0f;
    VekObject3D* train = builder.addObject("train", trainMesh.get(), {0.0f, 0.0f, StartZ});
    train->setTag(TrainScene::TrainTag);
    // The lamp rides at the train's front.
    VekObject3D* lamp = builder.addObject("lamp", lampMesh.get(), {0.0f, 1.14f, StartZ - 4.274f});
    lamp->setTag(TrainScene::RiderTag);
    builder.addObject("track", trackMesh.get());
    builder.addObject("ground", groundMesh.get());
    // Shaded by the part from their face normals, tinted towards the dusk by their colour.
    const struct {
        const char* name;
        VekMesh* mesh;
        float tint[4];
    } shaded[] = {{"poles", poleMesh.get(), {0.3f, 0.2f, 0.14f, 0.3f}},
                  {"forest", forestMesh.get(), {0.06f, 0.2f, 0.12f, 0.3f}},
                  {"hills", hillMesh.get(), {0.36f, 0.28f, 0.5f, 0.45f}}};
    for (const auto& s : shaded) {
        VekObject3D* object = builder.addObject(s.name, s.mesh);
        SceneBuilder::setProperty(object, TrainScene::GenerateColorsKey, 1);
        object->setColorRGBA(s.tint[0], s.tint[1], s.tint[2], s.tint[3]);
    }
    builder.addObject("mountains", mountainMesh.get());
    builder.addObject("sky", skyMesh.get());
    for (VekObject3D* object : builder.scene()->objects())
        SceneBuilder::setProperty(object, "blending", "none");

    // The train runs past the viewer, who walks along and turns to keep the engine in view.
    builder.addAction("train_run", Id::PositionXYZ, {"train"}, 0.0f,
                      {sceneKey(0.0f, {0.0f, 0.0f, StartZ}), sceneKey(4.0f, {0.0f, 0.0f, 10.0f}),
                       sceneKey(8.0f, {0.0f, 0.0f, -8.0f}), sceneKey(11.0f, {0.0f, 0.0f, -23.0f})});
    builder.addAction(
        "camera_walk", Id::PositionXYZ, {"camera_1"}, 0.0f,
        {sceneKey(0.0f, {CameraX, CameraY, 12.0f}), sceneKey(11.0f, {CameraX, CameraY, -2.0f})});
    builder.addAction("camera_turn", Id::RotationY, {"camera_1"}, 0.0f,
                      {sceneKey(0.0f, {100.0f}), sceneKey(11.0f, {84.0f})});
    return builder.write(out, sceneFile);
}

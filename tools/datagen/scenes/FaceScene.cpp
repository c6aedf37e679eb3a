#include "scenes/FaceScene.h"

#include "DataGenRandom.h"
#include "meshes/MeshBuilder.h"
#include "meshes/OverlayQuad.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/face/Face.h"
#include "demo/show/DemoTimeLine.h"

#include "core/math/VekMath.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <cmath>
#include <string>
#include <vector>

namespace FaceScene {

namespace {

constexpr uint32_t ShellTag = Face::TurningTag;
constexpr uint32_t CoreTag = Face::CounterTurningTag;
constexpr uint32_t FaceOverlayTag = Face::OverlayTag;
// The part's time-line event: part 8 starts with it.
constexpr uint32_t FaceEvent = DemoTimeLineTag::ofPart(DemoActivityId::Face);

constexpr const char* SparkTexture = "face_spark";
constexpr const char* FaceOverlayTexture = "face_overlay";

// A point of the head's surface: latitude from 0 (crown) to pi (under the chin), longitude from
// 0 (the middle of the face, +z) round through +x. About 1.6 wide, 2 tall and 1.8 deep.
Vec3 headPoint(float latitude, float longitude) {
    const float s = std::sin(latitude), c = std::cos(latitude);
    float x = 0.78f * s * std::sin(longitude);
    float y = 1.0f * c;
    float z = 0.88f * s * std::cos(longitude);
    const float front = std::max(0.0f, std::cos(longitude));
    // The jaw narrows towards the chin, which juts out a little.
    const float below = std::max(0.0f, -c);
    x *= 1.0f - 0.38f * below * below;
    z *= 1.0f - 0.22f * below * below * (1.0f - front);
    z += 0.10f * below * front * front * front;
    // Nose: a ridge down the middle from the brow to the tip.
    const float across = longitude > VekMath::Pi ? longitude - 2.0f * VekMath::Pi : longitude;
    const float noseRow = std::exp(-std::pow((latitude - 1.62f) / 0.22f, 2.0f));
    z += 0.24f * noseRow * std::exp(-std::pow(across / 0.16f, 2.0f));
    // Eye sockets, and the brow over them.
    for (float side : {-1.0f, 1.0f}) {
        const float d = std::pow((latitude - 1.32f) / 0.16f, 2.0f) +
                        std::pow((across - side * 0.42f) / 0.2f, 2.0f);
        z -= 0.13f * std::exp(-d);
    }
    z += 0.06f * std::exp(-std::pow((latitude - 1.12f) / 0.1f, 2.0f)) * front;
    // Cheekbones.
    x *= 1.0f + 0.05f * std::exp(-std::pow((latitude - 1.7f) / 0.2f, 2.0f));
    return {x, y, z};
}

// The head as a grid of quads, rows from the crown down, each quad split into two facets.
struct HeadGrid {
    int rows;
    int columns;
    Vec3 at(int row, int column, float scale) const {
        const float latitude = VekMath::Pi * float(row) / float(rows);
        const float longitude = 2.0f * VekMath::Pi * float(column % columns) / float(columns);
        return headPoint(latitude, longitude) * scale;
    }
    // Longitude of a column's middle, signed about the face's middle.
    float across(int column) const {
        const float a = 2.0f * VekMath::Pi * (float(column) + 0.5f) / float(columns);
        return a > VekMath::Pi ? a - 2.0f * VekMath::Pi : a;
    }
};

// The two facets of grid cell (r, c), each given to add; the caps are single facets.
template <class Add> void forEachFacet(const HeadGrid& grid, float scale, Add add) {
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const Vec3 a = grid.at(r, c, scale), b = grid.at(r, c + 1, scale);
            const Vec3 d = grid.at(r + 1, c, scale), e = grid.at(r + 1, c + 1, scale);
            // Counter-clockwise seen from outside: down the row, then round to +x.
            if (r > 0)
                add(r, c, a, d, b);
            if (r + 1 < grid.rows)
                add(r, c, b, d, e);
        }
    }
}

Vec3 shrunk(const Vec3& p, const Vec3& centre, float factor) {
    return centre + (p - centre) * factor;
}

// The outer head: porcelain shards with gaps between them, fewer at the sides and back, so the
// head inside shows through.
VekMesh* buildShell(DataGenRandom& random) {
    // Lit softly: the shards stay porcelain-white on the side away from the light too.
    MeshBuilder mesh(MeshLight{Vec3{0.3f, 0.6f, 0.75f}.normalised(), 0.62f, 0.42f});
    const HeadGrid grid{13, 20};
    const MeshColour porcelain{0.95f, 0.93f, 0.88f};
    const MeshColour gold{0.93f, 0.74f, 0.32f};
    forEachFacet(grid, 1.0f, [&](int r, int c, const Vec3& a, const Vec3& b, const Vec3& d) {
        const float across = std::fabs(grid.across(c));
        // Holes for the eyes and the mouth: a mask through which the inner face looks.
        const float latitude = VekMath::Pi * (float(r) + 0.5f) / float(grid.rows);
        const bool eye = std::fabs(latitude - 1.3f) < 0.2f && std::fabs(across - 0.42f) < 0.2f;
        const bool mouth = std::fabs(latitude - 2.05f) < 0.12f && across < 0.32f;
        if (eye || mouth)
            return;
        const float keep = across < 0.9f ? 0.97f : across < 1.8f ? 0.72f : 0.5f;
        if (!random.chance(keep))
            return;
        const Vec3 centre = (a + b + d) * (1.0f / 3.0f);
        const float gap = 0.80f + random.range(-0.04f, 0.04f);
        const MeshColour colour = random.chance(0.12f) ? gold : porcelain;
        mesh.facet(shrunk(a, centre, gap), shrunk(b, centre, gap), shrunk(d, centre, gap), colour);
    });
    return mesh.build("face/shell");
}

// The inner head: solid, red shading to orange, with dark eyes and mouth.
VekMesh* buildCore() {
    MeshBuilder mesh;
    const HeadGrid grid{16, 24};
    forEachFacet(grid, 0.64f, [&](int r, int c, const Vec3& a, const Vec3& b, const Vec3& d) {
        const float across = std::fabs(grid.across(c));
        const float latitude = VekMath::Pi * (float(r) + 0.5f) / float(grid.rows);
        const bool eye = latitude > 1.18f && latitude < 1.42f && across > 0.2f && across < 0.58f;
        const bool mouth = latitude > 1.95f && latitude < 2.12f && across < 0.32f;
        const MeshColour skin = MeshColour{0.86f, 0.16f, 0.12f}.mixed(
            MeshColour{1.0f, 0.55f, 0.15f}, latitude / VekMath::Pi);
        const MeshColour colour = eye     ? MeshColour{0.08f, 0.03f, 0.03f}
                                  : mouth ? MeshColour{0.4f, 0.03f, 0.03f}
                                          : skin;
        mesh.facet(a, b, d, colour);
    });
    return mesh.build("face/core");
}

// Keys round a circle of radius about (0, height, 0) starting at phase, one turn in period
// seconds (direction -1 turns the other way), with a wave of height amplitude up and down.
std::vector<SceneKey> orbitKeys(float radius, float height, float wave, float phase, float period,
                                float direction) {
    std::vector<SceneKey> keys;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float a = phase + direction * 2.0f * VekMath::Pi * t;
        keys.push_back(
            {period * t,
             {radius * std::sin(a), height + wave * std::sin(2.0f * a), radius * std::cos(a)}});
    }
    return keys;
}

bool addEmitters(SceneBuilder& scene, float clockSeconds) {
    struct Emitter {
        Vec3 place;
        // Orbiting emitters follow a position_xyz action, rising ones a position_y one.
        bool orbit;
        float radius, height, wave, phase, period, direction;
        // Shown from this second of the part on.
        float shownFrom;
    };
    const Emitter emitters[Face::EmitterCount] = {
        {{0.0f, 0.35f, 1.3f}, true, 1.3f, 0.35f, 0.1f, 0.0f, 4.6f, 1.0f, 0.0f},
        {{0.0f, -0.3f, -1.3f}, true, 1.3f, -0.3f, 0.1f, VekMath::Pi, 4.6f, 1.0f, 0.0f},
        {{1.1f, 0.8f, 0.0f}, true, 1.1f, 0.1f, 0.75f, VekMath::Pi * 0.5f, 6.2f, -1.0f, 2.4f},
        {{-1.1f, -0.6f, 0.0f}, true, 1.1f, -0.1f, 0.75f, VekMath::Pi * 1.5f, 6.2f, -1.0f, 2.4f},
        {{-1.85f, -1.4f, 0.3f}, false, 0, 0, 0, 0, 0, 0, 4.8f},
        {{1.85f, -1.4f, 0.3f}, false, 0, 0, 0, 0, 0, 0, 4.8f},
    };
    for (int n = 1; n <= Face::EmitterCount; ++n) {
        const Emitter& e = emitters[n - 1];
        const std::string name = "emiter_" + std::to_string(n);
        const std::string action = name + "_action";
        scene.addObject(name.c_str(), nullptr, e.place);
        bool added;
        if (e.orbit) {
            added = scene.addAction(
                action.c_str(), VekAnimatedPropertyId::PositionXYZ, {name.c_str()}, 0.0f,
                orbitKeys(e.radius, e.height, e.wave, e.phase, e.period, e.direction), true);
        } else {
            // Rising from below the chin to over the crown, the two sides a beat apart.
            const float offset = n == 5 ? 0.0f : 0.6f;
            added =
                scene.addAction(action.c_str(), VekAnimatedPropertyId::PositionY, {name.c_str()},
                                offset, {{0.0f, {-1.4f}}, {1.2f, {1.6f}}, {1.3f, {-1.4f}}}, true);
        }
        if (!added)
            return false;
        if (e.shownFrom > 0.0f &&
            !scene.addAction(action.c_str(), VekAnimatedPropertyId::Hide, {name.c_str()}, 0.0f,
                             {{0.0f, {1.0f}, false},
                              {e.shownFrom, {0.0f}, false},
                              {clockSeconds, {0.0f}, false}}))
            return false;
    }
    return true;
}

// Soft round spark: white, its alpha falling from the middle.
void paintSpark(PixelCanvas& canvas) {
    const float half = float(canvas.width()) * 0.5f;
    canvas.paint([&](float x, float y) {
        const float d = std::hypot(x - half, y - half) / half;
        const float a = Paint::smoothstep(1.0f, 0.0f, d);
        return Rgba{1.0f, 1.0f, 1.0f, a * a};
    });
}

// A dark vignette with a warm glow low on the left and faint horizontal bands: drawn over the
// whole picture, so mostly clear in the middle.
void paintOverlay(PixelCanvas& canvas, uint32_t seed) {
    const float w = float(canvas.width()), h = float(canvas.height());
    canvas.paint([&](float x, float y) {
        const float u = x / w - 0.5f, v = (y / h - 0.5f) * h / w;
        const float edge = Paint::smoothstep(0.32f, 0.62f, std::hypot(u, v * 1.25f));
        const float band = 0.05f * (0.5f + 0.5f * std::sin(y * 0.9f)) *
                           (0.6f + 0.4f * Paint::fractal(x / 40.0f, y / 6.0f, seed, 2));
        const float glow = 0.22f * Paint::smoothstep(0.55f, 0.0f, std::hypot(u + 0.5f, v - 0.3f));
        const float dark = Paint::clamp01(edge * 0.8f + band);
        const float alpha = Paint::clamp01(dark + glow);
        const float warmth = alpha > 0.0f ? glow / alpha : 0.0f;
        return Rgba{0.9f * warmth, 0.45f * warmth, 0.15f * warmth, alpha};
    });
}

bool writeTexture(DataGenOutput& out, const char* name, int width, int height,
                  const PixelCanvas& canvas) {
    const std::vector<uint8_t> file = TgaWriter::rgba(width, height, canvas.rgba8().data());
    return out.writeFile(std::string("textures/") + name + ".tga", file.data(), file.size());
}

// Sparks thrown out of every emitter: bright yellow turning red and fading, small and soft.
bool writeParticles(DataGenOutput& out) {
    auto* pool = new VekParticlesPool(800, 1, false);
    pool->setLifeTime(false, 1.3f);
    pool->setParticlesPerSecond(70.0f);
    pool->setUpdateFreq(30);
    pool->setSpread(0.35f);
    pool->setShapeType(VekParticlesShapeType::PlaneBillboard);
    auto* texture = new VekTexture;
    texture->setName(SparkTexture);
    pool->setTexture(texture);
    vekRelease(texture);
    VekParticlesLayer* layer = pool->layer(0);
    layer->setBlend(VekBlendMode::Alpha);
    layer->setDepthTest(true);
    layer->setDepthMask(false);
    layer->setColourComponents(4);
    const float colours[3][4] = {
        {1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.4f, 0.1f, 0.85f}, {0.55f, 0.1f, 0.05f, 0.0f}};
    const float times[3] = {0.0f, 0.5f, 1.3f};
    layer->setColourKeyCount(3);
    for (uint16_t i = 0; i < 3; ++i) {
        layer->setColourKey(i, colours[i]);
        layer->setColourKeyTime(i, times[i]);
    }
    const float sizes[3] = {0.14f, 0.07f, 0.025f};
    layer->setSizeKeyCount(3);
    for (uint16_t i = 0; i < 3; ++i) {
        layer->setSizeKey(i, sizes[i]);
        layer->setSizeKeyTime(i, times[i]);
    }
    // Textured only with a frame track: the one frame, the whole picture.
    layer->setTextureKeyCount(1);
    layer->setTextureKey(0, 0);
    layer->setTextureKeyTime(0, 0.0f);
    const bool written =
        out.saveWith(ShowResources::pathOf(ShowResources::FaceParticles),
                     [pool](const char* path) { return pool->saveFile(path, false); });
    vekRelease(pool);
    return written;
}

} // namespace

bool write(DataGenOutput& out) {
    const std::string scenePath = ShowResources::pathOf(ShowResources::FaceScene);
    SceneBuilder scene;
    float start = 0.0f, seconds = 0.0f;
    if (!scene.setPartClock(FaceEvent) || !SceneBuilder::partWindow(FaceEvent, &start, &seconds))
        return out.fail(scenePath, scene.error());
    const float clock = seconds + 1.0f;
    scene.scene()->setName("face");
    scene.addCamera("camera_1", {0.0f, 0.1f, 4.3f}, {0.0f, 0.0f, 0.0f}, 40.0f, 0.5f, 50.0f);

    DataGenRandom random = out.random().split();
    VekMesh* shellMesh = buildShell(random);
    VekMesh* coreMesh = buildCore();
    VekMesh* overlayMesh = OverlayQuad::build("face/overlay", FaceOverlayTexture);
    VekObject3D* shell = scene.addObject(ShellName, shellMesh, {0.0f, 0.05f, 0.0f});
    shell->setTag(ShellTag);
    // Inside the shell once the part makes it its child: placed relative to it.
    VekObject3D* core = scene.addObject(CoreName, coreMesh, {0.0f, -0.02f, -0.06f});
    core->setTag(CoreTag);
    VekObject3D* overlay = scene.addObject("face_overlay", overlayMesh);
    overlay->setTag(FaceOverlayTag);
    OverlayQuad::configure(overlay);
    vekRelease(shellMesh);
    vekRelease(coreMesh);
    vekRelease(overlayMesh);

    // About one turn over the part; the inner head turns back at 0.6 of it.
    const bool actions =
        scene.addAction(TurnAction, VekAnimatedPropertyId::RotationY, {ShellName}, 0.0f,
                        {{0.0f, {-20.0f}}, {clock, {-20.0f + 36.0f * clock}}}) &&
        scene.addAction("face_bob", VekAnimatedPropertyId::PositionY, {ShellName}, 0.0f,
                        {{0.0f, {0.05f}}, {1.25f, {-0.05f}}, {2.5f, {0.05f}}}, true) &&
        addEmitters(scene, clock);
    if (!actions)
        return out.fail(scenePath, scene.error());

    PixelCanvas spark(64, 64);
    paintSpark(spark);
    PixelCanvas vignette(512, 256);
    paintOverlay(vignette, random.next());
    return writeTexture(out, SparkTexture, 64, 64, spark) &&
           writeTexture(out, FaceOverlayTexture, 512, 256, vignette) && writeParticles(out) &&
           scene.write(out, scenePath);
}

} // namespace FaceScene

#include "scenes/TunnelSceneGenerator.h"

#include "DataGenRandom.h"
#include "GenHandle.h"
#include "meshes/ButterflyMeshes.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/tunnel/TunnelSceneDelegate.h"
#include "demo/show/DemoTimeLine.h"

#include "anim/VekUpdater.h"
#include "core/math/VekMath.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <cmath>
#include <new>

namespace {

// The tube's centre line: straight near the viewer, then bending gently to the right so the
// far end is not a hole in the middle of the picture.
float centreX(float z) {
    constexpr float BendStart = -8.0f;
    return z < BendStart ? 0.004f * (z - BendStart) * (z - BendStart) : 0.0f;
}

// A texture slot that names the file the reader loads; never uploaded here.
bool nameTexture(VekMesh* mesh, const char* name) {
    if (mesh->allocateTextures(1) != 0)
        return false;
    GenHandle<VekTexture> texture(new (std::nothrow) VekTexture);
    if (!texture)
        return false;
    texture->setName(name);
    return mesh->setTextureAt(0, texture.get()) >= 0;
}

// The part's event on the demo time line.
constexpr uint32_t TunnelEvent = DemoTimeLineTag::ofPart(DemoActivityId::Tunnel);

// One black butterfly: shown from show to hide seconds of scene time, flying through the
// three points in turn; turned so its head leads (by yaw 180 when it comes towards the viewer).
struct TunnelFlight {
    float show;
    float hide;
    Vec3 from;
    Vec3 via;
    Vec3 to;
    float yaw;
};

// The camera sits at z = 2 looking down the tube: butterflies stay in its lower half, where
// the walls are bright behind them.
const TunnelFlight Flights[] = {
    {1.0f, 6.5f, {-0.8f, -0.6f, 0.5f}, {-1.4f, -1.1f, -6.0f}, {-1.6f, -1.4f, -14.0f}, 0.0f},
    {2.5f, 8.0f, {1.0f, -1.2f, 0.0f}, {1.3f, -0.6f, -7.0f}, {0.6f, -0.4f, -16.0f}, 0.0f},
    {5.0f, 10.5f, {0.3f, -2.0f, -22.0f}, {0.8f, -1.2f, -10.0f}, {0.9f, -0.2f, 1.5f}, 180.0f},
    {7.0f, 13.0f, {-1.8f, -0.2f, -1.0f}, {-1.0f, -1.2f, -8.0f}, {-0.5f, -1.8f, -18.0f}, 0.0f},
    {9.5f, 15.0f, {-0.6f, -1.8f, -24.0f}, {-1.4f, -1.0f, -11.0f}, {-1.2f, 0.0f, 1.5f}, 180.0f},
    {11.0f, 17.0f, {1.6f, -0.8f, 0.5f}, {0.8f, -1.6f, -9.0f}, {0.2f, -1.0f, -20.0f}, 0.0f},
    {13.5f, 19.5f, {0.0f, -0.4f, 1.0f}, {0.9f, -1.0f, -6.0f}, {1.4f, -1.9f, -15.0f}, 0.0f},
    {15.0f, 20.5f, {1.2f, -2.1f, -25.0f}, {0.3f, -1.4f, -12.0f}, {-0.4f, -0.3f, 1.2f}, 180.0f},
};

constexpr float ButterflyScale = 0.38f;
// Tilted forwards, so the viewer sees the wings from above and behind.
constexpr float ButterflyPitch = -60.0f;

// Hidden at the start, shown from each odd entry to the next even one.
std::vector<SceneKey> hideSwitches(std::initializer_list<float> times) {
    std::vector<SceneKey> keys;
    bool hidden = true;
    for (float t : times) {
        keys.push_back(sceneKey(t, {hidden ? 1.0f : 0.0f}, false));
        hidden = !hidden;
    }
    return keys;
}

float band(float x, float from, float to, float soft) {
    return Paint::smoothstep(from - soft, from + soft, x) *
           (1.0f - Paint::smoothstep(to - soft, to + soft, x));
}

} // namespace

bool TunnelSceneGenerator::buildTube(VekMesh* mesh) {
    const int perRing = TubeSides + 1;
    const uint32_t vertexCount = uint32_t(perRing * (TubeRings + 1));
    const uint32_t triangleCount = uint32_t(TubeSides * TubeRings * 2);
    if (mesh->allocateVertices(vertexCount) != 0 || mesh->allocateTriangles(triangleCount) != 0 ||
        mesh->createTextureLayers(1) != 0)
        return false;
    VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
    if (layer->allocateTexCoords(vertexCount) != 0)
        return false;
    layer->setTexIndex(0);

    VekPoint3F* vertices = mesh->vertices();
    for (int ring = 0; ring <= TubeRings; ++ring) {
        const float t = float(ring) / float(TubeRings);
        const float z = TubeNear + (TubeFar - TubeNear) * t;
        for (int side = 0; side < perRing; ++side) {
            // From the bottom round through +x; the seam repeats its first column.
            const float angle = 2.0f * VekMath::Pi * float(side) / float(TubeSides);
            const uint32_t i = uint32_t(ring * perRing + side);
            vertices[i] = VekPoint3F(centreX(z) + TubeRadius * std::sin(angle),
                                     -TubeRadius * std::cos(angle), z);
            // v grows towards the viewer, so a falling offset streams the walls past him.
            layer->setTexCoord(i, 4.0f * float(side) / float(TubeSides), 1.0f - t);
        }
    }
    VekPoint3I* triangles = mesh->triangles();
    uint32_t n = 0;
    for (int ring = 0; ring < TubeRings; ++ring) {
        for (int side = 0; side < TubeSides; ++side) {
            const int32_t a = ring * perRing + side, b = a + 1;
            const int32_t c = b + perRing, d = a + perRing;
            // Counter-clockwise seen from the axis: the inside is the front.
            triangles[n++] = VekPoint3I(a, b, c);
            triangles[n++] = VekPoint3I(a, c, d);
        }
    }
    return nameTexture(mesh, WallTexture);
}

bool TunnelSceneGenerator::buildSparks(VekParticlesPool* pool) {
    pool->setMaxParticles(360);
    pool->setLifeTime(false, 1.5f);
    pool->setParticlesPerSecond(110.0f);
    pool->setUpdateFreq(30);
    pool->setSpread(1.1f);
    pool->setShapeType(VekParticlesShapeType::PlaneBillboard);
    pool->setTextureFramesMatrix(1, 1);
    GenHandle<VekTexture> texture(new (std::nothrow) VekTexture);
    if (!texture || pool->createLayer(0) != 0)
        return false;
    texture->setName(SparkTexture);
    pool->setTexture(texture.get());

    VekParticlesLayer* layer = pool->layer(0);
    layer->setBlend(VekBlendMode::Additive);
    layer->setDepthTest(true);
    layer->setDepthMask(false);
    // White hot, then orange, then a dull red that fades out under additive blending.
    const float colours[][3] = {
        {1.0f, 0.95f, 0.75f}, {1.0f, 0.62f, 0.18f}, {0.7f, 0.16f, 0.03f}, {0.0f, 0.0f, 0.0f}};
    const float colourTimes[] = {0.0f, 0.25f, 0.9f, 1.5f};
    if (layer->setColourComponents(3) < 0 || layer->setColourKeyCount(4) < 0)
        return false;
    for (uint16_t i = 0; i < 4; ++i) {
        layer->setColourKey(i, colours[i]);
        layer->setColourKeyTime(i, colourTimes[i]);
    }
    const float sizes[] = {0.26f, 0.15f, 0.06f};
    const float sizeTimes[] = {0.0f, 0.6f, 1.5f};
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

bool TunnelSceneGenerator::paintWall(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height());
    const uint32_t seed = random.next();
    const Rgba panelDark{0.2f, 0.3f, 0.34f, 1.0f}, panelLight{0.42f, 0.54f, 0.58f, 1.0f};
    const Rgba seam{0.05f, 0.06f, 0.07f, 1.0f};
    const Rgba ribCore{1.0f, 0.9f, 0.62f, 1.0f}, ribEdge{0.92f, 0.5f, 0.16f, 1.0f};
    canvas.paint([&](float x, float y) {
        const float u = x / w, v = y / h;
        // Brushed panels: noise stretched along the tunnel, a little darker near the seams.
        const float grain = Paint::fractal(x / 48.0f, y / 10.0f, seed, 4);
        // Each panel a shade of its own.
        const float shade =
            0.82f + 0.3f * Paint::hash01(int32_t(u * 2.0f), v < 0.565f ? 0 : 1, seed);
        Rgba c = Paint::mix(panelDark, panelLight, Paint::clamp01(0.55f + 0.45f * grain));
        c = Rgba{c.r * shade, c.g * shade, c.b * shade, 1.0f};
        const float uPanel = std::fmod(u * 2.0f, 1.0f);
        const float edge = std::min(uPanel, 1.0f - uPanel);
        c = Paint::mix(c, seam, 0.35f * (1.0f - Paint::smoothstep(0.0f, 0.06f, edge)));
        // The seams between panels, round and along.
        c = Paint::mix(c, seam, band(uPanel, -0.01f, 0.012f, 0.004f));
        c = Paint::mix(c, seam, band(v, 0.56f, 0.575f, 0.004f));
        // The lit rib: a hot core in an orange glow, framed by dark grooves.
        const float glow = band(v, 0.02f, 0.16f, 0.03f);
        c = Paint::mix(c, ribEdge, glow);
        c = Paint::mix(c, ribCore, band(v, 0.06f, 0.12f, 0.015f));
        c = Paint::mix(c, seam, band(v, -0.02f, 0.015f, 0.004f) + band(v, 0.165f, 0.19f, 0.004f));
        return c;
    });
    // Rivets along both sides of each seam, a little lighter than the panels.
    const Rgba rivet{0.56f, 0.66f, 0.7f, 1.0f};
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 6; ++row)
            for (float side : {0.03f, 0.47f})
                canvas.fill(PaintShape::circle({w * (0.5f * float(column) + side),
                                                h * (0.25f + 0.055f * float(row))},
                                               w * 0.007f),
                            rivet, 1.5f);
    return true;
}

bool TunnelSceneGenerator::paintSpark(PixelCanvas& canvas, DataGenRandom&, std::string*) {
    const float half = float(canvas.width()) * 0.5f;
    canvas.paint([&](float x, float y) {
        const float r = std::hypot(x - half, y - half) / half;
        // Added to the picture: the brightness is the colour, faded out before the square's edge.
        const float v = std::exp(-5.0f * r * r) * (1.0f - Paint::smoothstep(0.75f, 1.0f, r));
        return Rgba{v, v, v, 1.0f};
    });
    return true;
}

bool TunnelSceneGenerator::write(DataGenOutput& out) {
    const struct {
        const char* name;
        int side;
        bool (*paint)(PixelCanvas&, DataGenRandom&, std::string*);
    } textures[] = {{WallTexture, 256, paintWall}, {SparkTexture, 32, paintSpark}};
    for (const auto& t : textures) {
        PixelCanvas canvas(t.side, t.side);
        std::string error;
        const std::string file = std::string("textures/") + t.name + ".tga";
        if (!t.paint(canvas, out.random(), &error))
            return out.fail(file, error);
        const std::vector<uint8_t> tga = TgaWriter::rgba(t.side, t.side, canvas.rgba8().data());
        if (!out.writeFile(file, tga.data(), tga.size()))
            return false;
    }

    GenHandle<VekParticlesPool> pool(new (std::nothrow) VekParticlesPool(0, 0, false));
    const std::string poolFile = ShowResources::pathOf(ShowResources::TunnelSparkParticles);
    if (!pool || !buildSparks(pool.get()))
        return out.fail(poolFile, "the spark pool could not be made");
    if (!out.saveWith(poolFile, [&](const char* path) { return pool->saveFile(path, false); }))
        return false;
    return writeScene(out);
}

bool TunnelSceneGenerator::writeScene(DataGenOutput& out) {
    using Id = VekAnimatedPropertyId;
    const std::string sceneFile = ShowResources::pathOf(ShowResources::TunnelScene);
    SceneBuilder builder;
    VekScene3D* scene = builder.scene();
    // The speed track drives the scene itself, which its listener names (no object may share
    // the name: listeners find objects first).
    scene->setName("tunnel");
    builder.addCamera("camera_1", {0.0f, 0.35f, 2.0f}, {-3.0f, 0.0f, 0.0f}, 62.0f, 0.1f, 80.0f);
    builder.setPartClock(TunnelEvent);

    GenHandle<VekMesh> tube(new (std::nothrow) VekMesh);
    if (!tube || !buildTube(tube.get()))
        return out.fail(sceneFile, "the tube could not be made");
    tube->setName(TubeMesh);
    VekObject3D* tunnel = builder.addObject("tube", tube.get());
    tunnel->setTag(TunnelScene::TubeTag);
    // Opaque and filling the picture: blending it would only cost.
    SceneBuilder::setProperty(tunnel, "blending", "none");

    // Black templates: the part paints them itself, so they carry neither colours nor texture.
    ButterflyLook black;
    black.vertexColours = false;
    ButterflyMeshes meshes(black, "tunnel/butterfly_");
    if (!meshes.isComplete())
        return out.fail(sceneFile, "the butterfly meshes could not be made");
    const struct {
        const char* name;
        VekMesh* mesh;
        uint32_t tag;
    } templates[] = {
        {"template_torso", meshes.torso(), ButterflyObject3D::TorsoTemplateTag},
        {"template_left_wing", meshes.leftWing(), ButterflyObject3D::LeftWingTemplateTag},
        {"template_right_wing", meshes.rightWing(), ButterflyObject3D::RightWingTemplateTag}};
    for (const auto& t : templates) {
        VekObject3D* object = builder.addObject(t.name, t.mesh, {0.0f, -40.0f, -30.0f});
        object->setTag(t.tag);
        object->disable();
    }

    int index = 0;
    for (const TunnelFlight& f : Flights) {
        const std::string name = "butterfly_" + std::to_string(++index);
        ButterflyFlight flight;
        flight.name = name.c_str();
        flight.tag = TunnelScene::ButterflyTag;
        flight.rotation = {ButterflyPitch, f.yaw, 0.0f};
        flight.scale = ButterflyScale;
        flight.showAt = f.show;
        // The path ends as the butterfly hides, so its wander offset never piles up unseen.
        flight.hideAt = f.hide;
        flight.path = {f.from, f.via, f.to};
        if (!addButterflyFlight(builder, flight))
            return out.fail(sceneFile, builder.error());
    }

    // The spark fountain, switched by its hide track.
    VekObject3D* sparks = builder.addObject("sparks", nullptr, {0.5f, -2.75f, -9.0f});
    sparks->setTag(TunnelScene::SparksPlaceholderTag);
    sparks->disable();
    builder.addAction("sparks_switch", Id::Hide, {"sparks"}, 0.0f,
                      hideSwitches({0.0f, 1.5f, 8.5f, 10.8f, 19.0f}));

    // Texture units per second: the part streams at 1.4 until the track starts.
    builder.addAction(TunnelScene::SpeedActionName, Id::PropertyFloat, {}, 3.0f,
                      {sceneKey(0.0f, {1.4f}), sceneKey(5.0f, {2.6f}), sceneKey(9.0f, {2.6f}),
                       sceneKey(11.0f, {5.0f}), sceneKey(15.5f, {5.0f}), sceneKey(17.7f, {0.6f})});
    if (VekScene3DAction* speed = scene->findActionByName(TunnelScene::SpeedActionName))
        speed->updater()->addTarget(scene);
    // A slow roll, as if the flight swayed.
    builder.addAction("camera_roll", Id::RotationZ, {"camera_1"}, 0.0f,
                      {sceneKey(0.0f, {0.0f}), sceneKey(6.0f, {3.0f}), sceneKey(13.0f, {-3.0f}),
                       sceneKey(20.7f, {2.0f})});
    return builder.write(out, sceneFile);
}

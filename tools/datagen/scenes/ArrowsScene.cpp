#include "scenes/ArrowsScene.h"

#include "DataGenRandom.h"
#include "meshes/MeshBuilder.h"
#include "meshes/OverlayQuad.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/arrows/Arrows.h"
#include "demo/show/DemoTimeLine.h"

#include "anim/VekUpdater.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <cmath>
#include <string>
#include <vector>

namespace ArrowsScene {

namespace {

constexpr uint32_t AreaTag = Arrows::PatternTag;
constexpr uint32_t ArrowTag = Arrows::TemplateTag;
constexpr uint32_t SpareTag = Arrows::KeptMeshTag;
constexpr uint32_t ArrowsOverlayTag = Arrows::OverlayTag;
// Part 9 starts with this time-line event.
constexpr uint32_t ArrowsEvent = DemoTimeLineTag::ofPart(DemoActivityId::Arrows);

constexpr const char* ArrowsOverlayTexture = "arrows_overlay";

// The dart's outline in its own plane: (along y, along z), tip first, then round its head and
// its notched tail.
constexpr float Outline[8][2] = {{-0.8f, 0.0f},   {-0.05f, -0.72f}, {-0.05f, -0.28f},
                                 {0.8f, -0.28f},  {0.62f, 0.0f},    {0.8f, 0.28f},
                                 {-0.05f, 0.28f}, {-0.05f, 0.72f}};
// Its head and the three pieces of its shaft.
constexpr uint32_t OutlineTriangles[4][3] = {{0, 1, 7}, {2, 3, 4}, {2, 4, 6}, {6, 4, 5}};

// The flat dart at x = 0: the shape of every pixel.
VekMesh* buildPatternShape() {
    MeshBuilder mesh;
    for (const auto& p : Outline)
        mesh.vertex({0.0f, p[0], p[1]});
    for (const auto& t : OutlineTriangles)
        mesh.triangle(t[0], t[1], t[2]);
    return mesh.build(ShowResources::at(ShowResources::PatternShapeMesh).fileName);
}

// The same dart with a little thickness, so that it reads as a solid while it rolls: its colour
// is the material the part gives it.
VekMesh* buildArrow() {
    MeshBuilder mesh;
    const float half = 0.07f;
    for (float x : {half, -half})
        for (const auto& p : Outline)
            mesh.vertex({x, p[0], p[1]});
    for (const auto& t : OutlineTriangles) {
        mesh.triangle(t[0], t[1], t[2]);
        mesh.triangle(t[0] + 8, t[2] + 8, t[1] + 8);
    }
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t j = (i + 1) % 8;
        mesh.quad(i, j, j + 8, i + 8);
    }
    return mesh.build(ShowResources::at(ShowResources::ArrowMesh).fileName);
}

// A horizontal rectangle at height y facing up, as a grid of cells; colour gives each corner's.
template <class Colour>
VekMesh* buildSheet(const char* name, float halfX, float halfZ, float y, int cellsX, int cellsZ,
                    Colour colour) {
    MeshBuilder mesh;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            const float x = -halfX + 2.0f * halfX * float(i) / float(cellsX);
            const float z = -halfZ + 2.0f * halfZ * float(j) / float(cellsZ);
            mesh.vertex({x, y, z}, colour(x, z));
        }
    const auto at = [&](int i, int j) { return uint32_t(j * (cellsX + 1) + i); };
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i)
            mesh.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    return mesh.build(name);
}

// Sepia darkening towards the edges over a faint grain: the old print the darts land on.
void paintOverlay(PixelCanvas& canvas, uint32_t seed) {
    const float w = float(canvas.width()), h = float(canvas.height());
    canvas.paint([&](float x, float y) {
        const float u = x / w - 0.5f, v = (y / h - 0.5f) * h / w;
        const float edge = Paint::smoothstep(0.3f, 0.7f, std::hypot(u, v * 1.3f));
        const float grain = 0.05f * Paint::clamp01(Paint::fractal(x / 3.0f, y / 3.0f, seed, 2));
        return Rgba{0.36f, 0.24f, 0.12f, Paint::clamp01(0.5f * edge + grain)};
    });
}

} // namespace

bool write(DataGenOutput& out) {
    const std::string scenePath = ShowResources::pathOf(ShowResources::ArrowsScene);
    SceneBuilder scene;
    if (!scene.setPartClock(ArrowsEvent))
        return out.fail(scenePath, scene.error());
    scene.scene()->setName("arrows");
    // Straight down: its up is -z, so the picture's top row (at the least z) is at the top. From
    // far off through a narrow view: the shapes seen at the sides lean as little as in the
    // middle, while a dart at the top of its hop still looks nearer.
    scene.addCamera("camera_1", {0.0f, 228.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}, 14.0f, 100.0f, 300.0f);

    DataGenRandom random = out.random().split();
    const uint32_t seed = random.next();
    VekMesh* paper = buildSheet("arrows/paper", 95.0f, 55.0f, -2.5f, 16, 10, [&](float x, float z) {
        const float n = 0.025f * Paint::fractal(x / 30.0f, z / 30.0f, seed, 2);
        return MeshColour{0.95f + n, 0.93f + n, 0.87f + n};
    });
    VekMesh* area = buildSheet("arrows/area", HalfWidth, HalfDepth, 0.0f, 1, 1, [](float, float) {
        return MeshColour{1.0f, 1.0f, 1.0f};
    });
    VekMesh* arrow = buildArrow();
    VekMesh* spare = buildSheet("arrows/spare", 1.0f, 1.0f, 0.0f, 1, 1, [](float, float) {
        return MeshColour{0.2f, 0.2f, 0.2f};
    });
    VekMesh* overlayMesh = OverlayQuad::build("arrows/overlay", ArrowsOverlayTexture);
    VekMesh* shape = buildPatternShape();

    scene.addObject("arrows_paper", paper);
    scene.addObject("arrows_picture_area", area)->setTag(AreaTag);
    VekObject3D* templateObject = scene.addObject("arrow_template", arrow, {0.0f, 1.0f, 0.0f});
    templateObject->setTag(ArrowTag);
    // It rolls over in flight: both sides show.
    SceneBuilder::setProperty(templateObject, "face_visibility", "front_back");
    scene.addObject("arrows_spare", spare, {0.0f, 1.0f, 0.0f})->setTag(SpareTag);
    VekObject3D* overlay = scene.addObject("arrows_overlay", overlayMesh);
    overlay->setTag(ArrowsOverlayTag);
    OverlayQuad::configure(overlay);
    vekRelease(paper);
    vekRelease(area);
    vekRelease(arrow);
    vekRelease(spare);
    vekRelease(overlayMesh);

    // The fraction of darts out: a slow start, then faster, every one out by 17 s.
    const bool added = scene.addAction(
        Arrows::ReleaseActionName, VekAnimatedPropertyId::PropertyFloat, {}, 0.0f,
        {{0.0f, {0.0f}}, {0.6f, {0.0f}}, {4.0f, {0.1f}}, {10.0f, {0.55f}}, {17.0f, {1.0f}}});
    if (!added) {
        vekRelease(shape);
        return out.fail(scenePath, scene.error());
    }
    // The scene itself is the value's listener, as the part expects to replace it.
    if (VekScene3DAction* action = scene.scene()->findAction(
            Arrows::ReleaseActionName, uint32_t(VekAnimatedPropertyId::PropertyFloat)))
        action->updater()->addTarget(scene.scene());

    PixelCanvas overlayPicture(512, 256);
    paintOverlay(overlayPicture, seed);
    const std::vector<uint8_t> tga = TgaWriter::rgba(512, 256, overlayPicture.rgba8().data());
    const bool written =
        out.writeFile(std::string("textures/") + ArrowsOverlayTexture + ".tga", tga.data(),
                      tga.size()) &&
        out.saveWith(ShowResources::pathOf(ShowResources::PatternShapeMesh),
                     [shape](const char* path) { return shape->saveFile(path, false); }) &&
        scene.write(out, scenePath);
    vekRelease(shape);
    return written;
}

} // namespace ArrowsScene

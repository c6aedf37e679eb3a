// The arrows part's patterned mesh over a 64 x 36 picture of which about 2,300 pixels are dark:
// placing every copy of an 8-vertex pattern (what each update does when the positions moved),
// and building the whole pattern object from the picture (scan, copies, turns, shuffle), as the
// scene's delegate does once while the scene loads.
#include "demo/parts/arrows/ArrowsSceneDelegate.h"
#include "demo/parts/arrows/PatternObject3D.h"
#include "demo/parts/arrows/PatternedMesh.h"

#include "core/io/VekPixelFormat.h"
#include "core/math/VekRandomizer.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t PictureWidth = 64;
constexpr int32_t PictureHeight = 36;

// The dart: 8 vertices, 4 triangles, standing in the y-z plane.
VekMesh* newPattern() {
    auto* mesh = new VekMesh;
    const float outline[8][2] = {{-0.8f, 0.0f},   {-0.05f, -0.72f}, {-0.05f, -0.28f},
                                 {0.8f, -0.28f},  {0.62f, 0.0f},    {0.8f, 0.28f},
                                 {-0.05f, 0.28f}, {-0.05f, 0.72f}};
    mesh->allocateVertices(8);
    for (uint32_t i = 0; i < 8; ++i)
        mesh->vertices()[i].set(0.0f, outline[i][0], outline[i][1]);
    const int32_t triangles[4][3] = {{0, 1, 7}, {2, 3, 4}, {2, 4, 6}, {6, 4, 5}};
    mesh->allocateTriangles(4);
    for (uint32_t i = 0; i < 4; ++i)
        mesh->triangles()[i].set(triangles[i][0], triangles[i][1], triangles[i][2]);
    return mesh;
}

// A grey picture dark everywhere but a light ring: 2,304 pixels, all but about a hundred dark.
VekTexture* newPicture() {
    VekTexture* picture = nullptr;
    VekTexture::createEmpty("bench_picture", &picture, 0, VekTextureFlags::KeepPixels, PictureWidth,
                            PictureHeight, VekPixelFormatGray);
    for (int32_t y = 0; y < PictureHeight; ++y)
        for (int32_t x = 0; x < PictureWidth; ++x) {
            const float r = std::hypot(float(x - 32) / 24.0f, float(y - 18) / 14.0f);
            const uint8_t v =
                std::fabs(r - 1.0f) < 0.04f ? 250 : uint8_t(std::fmod(r * 600.0f, 232.0f));
            picture->setPixel(uint32_t(x), uint32_t(y), &v);
        }
    return picture;
}

// The picture area: 100 x 56 units in the x-z plane.
VekObject3D* newArea() {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(4);
    mesh->vertices()[0].set(-50.0f, 0.0f, -28.0f);
    mesh->vertices()[1].set(50.0f, 0.0f, -28.0f);
    mesh->vertices()[2].set(50.0f, 0.0f, 28.0f);
    mesh->vertices()[3].set(-50.0f, 0.0f, 28.0f);
    mesh->allocateTriangles(2);
    mesh->triangles()[0].set(0, 2, 1);
    mesh->triangles()[1].set(0, 3, 2);
    auto* area = new VekObject3D;
    area->setMesh(mesh);
    vekRelease(mesh);
    return area;
}

void BM_PlaceCopies(benchmark::State& state) {
    VekRandomizer::createShared(true, 7);
    VekMesh* pattern = newPattern();
    VekTexture* picture = newPicture();
    VekObject3D* area = newArea();
    PatternObject3D* object = ArrowsSceneDelegate::buildPatternObject(area, picture, pattern);
    PatternedMesh* mesh = object->patternedMesh();
    for (auto _ : state) {
        mesh->applyChanges();
        benchmark::DoNotOptimize(mesh->vertices());
    }
    state.counters["copies"] = double(mesh->positionCount());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mesh->positionCount()));
    vekRelease(object);
    vekRelease(area);
    vekRelease(picture);
    vekRelease(pattern);
    VekRandomizer::destroyShared();
}
BENCHMARK(BM_PlaceCopies)->Unit(benchmark::kMicrosecond);

void BM_BuildFromPicture(benchmark::State& state) {
    VekRandomizer::createShared(true, 7);
    VekMesh* pattern = newPattern();
    VekTexture* picture = newPicture();
    VekObject3D* area = newArea();
    uint32_t copies = 0;
    for (auto _ : state) {
        PatternObject3D* object = ArrowsSceneDelegate::buildPatternObject(area, picture, pattern);
        copies = object->patternedMesh()->positionCount();
        vekRelease(object);
    }
    state.counters["copies"] = double(copies);
    vekRelease(area);
    vekRelease(picture);
    vekRelease(pattern);
    VekRandomizer::destroyShared();
}
BENCHMARK(BM_BuildFromPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// One frame of a 3D scene of 2,000 objects with 12-triangle meshes: scene update (clock and a few
// actions), the update pass (transform capture, culling), then the draw pass, every GL call going
// to a real offscreen context (Mesa's software driver). Reported per frame:
// - the benchmark thread's CPU time (Google Benchmark's CPU column);
// - engine_ms and gl_ms: that CPU time split by where it was spent (BenchGLTime.h samples
//   whether the thread is inside the driver or not);
// - allocs_per_frame: heap allocations through this executable's operator new during the timed
//   frames; a steady-state frame must make none.
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekPoint1FFrameAnimUpdater.h"
#include "anim/VekProgress.h"
#include "app/VekDevice.h"
#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera3D.h"
#include "render/VekMatrixStack.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekCollider.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include "BenchAllocations.h"
#include "BenchGLTime.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr int ObjectCount = 2000;
constexpr int AnimatedCount = 20;
constexpr int Width = 320;
constexpr int Height = 180;
constexpr double FrameTime = 1.0 / 60.0;

// A cube of 8 vertices and 12 triangles with vertex normals and an rgb colour layer.
VekMesh* newCube() {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(8);
    mesh->allocateVertexNormals(8);
    for (int i = 0; i < 8; ++i) {
        const VekPoint3F corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        mesh->vertices()[i] = corner;
        VekPoint3F normal = corner;
        mesh->vertexNormals()[i] = normal.normalize();
    }
    static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                     {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                     {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    mesh->allocateTriangles(12);
    for (int i = 0; i < 12; ++i)
        mesh->triangles()[i].set(faces[i][0], faces[i][1], faces[i][2]);
    mesh->createVertexColorsLayers(1);
    mesh->vertexColorsLayerAt(0)->allocateValues(8, 3);
    mesh->vertexColorsLayerAt(0)->fillOnes();
    return mesh;
}

// A looping turn about y: 0 to 360 degrees over 4 s.
VekFrameAnim* newTurn() {
    auto* anim = new VekFrameAnim;
    cJSON* root = cJSON_Parse(R"({"frame_anim_keys": [
        {"time": 4000, "float_values": 0, "interpolation": "linear"},
        {"time": 0, "float_values": 360}]})");
    anim->fromJSON(root);
    cJSON_Delete(root);
    return anim;
}

struct SceneBench {
    VekSdlPlatform* platform = nullptr;
    VekCamera3D* camera = nullptr;
    VekScene3D* scene = nullptr;
    GLTimeSampler sampler;

    bool setUp() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform = new VekSdlPlatform("bench_scene");
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench_scene";
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
            !platform->attachGLContext()) {
            std::fprintf(stderr, "bench_scene: no GL context: %s\n", platform->lastError());
            return false;
        }
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        VekMatrixStack::createCurrent(VekMatrixStackFlags::Projection |
                                      VekMatrixStackFlags::ModelView);
        camera = new VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
        camera->fitToDisplay();
        camera->setFieldOfView(60.0f);
        camera->setNearAndFarPlanes(1.0f, 200.0f);
        VekCamera::setCurrent(camera);
        buildScene();
        return true;
    }

    // A block of cubes in front of the camera, some of them past its sides (culled), each with
    // its own colour and turn; a few turning by scene actions.
    void buildScene() {
        scene = new VekScene3D;
        VekMesh* cube = newCube();
        VekFrameAnim* turn = newTurn();
        for (int i = 0; i < ObjectCount; ++i) {
            auto* object = new VekObject3D;
            object->setMesh(cube);
            object->setPositionXYZ(float(i % 25 - 12) * 2.5f, float(i / 25 % 9 - 4) * 2.0f,
                                   -20.0f - float(i / 225) * 10.0f);
            object->setRotation(float(i % 7) * 10.0f, float(i % 11) * 15.0f, 0.0f);
            object->setColorRGB(float(i % 3) / 2.0f, float(i % 5) / 4.0f, 0.5f);
            object->setCollider(VekCollider::kBoundingSphere);
            scene->addObject(object);
            if (i < AnimatedCount) {
                auto* updater =
                    new VekPoint1FFrameAnimUpdater(uint16_t(VekAnimatedPropertyId::RotationY));
                updater->setFrameAnim(turn);
                updater->controller()->setEndless();
                updater->addTarget(object);
                auto* action = new VekScene3DAction(updater);
                scene->addAction(action);
                vekRelease(action);
                vekRelease(updater);
            }
            vekRelease(object);
        }
        vekRelease(turn);
        vekRelease(cube);
        scene->createClock(1, VekProgressFlag::Endless, 60.0f);
    }

    void frame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->update(nullptr, FrameTime);
        camera->applyProjection();
        scene->updateObjects(nullptr, nullptr, nullptr, FrameTime);
        camera->applyViewMatrix();
        scene->drawObjects();
        glFinish();
    }
};

SceneBench& bench() {
    static SceneBench instance;
    return instance;
}

void BM_SceneFrame2000(benchmark::State& state) {
    SceneBench& b = bench();
    for (int i = 0; i < 5; ++i)
        b.frame();
    // Counted around the frames only: the benchmark's own bookkeeping allocates too.
    uint64_t frameAllocations = 0;
    b.sampler.start();
    const double cpuBefore = threadSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = allocations.load();
        b.frame();
        frameAllocations += allocations.load() - before;
        ++frames;
    }
    const double cpu = threadSeconds() - cpuBefore;
    b.sampler.stop();
    const double perFrameMs = frames > 0 ? cpu * 1000.0 / double(frames) : 0.0;
    const double samples = b.sampler.samples();
    const double outside = b.sampler.outsideShare();
    state.counters["engine_ms"] = perFrameMs * outside;
    state.counters["gl_ms"] = perFrameMs * (1.0 - outside);
    state.counters["samples"] = samples;
    state.counters["allocs_per_frame"] =
        frames > 0 ? double(frameAllocations) / double(frames) : 0.0;
    state.counters["objects"] = ObjectCount;
}
BENCHMARK(BM_SceneFrame2000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    if (!bench().setUp())
        return 1;
    if (!bench().sampler.ok())
        std::fprintf(stderr, "bench_scene: no CPU-time sampler; engine_ms and gl_ms are 0\n");
    return runBenchmarks(argc, argv);
}

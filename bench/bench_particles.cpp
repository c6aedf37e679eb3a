// One frame of the particle engine as a part with particles runs it: 8 pools of 1,250 live
// particles (10,000 in all), two layers each, billboarded, every pool stepped and drawn, sorted by
// camera distance or not sorted. A GL context is made only to set up the camera's frustum and is
// then detached, so every GL call of the frame goes to the dispatcher's no-op and the figures are
// the engine's own CPU time: simulation, sorting and quad building. The allocations counter is
// the heap allocations per frame once the pools are full.

#include "app/VekDevice.h"
#include "core/math/VekRandomizer.h"
#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera3D.h"
#include "render/VekMatrixStack.h"
#include "scene/particles/VekParticlesAffectorDirectional.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<uint64_t> allocations{0};

// Out of line, so that the compiler does not pair the free with a new expression it inlined.
[[gnu::noinline]] void freeBlock(void* p) noexcept {
    std::free(p);
}

} // namespace

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    freeBlock(p);
}
void operator delete[](void* p) noexcept {
    freeBlock(p);
}
void operator delete(void* p, size_t) noexcept {
    freeBlock(p);
}
void operator delete[](void* p, size_t) noexcept {
    freeBlock(p);
}

namespace {

constexpr int32_t Pools = 8;
constexpr int32_t Capacity = 1250;
constexpr double Frame = 1.0 / 60.0;

VekSdlPlatform* platform = nullptr;

// A camera 20 units back whose world frustum is read from a real context, which is then let go.
bool setUpCamera() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!platform) {
        platform = new VekSdlPlatform("vekora-bench");
        VekWindowSpec spec;
        spec.width = 640;
        spec.height = 360;
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec))
            return false;
    }
    if (!platform->attachGLContext())
        return false;
    VekDevice::shared()->setDisplaySize(640, 360);
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    auto* camera = new VekCamera3D(VekCameraFlags::WorldFrustum);
    camera->setFieldOfView(60.0f);
    camera->setPosition(0, 2, 20);
    VekCamera::setCurrent(camera);
    vekRelease(camera);
    camera->applyProjection();
    platform->detachGLContext();
    return true;
}

struct Scene {
    VekParticlesSystem system;
    std::vector<VekParticlesPool*> pools;
    std::vector<VekParticlesEmiterPoint*> emitters;
    VekParticlesAffectorDirectional* gravity =
        new VekParticlesAffectorDirectional(VekPoint3F(0, -1, 0));

    explicit Scene(VekParticlesSortingType sorting) {
        VekRandomizer::createShared(true, 7);
        for (int32_t i = 0; i < Pools; ++i) {
            auto* pool = new VekParticlesPool(Capacity, 2, true);
            pool->setSortingType(sorting);
            pool->setUpdateFreq(60);
            pool->setLifeTime(false, 2.0f);
            pool->setParticlesPerSecond(float(Capacity) / 2.0f);
            pool->addAffector(gravity);
            VekParticlesLayer* glow = pool->layer(0);
            glow->setBlend(VekBlendMode::Alpha);
            glow->setColourComponents(4);
            glow->setColourKeyCount(3);
            glow->setSizeKeyCount(2);
            glow->setSizeKey(1, 3.0f);
            VekParticlesLayer* core = pool->layer(1);
            core->setColourComponents(1);
            core->setAlphaOnly(true);
            core->setColourKeyCount(2);
            core->setColourKey(1, std::vector<float>{0.0f}.data());
            core->setSizeKeyCount(1);
            core->setSizeKey(0, 0.5f);
            auto* emitter = new VekParticlesEmiterPoint();
            emitter->setPosition(float(i - Pools / 2) * 2.0f, 0, float(i % 3));
            emitter->setPool(pool);
            pool->startEmitting();
            pools.push_back(pool);
            emitters.push_back(emitter);
        }
        // Two seconds and a half: every pool full and dying as fast as it is born.
        for (int i = 0; i < 150; ++i)
            frame();
    }
    ~Scene() {
        for (VekParticlesEmiterPoint* emitter : emitters)
            vekRelease(emitter);
        for (VekParticlesPool* pool : pools)
            vekRelease(pool);
        vekRelease(gravity);
        VekRandomizer::destroyShared();
    }
    void frame() {
        system.update(nullptr, Frame);
        VekParticlesSystem::renderAll();
    }
    int32_t alive() const {
        int32_t n = 0;
        for (const VekParticlesPool* pool : pools)
            n += pool->aliveCount();
        return n;
    }
};

void runFrames(benchmark::State& state, VekParticlesSortingType sorting) {
    if (!setUpCamera()) {
        state.SkipWithError("no GL context for the camera");
        return;
    }
    Scene scene(sorting);
    const uint64_t before = allocations.load();
    uint64_t frames = 0;
    for (auto _ : state) {
        scene.frame();
        ++frames;
    }
    state.counters["alive"] = double(scene.alive());
    state.counters["allocations_per_frame"] =
        frames ? double(allocations.load() - before) / double(frames) : 0.0;
    state.SetItemsProcessed(int64_t(frames) * scene.alive());
    VekCamera::destroyCurrent();
    VekMatrixStack::destroyCurrent();
}

void BM_ParticlesFrameSortedByCameraDistance(benchmark::State& state) {
    runFrames(state, VekParticlesSortingType::CameraDistance);
}
BENCHMARK(BM_ParticlesFrameSortedByCameraDistance)->Unit(benchmark::kMillisecond);

void BM_ParticlesFrameUnsorted(benchmark::State& state) {
    runFrames(state, VekParticlesSortingType::Disabled);
}
BENCHMARK(BM_ParticlesFrameUnsorted)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

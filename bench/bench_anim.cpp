// Per-frame cost of the animation updaters: 10,000 tween updaters and 10,000 key-frame updaters
// stepped and pushed through an update manager, reported per updater. Heap allocations made
// during the timed frames are counted through this executable's own operator new and reported
// as allocs_per_frame; a steady-state frame must make none.
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekPoint3FFrameAnimUpdater.h"
#include "anim/VekPoint3FUpdater.h"
#include "anim/VekProgress.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekPoint3F.h"

#include "BenchAllocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr int UpdaterCount = 10000;
constexpr double FrameTime = 1.0 / 60.0;

// A target that keeps what it is given, as a scene object would.
class Sink : public VekObject {
public:
    void setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void* value) override {
        if (value)
            point = *static_cast<const VekPoint3F*>(value);
    }
    VekPoint3F point;
};

// Runs warm-up frames, then the timed ones, and reports the rate and the allocations.
void runFrames(benchmark::State& state, VekObjectUpdateManager* manager) {
    for (int i = 0; i < 3; ++i)
        manager->update(nullptr, FrameTime);
    const uint64_t before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        manager->update(nullptr, FrameTime);
        ++frames;
    }
    const uint64_t made = allocations.load() - before;
    state.SetItemsProcessed(frames * UpdaterCount);
    state.counters["allocs_per_frame"] = frames ? double(made) / double(frames) : 0.0;
    if (made != 0)
        state.SkipWithError("a steady-state frame allocated");
}

void BM_TweenUpdaters(benchmark::State& state) {
    auto* manager = new VekObjectUpdateManager;
    std::vector<Sink> sinks(UpdaterCount);
    for (int i = 0; i < UpdaterCount; ++i) {
        const VekPoint3F from(float(i), 0.0f, 0.0f);
        const VekPoint3F to(float(i), 10.0f, 5.0f);
        // Endless ping-pong, so that no updater ever leaves the list.
        auto* updater = new VekPoint3FUpdater(&from, &to, 1,
                                              VekProgressFlag::PingPong | VekProgressFlag::Endless,
                                              0.5f + float(i % 7) * 0.25f);
        updater->addTarget(&sinks[size_t(i)]);
        manager->addObject(updater, false);
        vekRelease(updater);
    }
    runFrames(state, manager);
    vekRelease(manager);
}
BENCHMARK(BM_TweenUpdaters)->Unit(benchmark::kMicrosecond);

VekFrameAnim* makeAnim() {
    // Linear and Bezier keys over three channels.
    auto* anim = new VekFrameAnim(4);
    const float a[9] = {0, 0, 0, 0, 0, 0, 1, 1, 1};
    const float b[9] = {4, 2, 1, 3, 2, 1, 5, 2, 1};
    const float c[3] = {8, 0, 3};
    const float d[3] = {0, 4, 0};
    auto* k0 = new VekFrameAnimKeyFloat(a, 9, 0.4f);
    k0->setInterpolation(2);
    auto* k1 = new VekFrameAnimKeyFloat(b, 9, 0.3f);
    k1->setInterpolation(2);
    auto* k2 = new VekFrameAnimKeyFloat(c, 3, 0.5f);
    k2->setInterpolation(1);
    auto* k3 = new VekFrameAnimKeyFloat(d, 3, 0.2f);
    k3->setInterpolation(1);
    anim->setKeyAt(0, k0);
    anim->setKeyAt(1, k1);
    anim->setKeyAt(2, k2);
    anim->setKeyAt(3, k3);
    return anim;
}

void BM_KeyFrameUpdaters(benchmark::State& state) {
    auto* manager = new VekObjectUpdateManager;
    VekFrameAnim* anim = makeAnim();
    std::vector<Sink> sinks(UpdaterCount);
    for (int i = 0; i < UpdaterCount; ++i) {
        auto* updater = new VekPoint3FFrameAnimUpdater;
        updater->setFrameAnim(anim);
        updater->controller()->setEndless();
        if (i % 2)
            updater->controller()->setPingPong();
        // Spread the updaters over the keys.
        updater->step(float(i % 97) * 0.013f);
        updater->addTarget(&sinks[size_t(i)]);
        manager->addObject(updater, false);
        vekRelease(updater);
    }
    vekRelease(anim);
    runFrames(state, manager);
    vekRelease(manager);
}
BENCHMARK(BM_KeyFrameUpdaters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The show's scene parts played over the generated data set (<build>/data) in an offscreen
// 1920 x 1080 context, each for its whole time on the show's clock in steps of 1/60 s, as fast
// as the machine goes: the whole application step (the part's activity, its scene, particles
// and overlays, the fades) and glFinish every frame. Reported per part:
// - fps: frames per second of wall time;
// - cpu_ms_per_frame: the process's CPU time per frame, the rasteriser's threads included;
// - allocs_per_frame: heap allocations through this executable's operator new per frame,
//   leaving out the part's first two frames (its set-up and first upload);
// - first_frames_ms: the time of those two frames.
// The end scroller, which runs until it is left, is measured over its first EndScrollerSeconds:
// the wait, the counter and the whole column passing at 1080 lines.
// Run on fewer cores with `taskset -c 0,1` and LP_NUM_THREADS=2.
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/VekPlatform.h"
#include "platform/sdl/VekSdlPlatform.h"

#include "BenchAllocations.h"
#include "BenchBuildTree.h"
#include "BenchCpuTime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double FrameTime = 1.0 / 60.0;

// The parts measured, in show order.
constexpr int32_t Parts[] = {9, 5, 7, 15, 13, 17};
constexpr double EndScrollerSeconds = 80.0;

struct Show {
    VekSdlPlatform* platform = nullptr;
    Application* application = nullptr;
    double clock = 100.0;
    bool ready = false;

    bool setUp() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform = new VekSdlPlatform("bench_parts");
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench_parts";
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
            !platform->attachGLContext()) {
            std::fprintf(stderr, "bench_parts: no GL context: %s\n", platform->lastError());
            return false;
        }
        VekPlatform::setShared(platform);
        // The data set beside the build's program; settings of the bench's own.
        const std::filesystem::path build = benchBuildTree();
        const std::string settings =
            (std::filesystem::temp_directory_path() / "bench_parts/").string();
        std::filesystem::create_directories(settings);
        VekFileSystem::setDataDirectory(build.string() + "/");
        VekFileSystem::setPreferencesDirectory(settings);
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        AppPreferences* preferences = AppPreferences::create();
        if (!preferences)
            return false;
        preferences->setSound(0);
        application = new Application;
        if (application->init({}) != 0)
            return false;
        for (int i = 0; i < 4 && !application->timeLine(); ++i)
            step(0.0);
        ready = application->timeLine() != nullptr;
        return ready;
    }

    void step(double dt) {
        clock += dt;
        VekCoreClock::setSeconds(clock);
        application->step();
        glFinish();
    }

    // The part's start and the next part's (for the last part, EndScrollerSeconds after its
    // start), in show seconds; false for an id without a part.
    static bool window(int32_t activityId, double* start, double* end) {
        const auto events = DemoTimeLine::events();
        for (size_t i = 0; i < events.size(); ++i)
            if (int32_t(events[i].event) + DemoActivityId::PartTagOffset == activityId) {
                *start = events[i].time;
                *end = i + 1 < events.size() ? events[i + 1].time : *start + EndScrollerSeconds;
                return true;
            }
        return false;
    }
};

Show& show() {
    static Show instance;
    return instance;
}

void BM_Part(benchmark::State& state, int32_t activityId) {
    Show& s = show();
    double start = 0.0, end = 0.0;
    if (!s.ready || !Show::window(activityId, &start, &end)) {
        state.SkipWithError("no show or no such part");
        return;
    }
    for (auto _ : state) {
        // One long step to the part's switch, then the part's whole time frame by frame.
        const double now = s.application->timeLine()->time();
        if (start > now)
            s.step(start - now + 1e-4);
        // The switch's frame and the part's first (preparation and upload) count against the
        // real-time show's figure: timed on their own.
        const auto switched = std::chrono::steady_clock::now();
        s.step(FrameTime);
        s.step(FrameTime);
        const std::chrono::duration<double, std::milli> firstFrames =
            std::chrono::steady_clock::now() - switched;
        const uint64_t allocationsBefore = allocations.load();
        const double cpuBefore = processCpuSeconds();
        const auto began = std::chrono::steady_clock::now();
        int64_t frames = 0;
        // Counted here: the time line stops at its last point, the end scroller goes on.
        double shown = s.application->timeLine()->time();
        while (shown + FrameTime < end) {
            s.step(FrameTime);
            shown += FrameTime;
            ++frames;
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - began;
        state.counters["fps"] = double(frames) / seconds.count();
        state.counters["cpu_ms_per_frame"] =
            1000.0 * (processCpuSeconds() - cpuBefore) / double(frames > 0 ? frames : 1);
        state.counters["allocs_per_frame"] =
            double(allocations.load() - allocationsBefore) / double(frames > 0 ? frames : 1);
        state.counters["frames"] = double(frames);
        state.counters["first_frames_ms"] = firstFrames.count();
    }
}

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    benchmark::Initialize(&argc, argv);
    if (!show().setUp())
        return 1;
    for (int32_t id : Parts) {
        const std::string name = "BM_Part/" + std::to_string(id);
        benchmark::RegisterBenchmark(name.c_str(), BM_Part, id)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The program ends here: the show, the GL context and the platform go with the process.
    return 0;
}

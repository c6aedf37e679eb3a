// The tunnel and train parts played over the generated data set at 1920 x 1080 in an offscreen
// context (Mesa's software driver; a framebuffer object of that size, since the offscreen
// window's surface keeps its first size), frame after frame as fast as they go: the show's
// application without its host, its clock moved 1/60 s per frame, glFinish after each frame, for
// the part's whole time on the show's clock. Reported per part:
// - process_cpu_ms: CPU time of the whole process per frame, the rasteriser's threads included:
//   what a frame costs whatever else the machine runs (wall time is that over the cores free);
// - fps and ms_per_frame: wall time of the frames (the part's first frame, with its scene
//   preparation and texture upload, left out and given as first_frame_ms);
// - allocs_per_frame: heap allocations through this executable's operator new in the steady
//   frames (after the first second, so the emitters' pools are full) of a second playback, once
//   the driver has compiled its code for every draw state. What remains comes from the
//   particles' shared draw buffers, which grow when more particles than ever before are alive.
// The data set is the one the build generated beside the program ("<build>/data").
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/VekPlatform.h"
#include "platform/sdl/VekSdlPlatform.h"

#include "BenchAllocations.h"
#include "BenchBuildTree.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double FrameSeconds = 1.0 / 60.0;
// Frames before allocations count: the pools fill, the tracks start.
constexpr int SettleFrames = 60;

VekSdlPlatform* platform = nullptr;
std::string dataRoot;

bool setUp() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    platform = new VekSdlPlatform("bench_tunnel_train");
    VekWindowSpec spec;
    spec.width = Width;
    spec.height = Height;
    spec.title = "bench_tunnel_train";
    if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
        !platform->attachGLContext()) {
        std::fprintf(stderr, "bench_tunnel_train: no GL context: %s\n", platform->lastError());
        return false;
    }
    VekPlatform::setShared(platform);
    // The offscreen driver keeps the size the window was created with: the frames go to a
    // framebuffer of the full size instead.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "bench_tunnel_train: no %d x %d framebuffer\n", Width, Height);
        return false;
    }
    // The benchmark lies in "<build>/bench", the data set in "<build>/data".
    const std::filesystem::path build = benchBuildTree();
    dataRoot = build.string() + "/";
    if (!std::filesystem::exists(build / "data" / "res.vrs")) {
        std::fprintf(stderr, "bench_tunnel_train: no data set in %s (build it first)\n",
                     (build / "data").c_str());
        return false;
    }
    // The preferences go to a folder of the benchmark's own, never the user's.
    const std::string preferences = build.string() + "/bench-home/";
    std::filesystem::create_directories(preferences);
    VekFileSystem::setPreferencesDirectory(preferences);
    VekFileSystem::setDataDirectory(dataRoot);
    if (VekDevice* device = VekDevice::shared())
        device->setDisplaySize(float(Width), float(Height));
    return true;
}

struct Playback {
    double seconds = 0.0;
    int frames = 0;
    double firstFrameMs = 0.0;
    uint64_t steadyAllocations = 0;
    int steadyFrames = 0;
    // CPU time of the whole process (the driver's rasteriser threads too) per timed frame: what a
    // frame costs whatever else the machine runs.
    double processCpuMs = 0.0;
    // Of the middle frame's pixels, the share that is not near black: the part drew something.
    double litPercent = 0.0;
};

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double litPercent() {
    std::vector<unsigned char> pixels(size_t(Width) * Height * 4);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] > 24 || pixels[i + 1] > 24 || pixels[i + 2] > 24;
    return 100.0 * double(lit) / double(size_t(Width) * Height);
}

double partStart(uint32_t tag, double* duration) {
    const auto events = DemoTimeLine::events();
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i].event == tag) {
            *duration = events[i + 1].time - events[i].time;
            return events[i].time;
        }
    *duration = 0.0;
    return 0.0;
}

// A fresh show, its time line moved to the part's start, then the part frame by frame.
Playback play(uint32_t tag) {
    Playback result;
    double duration = 0.0;
    const double start = partStart(tag, &duration);
    AppPreferences* preferences = AppPreferences::create();
    preferences->setSound(0);
    preferences->setFpsCounter(0);
    preferences->setReport(0);
    auto* application = new Application;
    double now = 0.0;
    VekCoreClock::setSeconds(now);
    application->init({});
    const auto advance = [&](double dt) {
        now += dt;
        VekCoreClock::setSeconds(now);
        application->step();
        glFinish();
    };
    advance(0.0);
    advance(0.0);
    advance(0.0);
    advance(start + 0.001);

    using Clock = std::chrono::steady_clock;
    const auto first = Clock::now();
    advance(FrameSeconds);
    result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    const int frames = int(duration / FrameSeconds) - 2;
    const double cpuBefore = processCpuSeconds();
    const auto began = Clock::now();
    Clock::duration readBack{};
    for (int i = 0; i < frames; ++i) {
        const uint64_t before = allocations.load();
        advance(FrameSeconds);
        const uint64_t made = allocations.load() - before;
        // Read back outside the timed frames' work as far as it goes: one frame of the part's
        // middle, away from the fades.
        if (i == frames / 2) {
            const auto paused = Clock::now();
            result.litPercent = litPercent();
            readBack += Clock::now() - paused;
        }
        if (i >= SettleFrames) {
            result.steadyAllocations += made;
            ++result.steadyFrames;
        }
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - began - readBack).count();
    result.frames = frames;
    result.processCpuMs = (processCpuSeconds() - cpuBefore) * 1000.0 / double(frames);
    application->terminate();
    vekRelease(application);
    AppPreferences::destroyInstance();
    return result;
}

void BM_Part(benchmark::State& state, uint32_t tag) {
    // Once unmeasured: the driver compiles its code for each new draw state once per context,
    // and those allocations are not the part's.
    Playback last = play(tag);
    for (auto _ : state) {
        last = play(tag);
        state.SetIterationTime(last.seconds);
    }
    state.counters["fps"] = last.seconds > 0.0 ? double(last.frames) / last.seconds : 0.0;
    state.counters["ms_per_frame"] =
        last.frames > 0 ? last.seconds * 1000.0 / double(last.frames) : 0.0;
    state.counters["process_cpu_ms"] = last.processCpuMs;
    state.counters["first_frame_ms"] = last.firstFrameMs;
    state.counters["allocs_per_frame"] =
        last.steadyFrames > 0 ? double(last.steadyAllocations) / double(last.steadyFrames) : 0.0;
    state.counters["frames"] = last.frames;
    state.counters["lit_percent"] = last.litPercent;
}

// Time-line tags of the parts.
BENCHMARK_CAPTURE(BM_Part, Tunnel, DemoTimeLineTag::ofPart(DemoActivityId::Tunnel))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Part, Train, DemoTimeLineTag::ofPart(DemoActivityId::Train))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    if (!setUp())
        return 1;
    return runBenchmarks(argc, argv);
}

// The live sketch and the garden at full size.
// - BM_GardenPlantsFrame: the garden's own per-frame work on 1,000 stems of 8 segments: the
//   stems in view rebuilt, the heads put on their swaying tips and turned to the view, with the
//   heap allocations per frame (a steady frame must make none).
// - BM_PlayLiveSketch, BM_PlayGarden: the part played through the show's application over the
//   build's generated data set in an offscreen 1920 x 1080 context (Mesa's software driver), its
//   whole length on the show's clock at 60 steps a second, as fast as it goes, glFinish after
//   every frame. Reported: frames per second, the mean and the worst frame in milliseconds, the
//   process's and the main thread's CPU per frame in milliseconds (the rasteriser's threads are
//   the difference; these hold under load where the frame rate does not), and the frames that
//   allocated (bursts start updaters; the rest must allocate nothing).
#include "anim/VekTimePoint.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekGLMatrix4x4.h"
#include "demo/parts/garden/BillboardMesh.h"
#include "demo/parts/garden/Garden.h"
#include "demo/parts/garden/PlantsMesh.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekFrustum.h"
#include "scene/mesh/VekMesh.h"

#include "BenchAllocations.h"
#include "BenchBuildTree.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double Step = 1.0 / 60.0;

// CPU time of that clock in milliseconds.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// ---- The garden's own work ----

// A view turned a little, as the garden's camera looks down on its meadow.
VekGLMatrix4x4 gardenView() {
    const double c = 0.956, s = 0.292;
    const double m[16] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0.2, -2.4, -4.0, 1};
    return VekGLMatrix4x4(m);
}

void BM_GardenPlantsFrame(benchmark::State& state) {
    constexpr int Stems = 1000;
    auto* roots = new VekMesh;
    roots->allocateVertices(Stems);
    for (int i = 0; i < Stems; ++i)
        roots->vertices()[i].set(float(i % 40) * 0.1f - 2.0f, 0.6f + float(i % 9) * 0.1f,
                                 float(i / 40) * -0.2f);
    auto* plants = new PlantsMesh;
    plants->generate(roots, 8, Garden::StemWidth, 1.0f);
    VekMesh* headPoints = roots->copy(VekMeshCopyMask::All);
    auto* heads = new BillboardMesh(headPoints, 0, 0.1f);
    heads->build(0.8f, 1, 1, 1, 1, 1, 1, 1);
    const VekGLMatrix4x4 view = gardenView();
    // The camera's view volume, 45 degrees high at 16:9, as the part culls with every frame.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const double top = 0.1 * std::tan(22.5 * 3.14159265358979 / 180.0);
    glFrustum(-top * 16.0 / 9.0, top * 16.0 / 9.0, -top, top, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    view.loadModelView();
    auto* volume = new VekFrustum;
    volume->extractFromGL();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    float phase = 0.0f;
    uint64_t frameAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = allocations.load();
        phase += 0.035f;
        plants->setWind(0.05f + 0.045f * std::sin(phase));
        plants->update(&view, float(Step), volume);
        Garden::placeFlowerHeads(plants, heads);
        heads->update(&view, float(Step), volume);
        frameAllocations += allocations.load() - before;
        ++frames;
        benchmark::DoNotOptimize(heads->vertices());
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? double(frameAllocations) / double(frames) : 0.0;
    state.counters["stems"] = Stems;
    vekRelease(volume);
    vekRelease(heads);
    vekRelease(headPoints);
    vekRelease(plants);
    vekRelease(roots);
}
BENCHMARK(BM_GardenPlantsFrame)->Unit(benchmark::kMicrosecond);

// ---- The parts played through the show ----

struct Show {
    VekSdlPlatform* platform = nullptr;
    Application* application = nullptr;
    double clock = 0.0;

    bool setUp() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform = new VekSdlPlatform("bench_garden_sketch");
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench_garden_sketch";
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
            !platform->attachGLContext()) {
            std::fprintf(stderr, "bench_garden_sketch: no GL context: %s\n", platform->lastError());
            return false;
        }
        VekPlatform::setShared(platform);
        char preferences[] = "/tmp/bench_garden_sketch_XXXXXX";
        if (!mkdtemp(preferences))
            return false;
        // The data set the build generated beside the program.
        const std::filesystem::path tree = benchBuildTree();
        VekFileSystem::setPreferencesDirectory(preferences);
        VekFileSystem::setProgramDirectory(tree.string());
        VekFileSystem::setDataDirectory(tree.string());
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        AppPreferences* prefs = AppPreferences::create();
        if (prefs)
            prefs->setSound(0);
        return true;
    }

    int8_t step(double dt) {
        clock += dt;
        VekCoreClock::setSeconds(clock);
        return application->step();
    }

    // The show started afresh and moved on to the part of that time-line tag; false when it
    // cannot be.
    bool startAt(uint32_t event) {
        application = new Application;
        VekCoreClock::setSeconds(clock);
        if (application->init({}) != 0)
            return false;
        step(0.0);
        step(0.0);
        step(0.0);
        DemoTimeLine* timeLine = application->timeLine();
        if (!timeLine)
            return false;
        for (uint32_t i = 0; i < timeLine->pointCount(); ++i) {
            if (timeLine->pointAt(int32_t(i))->tag() == event) {
                timeLine->seekToPoint(i);
                return true;
            }
        }
        return false;
    }

    void stop() {
        if (!application)
            return;
        application->terminate();
        vekRelease(application);
        application = nullptr;
    }
};

Show& show() {
    static Show instance;
    return instance;
}

// The length of the part of that tag on the show's time line.
double partLength(uint32_t event) {
    const auto events = DemoTimeLine::events();
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i].event == event)
            return events[i + 1].time - events[i].time;
    return 0.0;
}

void playPart(benchmark::State& state, uint32_t event) {
    Show& s = show();
    for (auto _ : state) {
        if (!s.startAt(event)) {
            state.SkipWithError("the show could not be started at the part");
            s.stop();
            return;
        }
        const int frames = int(partLength(event) / Step);
        double total = 0.0, worst = 0.0, processCpu = 0.0, mainCpu = 0.0;
        // Reserved before the frames, so that keeping their times allocates nothing.
        std::vector<double> times;
        times.reserve(size_t(std::max(frames, 0)));
        int allocating = 0;
        uint64_t allocated = 0;
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = allocations.load();
            const double processBefore = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
            const double mainBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            const auto started = std::chrono::steady_clock::now();
            s.step(Step);
            glFinish();
            const double ms = std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
            const double processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
            const double mainMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore;
            // The first frames switch the part in and prepare its scene.
            if (i < 3)
                continue;
            total += ms;
            worst = std::max(worst, ms);
            times.push_back(ms);
            processCpu += processMs;
            mainCpu += mainMs;
            const uint64_t made = allocations.load() - before;
            allocated += made;
            allocating += made > 0 ? 1 : 0;
        }
        const int measured = frames - 3;
        state.counters["fps"] = measured > 0 ? 1000.0 * measured / total : 0.0;
        state.counters["mean_ms"] = measured > 0 ? total / measured : 0.0;
        state.counters["worst_ms"] = worst;
        // Half the frames take longer: less swayed by other work on the machine than the mean.
        if (!times.empty()) {
            std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
            state.counters["median_ms"] = times[times.size() / 2];
        }
        state.counters["cpu_ms"] = measured > 0 ? processCpu / measured : 0.0;
        state.counters["main_cpu_ms"] = measured > 0 ? mainCpu / measured : 0.0;
        state.counters["frames"] = measured;
        state.counters["allocating_frames"] = allocating;
        state.counters["allocations"] = double(allocated);
        s.stop();
    }
}

void BM_PlayLiveSketch(benchmark::State& state) {
    playPart(state, DemoTimeLineTag::ofPart(DemoActivityId::LiveSketch));
}
void BM_PlayGarden(benchmark::State& state) {
    playPart(state, DemoTimeLineTag::ofPart(DemoActivityId::Garden));
}
BENCHMARK(BM_PlayLiveSketch)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PlayGarden)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    if (!show().setUp())
        return 1;
    return runBenchmarks(argc, argv);
}

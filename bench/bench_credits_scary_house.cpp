// The credits and the scary house as the show plays them, over the generated data set, in an
// offscreen 1920 x 1080 context: the real application (time line, resource manager, fades) steps
// frame after frame as fast as it goes, each frame finished with glFinish, for the part's whole
// length on the show's clock (a 60 Hz clock, so the scene moves as in the show). Reported per
// part: frames per second (items_per_second), the process's CPU time per frame (the
// rasteriser's threads included) and the heap allocations of a steady frame (the
// first frames, with the scene's preparation and texture uploads, are left out of both, and the
// fade to black at the end of the allocation count), all of them and those made by the program's
// own code, apart from the GL driver's (llvmpipe compiles a shader variant whenever it meets a
// new draw state, allocating as it does; the few string operations it runs in this program's
// copy of them are still counted as the program's).
// Run from the build tree: the data set is read from ../data beside this program.
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"

#include "BenchBuildTree.h"
#include "BenchCpuTime.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <link.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> ownAllocations{0};
// The program's own code: the engine, the demo and the parts are linked into this executable,
// which spans these addresses.
uintptr_t programLow = 0, programHigh = 0;

// Counts an allocation, and as the program's own when its caller lies in this executable.
void count(const void* caller) {
    ++allocations;
    const auto at = reinterpret_cast<uintptr_t>(caller);
    if (at >= programLow && at < programHigh)
        ++ownAllocations;
}

// The span of the executable's loaded segments (the first object listed is the program).
int findProgram(dl_phdr_info* info, size_t, void*) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const uintptr_t low = info->dlpi_addr + segment.p_vaddr;
        const uintptr_t high = low + segment.p_memsz;
        programLow = programLow == 0 || low < programLow ? low : programLow;
        programHigh = high > programHigh ? high : programHigh;
    }
    return 1;
}
} // namespace

// The replacements below pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    count(__builtin_return_address(0));
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    count(__builtin_return_address(0));
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    count(__builtin_return_address(0));
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    count(__builtin_return_address(0));
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double FrameTime = 1.0 / 60.0;
// Frames before the measured ones: the switch, the first frame and the fade from black.
constexpr int WarmUpFrames = 30;

// The show up to the parts measured, played once in order.
struct Show {
    VekSdlPlatform* platform = nullptr;
    Application* application = nullptr;
    double clock = 0.0;
    bool ready = false;

    bool setUp() {
        dl_iterate_phdr(findProgram, nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform = new VekSdlPlatform("bench_credits_scary_house");
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench_credits_scary_house";
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
            !platform->attachGLContext()) {
            std::fprintf(stderr, "bench_credits_scary_house: no GL context: %s\n",
                         platform->lastError());
            return false;
        }
        VekPlatform::setShared(platform);
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        const std::string program = benchBuildTree().string() + "/";
        if (!std::filesystem::exists(program + "data/res.vrs")) {
            std::fprintf(stderr, "bench_credits_scary_house: no data set in %sdata\n",
                         program.c_str());
            return false;
        }
        VekFileSystem::setDataDirectory(program);
        const std::string preferences =
            (std::filesystem::temp_directory_path() / "bench_credits_scary_house").string() + "/";
        std::filesystem::create_directories(preferences);
        VekFileSystem::setPreferencesDirectory(preferences);
        AppPreferences* prefs = AppPreferences::create();
        if (!prefs)
            return false;
        prefs->setSound(0);
        prefs->setFpsCounter(0);
        prefs->setReport(0);
        application = new Application;
        if (application->init({}) != 0)
            return false;
        // The cleared frame, the preload, the start of the time line.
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
    // Jumps to just before the part's switch, then plays up to its first frame and past the
    // fade from black.
    double enterPart(uint32_t partEvent) {
        double start = 0.0, end = 0.0;
        const auto events = DemoTimeLine::events();
        for (size_t i = 0; i + 1 < events.size(); ++i)
            if (events[i].event == partEvent) {
                start = events[i].time;
                end = events[i + 1].time;
            }
        const double now = application->timeLine()->time();
        if (start - 0.01 > now)
            step(start - 0.01 - now);
        for (int i = 0; i < WarmUpFrames; ++i)
            step(FrameTime);
        return end - application->timeLine()->time();
    }
};

Show& show() {
    static Show instance;
    static const bool made = instance.setUp();
    (void)made;
    return instance;
}

void playPart(benchmark::State& state, uint32_t partEvent) {
    Show& s = show();
    if (!s.ready) {
        state.SkipWithError("the show could not start");
        return;
    }
    const double seconds = s.enterPart(partEvent);
    const int64_t frames = int64_t(seconds / FrameTime);
    // The fade to black before the next part (up to 0.9 s) makes its updater: not a frame of
    // the part's own.
    const int64_t steady = frames - int64_t(1.0 / FrameTime);
    int64_t played = 0;
    uint64_t all = 0, own = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        for (int64_t i = 0; i < frames; ++i) {
            const uint64_t before = allocations.load(), ownBefore = ownAllocations.load();
            s.step(FrameTime);
            if (i < steady) {
                all += allocations.load() - before;
                own += ownAllocations.load() - ownBefore;
            }
        }
        played += frames;
    }
    state.SetItemsProcessed(played);
    state.counters["cpu_ms_per_frame"] =
        1000.0 * (processCpuSeconds() - cpuBefore) / double(played > 0 ? played : 1);
    const double perFrame = steady > 0 ? 1.0 / double(steady) : 0.0;
    state.counters["frames"] = double(played);
    state.counters["allocs_per_frame"] = double(all) * perFrame;
    state.counters["own_allocs_per_frame"] = double(own) * perFrame;
}

// Each part once, for its whole length: the show cannot go back.
void BM_Credits(benchmark::State& state) {
    playPart(state, DemoTimeLineTag::ofPart(DemoActivityId::Credits));
}
void BM_ScaryHouse(benchmark::State& state) {
    playPart(state, DemoTimeLineTag::ofPart(DemoActivityId::ScaryHouse));
}

} // namespace

BENCHMARK(BM_Credits)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScaryHouse)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    return runBenchmarks(argc, argv);
}

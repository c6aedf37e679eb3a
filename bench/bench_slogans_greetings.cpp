// Parts 12 (slogans) and 13 (greetings) played through the show's application over the build's
// generated data set in an offscreen 1920 x 1080 context (Mesa's software driver), each for its
// whole length on the show's clock at 60 steps a second, as fast as it goes, glFinish after
// every frame. Reported: frames per second, the mean and the worst frame in milliseconds, the
// process's CPU time per frame (the rasteriser's threads included), the main thread's share of
// it (the engine's work and the GL calls up to the rasteriser's hand-over), and the frames
// that allocated on the heap with the allocations they made (a steady frame of the parts' own
// code makes none). Allocations the GL driver makes through this executable's operator new
// (llvmpipe compiling a state it meets for the first time) are counted apart.
#include "anim/VekTimePoint.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"

#include "BenchBuildTree.h"
#include "BenchCpuTime.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <filesystem>
#include <link.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> driverAllocations{0};

// The address ranges of the GL driver's libraries, noted once the context exists (a lookup per
// allocation would cost more than the frames it measures).
struct Range {
    uintptr_t from, to;
};
Range driverRanges[8];
int driverRangeCount = 0;

int noteDriver(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    if (!std::strstr(name, "_dri.so") && !std::strstr(name, "libLLVM") &&
        !std::strstr(name, "libgallium"))
        return 0;
    for (int i = 0; i < info->dlpi_phnum && driverRangeCount < 8; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        driverRanges[driverRangeCount++] = {from, from + segment.p_memsz};
    }
    return 0;
}

bool calledByDriver(const void* caller) {
    const auto at = reinterpret_cast<uintptr_t>(caller);
    for (int i = 0; i < driverRangeCount; ++i)
        if (at >= driverRanges[i].from && at < driverRanges[i].to)
            return true;
    return false;
}

// The driver's own code also allocates through the standard library (LLVM's strings): an
// allocation is the driver's when a few frames up its stack lie in the driver.
thread_local bool walking = false;

bool calledThroughDriver() {
    if (walking)
        return false;
    walking = true;
    void* frames[8];
    const int n = backtrace(frames, 8);
    bool driver = false;
    for (int i = 1; i < n && !driver; ++i)
        driver = calledByDriver(frames[i]);
    walking = false;
    return driver;
}

void count(const void* caller) {
    // Only once the driver is known: the stack walk loads its own library on first use.
    if (calledByDriver(caller) || (driverRangeCount > 0 && calledThroughDriver()))
        ++driverAllocations;
    else
        ++allocations;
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

// The calling thread's CPU time in seconds.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double Step = 1.0 / 60.0;
// The time-line tags that switch to the two parts.
constexpr uint32_t SlogansEvent = DemoTimeLineTag::ofPart(DemoActivityId::Slogans);
constexpr uint32_t GreetingsEvent = DemoTimeLineTag::ofPart(DemoActivityId::Airplanes);
// The part's first frames switch it in and prepare its scene: not a steady frame.
constexpr int SettlingFrames = 3;

class Show {
public:
    bool setUp() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform_ = new VekSdlPlatform("bench_slogans_greetings");
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench_slogans_greetings";
        if (platform_->init() != 0 || !platform_->createGLContext() ||
            !platform_->openWindow(spec) || !platform_->attachGLContext()) {
            std::fprintf(stderr, "bench_slogans_greetings: no GL context: %s\n",
                         platform_->lastError());
            return false;
        }
        VekPlatform::setShared(platform_);
        // The stack walk loads its unwinder once, before any allocation is walked.
        void* warm[2];
        backtrace(warm, 2);
        dl_iterate_phdr(noteDriver, nullptr);
        char preferences[] = "/tmp/bench_slogans_greetings_XXXXXX";
        if (!mkdtemp(preferences))
            return false;
        // The data set the build generated beside the program, one folder up from bench/.
        const std::filesystem::path tree = benchBuildTree();
        VekFileSystem::setPreferencesDirectory(preferences);
        VekFileSystem::setProgramDirectory(tree.string());
        VekFileSystem::setDataDirectory(tree.string());
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        if (AppPreferences* prefs = AppPreferences::create())
            prefs->setSound(0);
        return true;
    }

    int8_t step(double dt) {
        clock_ += dt;
        VekCoreClock::setSeconds(clock_);
        return application_->step();
    }

    // The show started afresh, preloaded, and its time line moved to the point of that tag.
    bool startAt(uint32_t event) {
        application_ = new Application;
        VekCoreClock::setSeconds(clock_);
        if (application_->init({}) != 0)
            return false;
        for (int i = 0; i < 3; ++i)
            step(0.0);
        DemoTimeLine* timeLine = application_->timeLine();
        if (!timeLine)
            return false;
        for (uint32_t i = 0; i < timeLine->pointCount(); ++i)
            if (timeLine->pointAt(int32_t(i))->tag() == event) {
                timeLine->seekToPoint(i);
                return true;
            }
        return false;
    }

    void stop() {
        if (!application_)
            return;
        application_->terminate();
        vekRelease(application_);
        application_ = nullptr;
    }

private:
    VekSdlPlatform* platform_ = nullptr;
    Application* application_ = nullptr;
    double clock_ = 0.0;
};

Show& show() {
    static Show instance;
    return instance;
}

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
        double total = 0.0, worst = 0.0, cpu = 0.0, mainCpu = 0.0;
        int allocating = 0;
        uint64_t allocated = 0;
        uint64_t driverSince = driverAllocations.load();
        for (int i = 0; i < frames; ++i) {
            if (i == SettlingFrames)
                driverSince = driverAllocations.load();
            const uint64_t before = allocations.load();
            const double cpuStarted = processCpuSeconds();
            const double mainStarted = threadCpuSeconds();
            const auto started = std::chrono::steady_clock::now();
            s.step(Step);
            glFinish();
            const double cpuMs = 1000.0 * (processCpuSeconds() - cpuStarted);
            const double mainMs = 1000.0 * (threadCpuSeconds() - mainStarted);
            const double ms = std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
            if (i < SettlingFrames)
                continue;
            total += ms;
            cpu += cpuMs;
            mainCpu += mainMs;
            worst = std::max(worst, ms);
            const uint64_t made = allocations.load() - before;
            allocated += made;
            allocating += made > 0 ? 1 : 0;
        }
        const int measured = frames - SettlingFrames;
        state.counters["fps"] = measured > 0 ? 1000.0 * measured / total : 0.0;
        state.counters["mean_ms"] = measured > 0 ? total / measured : 0.0;
        state.counters["worst_ms"] = worst;
        state.counters["cpu_ms_per_frame"] = measured > 0 ? cpu / measured : 0.0;
        state.counters["main_cpu_ms_per_frame"] = measured > 0 ? mainCpu / measured : 0.0;
        state.counters["frames"] = measured;
        state.counters["allocating_frames"] = allocating;
        state.counters["allocations"] = double(allocated);
        state.counters["driver_allocations"] = double(driverAllocations.load() - driverSince);
        s.stop();
    }
}

void BM_PlaySlogans(benchmark::State& state) {
    playPart(state, SlogansEvent);
}
void BM_PlayGreetings(benchmark::State& state) {
    playPart(state, GreetingsEvent);
}
BENCHMARK(BM_PlaySlogans)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PlayGreetings)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    if (!show().setUp())
        return 1;
    return runBenchmarks(argc, argv);
}

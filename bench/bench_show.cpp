// The show's frame: the preload of all sixteen groups through the application's own preload over
// a data folder (FLUTTERINE_PROGDIR, else the folder above this binary's, where the build puts
// the data set), the program's entry to the first swapped frame of the launcher's screen and to
// that of part 1, and one application
// step over a part without its data, with the frame-rate text on. Heap allocations are counted
// through this executable's own operator new: a steady frame must make none.
#include "app/VekAppReporter.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "demo/launcher/LauncherApp.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/ResourcesManager.h"
#include "host/Program.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchMain.h"

namespace {

std::string programDirectory() {
    if (const char* given = std::getenv("FLUTTERINE_PROGDIR"); given && *given)
        return std::string(given) + "/";
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path().string() + "/";
}

// Bytes this process has read through system calls so far.
uint64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// A settings folder of the benchmark's own, so the user's preferences stay untouched.
void useOwnSettings() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/vekbench-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    VekFileSystem::setPreferencesDirectory(folder);
}

void BM_PreloadAllGroups(benchmark::State& state) {
    useOwnSettings();
    // The preload runs under the program's GL context: a scene delegate may upload a texture it
    // reads while its scene loads.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    VekSdlPlatform platform("bench_show");
    VekWindowSpec spec;
    spec.width = 320;
    spec.height = 180;
    spec.title = "bench_show";
    if (platform.init() != 0 || !platform.createGLContext() || !platform.openWindow(spec) ||
        !platform.attachGLContext()) {
        state.SkipWithError((std::string("no GL context: ") + platform.lastError()).c_str());
        platform.shutdown();
        return;
    }
    VekPlatform::setShared(&platform);
    VekFileSystem::setDataDirectory(programDirectory());
    AppPreferences* preferences = AppPreferences::create();
    preferences->setSound(1);
    auto* application = new Application;
    if (ResourcesManager::createShared() != 0) {
        state.SkipWithError(
            ("no usable resource list at " + VekResourceManager::listPath()).c_str());
    } else {
        uint64_t read = 0;
        for (auto _ : state) {
            const uint64_t before = bytesRead();
            application->preloadAll();
            read += bytesRead() - before;
            state.PauseTiming();
            application->unloadAll();
            state.ResumeTiming();
        }
        state.counters["MB_read"] = double(read) / double(state.iterations()) / 1e6;
    }
    VekResourceManager::destroyShared();
    vekRelease(application);
    AppPreferences::destroyInstance();
    VekPlatform::setShared(nullptr);
    platform.shutdown();
}
BENCHMARK(BM_PreloadAllGroups)->Unit(benchmark::kMillisecond)->Iterations(5);

// The SDL platform that ends the program at its first swapped frame that `reached` accepts.
class FirstFramePlatform : public VekSdlPlatform {
public:
    explicit FirstFramePlatform(std::function<bool()> reached)
        : VekSdlPlatform("flutterine"), reached_(std::move(reached)) {}
    void swapBuffers() override {
        VekSdlPlatform::swapBuffers();
        if (!shown && reached_()) {
            shown = true;
            at = std::chrono::steady_clock::now();
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    bool shown = false;
    std::chrono::steady_clock::time_point at;

private:
    std::function<bool()> reached_;
};

// Times the program's entry to the first frame `reached` accepts, over the build's data set.
void timeStartTo(benchmark::State& state, std::span<const char* const> argv,
                 const std::function<bool()>& reached, const char* never) {
    useOwnSettings();
    setenv("FLUTTERINE_PROGDIR", programDirectory().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        FirstFramePlatform platform(reached);
        const auto start = std::chrono::steady_clock::now();
        Program::run(platform, int(argv.size()), argv.data());
        if (!platform.shown) {
            state.SkipWithError(never);
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(platform.at - start).count());
    }
}

void BM_StartToFirstFrameOfPart1(benchmark::State& state) {
    static const char* const argv[] = {"flutterine", "-launcher", "0",       "-window",
                                       "-width",     "960",       "-height", "540"};
    timeStartTo(
        state, argv,
        [] {
            Application* application = Application::shared();
            return application && application->currentActivityId() == DemoActivityId::Strips;
        },
        "part 1 never showed");
}
BENCHMARK(BM_StartToFirstFrameOfPart1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The launcher's screen (the frame before it is only cleared).
void BM_StartToFirstFrameOfLauncher(benchmark::State& state) {
    static const char* const argv[] = {"flutterine", "-launcher", "1"};
    timeStartTo(
        state, argv,
        [] {
            auto* launcher = dynamic_cast<LauncherApp*>(VekApplication::shared());
            return launcher && launcher->currentActivityId() == LauncherApp::ShowLauncherActivity;
        },
        "the launcher never showed");
}
BENCHMARK(BM_StartToFirstFrameOfLauncher)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// A font of glyph boxes for the printable ASCII characters, with its atlas, in folder/data/.
void writeFont(const std::string& folder) {
    std::filesystem::create_directories(folder + "data/fonts");
    std::string font = R"({"texture_file_name": "bench_atlas", "texture_pixel_format": "alpha",
        "height": 16, "baseline": 12, "characters": [)";
    for (int code = 32; code < 127; ++code) {
        const int x = (code - 32) % 16 * 8;
        const int y = (code - 32) / 16 * 16;
        char glyph[96];
        std::snprintf(glyph, sizeof(glyph), "%s{\"char_code\": %d, \"tex_coords\": [%d,%d,%d,%d]}",
                      code > 32 ? "," : "", code, x, y, x + 7, y + 14);
        font += glyph;
    }
    std::ofstream(folder + "data/fonts/bench.vft") << font << "]}";
    // A 128 x 128 one-byte TGA, opaque everywhere.
    std::vector<char> atlas(18 + 128 * 128, char(255));
    std::fill(atlas.begin(), atlas.begin() + 18, '\0');
    atlas[2] = 3;
    atlas[12] = char(128);
    atlas[14] = char(128);
    atlas[16] = 8;
    std::ofstream(folder + "data/fonts/bench_atlas.tga", std::ios::binary)
        .write(atlas.data(), std::streamsize(atlas.size()));
    std::string list = R"({"resources": [{"type": "font", "file_name": "bench"})";
    for (int i = 1; i < 36; ++i)
        list += ", {}";
    std::ofstream(folder + "data/res.vrs") << list << "]}";
}

void BM_StepPartWithFpsText(benchmark::State& state) {
    useOwnSettings();
    char pattern[] = "/tmp/vekbench-data-XXXXXX";
    const std::string folder = std::string(mkdtemp(pattern)) + "/";
    writeFont(folder);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VekSdlPlatform platform("flutterine");
    VekPlatform::setShared(&platform);
    VekWindowSpec spec;
    spec.width = 960;
    spec.height = 540;
    if (platform.init() != 0 || !platform.createGLContext() || !platform.openWindow(spec) ||
        !platform.attachGLContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    VekFileSystem::setDataDirectory(folder);
    VekDevice::shared()->setDisplaySize(960.0f, 540.0f);
    AppPreferences* preferences = AppPreferences::create();
    preferences->setSound(0);
    preferences->setFpsCounter(1);
    auto* application = new Application;
    application->init({});
    // Straight to a part (the train, its files left out of the list, so the frame is little more
    // than the fps text), without the preload and the time line: no event interrupts the frames.
    application->setActivity(0, 0);
    application->showActivity(DemoActivityId::Train);
    double clock = 1000.0;
    auto frame = [&] {
        clock += 1.0 / 60.0;
        VekCoreClock::setSeconds(clock);
        application->step();
    };
    // Past the part's skipped first frame and the counter's first published value.
    for (int i = 0; i < 90; ++i)
        frame();
    uint64_t steadyAllocations = 0;
    uint64_t allAllocations = 0;
    int64_t frames = 0;
    int64_t steadyFrames = 0;
    for (auto _ : state) {
        const float shown = application->reporter()->fpsCounter()->fps;
        const uint64_t before = allocations.load();
        frame();
        glFinish();
        const uint64_t made = allocations.load() - before;
        allAllocations += made;
        ++frames;
        // Once a second the counter publishes a new value and the text is made again.
        if (application->reporter()->fpsCounter()->fps == shown) {
            steadyAllocations += made;
            ++steadyFrames;
        }
    }
    state.counters["allocs_per_frame"] = frames ? double(allAllocations) / double(frames) : 0.0;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0.0;
    state.counters["fps_text"] = application->fpsFont() ? 1 : 0;
    if (steadyAllocations != 0)
        state.SkipWithError("a steady frame allocated");
    application->terminate();
    vekRelease(application);
    AppPreferences::destroyInstance();
    platform.shutdown();
    VekPlatform::setShared(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StepPartWithFpsText)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    return runBenchmarks(argc, argv);
}

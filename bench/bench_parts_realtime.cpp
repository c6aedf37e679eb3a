// The show played in real time through the program's own main loop and 60 Hz frame timer, with
// the report on, over the generated data set (<build>/data) in a 1920 x 1080 window (SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise; -fullscreen asks for the screen as
// `make run` does, for a run under an X server of that size): the parts play in show order, then
// each part played whole gets one line: the report's frame rate, its longest frame (swap to
// swap, its first frame included), the frames over 25 ms and over 50 ms, and its first frame
// (from the swap before, which showed the part before: activation, scene preparation, uploads,
// the driver's first draws, the swap). Below it, what the swaps saw of it: the frames slower than
// the timer and lost in all, and how regular the later frames were. A part holds the display's
// rate when the report reads at least 59.5 fps and no frame takes over 50 ms. A figure to meet,
// not a timed test: it takes the show's real time (about 210 s for the whole show).
//   bench_parts_realtime [-from <show seconds>] [-until <show seconds>] [-fullscreen] [-stalls]
// -from jumps the show to half a second before the start of the part playing at that time (the
// part before it is then shown for that half second); -until ends the run there (default: the
// end scroller's start + EndScrollerSeconds). A run from the start also prints when the first
// part was first on screen. The load average is printed before and after (on a busy machine the
// figures say little), and the process's peak resident memory at the end. -stalls watches every
// CPU for stalls (CpuStallProbe) and says which frames over 25 ms spanned one: on a virtual
// machine whose host leaves a virtual CPU unscheduled for tens of milliseconds, the frame that
// waited on it is late whatever the program does.
#include "demo/parts/DemoParts.h"
#include "demo/show/Application.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoTimeLine.h"
#include "host/Host.h"
#include "platform/VekHeapSettings.h"
#include "platform/VekPlatform.h"
#include "platform/sdl/VekSdlPlatform.h"

#include "CpuStallProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

// How long the end scroller, which runs until it is left, is measured.
constexpr double EndScrollerSeconds = 20.0;
// How far before a part's start a run that begins later in the show jumps to.
constexpr double Lead = 0.5;
// A frame whose swap comes later than this after the one before is counted as slow.
constexpr double SlowFrameMs = 17.5;
// Frames longer than one and a half, and three, refresh intervals.
constexpr double LongFrameMs = 25.0;
constexpr double HitchMs = 50.0;

// Each swap's time, the time the loop woke for that frame's tick, and the activity it showed, in
// a buffer made before the show starts.
class RecordingPlatform : public VekSdlPlatform {
public:
    struct Swap {
        int64_t micros;
        int64_t wokeMicros;
        int32_t activityId;
    };

    RecordingPlatform() : VekSdlPlatform("flutterine") { swaps.reserve(1 << 16); }

    bool waitMessage(int64_t deadlineMicros) override {
        const bool message = VekSdlPlatform::waitMessage(deadlineMicros);
        woke_ = monotonicMicros();
        return message;
    }

    void swapBuffers() override {
        VekSdlPlatform::swapBuffers();
        const Application* application = Application::shared();
        if (swaps.size() < swaps.capacity())
            swaps.push_back(
                {monotonicMicros(), woke_, application ? application->currentActivityId() : 0});
    }

    std::vector<Swap> swaps;

private:
    int64_t woke_ = 0;
};

// Told by the time line at the end of the run: ends the show straight away (the report screen is
// not what is measured); the part then showing is finished, so its sample is kept too.
class StopAtPoint : public VekObject {
public:
    void setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void*) override {
        Application* application = Application::shared();
        if (!application || reached)
            return;
        reached = true;
        application->finishDemo();
        application->setActivity(DemoActivityId::Quit, VekApplicationFlags::FinishPrevious);
    }
    bool reached = false;
};

struct PartWindow {
    int32_t activityId;
    double start;
    double end; // the next part's start; for the last part, open
};

std::vector<PartWindow> partWindows() {
    std::vector<PartWindow> windows;
    const auto events = DemoTimeLine::events();
    for (size_t i = 0; i < events.size(); ++i)
        windows.push_back({int32_t(events[i].event) + DemoActivityId::PartTagOffset, events[i].time,
                           i + 1 < events.size() ? events[i + 1].time : 1e30});
    return windows;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The value below which that share of the sorted values lies.
double percentile(const std::vector<double>& sorted, double share) {
    return sorted.empty() ? 0.0 : sorted[size_t(share * double(sorted.size() - 1))];
}

// The peak resident memory of this process so far, in kB; 0 when unknown.
long peakResidentKB() {
    std::ifstream file("/proc/self/status");
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// What the swaps saw of one part. Its frames are its swaps, each timed from the swap before
// (for the first, the last swap of the part before; for the show's first part, whose swap
// before came before the preload, from the loop waking for it). Printed: the report's line with the
// longest frame, the frames over 25 and 50 ms and the first frame (and its share from the loop
// waking to the swap); then the slow frames after the first, the frames lost against the timer's
// cadence, and how regular the later frames were: the time from waking to the swap and from swap
// to swap, at the middle and the 99th percentile.
void printFrames(const std::vector<RecordingPlatform::Swap>& swaps, int32_t activityId,
                 double intervalMs, const std::string& reportLine, const CpuStallProbe* stalls) {
    double firstMs = 0.0, firstLatencyMs = 0.0, longestMs = 0.0, worstMs = 0.0, spanMs = 0.0;
    double longestStallMs = 0.0;
    int frames = 0, slow = 0, long25 = 0, long50 = 0, stalled = 0;
    std::vector<double> latencies, gaps;
    for (size_t i = 1; i < swaps.size(); ++i) {
        if (swaps[i].activityId != activityId)
            continue;
        const double latency = double(swaps[i].micros - swaps[i].wokeMicros) / 1000.0;
        // The show's first part: the swap before came before the preload.
        const bool afterPart = DemoParts::find(swaps[i - 1].activityId) != nullptr;
        const double gap = frames == 0 && !afterPart
                               ? latency
                               : double(swaps[i].micros - swaps[i - 1].micros) / 1000.0;
        longestMs = std::max(longestMs, gap);
        long25 += gap > LongFrameMs ? 1 : 0;
        long50 += gap > HitchMs ? 1 : 0;
        if (stalls && gap > LongFrameMs) {
            const CpuStallProbe::Stall stall =
                stalls->longestWithin(swaps[i].micros - int64_t(gap * 1000.0), swaps[i].micros);
            if (stall.cpu >= 0) {
                ++stalled;
                longestStallMs =
                    std::max(longestStallMs, double(stall.toMicros - stall.fromMicros) / 1000.0);
            }
        }
        if (frames == 0) {
            firstMs = gap;
            firstLatencyMs = latency;
        } else {
            worstMs = std::max(worstMs, gap);
            slow += gap > SlowFrameMs ? 1 : 0;
            latencies.push_back(latency);
            gaps.push_back(gap);
        }
        spanMs += gap;
        ++frames;
    }
    if (frames == 0)
        return;
    std::printf("%s, longest frame %.1f ms, %d frames over %.0f ms, %d over %.0f ms, first frame "
                "%.1f ms (waking to swap %.1f ms)\n",
                reportLine.c_str(), longestMs, long25, LongFrameMs, long50, HitchMs, firstMs,
                firstLatencyMs);
    std::printf("    %d later frames over %.1f ms (worst %.1f ms), %.1f frames lost\n", slow,
                SlowFrameMs, worstMs, spanMs / intervalMs - frames);
    std::sort(latencies.begin(), latencies.end());
    std::sort(gaps.begin(), gaps.end());
    std::printf(
        "    waking to swap %.1f ms, 99th %.1f ms; swap to swap 1st %.1f ms, 99th %.1f ms\n",
        percentile(latencies, 0.5), percentile(latencies, 0.99), percentile(gaps, 0.01),
        percentile(gaps, 0.99));
    if (stalls)
        std::printf("    %d of the frames over %.0f ms spanned a CPU stall (longest %.1f ms)\n",
                    stalled, LongFrameMs, longestStallMs);
}

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    const int64_t startMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
    const std::vector<PartWindow> windows = partWindows();
    if (windows.empty())
        return 1;
    double from = 0.0;
    double until = windows.back().start + EndScrollerSeconds;
    bool fullscreen = false;
    bool watchStalls = false;
    for (int i = 1; i < argc; ++i) {
        fullscreen = fullscreen || std::strcmp(argv[i], "-fullscreen") == 0;
        watchStalls = watchStalls || std::strcmp(argv[i], "-stalls") == 0;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-from") == 0)
            from = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "-until") == 0)
            until = std::atof(argv[i + 1]);
    }
    // The part playing at -from, whose start the run jumps to (less the lead).
    double firstStart = 0.0;
    for (const PartWindow& window : windows)
        if (window.start <= from)
            firstStart = window.start;
    const double jumpTo = std::max(0.0, firstStart - Lead);

    // The build's data beside the program; settings of the bench's own.
    const std::filesystem::path build =
        std::filesystem::absolute(argv[0]).parent_path().parent_path();
    const std::filesystem::path settings = std::filesystem::temp_directory_path() / "bench_parts";
    std::filesystem::create_directories(settings);
    setenv("FLUTTERINE_PROGDIR", build.string().c_str(), 1);
    setenv("XDG_CONFIG_HOME", settings.string().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::printf("load average before: %s\n", loadAverage().c_str());
    std::fflush(stdout);

    CpuStallProbe stalls;
    if (watchStalls)
        stalls.start();
    RecordingPlatform platform;
    VekPlatform::setShared(&platform);
    int status = 0;
    {
        Host host(platform);
        const char* arguments[] = {
            "flutterine", "-launcher", "0",       fullscreen ? "-fullscreen" : "-window",
            "-width",     "1920",      "-height", "1080",
            "-report"};
        host.parseArguments(int(std::size(arguments)), arguments, 1);
        auto* stop = new StopAtPoint;
        std::string report;
        if (host.hostInit() != Host::Started) {
            std::fprintf(stderr, "bench_parts_realtime: start-up failed: %s\n",
                         host.failure().c_str());
            status = 1;
        } else if (Application* application = Application::shared()) {
            // The time line is made by the demo's start: the point goes in once it exists.
            while (!application->timeLine() && host.frameTick() == 0) {
            }
            if (DemoTimeLine* timeLine = application->timeLine()) {
                timeLine->insertPoint(DemoTimeLineTag::Clear + 1, stop, 0, until);
                // The points passed on the way fire at the next update; the last part wins.
                if (jumpTo > 0.0)
                    timeLine->setTime(jumpTo);
            }
            status = host.runLoop();
            Application::buildReportText(report, application, false, true, false);
        }
        host.hostShutdown();
        stalls.stop();
        std::printf("%s", stop->reached ? "" : "the show ended before the parts were measured\n");
        // From the program's start (the same clock as the platform's) to the first part's first
        // swap: start-up, preload and warm-up.
        if (jumpTo == 0.0)
            for (const RecordingPlatform::Swap& swap : platform.swaps)
                if (swap.activityId == windows.front().activityId) {
                    std::printf("first part on screen %.0f ms after the start\n",
                                double(swap.micros - startMicros) / 1000.0);
                    break;
                }
        const double intervalMs = double(Host::frameIntervalForRate(0)) / 1000.0;
        for (const PartWindow& window : windows) {
            const bool last = window.end > 1e29;
            if (window.start < firstStart ||
                (last ? window.start + 1.0 > until : window.end > until))
                continue;
            const DemoPart* part = DemoParts::find(window.activityId);
            const size_t at = part ? report.find(part->reportName) : std::string::npos;
            if (at == std::string::npos)
                continue;
            printFrames(platform.swaps, window.activityId, intervalMs,
                        report.substr(at, report.find('\n', at) - at),
                        watchStalls ? &stalls : nullptr);
        }
        if (watchStalls) {
            const CpuStallProbe::Stall longest = stalls.longestWithin(
                std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
            std::printf("CPU stalls over %.0f ms in the run: %d, longest %.1f ms (CPU %d)\n",
                        double(CpuStallProbe::StallMicros) / 1000.0, stalls.count(),
                        double(longest.toMicros - longest.fromMicros) / 1000.0, longest.cpu);
        }
        vekRelease(stop);
    }
    VekPlatform::setShared(nullptr);
    std::printf("load average after: %s\n", loadAverage().c_str());
    std::printf("peak resident memory %.1f MB\n", double(peakResidentKB()) / 1024.0);
    return status;
}

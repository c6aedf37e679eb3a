// The show played in real time through the program's own main loop and 60 Hz frame timer, with
// the report on, over the generated data set (<build>/data) in a 1920 x 1080 window of SDL's
// offscreen driver: the opening parts (1 to 3) play from the show's start to the next part's
// switch, then the report's lines for them are printed. A part holds 60 fps when its line reads
// at least 59.5 fps (its first frame, with the scene's preparation and upload, counts). A figure
// to meet, not a timed test: it takes the parts' real time.
//   bench_parts_realtime [-until <seconds of show time>]
#include "demo/Application.h"
#include "demo/DemoActivityId.h"
#include "demo/DemoParts.h"
#include "demo/DemoTimeLine.h"
#include "host/Host.h"
#include "platform/VekPlatform.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Parts 1 to 3; the report's lines of these are printed.
constexpr int32_t Parts[] = {9, 5, 7};

// Told by the time line just after the last measured part ended: takes the report's text while
// the show still runs, then ends the show.
class StopAtPoint : public VekObject {
public:
    void setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void*) override {
        Application* application = Application::shared();
        if (!application || taken)
            return;
        Application::buildReportText(report, application, false, true, false);
        taken = true;
        application->finishDemo();
        // Straight out: the report screen is not what is measured.
        application->setActivity(DemoActivityId::Quit, VekApplicationFlags::FinishPrevious);
    }
    std::string report;
    bool taken = false;
};

// The show time just after the last of the parts ended: the next part's start.
double endOfParts() {
    double end = 0.0;
    const auto events = DemoTimeLine::events();
    for (int32_t id : Parts)
        for (size_t i = 0; i + 1 < events.size(); ++i)
            if (int32_t(events[i].event) + DemoActivityId::PartTagOffset == id &&
                events[i + 1].time > end)
                end = events[i + 1].time;
    return end;
}

} // namespace

int main(int argc, char** argv) {
    double until = endOfParts() + 0.1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-until") == 0)
            until = std::atof(argv[i + 1]);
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

    VekSdlPlatform platform("flutterine");
    VekPlatform::setShared(&platform);
    int status = 0;
    {
        Host host(platform);
        const char* arguments[] = {"flutterine", "-launcher", "0",    "-window", "-width",
                                   "1920",       "-height",   "1080", "-report"};
        host.parseArguments(int(std::size(arguments)), arguments, 1);
        auto* stop = new StopAtPoint;
        if (host.hostInit() != Host::Started) {
            std::fprintf(stderr, "bench_parts_realtime: start-up failed: %s\n",
                         host.failure().c_str());
            status = 1;
        } else if (Application* application = Application::shared()) {
            // The time line is made by the demo's start: the point goes in once it exists.
            while (!application->timeLine() && host.frameTick() == 0) {
            }
            if (DemoTimeLine* timeLine = application->timeLine())
                timeLine->insertPoint(DemoTimeLineTag::Clear + 1, stop, 0, until);
            status = host.runLoop();
        }
        host.hostShutdown();
        std::printf("%s", stop->taken ? "" : "the show ended before the parts were measured\n");
        for (int32_t id : Parts) {
            const DemoPart* part = DemoParts::find(id);
            const size_t at = part ? stop->report.find(part->reportName) : std::string::npos;
            if (at != std::string::npos)
                std::printf("%s\n",
                            stop->report.substr(at, stop->report.find('\n', at) - at).c_str());
        }
        vekRelease(stop);
    }
    VekPlatform::setShared(nullptr);
    return status;
}

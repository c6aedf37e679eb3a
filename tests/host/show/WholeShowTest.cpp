// The whole show: in-process on a clock ten times as fast, every part at its time; in real time
// with slow frames, in step with the music; and the real binary from start to end by itself.
#include "ShowSupport.h"

#include "demo/parts/DemoParts.h"
#include "demo/parts/end_part/EndPart.h"
#include "demo/show/Application.h"
#include "demo/show/BuildInfo.h"
#include "demo/show/DemoTimeLine.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What the program showed after one frame.
struct Frame {
    int32_t id;
    double timeLine; // -1 before the time line exists
    double clock;    // the application's time
};

// Records the current activity and the time line's time after every frame.
void record(ShowPlatform& platform, std::vector<Frame>& frames) {
    platform.onFrame = [&frames] {
        Application* application = Application::shared();
        if (!application)
            return;
        const DemoTimeLine* timeLine = application->timeLine();
        frames.push_back({application->currentActivityId(), timeLine ? timeLine->time() : -1.0,
                          application->time()});
    };
}

// The ids in the order shown, each once per showing; the frames before anything is shown left out.
std::vector<int32_t> shownIds(const std::vector<Frame>& frames) {
    std::vector<int32_t> ids;
    for (const Frame& frame : frames)
        if (frame.id != 0 && (ids.empty() || ids.back() != frame.id))
            ids.push_back(frame.id);
    return ids;
}

// The part of the event shows on the frame right after the time line passed the event's time:
// the switch is recorded during one step and applied at the start of the next.
void expectSwitchAtItsTime(const std::vector<Frame>& frames, int32_t id, double time) {
    SCOPED_TRACE("part " + std::to_string(id) + " at " + std::to_string(time));
    size_t first = 0;
    while (first < frames.size() && frames[first].id != id)
        ++first;
    ASSERT_LT(first, frames.size());
    ASSERT_GE(first, 2u);
    EXPECT_GE(frames[first - 1].timeLine, time);
    // The start at 0 passes on the first step that moves the time line: the one after the start.
    if (time == 0.0)
        EXPECT_EQ(frames[first - 2].id, DemoActivityId::DemoStart);
    else
        EXPECT_LT(frames[first - 2].timeLine, time);
}

TEST(WholeShowTest, ScaledClockShowsEveryPartAtItsTimeThenTheReportThatSaves) {
    ShowFixture fixture;
    // Five times faster: a part's first frame on a busy machine must stay well within its
    // shortest part, or the part would never be current at the end of a frame.
    ShowPlatform platform(5.0);
    std::vector<Frame> frames;
    frames.reserve(200000);
    record(platform, frames);
    // How long the end scroller's text takes to pass, as the part timed it, and where the
    // text's bottom edge stood on its last frame; at the report, "s" once the screen has shown
    // for a few frames, then Escape.
    double scrollSeconds = 0.0;
    float textBottom = 1e9f;
    int reportFrames = 0;
    const auto recordFrame = platform.onFrame;
    platform.onFrame = [&] {
        recordFrame();
        Application* application = Application::shared();
        if (!application)
            return;
        if (auto* part =
                dynamic_cast<EndPart*>(application->activityAt(DemoActivityId::EndScroller))) {
            scrollSeconds = part->scrollSeconds();
            const VekUIView* content = part->contentView();
            textBottom = content->frame()->y() + content->outerHeight();
        }
        if (frames.empty() || frames.back().id != DemoActivityId::Report)
            return;
        ++reportFrames;
        if (reportFrames == 5)
            ShowPlatform::pushKey(SDL_SCANCODE_S, SDLK_s);
        if (reportFrames == 10)
            ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    };

    testing::internal::CaptureStdout();
    const int32_t status = runProgram(platform, windowedShow({"-noloop", "-report"}));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);

    std::vector<int32_t> expected = {DemoActivityId::Preload, DemoActivityId::DemoStart};
    for (int32_t id : DemoParts::showOrder())
        expected.push_back(id);
    expected.push_back(DemoActivityId::Report);
    expected.push_back(DemoActivityId::Quit);
    EXPECT_EQ(shownIds(frames), expected);
    for (const DemoTimeLineEvent& event : DemoTimeLine::events())
        expectSwitchAtItsTime(frames, int32_t(event.event) + DemoActivityId::PartTagOffset,
                              event.time);
    // The end scroller ends the show once its text has passed, after its two seconds' wait and
    // the scroll, not before. (A slow frame may hold the scroll's start back: the wait's
    // remainder is not carried over.)
    ASSERT_GT(scrollSeconds, 9.0);
    EXPECT_LE(textBottom, 0.5f);
    size_t end = 0;
    while (end < frames.size() && frames[end].id != DemoActivityId::EndScroller)
        ++end;
    size_t shown = end;
    while (shown < frames.size() && frames[shown].id != DemoActivityId::Report)
        ++shown;
    ASSERT_LT(shown, frames.size());
    // Its first frame's time counts: measured from the frame before it.
    EXPECT_GE(frames[shown - 1].clock - frames[end - 1].clock,
              EndPart::ScrollDelay + scrollSeconds);
    // "s" saved the whole report where the program said.
    const std::string saved = fixture.path("share/flutterine/") + Application::ReportFileName;
    EXPECT_NE(printed.find("Report saved to " + saved + "\n"), std::string::npos) << printed;
    std::ifstream in(saved);
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    EXPECT_EQ(report.rfind(std::string("Flutterine 1.3.0 (") + BuildInfo::date() + ")\n", 0), 0u)
        << report;
    EXPECT_NE(report.find("\nwindow size: 320 x 180\n"), std::string::npos);
    EXPECT_NE(report.find("\n----------------\n\nperformance:\n"), std::string::npos);
    for (int32_t id : DemoParts::showOrder()) {
        const std::string name = DemoParts::find(id)->reportName;
        const size_t line = report.find("\n" + name + ": ");
        ASSERT_NE(line, std::string::npos) << name;
        EXPECT_NE(report.find(" fps\n", line), std::string::npos);
        EXPECT_NE(report.compare(line + name.size() + 3, 4, "none"), 0) << name;
    }
    EXPECT_NE(report.find(" \naverage: "), std::string::npos);
}

TEST(WholeShowTest, InStepWithTheMusicWhateverTheFrameRate) {
    ShowFixtureOptions options;
    options.musicSeconds = 21.0;
    ShowFixture fixture(options);
    // The disk driver's file tells how much sound the device took: its own clock, which a
    // driver without hardware keeps only roughly.
    const std::string heard = fixture.path("heard.raw");
    const std::string savedDriver =
        std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    constexpr double BytesPerSecond = 44100.0 * 2 * 2;
    auto heardSeconds = [&] {
        std::error_code error;
        return double(std::filesystem::file_size(heard, error)) / BytesPerSecond;
    };
    using Clock = std::chrono::steady_clock;

    ShowPlatform platform(1.0);
    // About 15 frames a second: every third frame takes a long pause.
    platform.pauseEvery = 3;
    platform.pauseMillis = 150;
    std::vector<Frame> frames;
    frames.reserve(10000);
    record(platform, frames);
    Clock::time_point startedAt;
    bool started = false;
    double heardAtStart = 0.0;
    const auto recordFrame = platform.onFrame;
    platform.onFrame = [&] {
        recordFrame();
        if (frames.back().id == DemoActivityId::DemoStart && !started) {
            started = true;
            startedAt = Clock::now();
            heardAtStart = heardSeconds();
        }
    };
    double musicEndedAt = -1.0;
    double realSeconds = 0.0;
    double heardSinceStart = 0.0;
    platform.onAudioEnd = [&] {
        Application* application = Application::shared();
        if (musicEndedAt < 0.0 && application && application->timeLine()) {
            musicEndedAt = application->timeLine()->time();
            realSeconds = std::chrono::duration<double>(Clock::now() - startedAt).count();
            heardSinceStart = heardSeconds() - heardAtStart;
            ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        }
    };

    EXPECT_EQ(runProgram(platform, windowedShow({"-noloop"})), 0);
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);

    expectSwitchAtItsTime(frames, 5, 10.0);
    expectSwitchAtItsTime(frames, 7, 20.0);
    // The time line follows the clock, whatever the frames: at most the frame in progress
    // behind it (a pause and a frame).
    EXPECT_NEAR(musicEndedAt, realSeconds, 0.4);
    // The end comes when the time line stands at the music's length, once the device's own
    // drift from real time is taken out.
    const double deviceLag = realSeconds - heardSinceStart;
    EXPECT_NEAR(musicEndedAt - deviceLag, 21.0, 0.5)
        << "time line " << musicEndedAt << " s, device behind by " << deviceLag << " s";
    const std::vector<int32_t> shown = shownIds(frames);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), DemoActivityId::Quit);
}

// The largest sample of each tenth of a second of 16-bit stereo output.
std::vector<int> peaksPerTenth(const std::string& path) {
    std::vector<int> peaks;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return peaks;
    std::vector<int16_t> block(4410 * 2);
    size_t got;
    while ((got = std::fread(block.data(), sizeof(int16_t), block.size(), file)) > 0) {
        int peak = 0;
        for (size_t i = 0; i < got; ++i)
            peak = std::max(peak, std::abs(int(block[i])));
        peaks.push_back(peak);
    }
    std::fclose(file);
    return peaks;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof(buffer))) > 0)
        text.append(buffer, size_t(got));
    close(fd);
    return text;
}

TEST(WholeShowTest, RealBinaryRunsTheShowToItsEndInRealTime) {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    ASSERT_NE(binary, nullptr);
    ShowFixtureOptions options;
    options.musicSeconds = 3.0;
    ShowFixture fixture(options);
    const std::string heard = fixture.path("heard.raw");
    std::vector<std::string> environment = fixture.environment();
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("SDL_AUDIODRIVER=disk");
    environment.push_back("SDL_DISKAUDIOFILE=" + heard);
    // SDL's shutdown unloads the GL driver, after which the leak checker takes the driver's
    // static blocks for lost ones it cannot name. The program's own leaks are checked by the
    // in-process runs, where the driver stays loaded.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                          ":detect_leaks=0");
    std::vector<std::string> arguments = windowedShow({"-noloop"});

    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    close(err[1]);
    std::string errors;
    std::thread reader([&] { errors = readAll(err[0]); });
    // The show lasts 187 s and the end text, some 70 s more; a loaded machine gets a generous
    // margin.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the show did not end by itself";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    reader.join();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
    EXPECT_EQ(errors.find("flutterine"), std::string::npos) << errors;

    // The music's tone is heard once, for about its length, and silence follows.
    const std::vector<int> peaks = peaksPerTenth(heard);
    int loud = 0;
    for (int peak : peaks)
        loud += peak > 10000 ? 1 : 0;
    EXPECT_NEAR(loud, 30, 3);
    EXPECT_GT(peaks.size(), 1500u);
}

} // namespace

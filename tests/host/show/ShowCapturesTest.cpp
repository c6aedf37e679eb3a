// The whole show over the data set the build generated, through the real host loop and
// application in a small window, on a clock that jumps from frame to frame: a picture of the
// launcher, of the middle of every part, of the end scroller and of the report, none of them
// blank and each unlike the one before. The pictures are saved as TGA files for people to look at.
// The launcher's drifting squares show over its left column.
#include "ShowSupport.h"

#include "app/VekActivity.h"
#include "app/VekCoreClock.h"
#include "demo/launcher/Launcher.h"
#include "demo/parts/DemoParts.h"
#include "demo/show/Application.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "render/VekTGAFile.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// One picture of the window: RGBA, bottom row first.
struct Capture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

Capture readWindow(VekPlatform& platform, const std::string& name) {
    Capture capture;
    capture.name = name;
    int32_t width = 0, height = 0;
    platform.windowInnerSize(width, height);
    capture.width = width;
    capture.height = height;
    capture.rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, capture.rgba.data());
    return capture;
}

bool differ(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 10)
            return true;
    return false;
}

// The share of pixels more than 10/255 off the commonest colour in a channel.
double shareOffCommonest(const Capture& capture) {
    std::map<uint32_t, size_t> counts;
    const size_t pixels = capture.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &capture.rgba[i * 4];
        ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
    }
    uint32_t commonest = 0;
    size_t most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            commonest = colour;
        }
    const uint8_t reference[3] = {uint8_t(commonest >> 16), uint8_t(commonest >> 8),
                                  uint8_t(commonest)};
    size_t off = 0;
    for (size_t i = 0; i < pixels; ++i)
        off += differ(&capture.rgba[i * 4], reference);
    return pixels ? double(off) / double(pixels) : 0.0;
}

// The share of pixels that changed between two pictures; 1 for pictures of other sizes.
double shareChanged(const Capture& a, const Capture& b) {
    if (a.width != b.width || a.height != b.height)
        return 1.0;
    const size_t pixels = a.rgba.size() / 4;
    size_t changed = 0;
    for (size_t i = 0; i < pixels; ++i)
        changed += differ(&a.rgba[i * 4], &b.rgba[i * 4]);
    return pixels ? double(changed) / double(pixels) : 0.0;
}

// Saved as a 24-bit TGA, top row first: viewers honour that order more often than the other.
bool save(const Capture& capture, const std::string& path) {
    std::vector<uint8_t> bgr;
    bgr.reserve(capture.rgba.size() / 4 * 3);
    for (int y = capture.height - 1; y >= 0; --y)
        for (int x = 0; x < capture.width; ++x) {
            const uint8_t* p = &capture.rgba[(size_t(y) * size_t(capture.width) + size_t(x)) * 4];
            bgr.insert(bgr.end(), {p[2], p[1], p[0]});
        }
    return VekTGAFile::write(path.c_str(), capture.width, capture.height, 3, bgr.data(), 1) == 0;
}

// Where the pictures go: beside the program, in the test output folder.
std::string outputFolder() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    const std::filesystem::path base =
        binary ? std::filesystem::path(binary).parent_path() : std::filesystem::current_path();
    return (base / "test-output" / "show-captures").string();
}

// A part's middle on the time line, well past its fade in.
struct PartMoment {
    int32_t id;
    double middle;
};

// Every part before the end scroller, in show order; a part without a middle is left out.
std::vector<PartMoment> partMiddles() {
    std::vector<PartMoment> moments;
    const auto events = DemoTimeLine::events();
    for (int32_t id : DemoParts::showOrder())
        for (size_t i = 0; i + 1 < events.size(); ++i)
            if (int32_t(events[i].event) + DemoActivityId::PartTagOffset == id)
                moments.push_back({id, (events[i].time + events[i + 1].time) * 0.5});
    return moments;
}

TEST(ShowCapturesTest, TheLauncherEveryPartTheEndAndTheReportShowPictures) {
    ShowFixtureOptions options;
    options.generatedData = true;
    options.launcher = true;
    options.report = true;
    // The time line follows the clock, not a sound device's own pace.
    options.sound = 0;
    ShowFixture fixture(options);
    ShowPlatform platform;
    platform.jumpToDeadlines = true;
    // Five frames a second of show time: enough for every part's motion, few enough to draw in
    // a few minutes under the sanitizers.
    platform.refreshMilliHz = 5000;

    const std::vector<PartMoment> middles = partMiddles();
    ASSERT_EQ(middles.size() + 1, DemoParts::showOrder().size());
    ASSERT_EQ(DemoParts::showOrder().back(), DemoActivityId::EndScroller);
    std::vector<Capture> captures;
    size_t nextPart = 0;
    int launcherFrames = 0;
    double endStartedAt = -1.0;
    int reportFrames = 0;
    bool launcherTaken = false, endTaken = false, reportTaken = false;
    platform.onSwap = [&] {
        Application* application = Application::shared();
        if (!application) {
            auto* launcher = dynamic_cast<Launcher*>(VekActivity::current());
            if (!launcher || !launcher->rightPanel() ||
                launcher->rightPanel()->frame()->width() <= 0)
                return;
            // Four seconds in, the squares have drifted across; then the demo starts.
            if (++launcherFrames == 20 && !launcherTaken) {
                captures.push_back(readWindow(platform, "launcher"));
                launcherTaken = true;
                ShowPlatform::pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
            }
            return;
        }
        const int32_t id = application->currentActivityId();
        const DemoTimeLine* timeLine = application->timeLine();
        if (nextPart < middles.size() && id == middles[nextPart].id && timeLine &&
            timeLine->time() >= middles[nextPart].middle) {
            captures.push_back(readWindow(platform, DemoParts::find(id)->reportName));
            ++nextPart;
        }
        if (id == DemoActivityId::EndScroller) {
            if (endStartedAt < 0.0)
                endStartedAt = VekCoreClock::seconds();
            // The text rising over the revealed butterfly.
            if (!endTaken && VekCoreClock::seconds() - endStartedAt >= 20.0) {
                captures.push_back(readWindow(platform, "end scroller"));
                endTaken = true;
            }
        }
        if (id == DemoActivityId::Report) {
            ++reportFrames;
            if (reportFrames == 5 && !reportTaken) {
                captures.push_back(readWindow(platform, "report"));
                reportTaken = true;
            }
            if (reportFrames == 10)
                ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        }
    };

    testing::internal::CaptureStderr();
    const int32_t status = runProgram(platform, {"-launcher", "1", "-noloop", "-report"});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");

    std::vector<std::string> expected = {"launcher"};
    for (const PartMoment& middle : middles)
        expected.push_back(DemoParts::find(middle.id)->reportName);
    expected.push_back("end scroller");
    expected.push_back("report");
    std::vector<std::string> taken;
    for (const Capture& capture : captures)
        taken.push_back(capture.name);
    EXPECT_EQ(taken, expected);

    const std::string folder = outputFolder();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    for (size_t i = 0; i < captures.size(); ++i) {
        const Capture& capture = captures[i];
        SCOPED_TRACE(capture.name);
        char file[32];
        std::snprintf(file, sizeof file, "%02zu-", i);
        std::string name = capture.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        EXPECT_TRUE(save(capture, folder + "/" + file + name + ".tga"));
        EXPECT_GE(shareOffCommonest(capture), 0.01) << "blank";
        if (i > 0) {
            EXPECT_GT(shareChanged(captures[i - 1], capture), 0.01)
                << "like " << captures[i - 1].name;
        }
    }
}

TEST(ShowCapturesTest, TheLaunchersSoftSquaresBrightenTheLeftColumn) {
    ShowFixtureOptions options;
    options.generatedData = true;
    options.launcher = true;
    options.sound = 0;
    ShowFixture fixture(options);
    ShowPlatform platform;
    platform.jumpToDeadlines = true;
    platform.refreshMilliHz = 10000;
    Capture capture;
    int frames = 0;
    platform.onSwap = [&] {
        auto* launcher = dynamic_cast<Launcher*>(VekActivity::current());
        if (!launcher || !launcher->rightPanel() || launcher->rightPanel()->frame()->width() <= 0)
            return;
        if (++frames == 30) {
            capture = readWindow(platform, "launcher");
            ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        }
    };
    EXPECT_EQ(runProgram(platform, {"-launcher", "1"}), 0);
    ASSERT_GT(capture.width, 0);

    // The column has no background: the clear colour, with grey added where a square passes,
    // most near a square's middle. Text is near white and adds far more, and unequally.
    std::map<uint32_t, size_t> counts;
    const int half = capture.width / 2;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < half; ++x) {
            const uint8_t* p = &capture.rgba[(size_t(y) * size_t(capture.width) + size_t(x)) * 4];
            ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
        }
    uint32_t clear = 0;
    size_t most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            clear = colour;
        }
    const int base[3] = {int(clear >> 16), int(clear >> 8 & 0xFF), int(clear & 0xFF)};
    size_t brightened = 0;
    int brightest = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < half; ++x) {
            const uint8_t* p = &capture.rgba[(size_t(y) * size_t(capture.width) + size_t(x)) * 4];
            int low = 255, high = -255;
            for (int c = 0; c < 3; ++c) {
                low = std::min(low, int(p[c]) - base[c]);
                high = std::max(high, int(p[c]) - base[c]);
            }
            if (low >= 3 && high <= 60 && high - low <= 3) {
                ++brightened;
                brightest = std::max(brightest, high);
            }
        }
    // The squares' places and pauses are random (the shared randomizer is seeded by the clock):
    // some runs show few of them. Squares showing a dark texel brighten nothing at all.
    EXPECT_GT(double(brightened) / double(half * capture.height), 0.01);
    EXPECT_GE(brightest, 10);
}

} // namespace

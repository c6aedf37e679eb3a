// The host's logic against the fake platform: start-up codes, the frame timer, run modes, the
// full-screen toggle and the input translation.
#include "FakePlatform.h"
#include "TempDir.h"

#include "app/VekActivity.h"
#include "app/VekApplication.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "app/VekMouseState.h"
#include "core/object/VekKey.h"
#include "demo/show/AppPreferences.h"
#include "host/Host.h"
#include "host/HostKeyMap.h"
#include "scene/resources/VekResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Records what reaches the current activity.
class RecordingActivity : public VekActivity {
public:
    // Press and release go to the same list, told apart by the press flag, so the tests can check
    // both order and count.
    int32_t keyDown(const VekKey& key) override {
        keys.push_back({key.code(), key.modifiers(), key.character(), key.repeat(), true});
        return 0;
    }
    int32_t keyUp(const VekKey& key) override {
        keys.push_back({key.code(), key.modifiers(), key.character(), key.repeat(), false});
        return 0;
    }
    // Presses record button and position, and releases, drags and moves record less. The tests
    // compare the whole list of strings at once.
    int8_t mouseButtonDown(int32_t button, VekMouseState* mouse) override {
        pointer.push_back("down " + std::to_string(button) + " " + std::to_string(mouse->x()) +
                          "," + std::to_string(mouse->y()));
        return 0;
    }
    int8_t mouseButtonUp(int32_t button, VekMouseState*) override {
        pointer.push_back("up " + std::to_string(button));
        return 0;
    }
    int8_t mouseDragged(int32_t button, VekMouseState*) override {
        pointer.push_back("drag " + std::to_string(button));
        return 0;
    }
    int8_t mouseMoved(VekMouseState* mouse) override {
        pointer.push_back("move " + std::to_string(mouse->x()) + "," + std::to_string(mouse->y()));
        return 0;
    }

    struct Key {
        uint32_t code;
        uint16_t modifiers;
        uint16_t character;
        int8_t repeat;
        bool press;
    };
    std::vector<Key> keys;
    std::vector<std::string> pointer;
};

class HostTest : public ::testing::Test {
protected:
    // TearDown shuts the host down before the shared platform is cleared. Some tests have already
    // shut the host down, so hostShutdown must cope with being called twice.
    void SetUp() override { VekPlatform::setShared(&platform); }
    void TearDown() override {
        host.hostShutdown();
        VekPlatform::setShared(nullptr);
    }

    // Starts the host and puts a recording activity in front of whatever application runs.
    RecordingActivity* startWithRecorder() {
        EXPECT_EQ(host.hostInit(), Host::Started);
        return putRecorder();
    }
    // A new recording activity in front (borrowed: current while the application's frames do
    // not replace it).
    static RecordingActivity* putRecorder() {
        // The recorder's creation reference is dropped right away, so it lives only while it stays
        // current; the returned pointer is not owned by the caller.
        auto* recorder = new RecordingActivity;
        VekActivity::setCurrent(recorder);
        vekRelease(recorder);
        return recorder;
    }

    bool logHas(const std::string& entry) const {
        return std::find(platform.log.begin(), platform.log.end(), entry) != platform.log.end();
    }
    // Index of the first entry at or after `from`, or -1.
    int logIndex(const std::string& entry, int from = 0) const {
        // A from past the end returns -1. Searching from an earlier hit checks the order of
        // entries.
        for (size_t i = size_t(from); i < platform.log.size(); ++i)
            if (platform.log[i] == entry)
                return int(i);
        return -1;
    }

    // platform is declared before host, so it is constructed first and outlives the host that
    // holds it.
    FakePlatform platform;
    Host host{platform};
};

TEST(HostKeyMapTest, RawCodesMapToEngineKeys) {
    struct Case {
        uint16_t raw;
        uint32_t engine;
    } cases[] = {
        {0x00, 0x60},  {0x01, 0x31},   {0x0A, 0x30},  {0x0E, 0xFFFF}, {0x10, 0x71},
        {0x23, 0x66},  {0x2B, 0xFFFF}, {0x40, 0x20},  {0x43, 0x10F},  {0x44, 0x0D},
        {0x45, 0x1B},  {0xC5, 0x1B},   {0x4B, 0x124}, {0x50, 0x11A},  {0x59, 0x123},
        {0x5A, 0x118}, {0x5F, 0x13B},  {0x60, 0x130}, {0x67, 0x138},  {0x68, 0xFFFF},
        {0x6E, 0x13},  {0x6F, 0x125},  {0x71, 0x117}, {0x7F, 0xFFFF},
    };
    // Raw codes without an engine key (0x0E, 0x2B, 0x68 and 0x7F here) give 0xFFFF. 0x45 and 0xC5
    // differ only in bit 0x80, which marks a release in the queued keys, and both give 0x1B.
    for (const Case& c : cases)
        EXPECT_EQ(HostKeyMap::engineKey(c.raw), c.engine) << "raw " << c.raw;
}

TEST(HostKeyMapTest, QualifiersMapToModifiers) {
    struct Case {
        uint16_t qualifier;
        uint16_t modifiers;
    } cases[] = {
        {0x0001, 0x0001}, {0x0002, 0x0002}, {0x0004, 0x0200}, {0x0008, 0x000C},
        {0x0010, 0x0010}, {0x0020, 0x0020}, {0x0040, 0x0040}, {0x0080, 0x0080},
        {0x0100, 0x0100}, {0x0200, 0x0000}, {0x4000, 0x0000}, {0x0089, 0x008D},
    };
    // Most bits pass through unchanged, 0x0008 widens to 0x000C, and 0x0200 and 0x4000 map to
    // nothing. The combined case traces it: 0x0089 = 0x0001 | 0x0008 | 0x0080 becomes 0x0001 |
    // 0x000C | 0x0080 = 0x008D.
    for (const Case& c : cases)
        EXPECT_EQ(HostKeyMap::qualifierToModifiers(c.qualifier), c.modifiers)
            << "qualifier " << c.qualifier;
}

TEST(HostFrameIntervalTest, IntervalFollowsTheRefreshRate) {
    struct Case {
        uint32_t milliHz;
        int64_t interval;
    } cases[] = {
        {60000, 16664}, // two microseconds below the 16666 us period
        {0, 16664},     // unknown rate: 60 Hz
        {50000, 19998},  {144000, 6943},
        {1, 166666666},  // a silly rate still gives a positive interval
        {0xFFFFFFFF, 1}, // and so does a huge one
    };
    // The cases pin the computed intervals, including both ends of the rate range, where the
    // result must stay positive.
    for (const Case& c : cases)
        EXPECT_EQ(Host::frameIntervalForRate(c.milliHz), c.interval) << c.milliHz;
}

// Start-up should leave the launcher in a 600 x 320 window, not on a screen.
TEST_F(HostTest, StartsInTheLauncherWindowAndShutsDownInOrder) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    const HostState& state = host.state();
    EXPECT_TRUE(state.window);
    EXPECT_FALSE(state.screen);
    EXPECT_EQ(state.running, 1);
    EXPECT_STREQ(state.windowTitle, "Flutterine 1.3.0 by Vekora");
    EXPECT_TRUE(logHas("openWindow 600x320"));
    // The first window of a run is centred on the desktop.
    EXPECT_EQ(platform.left, (1920 - 600) / 2);
    EXPECT_EQ(platform.top, (1080 - 320) / 2);
    EXPECT_EQ(state.frameInterval, 16664);
    EXPECT_EQ(VekApplication::shared()->runMode(), 1);
    EXPECT_EQ(platform.priority, 1);
    EXPECT_STREQ(VekDevice::shared()->deviceName()->c_str(), "Test Machine");
    EXPECT_EQ(VekDevice::shared()->displayWidth(), 1920.0f);
    EXPECT_EQ(VekDevice::shared()->deviceKind(), VekDeviceKind::Desktop);
    EXPECT_EQ(VekDevice::shared()->deviceFlag(), VekDeviceFlag::Filled);

    host.hostShutdown();
    EXPECT_EQ(VekApplication::shared(), nullptr);
    // Shutdown must close the window, then destroy the GL context, then shut the platform down.
    // Each index must come after the one before.
    int closed = logIndex("closeWindow");
    int destroyed = logIndex("destroyGLContext");
    int shut = logIndex("shutdown");
    EXPECT_TRUE(closed >= 0 && destroyed > closed && shut > destroyed);
}

// Empty strings from the platform are stored as no name at all, while a non-empty CPU name is
// still passed through.
TEST_F(HostTest, AnEmptyMachineNameOrMakerIsLeftUnset) {
    platform.machineName = "";
    platform.vendorName = "";
    ASSERT_EQ(host.hostInit(), Host::Started);
    const VekDevice* device = VekDevice::shared();
    EXPECT_EQ(device->producerName(), nullptr);
    EXPECT_EQ(device->deviceName(), nullptr);
    EXPECT_STREQ(device->cpuName()->c_str(), "Test CPU");
}

TEST_F(HostTest, StartUpFailuresGiveTheirCodesAndAMessage) {
    {
        FakePlatform failing;
        failing.initResult = -1;
        failing.error = "no video";
        VekPlatform::setShared(&failing);
        Host broken(failing);
        EXPECT_EQ(broken.hostInit(), -1);
        EXPECT_EQ(broken.failure(), "no video");
        broken.hostShutdown();
        // Platform init failed, so shutdown does not shut down the platform.
        EXPECT_EQ(std::count(failing.log.begin(), failing.log.end(), "shutdown"), 0);
    }
    {
        FakePlatform failing;
        failing.glContextWorks = false;
        VekPlatform::setShared(&failing);
        Host broken(failing);
        EXPECT_EQ(broken.hostInit(), Host::FailedGLContext);
        EXPECT_NE(broken.failure().find("GL context"), std::string::npos);
        broken.hostShutdown();
        // The resource list read at start-up went with it: no application took it on.
        EXPECT_EQ(VekResourceManager::shared(), nullptr);
    }
    {
        // Without a data set nothing is opened: not the platform, not a window.
        FakePlatform failing;
        // The list path is the program path plus "data/res.vrs". This check comes before the
        // platform's init, so neither init nor a GL context appears in the log.
        failing.programPath = "/nonexistent/program/";
        VekPlatform::setShared(&failing);
        Host broken(failing);
        testing::internal::CaptureStderr();
        EXPECT_EQ(broken.hostInit(), Host::FailedDataSet);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "flutterine: could not read the resource list "
                  "\"/nonexistent/program/data/res.vrs\"\n");
        EXPECT_NE(broken.failure().find("`make run` makes it"), std::string::npos)
            << broken.failure();
        EXPECT_EQ(std::count(failing.log.begin(), failing.log.end(), "init"), 0);
        EXPECT_EQ(std::count(failing.log.begin(), failing.log.end(), "createGLContext"), 0);
        broken.hostShutdown();
        EXPECT_EQ(VekApplication::shared(), nullptr);
    }
    {
        FakePlatform failing;
        failing.windowOpens = false;
        VekPlatform::setShared(&failing);
        Host broken(failing);
        EXPECT_EQ(broken.hostInit(), Host::FailedWindow);
        EXPECT_NE(broken.failure().find("window"), std::string::npos);
        broken.hostShutdown();
        EXPECT_EQ(VekApplication::shared(), nullptr);
    }
    VekPlatform::setShared(&platform);
}

TEST_F(HostTest, HelpStopsBeforeAnyDisplay) {
    const char* argv[] = {"flutterine", "-HELP"};
    // Help is printed to stdout and hostInit returns HelpShown, with no GL context or window.
    host.parseArguments(2, argv, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(host.hostInit(), Host::HelpShown);
    std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("-help, -h - this help"), std::string::npos);
    EXPECT_FALSE(logHas("createGLContext"));
    EXPECT_FALSE(host.state().window);
    // Not even the desktop's size was asked: a real platform would start its video for that.
    EXPECT_EQ(platform.desktopQueries, 0);
}

TEST_F(HostTest, OptionsOpenTheDemoDirectlyInTheAskedWindow) {
    // -launcher 0 starts the demo, runMode 2, and -window with -width gives a resizable window
    // instead of a screen.
    const char* argv[] = {"flutterine", "-window", "-width", "800", "-launcher", "0"};
    host.parseArguments(6, argv, 1);
    ASSERT_EQ(host.hostInit(), Host::Started);
    ASSERT_NE(VekApplication::shared(), nullptr);
    EXPECT_EQ(VekApplication::shared()->runMode(), 2);
    EXPECT_FALSE(host.state().screen);
    EXPECT_TRUE(logHas("openWindow 800x540 resizable"));
    EXPECT_FALSE(logHas("openWindow 600x320"));
}

TEST_F(HostTest, ThePreferencesFileChoosesTheRunModeAndTheScreen) {
    TempDir dir;
    platform.preferencesPath = dir.path();
    // The file sets no launcher and full screen, so the demo opens on a 1280 x 800 screen, and the
    // preferences keep this file's path as writable.
    std::string file =
        dir.write("vekora_flutterine.vpf",
                  R"({"preferences":{"launcher":false,"fullscreen":true,"screen_size":[1280,800],)"
                  R"("screen_depth":32,"screen_mode_id":83886880}})");
    ASSERT_EQ(host.hostInit(), Host::Started);
    EXPECT_EQ(VekApplication::shared()->runMode(), 2);
    EXPECT_TRUE(host.state().screen);
    EXPECT_TRUE(logHas("openScreen 1280x800"));
    AppPreferences* prefs = AppPreferences::instance();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(*prefs->path(), file);
    EXPECT_EQ(prefs->isReadOnly(), 0);
}

TEST_F(HostTest, CommandLineOverridesThePreferencesFile) {
    TempDir dir;
    platform.preferencesPath = dir.path();
    dir.write("vekora_flutterine.vpf", R"({"preferences":{"launcher":false,"fullscreen":true}})");
    std::string other = dir.write("other.vpf", R"({"preferences":{"window_size":[640,400]}})");
    // -window wins over the default file's fullscreen, and the size comes from the file named by
    // -config.
    const char* argv[] = {"flutterine", "-config", other.c_str(), "-window"};
    host.parseArguments(4, argv, 1);
    ASSERT_EQ(host.hostInit(), Host::Started);
    EXPECT_EQ(VekApplication::shared()->runMode(), 2);
    EXPECT_FALSE(host.state().screen);
    EXPECT_TRUE(logHas("openWindow 640x400 resizable"));
}

TEST_F(HostTest, AFirstStartWritesNoPreferences) {
    TempDir dir;
    platform.preferencesPath = dir.path();
    const char* argv[] = {"flutterine", "-fps"};
    host.parseArguments(2, argv, 1);
    ASSERT_EQ(host.hostInit(), Host::Started);
    EXPECT_EQ(VekApplication::shared()->runMode(), 1); // the launcher, by default
    host.hostShutdown();
    // Even after shutdown the preferences folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(HostTest, ArgumentsLeaveOutTheProgramName) {
    const char* argv[] = {"flutterine", "-window", "-fps"};
    host.parseArguments(3, argv, 1);
    // Calling again with argc 1 replaces the earlier list instead of appending to it.
    EXPECT_EQ(host.state().arguments, (std::vector<std::string>{"-window", "-fps"}));
    host.parseArguments(1, argv, 1);
    EXPECT_TRUE(host.state().arguments.empty());
}

TEST_F(HostTest, FramesKeepTheIntervalsCadenceAndASlowFrameIsFollowedAtOnce) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    // The launcher's first frames (one cleared, the screen's first skipped) go by first.
    VekWindowMessage settle;
    settle.messageClass = VekWindowMessage::CloseWindow;
    // The first run of the loop only lets the launcher's start-up frames pass. Its swap times are
    // then dropped so they do not skew the cadence checks.
    platform.queueMessage(settle, platform.now + 16664 * 4 + 100);
    host.runLoop();
    platform.swapTimes.clear();
    platform.frameCost = 3000;
    // Frames run until a quit at a set time.
    VekWindowMessage close;
    close.messageClass = VekWindowMessage::CloseWindow;
    int64_t start = platform.now;
    // A close at five intervals plus 100 us leaves room for at least four swaps.
    platform.queueMessage(close, start + 16664 * 5 + 100);
    EXPECT_EQ(host.runLoop(), 0);
    ASSERT_GE(platform.swapTimes.size(), 4u);
    // Ticks start one interval apart; each swap lands frameCost after its tick.
    for (size_t i = 1; i < platform.swapTimes.size(); ++i)
        EXPECT_EQ(platform.swapTimes[i] - platform.swapTimes[i - 1], 16664);
    EXPECT_FALSE(platform.starved);

    // A frame that costs more than the interval: the next tick follows 1 us after it.
    platform.swapTimes.clear();
    platform.frameCost = 40000;
    platform.queueMessage(close, platform.now + 100000);
    EXPECT_EQ(host.runLoop(), 0);
    ASSERT_GE(platform.swapTimes.size(), 2u);
    // A 40000 us frame overruns the 16664 us interval, so the next swap comes 40001 us after the
    // first.
    EXPECT_EQ(platform.swapTimes[1] - platform.swapTimes[0], 40000 + 1);

    // Waking late each time does not lengthen the frames: they stay on the interval's cadence.
    platform.swapTimes.clear();
    platform.frameCost = 3000;
    platform.wakeLatency = 700;
    platform.queueMessage(close, platform.now + 16664 * 6 + 100);
    EXPECT_EQ(host.runLoop(), 0);
    ASSERT_GE(platform.swapTimes.size(), 5u);
    // The first gap may still carry the late wake, so the cadence is checked from the third swap
    // on.
    for (size_t i = 2; i < platform.swapTimes.size(); ++i)
        EXPECT_EQ(platform.swapTimes[i] - platform.swapTimes[i - 1], 16664) << i;
}

TEST_F(HostTest, GlobalClockIsWrittenEveryTick) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    VekWindowMessage close;
    close.messageClass = VekWindowMessage::CloseWindow;
    platform.queueMessage(close, platform.now + 40000);
    host.runLoop();
    // The fake clock starts past 5000 seconds. The millisecond clock must equal the seconds times
    // 1000, truncated, and the seconds may not run ahead of the platform's time.
    double seconds = VekCoreClock::seconds();
    EXPECT_GT(seconds, 5000.0);
    EXPECT_EQ(VekCoreClock::milliseconds(), uint64_t(seconds * 1000.0));
    EXPECT_LE(seconds, double(platform.now) * 1e-6);
}

TEST_F(HostTest, LauncherReturnStartsTheDemoAndEscapeThenQuits) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    platform.log.clear();
    int64_t t = platform.now;
    // Press and release use the same code, the release with bit 0x80. Each key is queued at a set
    // time, so the loop delivers them in later frames.
    platform.queueKey(0x44, 0, 13, t + 50000); // Return
    platform.queueKey(0x44 | 0x80, 0, 13, t + 60000);
    platform.queueKey(0x45, 0, 27, t + 300000); // Escape in the demo: its report
    platform.queueKey(0x45, 0, 27, t + 600000); // Escape in the report
    EXPECT_EQ(host.runLoop(), 0);
    EXPECT_FALSE(platform.starved);
    // The demo opened its own screen at the preferred (desktop) mode, with the pointer hidden.
    int screen = logIndex("openScreen 1920x1080");
    ASSERT_GE(screen, 0);
    EXPECT_GE(logIndex("openWindow screen 1920x1080", screen), 0);
    EXPECT_GE(logIndex("attach screen", screen), 0);
    EXPECT_FALSE(platform.pointerVisible);
    // In the demo the priority is 2, against 1 in the launcher.
    EXPECT_EQ(platform.priority, 2);
    ASSERT_NE(VekApplication::shared(), nullptr);
    EXPECT_EQ(VekApplication::shared()->runMode(), 2);
}

TEST_F(HostTest, LauncherEscapeQuitsWithoutTheDemo) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    platform.queueKey(0x45, 0, 27, platform.now + 50000);
    EXPECT_EQ(host.runLoop(), 0);
    EXPECT_FALSE(logHas("openScreen 1920x1080"));
    EXPECT_EQ(VekApplication::shared()->runMode(), 1);
}

TEST_F(HostTest, SwitchingToTheSameRunModeChangesNothing) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    VekApplication* launcher = VekApplication::shared();
    platform.log.clear();
    // Asking for the mode already running returns 0, keeps the same application and touches
    // nothing on the platform.
    EXPECT_EQ(host.setRunMode(RunMode::Launcher), 0);
    EXPECT_EQ(VekApplication::shared(), launcher);
    EXPECT_TRUE(platform.log.empty());
}

TEST_F(HostTest, RightCommandFTogglesFullScreenOnceInTheNextTick) {
    RecordingActivity* recorder = startWithRecorder();
    platform.log.clear();
    // F with right Command, its auto-repeat, then the release.
    platform.queueKey(0x23, VekQualifier::RightCommand, 'f');
    platform.queueKey(0x23, VekQualifier::RightCommand | VekQualifier::Repeat, 'f');
    platform.queueKey(0x23 | 0x80, VekQualifier::RightCommand, 'f');
    // The press sets the pending toggle, and the platform sees nothing until the next tick applies
    // it.
    EXPECT_EQ(host.handleWindowMessages(), 0);
    // Only the press reached the application: keys are ignored while a toggle is pending.
    ASSERT_EQ(recorder->keys.size(), 1u);
    EXPECT_EQ(recorder->keys[0].code, 0x66u);
    EXPECT_EQ(recorder->keys[0].modifiers, 0x80);
    EXPECT_EQ(host.state().fullscreenToggleRequested, 1);
    EXPECT_TRUE(platform.log.empty());

    host.frameTick();
    EXPECT_EQ(host.state().fullscreenToggleRequested, 0);
    // The launcher reopens its window and still hears of the full-screen switch.
    EXPECT_EQ(platform.log.front(), "closeWindow");
    EXPECT_GE(logIndex("openWindow 600x320"), 1);
    EXPECT_FALSE(host.state().screen);
}

TEST_F(HostTest, DemoTogglesBetweenScreenAndWindow) {
    const char* argv[] = {"flutterine"};
    host.parseArguments(1, argv, 1);
    ASSERT_EQ(host.hostInit(), Host::Started);
    ASSERT_EQ(host.setRunMode(RunMode::Demo), 1);
    EXPECT_TRUE(host.state().screen);
    EXPECT_FALSE(platform.pointerVisible);
    platform.log.clear();

    // Already on a screen, requestFullscreen returns 0. A windowed request returns 1, and a second
    // one while it is pending also returns 1 without queuing more.
    EXPECT_EQ(host.requestFullscreen(), 0);
    EXPECT_EQ(host.requestWindowed(), 1);
    EXPECT_EQ(host.requestWindowed(), 1); // still pending: nothing more happens
    host.frameTick();
    EXPECT_FALSE(host.state().screen);
    EXPECT_TRUE(host.state().window);
    EXPECT_TRUE(platform.pointerVisible);
    // Closed first, then reopened as a resizable window of the preferred size, then attached.
    int closed = logIndex("closeWindow");
    int opened = logIndex("openWindow 960x540 resizable");
    int attached = logIndex("attach window");
    EXPECT_TRUE(closed >= 0 && opened > closed && attached > opened);
    // Once in a window, asking for a window again returns 0.
    EXPECT_EQ(host.requestWindowed(), 0);

    platform.log.clear();
    EXPECT_EQ(host.requestFullscreen(), 1);
    host.frameTick();
    EXPECT_TRUE(host.state().screen);
    EXPECT_GE(logIndex("openWindow screen 1920x1080"), 0);
    EXPECT_FALSE(platform.pointerVisible);
}

TEST_F(HostTest, UnknownModeIdFallsBackToTheDesktopAndFailedFullScreenToAWindow) {
    ASSERT_EQ(host.hostInit(), Host::Started);
    // The mode list holds the desktop and a copy of it under an id no mode list knows. Demo start
    // still opens the 1920 x 1080 desktop mode.
    platform.modes = {platform.desktop};
    platform.desktop.modeId = 0x12345678; // the stored id no longer exists
    platform.modes.push_back(platform.desktop);
    platform.log.clear();
    ASSERT_EQ(host.setRunMode(RunMode::Demo), 1);
    EXPECT_GE(logIndex("openScreen 1920x1080"), 0);
    EXPECT_TRUE(host.state().screen);

    host.setRunMode(RunMode::Launcher);
    // When full screen fails, the demo opens its preferred window of 960 x 540 instead.
    platform.fullscreenWorks = false;
    platform.log.clear();
    ASSERT_EQ(host.setRunMode(RunMode::Demo), 1);
    EXPECT_FALSE(host.state().screen);
    EXPECT_TRUE(host.state().window);
    EXPECT_GE(logIndex("openWindow 960x540 resizable"), 0);
}

TEST_F(HostTest, WindowSizesAreClampedToTheDesktopAndTheMinimum) {
    platform.desktop = {0x0190012C, 400, 300, 32, 0};
    platform.modes = {platform.desktop};
    // On a 400 x 300 desktop the launcher's 600 x 320 is cut to 400 x 300, which fills the
    // desktop, so left is 0.
    ASSERT_EQ(host.hostInit(), Host::Started);
    // The launcher's 600 x 320 does not fit: it takes the desktop's size.
    EXPECT_EQ(host.state().windowSize.width(), 400);
    EXPECT_EQ(host.state().windowSize.height(), 300);
    EXPECT_EQ(platform.left, 0);
    // The demo's default window (half the desktop, 200 x 112) is below the smallest window.
    host.computeWindowSize(RunMode::Demo);
    EXPECT_EQ(host.state().windowSize.width(), 320);
    EXPECT_EQ(host.state().windowSize.height(), 180);

    platform.desktop = {0x01F40190, 500, 400, 32, 0};
    // On 500 x 400 only the width needs cutting: 600 becomes 500, while 320 fits.
    host.computeWindowSize(RunMode::Launcher);
    EXPECT_EQ(host.state().windowSize.width(), 500);
    EXPECT_EQ(host.state().windowSize.height(), 320);
}

TEST_F(HostTest, KeysReachTheApplicationWithModifiersCharacterAndRepeat) {
    RecordingActivity* recorder = startWithRecorder();
    platform.queueKey(0x45, 0, 27);                        // Escape
    platform.queueKey(0xC5, 0, 27);                        // its release
    platform.queueKey(0x2B, VekQualifier::LeftShift, '#'); // no engine key
    platform.queueKey(0x20, VekQualifier::Control | VekQualifier::Repeat, 'a');
    platform.queueKey(0x0F, VekQualifier::NumericPad, '0');
    // Escape's press and release both give 0x1B with the press flag telling them apart, 0x2B gives
    // 0xFFFF with its character, and the repeat flag reaches the key's repeat.
    EXPECT_EQ(host.handleWindowMessages(), 0);
    ASSERT_EQ(recorder->keys.size(), 5u);
    EXPECT_EQ(recorder->keys[0].code, 0x1Bu);
    EXPECT_TRUE(recorder->keys[0].press);
    EXPECT_EQ(recorder->keys[1].code, 0x1Bu);
    EXPECT_FALSE(recorder->keys[1].press);
    EXPECT_EQ(recorder->keys[2].code, 0xFFFFu);
    EXPECT_EQ(recorder->keys[2].character, '#');
    EXPECT_EQ(recorder->keys[2].modifiers, 0x0001);
    EXPECT_EQ(recorder->keys[3].modifiers, 0x000C);
    EXPECT_EQ(recorder->keys[3].repeat, 1);
    // The numeric-pad key gives engine code 0x100 with modifier 0x0100.
    EXPECT_EQ(recorder->keys[4].code, 0x100u);
    EXPECT_EQ(recorder->keys[4].modifiers, 0x0100);
}

TEST_F(HostTest, CloseEndsTheBatchAndLaterKeysAreIgnored) {
    RecordingActivity* recorder = startWithRecorder();
    VekWindowMessage close;
    close.messageClass = VekWindowMessage::CloseWindow;
    platform.queueKey(0x20, 0, 'a');
    platform.queueMessage(close);
    platform.queueKey(0x21, 0, 's');
    // The close returns 1 and ends the batch, so the key queued after it is never delivered.
    EXPECT_EQ(host.handleWindowMessages(), 1);
    ASSERT_EQ(recorder->keys.size(), 1u);
    EXPECT_EQ(recorder->keys[0].code, 0x61u);
}

TEST_F(HostTest, EitherSuperWithFOrQF11AndAltReturnAreTheHostsChords) {
    using HostKeyMap::Chord;
    constexpr uint16_t Repeat = VekQualifier::Repeat;
    const struct {
        const char* what;
        uint16_t raw;
        uint16_t qualifier;
        Chord chord;
        bool applicationSees;
    } cases[] = {
        {"right Super+F", 0x23, VekQualifier::RightCommand, Chord::ToggleFullscreen, true},
        {"left Super+F", 0x23, VekQualifier::LeftCommand, Chord::ToggleFullscreen, true},
        {"F11", 0x4B, 0, Chord::ToggleFullscreen, true},
        {"Shift+F11", 0x4B, VekQualifier::LeftShift, Chord::ToggleFullscreen, true},
        {"left Alt+Return", 0x44, VekQualifier::LeftAlt, Chord::ToggleFullscreen, false},
        {"right Alt+Return", 0x44, VekQualifier::RightAlt, Chord::ToggleFullscreen, false},
        {"right Super+Q", 0x10, VekQualifier::RightCommand, Chord::Quit, true},
        {"left Super+Q", 0x10, VekQualifier::LeftCommand, Chord::Quit, true},
        {"F", 0x23, 0, Chord::None, true},
        {"Alt+F", 0x23, VekQualifier::LeftAlt, Chord::None, true},
        {"Q", 0x10, VekQualifier::Control, Chord::None, true},
        {"Return", 0x44, 0, Chord::None, true},
        {"Super+Return", 0x44, VekQualifier::LeftCommand, Chord::None, true},
        {"F12", 0x6F, 0, Chord::None, true},
        {"auto-repeated F11", 0x4B, Repeat, Chord::None, true},
        {"auto-repeated Alt+Return", 0x44, VekQualifier::LeftAlt | Repeat, Chord::None, false},
        {"auto-repeated Super+Q", 0x10, VekQualifier::LeftCommand | Repeat, Chord::None, true},
    };
    ASSERT_EQ(host.hostInit(), Host::Started);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tick that applies a toggle runs the launcher's frame, which puts its own screen
        // in front: each case has a recorder of its own.
        RecordingActivity* recorder = putRecorder();
        platform.queueKey(c.raw, c.qualifier);
        platform.queueKey(c.raw | 0x80, c.qualifier);
        // Only the quit chord ends the batch with 1.
        EXPECT_EQ(host.handleWindowMessages(), c.chord == Chord::Quit ? 1 : 0);
        EXPECT_EQ(host.state().fullscreenToggleRequested, c.chord == Chord::ToggleFullscreen);
        // A toggle waits for the next tick and keeps the release from the application.
        const size_t seen = c.applicationSees ? (c.chord == Chord::None ? 2u : 1u) : 0u;
        EXPECT_EQ(recorder->keys.size(), seen);
        // The pending toggle is applied, so the next case starts with none.
        if (host.state().fullscreenToggleRequested)
            host.frameTick();
        EXPECT_EQ(host.state().fullscreenToggleRequested, 0);
    }
}

TEST_F(HostTest, BreakQuits) {
    startWithRecorder();
    VekWindowMessage stop;
    stop.messageClass = VekWindowMessage::Break;
    platform.queueMessage(stop);
    // Break ends the batch like a close.
    EXPECT_EQ(host.handleWindowMessages(), 1);
}

TEST_F(HostTest, PointerMessagesBecomeButtonsDragsAndMoves) {
    RecordingActivity* recorder = startWithRecorder();
    auto pointer = [&](uint32_t cls, uint16_t code, uint16_t qualifier, int x, int y) {
        VekWindowMessage m;
        m.messageClass = cls;
        m.code = code;
        m.qualifier = qualifier;
        m.mouseX = x;
        m.mouseY = y;
        platform.queueMessage(m);
    };
    // 0x68 presses button 0 and 0xE8 (0x68 | 0x80) releases it. A move with buttons held becomes a
    // drag, and a move with none held a plain move.
    pointer(VekWindowMessage::MouseButtons, 0x68, VekQualifier::LeftButton, 10, 20);
    pointer(VekWindowMessage::MouseMove, 0, VekQualifier::LeftButton | VekQualifier::RightButton,
            15, 25);
    pointer(VekWindowMessage::MouseButtons, 0xE8, 0, 15, 25);
    pointer(VekWindowMessage::MouseMove, 0, 0, 30, 40);
    pointer(VekWindowMessage::MouseButtons, 0x6A, VekQualifier::MiddleButton, 1, 1);
    pointer(VekWindowMessage::MouseButtons, 0x70, 0, 1, 1);
    host.handleWindowMessages();
    // The middle button is beyond the launcher's two buttons: refused before the activity.
    EXPECT_EQ(recorder->pointer,
              (std::vector<std::string>{"down 0 10,20", "drag 0", "up 0", "move 30,40"}));
}

TEST_F(HostTest, ResizeIsAppliedAtTheNextTick) {
    startWithRecorder();
    platform.innerWidth = 800;
    platform.innerHeight = 900;
    VekWindowMessage resized;
    resized.messageClass = VekWindowMessage::NewSize;
    platform.queueMessage(resized);
    host.handleWindowMessages();
    // The resize only marks itself pending. The tick then takes the display size from the
    // platform's inner 800 x 900.
    EXPECT_EQ(host.state().resizePending, 1);
    host.frameTick();
    EXPECT_EQ(host.state().resizePending, 0);
    EXPECT_EQ(VekDevice::shared()->displayWidth(), 800.0f);
    EXPECT_EQ(VekDevice::shared()->displayHeight(), 900.0f);
    EXPECT_EQ(VekDevice::shared()->orientation(), 1);
}

TEST_F(HostTest, FocusChangesSetTheTaskPriority) {
    startWithRecorder();
    VekWindowMessage m;
    m.messageClass = VekWindowMessage::InactiveWindow;
    platform.queueMessage(m);
    host.handleWindowMessages();
    // Losing focus drops the priority to 0, and regaining it restores 1, the launcher's value.
    EXPECT_EQ(platform.priority, 0);
    m.messageClass = VekWindowMessage::ActiveWindow;
    platform.queueMessage(m);
    host.handleWindowMessages();
    EXPECT_EQ(platform.priority, 1);
}

} // namespace

// The SDL platform under the offscreen driver: real SDL events in, window messages out.
#include "TempDir.h"
#include "TestGL.h"

#include "platform/VekGL.h"
#include "platform/VekLinuxSystemInfo.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Each test starts from the shared GL platform at 320 x 200 with its message queue emptied, so
// messages left by earlier tests or by making the window cannot shift the indices the tests check.
class VekSdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(320, 200));
        platform = TestGL::platform();
        drain();
    }
    // Reads and discards until nextMessage reports an empty queue.
    void drain() {
        VekWindowMessage ignored;
        while (platform->nextMessage(ignored)) {
        }
    }
    // Keeps the messages in the order the platform gives them; the tests check them by position.
    std::vector<VekWindowMessage> take() {
        std::vector<VekWindowMessage> messages;
        VekWindowMessage message;
        while (platform->nextMessage(message))
            messages.push_back(message);
        return messages;
    }
    // Builds the key event by hand and, when text is given, a text input event right behind it
    // with the same timestamp, the pair SDL makes for a typed key. The zeroed event keeps the text
    // terminated, since strncpy copies one byte less than the buffer holds. An ASSERT here ends
    // only this helper, not the test.
    static void pushKey(bool down, SDL_Scancode scancode, uint16_t mod, bool repeat,
                        const char* text = nullptr) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        event.key.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        if (text) {
            SDL_Event input{};
            input.type = SDL_TEXTINPUT;
            input.text.timestamp = event.key.timestamp;
            std::strncpy(input.text.text, text, sizeof(input.text.text) - 1);
            ASSERT_EQ(SDL_PushEvent(&input), 1);
        }
    }

    VekSdlPlatform* platform = nullptr;
};

// Seven key events go in and six messages come out: the audio key has no raw code and yields
// nothing.
TEST_F(VekSdlPlatformTest, KeysBecomeRawCodesWithTheirCharacterAndQualifiers) {
    pushKey(true, SDL_SCANCODE_A, KMOD_LSHIFT, false, "A");
    pushKey(false, SDL_SCANCODE_A, 0, false);
    pushKey(true, SDL_SCANCODE_ESCAPE, 0, false);
    pushKey(true, SDL_SCANCODE_F, KMOD_RGUI, true, "f");
    pushKey(true, SDL_SCANCODE_KP_0, KMOD_LCTRL, false, "0");
    pushKey(true, SDL_SCANCODE_E, 0, false, "\xC3\xA9"); // e acute, two UTF-8 bytes
    pushKey(true, SDL_SCANCODE_AUDIONEXT, 0, false);     // no place on the keyboard: dropped
    std::vector<VekWindowMessage> m = take();
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0].messageClass, VekWindowMessage::RawKey);
    EXPECT_EQ(m[0].code, 0x20);
    EXPECT_EQ(m[0].character, 'A');
    // Only the low byte is compared, so other qualifier bits set beside the shift key do not fail
    // the check.
    EXPECT_EQ(m[0].qualifier & 0xFF, VekQualifier::LeftShift);
    // The release carries the character of its press.
    EXPECT_EQ(m[1].code, 0x20 | 0x80);
    EXPECT_EQ(m[1].character, 'A');
    EXPECT_EQ(m[2].code, 0x45);
    EXPECT_EQ(m[2].character, 27);
    EXPECT_EQ(m[3].code, 0x23);
    EXPECT_EQ(m[3].qualifier & (VekQualifier::RightCommand | VekQualifier::Repeat),
              VekQualifier::RightCommand | VekQualifier::Repeat);
    EXPECT_EQ(m[4].code, 0x0F);
    EXPECT_EQ(m[4].qualifier & (VekQualifier::NumericPad | VekQualifier::Control),
              VekQualifier::NumericPad | VekQualifier::Control);
    // The two text bytes C3 A9 decode to the single code point U+00E9.
    EXPECT_EQ(m[5].character, 0xE9);
}

// Eight events go in and seven messages come out: the window move maps to no message.
TEST_F(VekSdlPlatformTest, PointerAndWindowEventsBecomeMessages) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 12;
    event.button.y = 34;
    // The same event is pushed again with only its type changed, so the release keeps the button
    // and the position.
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = 40;
    motion.motion.y = 50;
    SDL_PushEvent(&motion);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    // One event is reused; only its kind changes between pushes.
    for (uint8_t kind : {SDL_WINDOWEVENT_CLOSE, SDL_WINDOWEVENT_SIZE_CHANGED,
                         SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MOVED}) {
        window.window.event = kind;
        SDL_PushEvent(&window);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<VekWindowMessage> m = take();
    ASSERT_EQ(m.size(), 7u);
    EXPECT_EQ(m[0].messageClass, VekWindowMessage::MouseButtons);
    EXPECT_EQ(m[0].code, 0x69);
    EXPECT_EQ(m[0].mouseX, 12);
    EXPECT_EQ(m[0].mouseY, 34);
    // As with keys, the release is the press's code plus 0x80: 0x69 becomes 0xE9.
    EXPECT_EQ(m[1].code, 0xE9);
    EXPECT_EQ(m[2].messageClass, VekWindowMessage::MouseMove);
    EXPECT_TRUE(m[2].qualifier & VekQualifier::LeftButton);
    EXPECT_EQ(m[3].messageClass, VekWindowMessage::CloseWindow);
    EXPECT_EQ(m[4].messageClass, VekWindowMessage::NewSize);
    EXPECT_EQ(m[5].messageClass, VekWindowMessage::InactiveWindow);
    EXPECT_EQ(m[6].messageClass, VekWindowMessage::Break);
}

// With nothing queued, the wait returns false no earlier than its deadline. A queued quit makes it
// return true long before its five-second deadline.
TEST_F(VekSdlPlatformTest, WaitingEndsAtTheDeadlineOrAtAMessage) {
    int64_t start = platform->monotonicMicros();
    EXPECT_FALSE(platform->waitMessage(start + 30000));
    int64_t waited = platform->monotonicMicros() - start;
    EXPECT_GE(waited, 30000);
    EXPECT_LT(waited, 1000000);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    start = platform->monotonicMicros();
    EXPECT_TRUE(platform->waitMessage(start + 5000000));
    EXPECT_LT(platform->monotonicMicros() - start, 1000000);
    // Removes the quit so it does not stay in the shared queue.
    drain();
}

// A mode's id derives from its size, so the desktop's id equals modeIdOf of its width and height.
// Listed modes never carry 0 or all ones, and an id matching no mode is not found.
TEST_F(VekSdlPlatformTest, DisplayDatabaseHasStableIdsAndNoEmptyModes) {
    VekPlatformMode desktop;
    ASSERT_TRUE(platform->desktopMode(desktop));
    EXPECT_EQ(desktop.modeId, VekSdlPlatform::modeIdOf(desktop.width, desktop.height));
    std::vector<VekPlatformMode> modes;
    platform->displayModes(modes);
    ASSERT_FALSE(modes.empty());
    for (const VekPlatformMode& mode : modes) {
        EXPECT_GT(mode.width, 0);
        EXPECT_GT(mode.height, 0);
        EXPECT_NE(mode.modeId, 0u);
        EXPECT_NE(mode.modeId, 0xFFFFFFFFu);
    }
    VekPlatformMode found;
    EXPECT_TRUE(platform->modeFromId(desktop.modeId, found));
    EXPECT_FALSE(platform->modeFromId(0x12345678, found));
    // Even the largest size gives 0xFFFFFFFE, one short of the all-ones value that no mode
    // carries.
    EXPECT_EQ(VekSdlPlatform::modeIdOf(65535, 65535), 0xFFFFFFFEu);
}

// SDL's drivers that show nothing count only when SDL_VIDEODRIVER names them among its
// comma-separated choices, as SDL itself reads the list.
TEST(VekSdlPlatformDriverTest, ADriverThatShowsNothingServesOnlyWhenAskedFor) {
    // The cases show the rules: the name is matched whole ("offscreen2" is refused) and in any
    // case ("OffScreen" passes). An empty request counts as none. Drivers other than offscreen and
    // dummy, and a null driver, are never refused.
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    } cases[] = {
        {"offscreen", nullptr, true},      {"offscreen", "", true},
        {"dummy", nullptr, true},          {"offscreen", "x11", true},
        {"offscreen", "offscreen2", true}, {"offscreen", "offscreen", false},
        {"offscreen", "OffScreen", false}, {"offscreen", "x11,offscreen", false},
        {"dummy", "dummy,x11", false},     {"x11", nullptr, false},
        {"wayland", nullptr, false},       {"KMSDRM", nullptr, false},
        {nullptr, nullptr, false},
    };
    // A failure names the pair, printing "(none)" for a null pointer.
    for (const Case& c : cases)
        EXPECT_EQ(VekSdlPlatform::showsNothingUnasked(c.driver, c.requested), c.refused)
            << (c.driver ? c.driver : "(none)") << " asked "
            << (c.requested ? c.requested : "(none)");
}

// A mode of 4000 x 3000 is larger than a display is likely to offer, yet the screen still opens
// with a real width, and a window then opens on it.
TEST_F(VekSdlPlatformTest, WindowTakesItsSizeAndFullScreenFallsBackToTheDesktop) {
    VekWindowSpec spec;
    spec.width = 600;
    spec.height = 320;
    spec.title = "Flutterine 1.3.0 by Vekora";
    ASSERT_TRUE(platform->openWindow(spec));
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(platform->windowInnerSize(width, height));
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 320);
    EXPECT_STREQ(SDL_GetWindowTitle(platform->window()), "Flutterine 1.3.0 by Vekora");

    VekPlatformMode wanted;
    wanted.width = 4000;
    wanted.height = 3000;
    VekPlatformMode opened;
    ASSERT_TRUE(platform->openScreen(wanted, opened));
    EXPECT_GT(opened.width, 0);
    spec.onScreen = true;
    EXPECT_TRUE(platform->openWindow(spec));
    platform->closeWindow();
    platform->closeScreen();
    // Closing the screen and the window leaves no window, so the shared 320 x 200 one is made
    // again for the tests that follow.
    ASSERT_TRUE(TestGL::ensure(320, 200));
}

// The offscreen driver's surface keeps the size its window was made with; drawing must still
// reach every pixel of a window larger than that, and of one sized again later.
TEST_F(VekSdlPlatformTest, FramebufferCoversTheWholeWindowAfterEveryResize) {
    // The sizes go up, then down, then up again, so both growing and shrinking are checked.
    struct Size {
        int32_t width;
        int32_t height;
    };
    for (Size size : {Size{1920, 1080}, Size{200, 100}, Size{1280, 720}}) {
        SCOPED_TRACE(size.width);
        ASSERT_TRUE(TestGL::ensure(size.width, size.height));
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        // Both opposite corners must hold the clear colour, red as TestGL::pixel packs it, so the
        // clear reached the whole window.
        EXPECT_EQ(TestGL::pixel(size.width - 1, size.height - 1), 0xFF0000FFu);
        EXPECT_EQ(TestGL::pixel(0, 0), 0xFF0000FFu);
    }
    // Grows the 1280 x 720 window to 1380 x 770; the context is attached again and the viewport
    // set to match, so the far corner is pixel 1379, 769.
    platform->sizeWindowBy(100, 50);
    ASSERT_TRUE(platform->attachGLContext());
    glViewport(0, 0, 1380, 770);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_EQ(TestGL::pixel(1379, 769), 0x0000FFFFu);
    // Gives the later tests their usual window back.
    ASSERT_TRUE(TestGL::ensure(320, 200));
}

TEST(VekSdlPlatformDirectoriesTest, PreferencesFollowTheConfigHomeAndAreCreated) {
    TempDir temp;
    std::string base = temp.file("config");
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string configHome = before ? before : "";
    setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    VekSdlPlatform platform("flutterine-test");
    std::string directory = platform.preferencesDirectory();
    // The directory is the config home plus the name given to the platform, with a trailing slash.
    // The stat check shows the platform created it.
    EXPECT_EQ(directory, base + "/flutterine-test/");
    struct stat info {};
    EXPECT_EQ(stat(directory.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    // The variable sets the program directory, with a slash added; without it the answer still
    // ends in a slash.
    setenv("FLUTTERINE_PROGDIR", "/opt/demo", 1);
    EXPECT_EQ(platform.programDirectory(), "/opt/demo/");
    unsetenv("FLUTTERINE_PROGDIR");
    EXPECT_EQ(platform.programDirectory().back(), '/');
    // The later tests' settings stay where the run put them, not in a removed folder.
    if (before)
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// The data directory is the data home plus the platform's name, and is created. A save request
// without a drawer answers that directory plus the file name and prints the title and path. A load
// request with a drawer joins the drawer and the file and prints nothing.
TEST(VekSdlPlatformDirectoriesTest, FileRequesterAnswersTheInitialPathAndPrintsASavedOne) {
    TempDir temp;
    std::string base = temp.file("data");
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    VekSdlPlatform platform("flutterine-test");
    std::string data = platform.userDataDirectory();
    EXPECT_EQ(data, base + "/flutterine-test/");
    struct stat info {};
    EXPECT_EQ(stat(data.c_str(), &info), 0);

    VekFileRequest request;
    request.title = "Save report";
    request.file = "report.txt";
    request.saveMode = true;
    std::string path;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(platform.requestFile(request, path));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(path, data + "report.txt");
    EXPECT_EQ(printed, "Save report: " + path + "\n");

    request.drawer = "/var/tmp";
    request.saveMode = false;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(platform.requestFile(request, path));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(path, "/var/tmp/report.txt");
    unsetenv("XDG_DATA_HOME");
}

// The control byte is removed from the name, the second "model name" line does not replace the
// first, and 2400.500 MHz becomes 2400500000 Hz. A 200-character text is cut to MaxTextLength.
TEST(VekLinuxSystemInfoTest, CpuInfoAndTextsAreParsedAndBounded) {
    VekSystemInfo info;
    VekLinuxSystemInfo::parseCpuInfo("processor\t: 0\nmodel name\t: Test\x01 CPU @ 2GHz\n"
                                     "cpu MHz\t\t: 2400.500\nmodel name : second\n",
                                     info);
    EXPECT_EQ(info.cpuName, "Test CPU @ 2GHz");
    EXPECT_EQ(info.cpuClock, 2400500000ull);
    EXPECT_EQ(VekLinuxSystemInfo::cleanText(std::string(200, 'x')).size(),
              VekLinuxSystemInfo::MaxTextLength);
    VekSystemInfo real;
    VekLinuxSystemInfo::read(real);
    EXPECT_GT(real.ramSize, 0u);
    EXPECT_FALSE(real.systemName.empty());
    // Whatever this machine's firmware gives, the device is named.
    EXPECT_FALSE(real.deviceName.empty());
}

// Virtual machines often have no DMI folder at all, or blank entries in it.
TEST(VekLinuxSystemInfoTest, TheMachineComesFromDmiElseTheArchitecture) {
    // File contents lose their trailing newline. An empty or whitespace-only product falls back to
    // the architecture string passed in; a missing or empty vendor leaves the producer empty.
    const char* Absent = nullptr;
    struct Case {
        const char* name;
        const char* product; // file content, or Absent for no file
        const char* vendor;
        std::string device;
        std::string producer;
    } cases[] = {
        {"both named", "Box 3000\n", "Maker Ltd\n", "Box 3000", "Maker Ltd"},
        {"no product file", Absent, "Maker Ltd\n", "x86_64", "Maker Ltd"},
        {"empty product", "", "Maker Ltd\n", "x86_64", "Maker Ltd"},
        {"blank product", "  \t\n", "Maker Ltd", "x86_64", "Maker Ltd"},
        {"no vendor file", "Box 3000", Absent, "Box 3000", ""},
        {"empty vendor", "Box 3000", "\n", "Box 3000", ""},
        {"no folder contents", Absent, Absent, "x86_64", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so one case's files never reach the next.
        TempDir dmi;
        if (c.product)
            dmi.write("product_name", c.product);
        if (c.vendor)
            dmi.write("sys_vendor", c.vendor);
        VekSystemInfo info;
        VekLinuxSystemInfo::readMachine(info, dmi.path(), "x86_64");
        EXPECT_EQ(info.deviceName, c.device);
        EXPECT_EQ(info.producerName, c.producer);
    }
    // A folder that does not exist reads as one with nothing in it.
    VekSystemInfo info;
    // The path is missing, so the device name is the architecture passed in, here aarch64.
    VekLinuxSystemInfo::readMachine(info, "/nonexistent/dmi/id", "aarch64");
    EXPECT_EQ(info.deviceName, "aarch64");
    EXPECT_EQ(info.producerName, "");
}

} // namespace

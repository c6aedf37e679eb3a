// The host's own keys over the real loop and the SDL platform: real key events with the modifiers
// a PC keyboard sends toggle full screen (F11, Alt+Return, Super+F with either Super key) and
// quit (Super+Q), and Alt+Return's Return never reaches the show. The window F11 leaves full
// screen for is a first start's half of the desktop, or the size stored or given.
#include "ShowSupport.h"

#include "app/VekDevice.h"
#include "app/VekDisplay.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Chord {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    uint16_t modifiers;
};

TEST(HostKeysShowTest, PcKeysToggleFullScreenAndSuperQQuitsWithoutTheReport) {
    ShowFixtureOptions options;
    options.report = true;
    ShowFixture fixture(options);
    ShowPlatform platform;
    platform.jumpToDeadlines = true;
    const Chord toggles[] = {
        {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE},
        {"left Alt+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
        {"left Super+F", SDL_SCANCODE_F, SDLK_f, KMOD_LGUI},
        {"right Super+F", SDL_SCANCODE_F, SDLK_f, KMOD_RGUI},
        {"right Alt+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT},
    };
    size_t next = 0;
    int wait = 0;
    bool quitSent = false;
    std::set<int32_t> ids;
    platform.onFrame = [&] {
        Application* application = Application::shared();
        if (!application)
            return;
        ids.insert(application->currentActivityId());
        // From the first part on; each chord is seen a few frames after it was pushed.
        if (quitSent || application->currentActivityId() < DemoActivityId::FirstPart || ++wait < 4)
            return;
        wait = 0;
        if (next > 0) {
            SCOPED_TRACE(toggles[next - 1].what);
            const bool screen = next % 2 == 1;
            EXPECT_EQ(VekDisplay::isFullscreen(), screen);
            // The window is the asked 320 x 180 again, or the desktop's size on the screen.
            const float width = VekDevice::shared()->displayWidth();
            if (screen)
                EXPECT_GT(width, 320.0f);
            else
                EXPECT_EQ(width, 320.0f);
        }
        if (next < std::size(toggles)) {
            const Chord& chord = toggles[next++];
            ShowPlatform::pushKey(chord.scancode, chord.symbol, chord.modifiers);
            return;
        }
        ShowPlatform::pushKey(SDL_SCANCODE_Q, SDLK_q, KMOD_LGUI);
        quitSent = true;
    };
    testing::internal::CaptureStderr();
    const int32_t status = runProgram(platform, windowedShow());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(next, std::size(toggles));
    EXPECT_TRUE(quitSent);
    // Neither Return with Alt nor Super+Q went through the report: the show never left its parts
    // until the program ended.
    EXPECT_EQ(ids.count(DemoActivityId::Report), 0u);
    EXPECT_EQ(Application::shared(), nullptr);
}

// The preferences are made before the display opens; their defaults still come from the desktop
// (SDL's offscreen display is 1024 x 768): the screen at its size, the window a 16:9 half of its
// width. Sizes from the file or the command line stay as given.
TEST(HostKeysShowTest, AFirstStartsWindowIsHalfTheDesktopAndAStoredSizeIsKept) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::vector<std::string> arguments;
        const char* screen;
        const char* window;
        bool fullscreen;
    };
    const Case cases[] = {
        {"first start",
         std::nullopt,
         {"-launcher", "0", "-fullscreen"},
         "1024 x 768",
         "512 x 288",
         true},
        {"stored sizes",
         R"({"preferences": {"first_app_start": false, "launcher": false, "fullscreen": true,
             "screen_size": [1280, 720], "window_size": [320, 180]}})",
         {},
         "1280 x 720",
         "320 x 180",
         true},
        {"first start, window from the command line",
         std::nullopt,
         {"-launcher", "0", "-window", "-width", "640", "-height", "360"},
         "1024 x 768",
         "640 x 360",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixtureOptions options;
        options.preferencesFile = false;
        ShowFixture fixture(options);
        if (c.file)
            std::ofstream(fixture.preferencesPath()) << *c.file;
        ShowPlatform platform;
        platform.jumpToDeadlines = true;
        int frames = 0;
        bool toggled = false;
        bool quitSent = false;
        std::string shown[2];
        platform.onFrame = [&] {
            Application* application = Application::shared();
            if (quitSent || !application ||
                application->currentActivityId() < DemoActivityId::FirstPart || ++frames % 4 != 0)
                return;
            const VekDevice* device = VekDevice::shared();
            const std::string size = std::to_string(int(device->displayWidth())) + " x " +
                                     std::to_string(int(device->displayHeight()));
            if (!toggled) {
                const AppPreferences* preferences = AppPreferences::instance();
                EXPECT_EQ(preferences->screenSize()->toString(" x "), c.screen);
                EXPECT_EQ(preferences->windowSize()->toString(" x "), c.window);
                EXPECT_EQ(VekDisplay::isFullscreen(), c.fullscreen);
                shown[0] = size;
                ShowPlatform::pushKey(SDL_SCANCODE_F11, SDLK_F11);
                toggled = true;
                return;
            }
            EXPECT_NE(VekDisplay::isFullscreen(), c.fullscreen);
            shown[1] = size;
            ShowPlatform::pushKey(SDL_SCANCODE_Q, SDLK_q, KMOD_LGUI);
            quitSent = true;
        };
        EXPECT_EQ(runProgram(platform, c.arguments), 0);
        EXPECT_TRUE(quitSent);
        // The window, before F11 or after it.
        EXPECT_EQ(shown[c.fullscreen ? 1 : 0], c.window);
    }
}

} // namespace

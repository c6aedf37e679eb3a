// The host's own keys over the real loop and the SDL platform: real key events with the modifiers
// a PC keyboard sends toggle full screen (F11, Alt+Return, Super+F with either Super key) and
// quit (Super+Q), and Alt+Return's Return never reaches the show.
#include "ShowSupport.h"

#include "app/VekDevice.h"
#include "app/VekDisplay.h"
#include "demo/show/Application.h"

#include <gtest/gtest.h>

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

} // namespace

// The launcher over the real host loop: real SDL clicks on its controls write the preferences,
// the size lists come from the display database, Return and Escape leave with their saves, and a
// first start writes nothing until "save settings" is ticked. The fixture has no butterfly scene.
#include "ShowSupport.h"

#include "app/VekActivity.h"
#include "core/io/VekFileHelpers.h"
#include "core/text/VekStringU16.h"
#include "demo/launcher/Launcher.h"
#include "demo/launcher/LauncherApp.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/BuildInfo.h"
#include "render/VekRenderTarget.h"
#include "ui/VekUIButton.h"
#include "ui/VekUICheckBox.h"
#include "ui/VekUICycleButton.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The SDL platform with a display database of the test's choice.
class ModesPlatform : public ShowPlatform {
public:
    explicit ModesPlatform(std::vector<VekPlatformMode> modes) : modes_(std::move(modes)) {}
    void displayModes(std::vector<VekPlatformMode>& out) override { out = modes_; }

private:
    std::vector<VekPlatformMode> modes_;
};

VekPlatformMode mode(uint32_t id, uint16_t width, uint16_t height, uint8_t depth) {
    VekPlatformMode result;
    result.modeId = id;
    result.width = width;
    result.height = height;
    result.depth = depth;
    return result;
}

Launcher* currentLauncher() {
    return dynamic_cast<Launcher*>(VekActivity::current());
}

// A press and release at the middle of the view, as the window sees it.
void click(const VekUIView* view) {
    ASSERT_NE(view, nullptr);
    const VekRect2F frame = view->absoluteFrame();
    const int x = int(frame.x() + frame.width() * 0.5f);
    const int y = int(frame.y() + frame.height() * 0.5f);
    for (bool down : {true, false}) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

std::string labelText(const VekUILabel* label) {
    return label && label->text() ? label->text()->toString(0) : std::string();
}

// Runs the program with the launcher on. Once the launcher has been laid out, the steps run one
// every few frames (what a step pushes arrives before the next one); after the last step the
// launcher gets Escape. When the demo starts it is ended with Escape (the report too).
int32_t runLauncher(ModesPlatform& platform, std::vector<std::function<void(Launcher*)>> steps,
                    std::vector<std::string> arguments = {}) {
    size_t next = 0;
    int wait = 0;
    int demoFrames = 0;
    platform.onFrame = [&] {
        // Out of the show, and out of its report when that is on.
        if (Application::shared()) {
            if (demoFrames++ % 5 == 0)
                ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
            return;
        }
        Launcher* launcher = currentLauncher();
        if (!launcher || !launcher->rightPanel() || launcher->rightPanel()->frame()->width() <= 0)
            return;
        if (++wait < 3)
            return;
        wait = 0;
        if (next < steps.size())
            steps[next++](launcher);
        else if (next++ == steps.size())
            ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    };
    arguments.insert(arguments.begin(), {"-launcher", "1"});
    const int32_t status = runProgram(platform, arguments);
    EXPECT_GE(next, steps.size()) << "the launcher never showed every step";
    return status;
}

// The saved preferences, or null when there is no file; the caller deletes it.
cJSON* savedPreferences(const ShowFixture& fixture) {
    cJSON* document = nullptr;
    if (VekFileHelpers::readJSONFile(fixture.preferencesPath().c_str(), &document) != 0)
        return nullptr;
    return document;
}

const cJSON* saved(const cJSON* document, const char* key) {
    return cJSON_GetObjectItem(cJSON_GetObjectItem(document, "preferences"), key);
}

const std::vector<VekPlatformMode> Modes = {
    mode(1, 1920, 1080, 32), mode(2, 1280, 720, 24), mode(3, 1024, 768, 8),
    mode(4, 4000, 1000, 32), mode(5, 800, 800, 16),  mode(6, 640, 700, 32),
};

TEST(LauncherShowTest, ClicksWriteThePreferencesAndReturnSavesAndStartsTheDemo) {
    ShowFixtureOptions options;
    options.launcher = true;
    ShowFixture fixture(options);
    ModesPlatform platform(Modes);
    AppPreferences* preferences = nullptr;
    int fps = -1;
    const std::vector<std::function<void(Launcher*)>> steps = {
        [&](Launcher* launcher) {
            preferences = AppPreferences::instance();
            ASSERT_NE(preferences, nullptr);
            // No scene for the butterfly in the fixture: the screen works without it.
            EXPECT_EQ(launcher->scene(), nullptr);
            // The texts: the title, the credits ending in the keys, the build's own date.
            const VekUIView* left = launcher->leftPanel();
            ASSERT_EQ(left->childCount(), 3);
            auto text = [&](uint32_t i) {
                return labelText(dynamic_cast<const VekUILabel*>(left->childAt(i)));
            };
            EXPECT_EQ(text(0), "F L U T T E R I N E");
            const std::string keys =
                "During the show: F11 - toggle fullscreen    ESC/RETURN - end the show";
            EXPECT_EQ(text(1).substr(text(1).size() - keys.size()), keys);
            EXPECT_EQ(text(2), std::string("ver. 1.3.0 (") + BuildInfo::date() + ") for Linux");
            EXPECT_EQ(labelText(launcher->sizeButton()->labelView()), "320 x 180");
            EXPECT_EQ(launcher->displayModeButton()->selectedIndex(), 1);
            EXPECT_EQ(launcher->musicButton()->selectedIndex(), 1);
            EXPECT_TRUE(launcher->saveCheckBox()->isChecked());
            fps = preferences->fpsCounter();
            click(launcher->musicButton());
        },
        [&](Launcher* launcher) {
            EXPECT_EQ(preferences->sound(), 2);
            click(launcher->fpsCheckBox());
        },
        [&](Launcher* launcher) {
            EXPECT_EQ(preferences->fpsCounter(), fps ? 0 : 1);
            EXPECT_EQ(launcher->fpsCheckBox()->isChecked(), fps ? 0 : 1);
            click(launcher->reportCheckBox());
        },
        [&](Launcher* launcher) {
            EXPECT_EQ(preferences->report(), 1);
            click(launcher->loopedCheckBox());
        },
        [&](Launcher* launcher) {
            EXPECT_EQ(preferences->loopedEndScroller(), launcher->loopedCheckBox()->isChecked());
            // Full screen: the size button then shows the screen mode and opens its list.
            click(launcher->displayModeButton());
        },
        [&](Launcher* launcher) {
            EXPECT_EQ(preferences->fullscreen(), 1);
            EXPECT_EQ(labelText(launcher->sizeButton()->labelView()),
                      preferences->screenMode()->toString(" x "));
            click(launcher->sizeButton());
        },
        [&](Launcher* launcher) {
            ASSERT_FALSE(launcher->screenSizeList()->isHidden());
            EXPECT_TRUE(launcher->windowSizeList()->isHidden());
            // Modal: the rest of the column ignores the pointer.
            EXPECT_EQ(launcher->musicButton()->acceptsPointerEvents(), 0);
            EXPECT_EQ(launcher->sizeButton()->acceptsPointerEvents(), 1);
            // The mode id stays; only the size changes.
            preferences->setScreenModeId(5);
            click(launcher->screenSizeList()->contentView()->childAt(1));
        },
        [&](Launcher* launcher) {
            EXPECT_TRUE(launcher->screenSizeList()->isHidden());
            EXPECT_EQ(launcher->musicButton()->acceptsPointerEvents(), 1);
            EXPECT_EQ(preferences->screenSize()->width(), 1280);
            EXPECT_EQ(preferences->screenSize()->height(), 720);
            EXPECT_EQ(preferences->screenModeId(), 5u);
            click(launcher->displayModeButton());
        },
        [&](Launcher* launcher) {
            EXPECT_EQ(preferences->fullscreen(), 0);
            click(launcher->sizeButton());
        },
        [&](Launcher* launcher) {
            ASSERT_FALSE(launcher->windowSizeList()->isHidden());
            // Entries far down the list are scrolled out of view: take the second one.
            click(launcher->windowSizeList()->contentView()->childAt(1));
        },
        [&](Launcher* launcher) {
            EXPECT_TRUE(launcher->windowSizeList()->isHidden());
            EXPECT_EQ(preferences->windowSize()->width(), 1840);
            EXPECT_EQ(labelText(launcher->sizeButton()->labelView()), "1840 x 1035");
            // The launcher's labels are kept as pictures in texture pages.
            EXPECT_GT(VekRenderTarget::bytesInUse(), 0u);
            // Return saves and starts the demo.
            ShowPlatform::pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
        },
    };
    EXPECT_EQ(runLauncher(platform, steps), 0);
    // Each picture gave its area back with its view, and the last one out of a page deleted it,
    // while the context was current: no GL name was left for the context's end.
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);

    cJSON* document = savedPreferences(fixture);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(saved(document, "sound")->valueint, 2);
    EXPECT_EQ(cJSON_IsTrue(saved(document, "fps_counter")), fps == 0);
    EXPECT_TRUE(cJSON_IsTrue(saved(document, "report")));
    EXPECT_TRUE(cJSON_IsFalse(saved(document, "fullscreen")));
    EXPECT_EQ(cJSON_GetArrayItem(saved(document, "window_size"), 0)->valueint, 1840);
    EXPECT_EQ(cJSON_GetArrayItem(saved(document, "screen_size"), 0)->valueint, 1280);
    EXPECT_EQ(saved(document, "screen_mode_id")->valueint, 5);
    cJSON_Delete(document);
}

TEST(LauncherShowTest, TheSizeListsComeFromTheDisplayModes) {
    struct Case {
        const char* name;
        std::vector<VekPlatformMode> modes;
        std::vector<std::string> screens;
        size_t windows;
        std::string firstWindow;
        std::string lastWindow;
    };
    const Case cases[] = {
        // Depth below 16 and aspect outside 1 to 3 are left out; windows step down from the
        // widest mode at 16:9.
        {"mixed",
         Modes,
         {"1920 x 1080 x 32", "1280 x 720 x 24", "800 x 800 x 16"},
         21,
         "1920 x 1080 (100%)",
         "320 x 180 (16%)"},
        {"too shallow", {mode(3, 1024, 768, 8)}, {}, 0, "", ""},
        {"none", {}, {}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixtureOptions options;
        options.launcher = true;
        ShowFixture fixture(options);
        ModesPlatform platform(c.modes);
        const std::vector<std::function<void(Launcher*)>> steps = {[&](Launcher* launcher) {
            std::vector<std::string> screens;
            for (const VekScreenMode& m : launcher->screenModes())
                screens.push_back(m.toString(" x "));
            EXPECT_EQ(screens, c.screens);
            EXPECT_EQ(launcher->windowSizes().size(), c.windows);
            const VekUIView* windows = launcher->windowSizeList()->contentView();
            ASSERT_EQ(size_t(windows->childCount()), c.windows);
            EXPECT_EQ(size_t(launcher->screenSizeList()->contentView()->childCount()),
                      c.screens.size());
            if (c.windows > 0) {
                auto entry = [&](int32_t i) {
                    return labelText(
                        dynamic_cast<VekUIButton*>(windows->childAt(uint32_t(i)))->labelView());
                };
                EXPECT_EQ(entry(0), c.firstWindow);
                EXPECT_EQ(entry(int32_t(c.windows) - 1), c.lastWindow);
            }
            AppPreferences* preferences = AppPreferences::instance();
            // The window size snaps to the nearest entry; without entries it stays.
            EXPECT_EQ(preferences->windowSize()->toString(" x "), "320 x 180");
        }};
        EXPECT_EQ(runLauncher(platform, steps), 0);
    }
}

TEST(LauncherShowTest, AFirstStartWritesNothingUntilSaveSettingsIsTicked) {
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        ShowFixtureOptions options;
        options.preferencesFile = false;
        ShowFixture fixture(options);
        ModesPlatform platform(Modes);
        std::vector<std::function<void(Launcher*)>> steps = {[&](Launcher* launcher) {
            EXPECT_FALSE(launcher->saveCheckBox()->isChecked());
            click(launcher->musicButton());
        }};
        if (tick)
            steps.push_back([&](Launcher* launcher) { click(launcher->saveCheckBox()); });
        // Escape (after the steps) quits, saving unless read-only.
        EXPECT_EQ(runLauncher(platform, steps), 0);
        EXPECT_EQ(std::filesystem::exists(fixture.preferencesPath()), tick);
    }
}

} // namespace

// The show's application in-process over the real host loop and the SDL platform (offscreen
// video), its clock ten times as fast: the cleared frame, the preload, the demo start, parts
// made and let go with their groups and measured, and the show without sound and without font
// 0; a list of the wrong size starts nothing.
#include "ShowSupport.h"

#include "app/VekAppReporter.h"
#include "app/VekAudio.h"
#include "app/VekFrameSample.h"
#include "app/VekSound.h"
#include "core/text/VekStringU16.h"
#include "demo/parts/DemoParts.h"
#include "demo/parts/end_part/EndPart.h"
#include "demo/parts/strips/Strips.h"
#include "demo/show/Application.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "render/VekRenderTarget.h"
#include "render/VekSprite2D.h"
#include "scene/resources/VekResourceManager.h"
#include "ui/VekUIScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr double Scale = 10.0;

// The centre pixel of the 320 x 180 window as 0xRRGGBB.
uint32_t centrePixel() {
    unsigned char rgba[4] = {};
    glReadPixels(160, 90, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

int32_t currentId() {
    Application* application = Application::shared();
    return application ? application->currentActivityId() : -1;
}

// Every id of every group, each with the number of groups naming it.
std::multiset<int32_t> groupedIds() {
    std::multiset<int32_t> ids;
    auto add = [&](const int32_t* group) {
        for (int32_t i = 1; i <= group[0]; ++i)
            ids.insert(group[i]);
    };
    add(DemoParts::applicationGroup());
    for (const DemoPart& part : DemoParts::parts())
        add(part.group);
    return ids;
}

TEST(ApplicationShowTest, ThePreloadTheDemoStartAndThePartsRunOverTheRealHostLoop) {
    ShowFixture fixture;
    ShowPlatform platform(Scale);
    std::vector<int32_t> seen;
    int swaps = 0;
    bool sawGrey = false;
    bool sawFade = false;
    bool sawReport = false;
    platform.onSwap = [&] {
        ++swaps;
        if (swaps == 1) {
            // The cleared frame comes before anything is shown or loaded.
            EXPECT_EQ(centrePixel(), 0x000000u);
            EXPECT_EQ(currentId(), 0);
        }
        Application* application = Application::shared();
        if ((currentId() == DemoActivityId::Strips || currentId() == DemoActivityId::Title) &&
            !application->overlay()->isHidden()) {
            // The overlay covers the whole window, corners too, at its alpha.
            const int grey =
                int(std::lround(128.0f * (1.0f - application->overlay()->colors()[3])));
            for (auto [x, y] : {std::pair{1, 1}, std::pair{318, 178}, std::pair{160, 90}}) {
                unsigned char rgba[4] = {};
                glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                EXPECT_NEAR(int(rgba[0]), grey, 3) << x << "," << y;
            }
            sawFade = true;
        }
        if (currentId() == DemoActivityId::Report && !sawReport) {
            // The report's dark green, in the margin beside its left column: no black over it.
            EXPECT_TRUE(application->overlay()->isHidden());
            unsigned char rgba[4] = {};
            glReadPixels(4, 90, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            EXPECT_NEAR(int(rgba[0]), 0, 2);
            EXPECT_NEAR(int(rgba[1]), 38, 2);
            EXPECT_NEAR(int(rgba[2]), 0, 2);
            sawReport = true;
        }
        if (currentId() == DemoActivityId::Strips && application->overlay()->isHidden()) {
            // The part's grey once it has faded in; the fps text is elsewhere.
            const uint32_t pixel = centrePixel();
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int((pixel >> shift) & 0xFF), 128, 2) << std::hex << pixel;
            sawGrey = true;
        }
    };
    double longestFrame = 0.0;
    platform.onFrame = [&] {
        Application* application = Application::shared();
        VekResourceManager* manager = VekResourceManager::shared();
        const int32_t id = currentId();
        if (application)
            longestFrame = std::max(longestFrame, application->deltaTime());
        if (!application || (!seen.empty() && seen.back() == id))
            return;
        seen.push_back(id);
        SCOPED_TRACE(id);
        ASSERT_NE(manager, nullptr);
        const std::multiset<int32_t> grouped = groupedIds();
        if (id == DemoActivityId::Preload) {
            // Every group used once; the launcher's ids are in none.
            for (uint32_t slot = 0; slot < VekResourceManager::SlotCount; ++slot)
                EXPECT_EQ(manager->entryAt(slot)->useCount(), int32_t(grouped.count(slot))) << slot;
            EXPECT_EQ(application->timeLine(), nullptr);
        } else if (id == DemoActivityId::DemoStart) {
            // The preload prepared every group (scene steps and uploads): no part's first frame
            // does it while the music runs.
            for (int32_t slot : grouped) {
                VekResourceEntry* entry = manager->entryAt(uint32_t(slot));
                if (entry->weakObject()) {
                    EXPECT_TRUE(entry->isPrepared()) << slot;
                }
            }
            // The end scroller is made, its column laid out and drawn (the labels' page is
            // made), nothing started.
            auto* end =
                dynamic_cast<EndPart*>(application->activityAt(DemoActivityId::EndScroller));
            ASSERT_NE(end, nullptr);
            EXPECT_TRUE(end->isPreparedAhead());
            EXPECT_FALSE(end->wasActivated());
            EXPECT_FALSE(end->rootView()->needsLayout());
            EXPECT_GT(end->contentView()->outerHeight(), end->scrollView()->outerHeight());
            EXPECT_GT(VekRenderTarget::bytesInUse(), 0u);
            EXPECT_FALSE(application->overlay()->isHidden());
            EXPECT_EQ(application->overlay()->colors()[3], 1.0f);
            ASSERT_NE(application->music(), nullptr);
            EXPECT_GT(application->music()->channelCount(), 0);
            ASSERT_NE(application->timeLine(), nullptr);
            EXPECT_FALSE(application->timeLine()->isFinished());
            EXPECT_EQ(application->timeLine()->time(), 0.0);
        } else if (id == DemoActivityId::Strips) {
            ASSERT_NE(application->activityAt(DemoActivityId::Strips), nullptr);
            // Its group (its scene) looked up and prepared on its first activation.
            EXPECT_TRUE(manager->entryAt(Strips::SceneId)->isPrepared());
            EXPECT_EQ(manager->entryAt(Strips::SceneId)->useCount(), 1);
        } else if (id == DemoActivityId::Title) {
            // The part before is gone with its group: nobody holds its scene any more.
            EXPECT_EQ(application->activityAt(DemoActivityId::Strips), nullptr);
            EXPECT_EQ(manager->entryAt(Strips::SceneId)->useCount(), 0);
            EXPECT_EQ(manager->entryAt(Strips::SceneId)->weakObject(), nullptr);
            const VekFrameSample* sample =
                application->reporter()->findSample(DemoActivityId::Strips);
            ASSERT_NE(sample, nullptr);
            // Measured from its first frame to its last: the part's ten seconds, give or take
            // the frames at either end, however slowly they came.
            EXPECT_GT(sample->frames, 0u);
            EXPECT_NEAR(sample->seconds, 10.0, 2.0 * longestFrame);
        } else if (id == DemoActivityId::Technicolor) {
            ASSERT_NE(application->reporter()->findSample(DemoActivityId::Title), nullptr);
            // Left in the middle of a part: the report shows, then Escape there quits.
            ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        } else if (id == DemoActivityId::Report) {
            ShowPlatform::pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        }
    };

    EXPECT_EQ(runProgram(platform, windowedShow({"-report", "-fps"})), 0);
    EXPECT_EQ(seen, (std::vector<int32_t>{DemoActivityId::None, DemoActivityId::Preload,
                                          DemoActivityId::DemoStart, DemoActivityId::Strips,
                                          DemoActivityId::Title, DemoActivityId::Technicolor,
                                          DemoActivityId::Report, DemoActivityId::Quit}));
    EXPECT_TRUE(sawReport);
    EXPECT_TRUE(sawGrey);
    EXPECT_TRUE(sawFade);
    EXPECT_EQ(VekResourceManager::shared(), nullptr);
    EXPECT_EQ(Application::shared(), nullptr);
}

// Runs the show until part 2 (the title) shows, then presses Escape; returns the program's status.
int32_t runToTheSecondPart(ShowPlatform& platform, const std::vector<std::string>& arguments,
                           const std::function<void(Application*)>& check) {
    bool checked = false;
    platform.onFrame = [&] {
        if (currentId() != DemoActivityId::Title || checked)
            return;
        checked = true;
        check(Application::shared());
        ShowPlatform::pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
    };
    const int32_t status = runProgram(platform, windowedShow(arguments));
    EXPECT_TRUE(checked);
    return status;
}

TEST(ApplicationShowTest, WithSoundOffOrNoSoundDeviceTheShowRunsSilent) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* audioDriver;
        // Without a device the music still loads; it only cannot play.
        bool musicLoaded;
    };
    const Case cases[] = {
        {"sound mode 0", {"-sound", "0"}, nullptr, false},
        {"no sound device", {}, "no-such-driver", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture fixture;
        const std::string savedDriver =
            std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
        if (c.audioDriver)
            setenv("SDL_AUDIODRIVER", c.audioDriver, 1);
        ShowPlatform platform(Scale);
        testing::internal::CaptureStderr();
        const int32_t status = runToTheSecondPart(platform, c.arguments, [&](Application* app) {
            EXPECT_EQ(VekAudio::shared(), nullptr);
            EXPECT_EQ(app->music() != nullptr, c.musicLoaded);
            if (app->music()) {
                EXPECT_EQ(app->music()->channelCount(), 0);
            }
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(errors.find("flutterine:"), std::string::npos) << errors;
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    }
}

// A list that leaves no table would leave every part black and the launcher blank: in either
// mode the start fails, naming the list, before a frame is made or a setting written.
TEST(ApplicationShowTest, AListOf35ResourcesIsNamedAndNothingStarts) {
    for (bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "the launcher" : "the show");
        ShowFixtureOptions options;
        options.resourceCount = 35;
        options.launcher = launcher;
        ShowFixture fixture(options);
        const std::string preferences = TempDir::readPath(fixture.preferencesPath());
        ShowPlatform platform(Scale);
        int frames = 0;
        platform.onFrame = [&] { ++frames; };
        testing::internal::CaptureStderr();
        const int32_t status =
            runProgram(platform, launcher ? std::vector<std::string>{} : windowedShow());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(errors, "flutterine: the resource list \"" + fixture.path("data/res.vrs") +
                              "\" holds 35 resources instead of 36\n"
                              "flutterine: the data set is made by the build (`make run` makes "
                              "it) and must be in data/ beside the program\n");
        EXPECT_EQ(TempDir::readPath(fixture.preferencesPath()), preferences);
        EXPECT_EQ(VekResourceManager::shared(), nullptr);
    }
}

TEST(ApplicationShowTest, WithoutFont0TheFrameRateIsMeasuredButNotDrawn) {
    for (auto fontZero :
         {ShowFixtureOptions::FontZero::Missing, ShowFixtureOptions::FontZero::Texture}) {
        SCOPED_TRACE(int(fontZero));
        ShowFixtureOptions options;
        options.fontZero = fontZero;
        ShowFixture fixture(options);
        ShowPlatform platform(Scale);
        testing::internal::CaptureStderr();
        const int32_t status = runToTheSecondPart(platform, {"-fps"}, [](Application* app) {
            ASSERT_NE(app->reporter(), nullptr);
            EXPECT_NE(app->reporter()->fpsCounter(), nullptr);
            EXPECT_EQ(app->fpsFont(), nullptr);
            // The music still plays: the rest of the list is there.
            EXPECT_NE(app->music(), nullptr);
        });
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
    }
}

TEST(ApplicationShowTest, WithFont0TheFrameRateIsDrawnTopLeft) {
    ShowFixture fixture;
    ShowPlatform platform(Scale);
    int litPixels = -1;
    platform.onSwap = [&] {
        Application* app = Application::shared();
        if (currentId() != 9 || !app->overlay()->isHidden() || litPixels >= 0)
            return;
        // Glyph boxes and their shadows stand out of the grey in the text's band at the top.
        unsigned char row[4 * 64] = {};
        litPixels = 0;
        for (int y = 166; y < 180; ++y) {
            glReadPixels(0, y, 64, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
            for (int x = 0; x < 64; ++x)
                litPixels += std::abs(int(row[4 * x]) - 128) > 40 ? 1 : 0;
        }
    };
    const int32_t status = runToTheSecondPart(platform, {"-fps"}, [](Application* app) {
        ASSERT_NE(app->fpsFont(), nullptr);
        ASSERT_NE(app->fpsText(), nullptr);
        EXPECT_GT(app->fpsText()->length(), 4u);
    });
    EXPECT_EQ(status, 0);
    EXPECT_GT(litPixels, 10);
}

} // namespace

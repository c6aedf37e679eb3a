// The end scroller through the real application on the offscreen GL context: the text rising and
// the way the show ends with and without looping, pausing by key and button, the counter, a
// resize mid-scroll, the butterfly put together and revealed, degenerate sizes, and missing data.
#include "ScenePartTestSupport.h"

#include "../render/FontTestSupport.h"

#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekKey.h"
#include "core/text/VekStringU16.h"
#include "core/text/VekUtils.h"
#include "demo/parts/end_part/EndPart.h"
#include "demo/show/BuildInfo.h"
#include "demo/show/ShowRatio.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawTextStyle.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace PartFixture;

constexpr int FontHeight = 16;
const char* const ButterflyObjects[] = {"butterfly_left_wing", "butterfly_right_wing",
                                        "butterfly_torso", "butterfly_legs", "processor"};

// What the fixture leaves out.
struct Without {
    bool list = false;
    bool scene = false;
    bool camera = false;
    const char* object = nullptr;
    bool font = false;
    bool picture = false;
};

class EndPartTest : public ScenePartTest {
protected:
    // Font 6 of solid glyph cells, scene 7 with both cameras and the butterfly's five objects (the
    // torso a large red square facing the camera), picture 8.
    void writeData(const Without& without = {}) {
        std::filesystem::create_directories(dir.file("data/fonts"));
        if (without.list)
            std::filesystem::remove(dir.file("data/res.vrs"));
        if (!without.font) {
            std::vector<FontTest::Glyph> cells;
            for (uint32_t code = 32; code < 127; ++code) {
                const int column = int(code - 32) % 16, row = int(code - 32) / 16;
                cells.push_back(
                    {code, column * 8, row * FontHeight, column * 8 + 7, row * FontHeight + 14});
            }
            const std::string font = std::to_string(EndPart::FontId);
            dir.write("data/fonts/r" + font + ".vft",
                      FontTest::document(cells, FontHeight, 12, "atlas" + font));
            dir.write("data/fonts/atlas" + font + ".tga", FontTest::alphaAtlas(128, 128, cells));
        }
        if (!without.picture)
            writeResource(EndPart::PictureId, texture(0, 0, 255, 255));
        if (without.scene)
            return;
        const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        writeMesh("square", quadMesh(0.0f, 0.0f, 40.0f, 40.0f, 0.0f, red));
        std::vector<std::string> cameras = {camera("camera_1")};
        if (!without.camera)
            cameras.push_back(camera("camera_2"));
        std::vector<std::string> objects;
        for (const char* name : ButterflyObjects)
            if (!without.object || std::string(name) != without.object)
                objects.push_back(
                    object(name, 0, std::string(name) == "butterfly_torso" ? "square" : nullptr));
        writeResource(EndPart::SceneId, scene(cameras, objects));
    }
    // The show up to the end scroller's first frame.
    EndPart* startEnd(const Without& without = {}) {
        writeData(without);
        startShow();
        runToPart(DemoActivityId::EndScroller, 0.01, 0.5);
        frame(0.02);
        return dynamic_cast<EndPart*>(application->activityAt(DemoActivityId::EndScroller));
    }
    float contentY(EndPart* part) const { return part->contentView()->frame()->y(); }
    static std::string textOf(const VekUILabel* label) {
        return label && label->text() ? label->text()->toString(0) : std::string();
    }
    // The column's labels' texts, in order.
    static std::vector<std::string> columnTexts(EndPart* part) {
        std::vector<std::string> texts;
        VekUIView* content = part->contentView();
        for (int32_t i = 0; i < content->childCount(); ++i)
            if (auto* label = dynamic_cast<VekUILabel*>(content->childAt(uint32_t(i))))
                texts.push_back(textOf(label));
        return texts;
    }
    void press(uint32_t code) {
        VekKey key;
        key.set(code, 0, 0, 0);
        application->keyDown(key);
    }
    void click(int32_t button) {
        application->mouseButtonDown(button, VekPoint2I(100, 100));
        application->mouseButtonUp(button, VekPoint2I(100, 100));
    }
};

TEST_F(EndPartTest, TheTextRisesAndWithoutLoopingEndsTheShowOnceItHasPassed) {
    preferences->setLoopedEndScroller(0);
    EndPart* part = startEnd();
    ASSERT_NE(part, nullptr);
    const float height = part->scrollView()->outerHeight();
    const float contentHeight = part->contentView()->outerHeight();
    EXPECT_FLOAT_EQ(height, 180.0f);
    // A column of thirty labels and the picture, taller than the screen.
    EXPECT_EQ(part->contentView()->childCount(), 31);
    EXPECT_GT(contentHeight, 2.0f * height);
    // Below the screen, still, for the first two seconds.
    EXPECT_FLOAT_EQ(contentY(part), height);
    play(1.9, 0.1);
    EXPECT_FLOAT_EQ(contentY(part), height);
    // One screen height every nine seconds.
    const double seconds = part->scrollSeconds();
    EXPECT_NEAR(seconds, (180.0 + contentHeight) * 9.0 / 180.0, 1e-3);
    play(9.1, 0.1);
    EXPECT_NEAR(contentY(part), 0.0f, 4.0f);
    float last = contentY(part);
    while (application->pendingActivityId() == 0 &&
           part->scrollUpdater()->tween()->progress()->fraction() < 0.98f) {
        frame(0.25);
        EXPECT_LE(contentY(part), last);
        last = contentY(part);
    }
    EXPECT_EQ(application->pendingActivityId(), 0);
    for (int i = 0; i < 200 && application->pendingActivityId() == 0; ++i)
        frame(0.05);
    // The last label has left the top: the show ends and the report follows.
    EXPECT_LT(contentY(part), -part->contentView()->outerHeight() + 3.0f);
    EXPECT_EQ(application->pendingActivityId(), DemoActivityId::Report);
    frame(0.05);
    EXPECT_EQ(application->currentActivityId(), DemoActivityId::Report);
    EXPECT_TRUE(linesOf(EndPart::ReportName).empty()) << stderrText();
}

TEST_F(EndPartTest, WithLoopingTheTextStartsAgainFromBelowAndTheCounterStays) {
    preferences->setLoopedEndScroller(1);
    EndPart* part = startEnd();
    ASSERT_NE(part, nullptr);
    const double seconds = part->scrollSeconds();
    play(2.0 + seconds * 0.5, 0.25);
    const int32_t count = part->butterflyCount();
    EXPECT_EQ(part->shownCount(), count);
    play(seconds * 0.5 + 0.5, 0.25);
    // Past the end: from below again, nobody told to finish.
    EXPECT_GT(contentY(part), 0.8f * part->scrollView()->outerHeight());
    EXPECT_EQ(application->currentActivityId(), DemoActivityId::EndScroller);
    EXPECT_EQ(application->pendingActivityId(), 0);
    EXPECT_EQ(part->shownCount(), count);
    EXPECT_NE(textOf(part->counterLabel()).find(std::to_string(count) + " butterflies"),
              std::string::npos);
}

TEST_F(EndPartTest, SpaceAndTheLeftButtonPauseAndResumeTheScrollAlsoBeforeItStarts) {
    EndPart* part = startEnd();
    ASSERT_NE(part, nullptr);
    const float start = contentY(part);
    // Paused in the wait: the scroll starts paused.
    press(VekKeyCode::Space);
    play(4.0, 0.1);
    EXPECT_FLOAT_EQ(contentY(part), start);
    // Other buttons leave it paused.
    click(1);
    click(2);
    play(1.0, 0.1);
    EXPECT_FLOAT_EQ(contentY(part), start);
    click(0);
    play(1.0, 0.1);
    const float moving = contentY(part);
    EXPECT_LT(moving, start);
    click(0);
    play(1.0, 0.1);
    EXPECT_FLOAT_EQ(contentY(part), moving);
    press(VekKeyCode::Space);
    play(0.5, 0.1);
    EXPECT_LT(contentY(part), moving);
    // Escape still ends the show: the report follows.
    EXPECT_EQ(application->pendingActivityId(), 0);
    press(VekKeyCode::Escape);
    EXPECT_EQ(application->pendingActivityId(), DemoActivityId::Report);
}

TEST_F(EndPartTest, TheCounterRisesWithTheTextToTheShowsButterflies) {
    const struct {
        int launcher;
        int count;
    } cases[] = {{0, 33}, {1, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        preferences->parseCommandLine({"-launcher", std::to_string(c.launcher)});
        EndPart* part = startEnd();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->butterflyCount(), c.count);
        EXPECT_EQ(part->shownCount(), 0);
        const std::vector<std::string> texts = columnTexts(part);
        ASSERT_EQ(texts.size(), 30u);
        EXPECT_EQ(texts[0], "You have been watching 0 butterflies\nin demo called\n");
        EXPECT_EQ(texts[19].find("\n" + std::to_string(c.count) + " butterflies were involved"),
                  0u);
        const float height = part->scrollView()->frame()->height();
        int last = 0;
        // Full once the column's top has risen 0.55 of the view above its bottom edge.
        for (int i = 0; i < 1000 && contentY(part) > 0.45f * height - 3.0f; ++i) {
            frame(0.1);
            EXPECT_GE(part->shownCount(), last);
            last = part->shownCount();
            if (contentY(part) > 0.45f * height + 3.0f) {
                EXPECT_LT(last, c.count) << contentY(part);
            }
        }
        EXPECT_EQ(part->shownCount(), c.count);
        EXPECT_EQ(textOf(part->counterLabel()), "You have been watching " +
                                                    std::to_string(c.count) +
                                                    " butterflies\nin demo called\n");
        EXPECT_TRUE(linesOf(EndPart::ReportName).empty()) << stderrText();
        stop();
        VekResourceManager::destroyShared();
    }
}

TEST_F(EndPartTest, ThePreloadBuildsAndDrawsTheTextAheadAndTheFirstFrameFollowsANewSize) {
    writeData();
    startShow();
    auto* part = dynamic_cast<EndPart*>(application->activityAt(DemoActivityId::EndScroller));
    ASSERT_NE(part, nullptr);
    // Made and laid out in the preload, with nothing started and the show's camera still
    // current.
    EXPECT_TRUE(part->isPreparedAhead());
    EXPECT_FALSE(part->wasActivated());
    EXPECT_NE(VekCamera::current(), part->camera());
    EXPECT_EQ(part->contentView()->childCount(), 31);
    EXPECT_FALSE(part->rootView()->needsLayout());
    EXPECT_FLOAT_EQ(part->scrollView()->outerHeight(), 180.0f);
    EXPECT_GT(part->contentView()->outerHeight(), 2.0f * 180.0f);
    EXPECT_EQ(part->scrollUpdater(), nullptr);
    const float scale = part->style(EndPartTexts::Style::Body)->getScaleY();

    // The display doubles before the part's turn: its first frame has the text at the new size,
    // below the screen, and the same part shows.
    useDisplay(640, 360);
    application->displayResized(320, 180, 320.0 / 180.0, 640, 360, 640.0 / 360.0);
    runToPart(DemoActivityId::EndScroller, 0.01, 0.5);
    frame(0.02);
    EXPECT_EQ(application->activityAt(DemoActivityId::EndScroller), part);
    EXPECT_EQ(VekCamera::current(), part->camera());
    EXPECT_FLOAT_EQ(part->scrollView()->outerHeight(), 360.0f);
    EXPECT_FLOAT_EQ(contentY(part), 360.0f);
    EXPECT_NEAR(part->style(EndPartTexts::Style::Body)->getScaleY(), 2.0f * scale, 1e-3);
    ASSERT_NE(part->scrollUpdater(), nullptr);
    EXPECT_TRUE(linesOf(EndPart::ReportName).empty()) << stderrText();
}

TEST_F(EndPartTest, AResizeMidScrollRescalesTheTextAndKeepsTheFraction) {
    EndPart* part = startEnd();
    ASSERT_NE(part, nullptr);
    play(8.0, 0.1);
    VekPoint1FUpdater* scroll = part->scrollUpdater();
    const float fraction = scroll->tween()->progress()->fraction();
    const float scale = part->style(EndPartTexts::Style::Body)->getScaleY();
    ASSERT_GT(fraction, 0.05f);
    useDisplay(640, 360);
    application->displayResized(320, 180, 320.0 / 180.0, 640, 360, 640.0 / 360.0);
    frame(0.0);
    EXPECT_NEAR(scroll->tween()->progress()->fraction(), fraction, 1e-3);
    EXPECT_NEAR(part->style(EndPartTexts::Style::Body)->getScaleY(), 2.0f * scale, 1e-3);
    const float from = part->scrollView()->outerHeight();
    const float to = -part->contentView()->outerHeight();
    EXPECT_FLOAT_EQ(from, 360.0f);
    EXPECT_NEAR(contentY(part), from + fraction * (to - from), 1.0f);
}

TEST_F(EndPartTest, TheButterflyIsPutTogetherTurnsBeatsAndShowsThroughTheFadingBackground) {
    EndPart* part = startEnd();
    ASSERT_NE(part, nullptr);
    VekScene3D* scene = part->scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->findCameraByName("camera_1"), nullptr);
    EXPECT_EQ(VekCamera::current(), part->camera());
    EXPECT_FLOAT_EQ(part->camera()->getFixedAspect(), ShowAspect);
    // Only the pivot is left at the top; torso and legs on it, the wings on the torso.
    ASSERT_EQ(scene->objectCount(), 1u);
    VekObject3D* processor = scene->objectAt(0);
    ASSERT_EQ(processor->childCount(), 2u);
    VekObject3D* torso = processor->childAt(0);
    EXPECT_STREQ(torso->name(), "butterfly_torso");
    EXPECT_STREQ(processor->childAt(1)->name(), "butterfly_legs");
    ASSERT_EQ(torso->childCount(), 2u);
    EXPECT_EQ(torso->childAt(0), part->leftWing());
    EXPECT_EQ(torso->childAt(1), part->rightWing());
    EXPECT_FLOAT_EQ(part->leftWing()->position()->x(), -0.01f);
    EXPECT_FLOAT_EQ(part->rightWing()->position()->x(), 0.01f);

    // Black, opaque at first and fading to 0.7 over 20 s, over the red square left of the text.
    play(1.0, 0.1);
    EXPECT_TRUE(near(pixelAt(6, 90), int(std::lround(255.0 * 0.3 * 1.02 / 20.0)), 0, 0));
    // The wings swing between 15 and 75 degrees, mirrored, and do not stand still.
    float lowest = 90.0f, highest = 0.0f;
    for (int i = 0; i < 160; ++i) {
        frame(0.1);
        const float left = part->leftWing()->rotation()->y();
        EXPECT_FLOAT_EQ(part->rightWing()->rotation()->y(), -left);
        EXPECT_GE(left, 15.0f - 1e-3f);
        EXPECT_LE(left, 75.0f + 1e-3f);
        lowest = std::min(lowest, left);
        highest = std::max(highest, left);
    }
    EXPECT_GT(highest - lowest, 20.0f);
    // Two whole turns after the start it faces the camera again, under 0.7 black.
    play(24.0 - 17.0 - 0.02, 0.1);
    EXPECT_NEAR(std::fmod(processor->rotation()->y(), 360.0f), 0.0f, 3.0f);
    EXPECT_TRUE(near(pixelAt(6, 90), 77, 0, 0, 3));
    // The hint is gone and the small style opaque again.
    EXPECT_TRUE(part->hintLabel()->isHidden());
    EXPECT_FLOAT_EQ(part->style(EndPartTexts::Style::Small)->getColor(255)->alpha(), 1.0f);
}

TEST_F(EndPartTest, TheTextNamesTheBuildDateAndTheEngineVersion) {
    EndPart* part = startEnd();
    ASSERT_NE(part, nullptr);
    const std::vector<std::string> texts = columnTexts(part);
    ASSERT_EQ(texts.size(), 30u);
    // The line over the picture ends in the build's date ("Mmm dd yyyy"), a day below 10
    // without its padding.
    const std::string date = BuildInfo::date();
    const std::string day = date.substr(4, 2);
    EXPECT_EQ(texts[2], "\nThis build was made on\n" + date.substr(0, 4) +
                            day.substr(day[0] == ' ' ? 1 : 0) + date.substr(6));
    EXPECT_EQ(texts[29],
              "\n\n\nver. " + VekUtils::applicationVersion(true) + " (" + BuildInfo::date() + ") ");
    EXPECT_NE(texts[25].find(VekUtils::engineVersion(true)), std::string::npos);
    EXPECT_NE(texts[27].find(BuildInfo::Contact), std::string::npos);
    EXPECT_EQ(textOf(part->hintLabel()), EndPartTexts::KeyHint);
}

TEST_F(EndPartTest, ARootViewWithoutHeightStartsNoScrollUntilItHasOne) {
    writeData();
    startShow();
    runToPart(DemoActivityId::EndScroller, 0.01, 0.5);
    // A display without height: nothing to time the scroll or count by.
    VekDevice::shared()->setDisplaySize(320.0f, 0.0f);
    frame(0.02);
    auto* part = dynamic_cast<EndPart*>(application->activityAt(DemoActivityId::EndScroller));
    ASSERT_NE(part, nullptr);
    play(3.0, 0.1);
    EXPECT_EQ(part->scrollUpdater(), nullptr);
    EXPECT_EQ(part->scrollSeconds(), 0.0f);
    EXPECT_EQ(part->shownCount(), 0);
    press(VekKeyCode::Space);
    // Given a height, it starts, timed by it.
    useDisplay(320, 180);
    application->displayResized(320, 0, 0, 320, 180, 320.0 / 180.0);
    frame(0.02);
    ASSERT_NE(part->scrollUpdater(), nullptr);
    EXPECT_TRUE(std::isfinite(part->scrollSeconds()));
    play(3.0, 0.1);
    EXPECT_LT(contentY(part), part->scrollView()->outerHeight());
    EXPECT_TRUE(linesOf(EndPart::ReportName).empty()) << stderrText();
}

TEST_F(EndPartTest, MissingDataIsNamedOnceAndTheTextStillScrolls) {
    const struct {
        Without without;
        const char* named;
    } cases[] = {
        {{.picture = true}, "picture 8"},
        {{.list = true}, "the resources"},
        {{.scene = true}, "scene 7"},
        {{.camera = true}, "camera \"camera_2\""},
        {{.object = "butterfly_left_wing"}, "object \"butterfly_left_wing\""},
        {{.object = "butterfly_right_wing"}, "object \"butterfly_right_wing\""},
        {{.object = "butterfly_torso"}, "object \"butterfly_torso\""},
        {{.object = "butterfly_legs"}, "object \"butterfly_legs\""},
        {{.object = "processor"}, "object \"processor\""},
        {{.font = true}, "font 6"},
        {{.picture = true}, "picture 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        if (!c.without.list)
            writeList();
        EndPart* part = startEnd(c.without);
        ASSERT_NE(part, nullptr);
        const float start = contentY(part);
        play(5.0, 0.1);
        if (!c.without.font && !c.without.list) {
            EXPECT_LT(contentY(part), start);
        }
        // Without a font nothing has a size, and no style is scaled by a height of 0.
        for (size_t i = 0; i < EndPartTexts::StyleCount; ++i)
            EXPECT_TRUE(std::isfinite(part->style(EndPartTexts::Style(i))->getScaleY()));
        const std::vector<std::string> lines = linesOf(EndPart::ReportName);
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        stop();
        VekResourceManager::destroyShared();
        std::filesystem::remove_all(dir.file("data"));
        for (const char* sub : {"data/meshes", "data/textures", "data/scenes"})
            std::filesystem::create_directories(dir.file(sub));
    }
}

} // namespace

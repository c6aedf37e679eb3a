// The show's application without a host: the time line's events on the real overlay and its
// fades, the way out, keys, start-up without sound, the fence each drawn frame ends with, and
// what it gives back when it goes, terminated or not.
#include "DemoTestSupport.h"
#include "ScenePartTestSupport.h"
#include "TestGL.h"

#include "app/VekActivity.h"
#include "app/VekAppReporter.h"
#include "app/VekAudio.h"
#include "core/object/VekKey.h"
#include "core/object/VekWeakReference.h"
#include "demo/parts/DemoParts.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekMatrixStack.h"
#include "render/VekSprite2D.h"
#include "scene/resources/VekResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using ApplicationTest = DemoAppTest;

constexpr uint32_t TimeLineEvent = 40;

TEST_F(ApplicationTest, PartTagsRequestTheirPartAndOtherTagsLeaveTheSwitchAlone) {
    start();
    for (uint32_t tag = DemoTimeLineTag::FirstPart; tag <= DemoTimeLineTag::LastPart; ++tag) {
        application->setActivity(0, 0);
        application->setAnimatedProperty(nullptr, TimeLineEvent, tag, nullptr);
        EXPECT_EQ(application->pendingActivityId(),
                  DemoActivityId::FirstPart + int32_t(tag - DemoTimeLineTag::FirstPart))
            << tag;
        EXPECT_TRUE(application->flags() & VekApplicationFlags::FinishPrevious);
    }
    for (uint32_t tag : {0u, 15u, 18u, 19u, 22u, 23u, 100u}) {
        application->setActivity(0, 0);
        application->setAnimatedProperty(nullptr, TimeLineEvent, tag, nullptr);
        EXPECT_EQ(application->pendingActivityId(), 0) << tag;
    }
}

TEST_F(ApplicationTest, OverlayTagsShowHideAndFadeTheOverlay) {
    start();
    VekSprite2D* overlay = application->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(overlay->size().width(), 320.0f);
    EXPECT_EQ(overlay->size().height(), 180.0f);

    application->setAnimatedProperty(nullptr, TimeLineEvent, DemoTimeLineTag::Black, nullptr);
    EXPECT_FALSE(overlay->isHidden());
    EXPECT_EQ(overlayAlpha(), 1.0f);
    application->setAnimatedProperty(nullptr, TimeLineEvent, DemoTimeLineTag::Clear, nullptr);
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(overlayAlpha(), 0.0f);

    struct Fade {
        uint32_t tag;
        float seconds;
        float from;
        float to;
    };
    const Fade fades[] = {
        {15, 0.9f, 0, 1}, {16, 0.5f, 0, 1}, {17, 0.2f, 0, 1},
        {19, 0.9f, 1, 0}, {20, 0.5f, 1, 0}, {21, 0.2f, 1, 0},
    };
    for (const Fade& fade : fades) {
        SCOPED_TRACE(fade.tag);
        application->setAnimatedProperty(nullptr, TimeLineEvent, fade.tag, nullptr);
        EXPECT_FALSE(overlay->isHidden());
        runUpdates(double(fade.seconds) * 0.5);
        EXPECT_NEAR(overlayAlpha(), 0.5f, 0.01f);
        runUpdates(double(fade.seconds) * 0.49);
        EXPECT_FALSE(overlay->isHidden());
        runUpdates(double(fade.seconds) * 0.02);
        EXPECT_EQ(overlayAlpha(), fade.to);
        // To black it stays shown; from black it hides once the fade has ended.
        EXPECT_EQ(overlay->isHidden(), fade.to == 0.0f);
        runUpdates(0.1);
        EXPECT_EQ(overlay->isHidden(), fade.to == 0.0f);
    }
}

TEST_F(ApplicationTest, ShowingTheReportHidesTheOverlayAndStopsItsFade) {
    preferences->setReport(1);
    start();
    VekSprite2D* overlay = application->overlay();
    // A fade under way, and one that has not joined the update manager yet.
    for (bool started : {true, false}) {
        SCOPED_TRACE(started);
        application->setAnimatedProperty(nullptr, TimeLineEvent, DemoTimeLineTag::FadeOutSlow,
                                         nullptr);
        if (started)
            runUpdates(0.3);
        application->showActivity(DemoActivityId::Report);
        EXPECT_TRUE(overlay->isHidden());
        EXPECT_EQ(overlayAlpha(), 0.0f);
        runUpdates(0.3);
        runUpdates(1.0);
        EXPECT_TRUE(overlay->isHidden());
        EXPECT_EQ(overlayAlpha(), 0.0f);
    }
}

TEST_F(ApplicationTest, EscapeAndReturnEndTheShowInTheReportOrQuitAndStopTheTimeLine) {
    for (int report : {0, 1}) {
        SCOPED_TRACE(report);
        preferences->setReport(report);
        start();
        application->createTimeLine();
        DemoTimeLine* timeLine = application->timeLine();
        ASSERT_NE(timeLine, nullptr);
        timeLine->clearFinished();
        VekKey key;
        key.set(VekKeyCode::Space, 0, ' ', 0);
        EXPECT_EQ(application->keyDown(key), 0);
        EXPECT_EQ(application->pendingActivityId(), DemoActivityId::Preload);
        EXPECT_FALSE(timeLine->isFinished());
        for (uint32_t code : {VekKeyCode::Escape, VekKeyCode::Return}) {
            application->setActivity(0, 0);
            key.set(code, 0, 0, 0);
            EXPECT_EQ(application->keyDown(key), 1);
            EXPECT_TRUE(timeLine->isFinished());
            EXPECT_EQ(application->pendingActivityId(),
                      report ? DemoActivityId::Report : DemoActivityId::Quit)
                << code;
        }
        stop();
    }
}

TEST_F(ApplicationTest, WithoutASoundDeviceNoMixerIsMadeAndTheShowRunsSilent) {
    // The fake platform has no sound output.
    preferences->setSound(1);
    start();
    EXPECT_EQ(VekAudio::shared(), nullptr);
    application->showActivity(DemoActivityId::Preload);
    application->showActivity(DemoActivityId::DemoStart);
    EXPECT_EQ(application->music(), nullptr);
    EXPECT_FALSE(application->timeLine()->isFinished());
    application->showActivity(DemoActivityId::Report);
    stop();
    EXPECT_EQ(VekAudio::shared(), nullptr);
}

TEST_F(ApplicationTest, StartUpNamesAMissingResourceListAndStartsThePreload) {
    preferences->setFpsCounter(1);
    start();
    EXPECT_NE(
        startErrors.find("could not read the resource list \"" + dir.path() + "data/res.vrs\""),
        std::string::npos)
        << startErrors;
    EXPECT_EQ(VekResourceManager::shared(), nullptr);
    // One cleared frame, then the preload.
    EXPECT_EQ(application->pendingActivityId(), DemoActivityId::Preload);
    EXPECT_TRUE(application->flags() & VekApplicationFlags::ClearOneFrame);
    // The fps counter runs, but without font 0 there is nothing to draw it with.
    ASSERT_NE(application->reporter(), nullptr);
    EXPECT_NE(application->reporter()->fpsCounter(), nullptr);
    EXPECT_EQ(application->fpsFont(), nullptr);
    application->scaleFpsText();
    // A first start still writes nothing.
    EXPECT_EQ(preferences->firstAppStart(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("vekora_flutterine.vpf")));
}

TEST_F(ApplicationTest, EveryDrawnFrameEndsFencedAndTerminateLetsTheFenceGo) {
    ASSERT_TRUE(TestGL::ensure());
    start();
    EXPECT_EQ(application->frameFence().pending(), nullptr);
    // The first frame only clears; it is a drawn frame all the same.
    EXPECT_EQ(application->step(), 0);
    ASSERT_NE(application->frameFence().pending(), nullptr);
    EXPECT_TRUE(glIsSync(application->frameFence().pending()));
    EXPECT_EQ(application->terminate(), 0);
    EXPECT_EQ(application->frameFence().pending(), nullptr);
    vekRelease(application);
    application = nullptr;
}

// Over the scene parts' small data folder, so that the preload makes the parts it makes ahead.
using ApplicationPreloadTest = ScenePartTest;

// Released without terminate after the preload (a start-up cut short): the parts made ahead, the
// resource manager and the other singletons init made go with it.
TEST_F(ApplicationPreloadTest, ReleasedWithoutTerminateAfterThePreloadItHoldsNothing) {
    startShow();
    ASSERT_NE(application->timeLine(), nullptr);
    std::vector<VekWeakHolder> madeAhead;
    for (const DemoPart& part : DemoParts::parts())
        if (part.madeAhead)
            madeAhead.emplace_back(application->activityAt(part.activityId));
    ASSERT_FALSE(madeAhead.empty());
    for (VekWeakHolder& part : madeAhead)
        ASSERT_NE(part.get(), nullptr);

    vekRelease(application);
    application = nullptr;
    for (VekWeakHolder& part : madeAhead)
        EXPECT_EQ(part.get(), nullptr);
    EXPECT_EQ(VekActivity::current(), nullptr);
    EXPECT_EQ(VekResourceManager::shared(), nullptr);
    EXPECT_EQ(VekMatrixStack::current(), nullptr);
    EXPECT_FALSE(VekKey::hasNameTable());
}

// terminate ends what init made once: a second call, and the release after it, leave alone what
// was made since (here by the next application's start).
TEST_F(ApplicationTest, TerminateRunsOnceAndTheReleaseAfterItEndsNothingMore) {
    start();
    EXPECT_EQ(application->terminate(), 0);
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    VekKey::createNameTable();
    EXPECT_EQ(application->terminate(), 0);
    vekRelease(application);
    application = nullptr;
    EXPECT_NE(VekMatrixStack::current(), nullptr);
    EXPECT_TRUE(VekKey::hasNameTable());
    VekMatrixStack::destroyCurrent();
    VekKey::destroyNameTable();
}

} // namespace

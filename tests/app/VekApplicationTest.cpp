/*
 * Tests the application's step: activity switch requests and their flags, finish requests, delta
 * time from the core clock, key and pointer dispatch, and frame clearing. A global journal
 * collects notes from the activity, the ticker in the application's own update manager and a focus
 * view, so each test compares the exact calls of a step in order. The fixture sets the clock to
 * 100 s and runs one settling step, so a step at 100.010 sees a 10 ms delta, noted as dt 10. Each
 * showActivity makes a new JournalActivity the current one.
 */
#include "TestGL.h"

#include "app/VekActivity.h"
#include "app/VekApplication.h"
#include "app/VekCoreClock.h"
#include "app/VekMouseState.h"
#include "app/VekObjectUpdateManager.h"
#include "core/object/VekKey.h"
#include "platform/VekGL.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// This is null outside a test, so notes from objects that outlive a fixture are dropped. SetUp
// points it at the fixture's entries.
std::vector<std::string>* journal = nullptr;

void note(const std::string& entry) {
    if (journal)
        journal->push_back(entry);
}

class JournalActivity : public VekActivity {
public:
    // With a clear flag set the first frame is drawn, not skipped, so a switch shows up as a frame
    // note in the same step.
    explicit JournalActivity(int id) : id_(id) { setClearFlags(VekActivityFlags::ClearColor); }
    int8_t frame(double dt) override {
        // dt is rounded to whole milliseconds, so the journal strings match exactly.
        note("frame " + std::to_string(id_) + " dt " + std::to_string(std::lround(dt * 1000)));
        return VekActivity::frame(dt);
    }
    int32_t keyDown(const VekKey& key) override {
        note("activity key " + std::to_string(key.code()));
        // Only 'a' is consumed. Any other key returns 0 and counts as unhandled.
        return key.code() == 'a' ? 1 : 0;
    }

private:
    int id_;
};

class JournalApplication : public VekApplication {
public:
    JournalApplication() { setMouseState(new VekMouseState(2)); }
    // Clearing the current activity here releases the last activity that showActivity made.
    ~JournalApplication() override { VekActivity::setCurrent(nullptr); }
    void showActivity(int32_t id) override {
        note("show " + std::to_string(id));
        auto* activity = new JournalActivity(id);
        VekActivity::setCurrent(activity);
        // The current slot keeps its own reference, so after this release it is the activity's
        // only owner.
        vekRelease(activity);
    }
    void activityFinished(int32_t id) override { note("finished " + std::to_string(id)); }
    void clearFrame() override {
        note("clear");
        VekApplication::clearFrame();
    }
};

// Notes each pass of the application's own manager.
class Ticker : public VekObject {
public:
    int32_t update(VekObject*, double dt) override {
        note("manager dt " + std::to_string(std::lround(dt * 1000)));
        return 1;
    }
};

// A view that takes the focus and consumes every key.
class FocusView : public VekUIView {
public:
    int32_t acceptsFocus() override { return 1; }
    int32_t keyDown(const VekKey& key) override {
        note("view key " + std::to_string(key.code()));
        return 1;
    }
};

class VekApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure());
        journal = &entries;
        VekCoreClock::setSeconds(100.0);
        auto* ticker = new Ticker;
        // The manager keeps the ticker after the test releases it, and the ticker notes every
        // pass.
        app.updateManager(true)->addObject(ticker, true);
        vekRelease(ticker);
        // Without this step, the first delta of a test would be measured from whatever time the
        // clock held before.
        app.step(); // settles the clock
        entries.clear();
    }
    void TearDown() override { journal = nullptr; }

    void stepAt(double seconds) {
        VekCoreClock::setSeconds(seconds);
        result = app.step();
    }

    std::vector<std::string> entries;
    JournalApplication app;
    int8_t result = -1;
};

TEST_F(VekApplicationTest, ClearOneFramePostponesTheSwitchByOneStep) {
    app.setActivity(5, 0);
    stepAt(100.010);
    app.setActivity(7, VekApplicationFlags::FinishPrevious | VekApplicationFlags::ClearOneFrame);
    entries.clear();
    // With ClearOneFrame, this step only clears and runs the manager. The finish, show and first
    // frame come one step later, still with a 10 ms delta.
    stepAt(100.020);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(entries, (std::vector<std::string>{"clear", "manager dt 10"}));
    entries.clear();
    stepAt(100.030);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(entries,
              (std::vector<std::string>{"finished 5", "show 7", "frame 7 dt 10", "manager dt 10"}));
    EXPECT_EQ(app.currentActivityId(), 7);
}

TEST_F(VekApplicationTest, RequestsForTheCurrentIdStayPendingAndLaterOnesReplaceEarlierOnes) {
    app.setActivity(3, 0);
    stepAt(100.010);
    entries.clear();
    app.setActivity(3, VekApplicationFlags::FinishPrevious);
    stepAt(100.020);
    // A request for the id already shown stays pending and keeps its flags, while the step goes on
    // drawing activity 3.
    EXPECT_EQ(app.pendingActivityId(), 3);
    EXPECT_TRUE(app.flags() & VekApplicationFlags::FinishPrevious);
    EXPECT_EQ(entries.front(), "frame 3 dt 10");

    app.setActivity(8, 0);
    app.setActivity(9, VekApplicationFlags::ZeroDeltaOnce);
    entries.clear();
    // 30 ms have passed since the last step, but ZeroDeltaOnce makes the activity and the manager
    // see 0, and all flags are cleared afterwards.
    stepAt(100.050);
    // One switch, to the last id, finishing the old one (flag of the first request), with dt 0.
    EXPECT_EQ(entries,
              (std::vector<std::string>{"finished 3", "show 9", "frame 9 dt 0", "manager dt 0"}));
    EXPECT_EQ(app.flags(), 0);
}

TEST_F(VekApplicationTest, FinishRequestEndsOneStepOnly) {
    app.setActivity(2, 0);
    stepAt(100.010);
    entries.clear();
    app.requestFinish();
    stepAt(100.020);
    // The step with a finish request returns 2 and runs no frame and no manager pass.
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(entries.empty());
    stepAt(100.030);
    EXPECT_EQ(result, 0);
    // The delta is measured from the finishing step at 100.020, so that step still recorded its
    // time.
    EXPECT_NEAR(app.deltaTime(), 0.010, 1e-9);
}

TEST_F(VekApplicationTest, WithoutAnActivityTheStepDrawsNothing) {
    stepAt(100.010);
    // Without an activity the step returns 1, but the application's manager still runs.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(entries, (std::vector<std::string>{"manager dt 10"}));
}

TEST_F(VekApplicationTest, KeysGoToTheFocusedViewFirst) {
    app.setActivity(1, 0);
    stepAt(100.010);
    entries.clear();
    VekKey key;
    key.set('b', 0, 'b', 0);
    // With no focused view, keys go to the activity: 98 ('b') is refused with 0 and 97 ('a') is
    // consumed with 1.
    EXPECT_EQ(app.keyDown(key), 0);
    key.set('a', 0, 'a', 0);
    EXPECT_EQ(app.keyDown(key), 1);
    EXPECT_EQ(entries, (std::vector<std::string>{"activity key 98", "activity key 97"}));

    auto* view = new FocusView;
    VekUIView::setFocusedView(view);
    ASSERT_EQ(VekUIView::focusedView(), view);
    entries.clear();
    EXPECT_EQ(app.keyDown(key), 1);
    // The focused view consumes the key, so the activity never sees it.
    EXPECT_EQ(entries, (std::vector<std::string>{"view key 97"}));
    vekRelease(view); // dying views give the focus up
    EXPECT_EQ(VekUIView::focusedView(), nullptr);

    VekActivity::setCurrent(nullptr);
    // With no focused view and no activity, nothing handles the key.
    EXPECT_EQ(app.keyDown(key), 0);
}

TEST_F(VekApplicationTest, PointerEventsUpdateTheMouseStateAndRefuseUnknownButtons) {
    // An unknown button returns -1 and leaves the position at 0.
    EXPECT_EQ(app.mouseButtonDown(5, VekPoint2I(1, 1)), -1);
    EXPECT_EQ(app.mouseState()->position().x(), 0);
    EXPECT_EQ(app.mouseButtonDown(1, VekPoint2I(4, 6)), 0);
    EXPECT_EQ(app.mouseState()->isButtonPressed(1), 1);
    EXPECT_EQ(app.mouseDragged(1, VekPoint2I(7, 2)), 0);
    // The drag goes from x 4 to x 7, so its x delta is 3.
    EXPECT_EQ(app.mouseState()->button(1)->dragDeltaX(), 3);
    EXPECT_EQ(app.mouseMoved(VekPoint2I(9, 9)), 0);
    EXPECT_EQ(app.mouseState()->x(), 9);
}

TEST_F(VekApplicationTest, ClearFrameBlanksTheFramebuffer) {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(TestGL::pixel(10, 10), 0xFF0000FFu);
    app.clearFrame();
    // clearFrame clears to opaque black.
    EXPECT_EQ(TestGL::pixel(10, 10), 0x000000FFu);
}

TEST(VekApplicationSharedTest, SharedInstanceFollowsTheLastConstructedApplication) {
    // No application exists yet here. The one made below becomes shared, and releasing it resets
    // shared to null.
    EXPECT_EQ(VekApplication::shared(), nullptr);
    auto* app = new VekApplication;
    EXPECT_EQ(VekApplication::shared(), app);
    // Passing false only looks the manager up, and none has been made yet.
    EXPECT_EQ(app->updateManager(false), nullptr);
    EXPECT_NE(app->updateManager(true), nullptr);
    vekRelease(app);
    EXPECT_EQ(VekApplication::shared(), nullptr);
}

} // namespace

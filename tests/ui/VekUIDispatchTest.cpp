// Pointer and key dispatch over the whole path: real SDL events under the offscreen driver, the
// SDL platform, the host, the application, the activity and the view tree.
#include "TestGL.h"
#include "UIHostSupport.h"
#include "UITestSupport.h"

#include "app/VekActivity.h"
#include "app/VekApplication.h"
#include "app/VekDevice.h"
#include "core/object/VekKey.h"
#include "host/Host.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera.h"
#include "ui/VekUIControl.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUISlider.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace VekUIViewFlags;

namespace {

using UITest::add;
using UITest::rect;

// Records the keys the activity is offered.
class KeyActivity : public VekActivity {
public:
    int32_t keyDown(const VekKey& key) override {
        keys.push_back(char(key.code()));
        return 0;
    }
    std::string keys;
};

// An action target: logs "tag event" and answers with result.
class ActionLog : public VekObject {
public:
    int32_t onAction(VekUIControl* control, uint32_t event, const void*) {
        entries.push_back(std::to_string(control->tag()) + " " + std::to_string(event));
        return result;
    }
    std::vector<std::string> entries;
    int32_t result = 1;
};

// Takes the focus and consumes the key 'a'; logs every key it is offered.
class KeyView : public VekUIView {
public:
    int32_t acceptsFocus() override { return 1; }
    int32_t keyDown(const VekKey& key) override {
        keys.push_back(char(key.code()));
        return key.code() == 'a' ? 1 : 0;
    }
    std::string keys;
};

// Records the values a slider reports.
class PropertyLog : public VekObject {
public:
    void setAnimatedProperty(VekObject*, uint32_t id, uint32_t, const void* value) override {
        if (value)
            values.push_back({id, *static_cast<const float*>(value)});
    }
    std::vector<std::pair<uint32_t, float>> values;
};

class VekUIDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure());
        platform.emplace(*TestGL::platform());
        VekPlatform::setShared(&*platform);
        host = std::make_unique<Host>(*platform);
        const char* argv[] = {"flutterine", "-launcher", "1"};
        host->parseArguments(3, argv, 1);
        ASSERT_EQ(host->hostInit(), Host::Started);
        // The launcher's window; units are its pixels.
        VekDevice::shared()->setPixelAspect(1.0f);
        VekDevice::shared()->setDisplaySize(600, 320);
        kit.emplace();
        threshold = VekUIKit::scale();
        activity = new KeyActivity;
        root = new VekUIView(FillParentWidth | FillParentHeight);
        activity->setRootView(root);
        VekActivity::setCurrent(activity);
        host->handleWindowMessages(); // what the window's opening queued
    }
    void TearDown() override {
        VekUIView* held = root;
        root = nullptr;
        vekRelease(held);
        vekRelease(activity);
        kit.reset();
        if (host)
            host->hostShutdown();
        host.reset();
        VekPlatform::setShared(nullptr);
        platform.reset();
        TestGL::ensure();
    }

    static void button(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void motion(int x, int y, bool held) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = held ? SDL_BUTTON_LMASK : 0;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void key(SDL_Scancode scancode, const char* text) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = scancode;
        event.key.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        SDL_Event input{};
        input.type = SDL_TEXTINPUT;
        input.text.timestamp = event.key.timestamp;
        input.text.text[0] = text[0];
        ASSERT_EQ(SDL_PushEvent(&input), 1);
    }
    void deliver() { host->handleWindowMessages(); }
    // Press, drag through the points and release at the last (or at the press without points).
    void gesture(int x, int y, std::vector<std::pair<int, int>> path = {}) {
        button(true, x, y);
        for (auto [px, py] : path)
            motion(px, py, true);
        if (!path.empty()) {
            x = path.back().first;
            y = path.back().second;
        }
        button(false, x, y);
        deliver();
    }
    // The activity's per-frame layout and drawing of the root.
    void layout() { activity->drawUserInterface(); }

    std::optional<UITest::SharedContextPlatform> platform;
    std::unique_ptr<Host> host;
    std::optional<VekUIKit> kit;
    float threshold = 0.0f;
    KeyActivity* activity = nullptr;
    VekUIView* root = nullptr;
};

TEST_F(VekUIDispatchTest, TheTopmostControlTakesThePressAndIgnoredSubtreesAreSkipped) {
    ActionLog log;
    auto* under = add(root, new VekUIControl(rect(10, 10, 100, 40)));
    under->setTag(1);
    under->setAction(&log, &ActionLog::onAction, VekUIControlEvents::Press);
    auto* over = add(root, new VekUIControl(rect(50, 10, 100, 40)));
    over->setTag(2);
    over->setAction(&log, &ActionLog::onAction, VekUIControlEvents::Press);
    auto* panel = add(root, new VekUIView(rect(0, 0, 200, 100), IgnorePointer));
    auto* ghost = add(panel, new VekUIControl(rect(0, 0, 200, 100)));
    ghost->setTag(3);
    ghost->setAction(&log, &ActionLog::onAction, VekUIControlEvents::Press);
    // A clipping parent whose child reaches outside it.
    auto* clip = add(root, new VekUIView(rect(300, 0, 50, 50), ClipsChildren));
    auto* clipped = add(clip, new VekUIControl(rect(0, 0, 200, 200)));
    clipped->setTag(4);
    clipped->setAction(&log, &ActionLog::onAction, VekUIControlEvents::Press);
    layout();

    gesture(60, 20);  // where both siblings and the ignored panel overlap
    gesture(20, 20);  // the lower sibling alone
    gesture(320, 20); // inside the clipping parent
    gesture(400, 20); // on the child, outside its clipping parent
    EXPECT_EQ(log.entries, (std::vector<std::string>{"2 1", "1 1", "4 1"}));
    EXPECT_EQ(under->state(), VekUIControlState::Normal);

    log.entries.clear();
    panel->enablePointerEvents();
    gesture(60, 20);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"3 1"}));
}

TEST_F(VekUIDispatchTest, PressesFindControlsInsideALetterboxedViewport) {
    // 16:9 in the 600 x 320 window: a 568.9 x 320 viewport between bands 15.6 pixels wide.
    // The launcher's camera is current, and createCurrent takes the slot without letting go.
    VekCamera::destroyCurrent();
    VekCamera* camera = VekCamera::createCurrent(VekCameraType::Plain, 0);
    camera->setFixedAspect(16.0f / 9.0f);
    camera->fitToDisplay();
    ActionLog log;
    auto* control = add(root, new VekUIControl(rect(0, 0, 100, 40)));
    control->setTag(1);
    control->setAction(&log, &ActionLog::onAction, VekUIControlEvents::Click);
    auto* corner = add(root, new VekUIControl(rect(0, 0, 20, 20), AlignRight | AlignBottom));
    corner->setTag(2);
    corner->setAction(&log, &ActionLog::onAction, VekUIControlEvents::Click);
    layout();
    EXPECT_NEAR(root->outerWidth(), 568.9f, 0.1f);
    gesture(10, 20);   // in the band, where the control would be without it
    gesture(20, 20);   // inside, 4.4 units from the viewport's left edge
    gesture(580, 310); // the bottom right corner of the viewport
    gesture(590, 310); // the band on the right
    EXPECT_EQ(log.entries, (std::vector<std::string>{"1 2", "2 2"}));
    VekCamera::destroyCurrent();
}

TEST_F(VekUIDispatchTest, AClickNeedsPressAndReleaseInsideAnEnabledControl) {
    ActionLog log;
    auto* control = add(root, new VekUIControl(rect(10, 10, 100, 40)));
    control->setTag(7);
    control->setAction(&log, &ActionLog::onAction,
                       VekUIControlEvents::Click | VekUIControlEvents::Drag);
    layout();

    // Dragged out and released outside: drags (still pressed outside), no click.
    gesture(20, 20, {{30, 25}, {300, 200}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"7 4", "7 4"}));
    EXPECT_EQ(control->state(), VekUIControlState::Normal);

    log.entries.clear();
    gesture(20, 20, {{110, 50}}); // the far corner still counts as inside
    EXPECT_EQ(log.entries, (std::vector<std::string>{"7 4", "7 2"}));

    log.entries.clear();
    control->disable();
    gesture(20, 20);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(control->state(), VekUIControlState::Disabled);
    control->enable();
    gesture(20, 20);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"7 2"}));
}

TEST_F(VekUIDispatchTest, ADeadTargetIsSkipped) {
    auto* control = add(root, new VekUIControl(rect(10, 10, 100, 40)));
    int calls = 0;
    auto* target = new ActionLog;
    control->setAction(
        target,
        [&calls](VekObject*, VekUIControl*, uint32_t, const void*) {
            ++calls;
            return 1;
        },
        VekUIControlEvents::Click);
    layout();
    gesture(20, 20);
    EXPECT_EQ(calls, 1);
    vekRelease(target);
    gesture(20, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(control->fireAction(VekUIControlEvents::Click, nullptr), 0);
    EXPECT_EQ(control->state(), VekUIControlState::Normal);
}

TEST_F(VekUIDispatchTest, AnActionMayRemoveAndReleaseItsOwnParentsAndTheRoot) {
    // Siblings before each view on the way, so every walk goes on after the call.
    add(root, new VekUIView(rect(400, 0, 10, 10)));
    auto* panel = add(root, new VekUIView(rect(0, 0, 300, 200)));
    add(panel, new VekUIView(rect(250, 0, 10, 10)));
    auto* inner = add(panel, new VekUIView(rect(10, 10, 200, 100)));
    add(inner, new VekUIControl(rect(150, 0, 10, 10)));
    auto* control = add(inner, new VekUIControl(rect(0, 0, 100, 40)));
    ActionLog log;
    control->setAction(
        &log,
        [](VekObject*, VekUIControl* self, uint32_t, const void*) {
            // The root holds the panel alone: this deletes the panel, the inner view and the
            // control itself, once the dispatch lets go of them.
            self->parent()->parent()->removeFromParent();
            return 0;
        },
        VekUIControlEvents::Click);
    layout();
    gesture(20, 20);
    EXPECT_EQ(root->childCount(), 1);

    // Now the root itself: the activity holds it alone.
    auto* last = add(root, new VekUIControl(rect(0, 0, 100, 40)));
    KeyActivity* owner = activity;
    last->setAction(
        &log,
        [owner](VekObject*, VekUIControl*, uint32_t, const void*) {
            owner->setRootView(nullptr);
            return 0;
        },
        VekUIControlEvents::Press | VekUIControlEvents::Click);
    VekUIView* held = root;
    root = nullptr;
    vekRelease(held);
    gesture(20, 20);
    EXPECT_EQ(activity->rootView(), nullptr);
}

TEST_F(VekUIDispatchTest, KeysReachTheFocusedViewFirstThenTheActivity) {
    auto* field = add(root, new KeyView);
    VekUIView::setFocusedView(field);
    key(SDL_SCANCODE_A, "a");
    key(SDL_SCANCODE_B, "b");
    deliver();
    EXPECT_EQ(field->keys, "ab");
    EXPECT_EQ(activity->keys, "b");

    // A focused control whose key action takes it out of the tree: the application's hold
    // keeps it alive through the call.
    struct FocusControl : VekUIControl {
        int32_t acceptsFocus() override { return 1; }
    };
    auto* control = add(root, new FocusControl);
    control->setTag(5);
    ActionLog log;
    control->setAction(
        &log,
        [](VekObject*, VekUIControl* self, uint32_t, const void* data) {
            self->removeFromParent();
            // Still alive: the call holds it.
            return self->tag() == 5 && static_cast<const VekKey*>(data)->code() == 'c' ? 1 : 0;
        },
        VekUIControlEvents::KeyDown);
    VekUIView::setFocusedView(control);
    EXPECT_EQ(control->state(), VekUIControlState::Marked);
    key(SDL_SCANCODE_C, "c");
    deliver();
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    EXPECT_EQ(activity->keys, "b");
    key(SDL_SCANCODE_D, "d");
    deliver();
    EXPECT_EQ(activity->keys, "bd");
}

TEST_F(VekUIDispatchTest, ASliderHandleFollowsADragPastTheThresholdAndStopsAtTheEnds) {
    ASSERT_GT(threshold, 2.0f);
    ASSERT_LT(threshold, 10.0f);
    // Track 200 long (padding 2), handle a quarter of it: 150 to travel.
    auto* slider = add(root, new VekUISlider(rect(300, 20, 14, 204)));
    slider->setHandleSize(0.25f);
    PropertyLog values;
    slider->addListener(&values);
    layout();
    VekUIView* handle = slider->handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_FLOAT_EQ(handle->frame()->height(), 50.0f);

    auto value = [&] { return slider->value(); };
    gesture(307, 30, {{307, 32}}); // under the threshold
    EXPECT_EQ(value(), 0.0f);
    EXPECT_TRUE(values.values.empty());

    // Past it the handle follows the moves from there on.
    gesture(307, 30, {{307, 32}, {307, 42}});
    EXPECT_FLOAT_EQ(handle->frame()->y(), 10.0f);
    EXPECT_FLOAT_EQ(value(), 10.0f / 150.0f);
    ASSERT_EQ(values.values.size(), 1u);
    EXPECT_EQ(values.values[0].first, uint32_t(VekAnimatedPropertyId::ScrollY));

    gesture(307, 45, {{307, 600}});
    EXPECT_FLOAT_EQ(handle->frame()->y(), 150.0f);
    EXPECT_EQ(value(), 1.0f);
    gesture(307, 180, {{307, -400}});
    EXPECT_EQ(value(), 0.0f);

    // A press off the handle moves nothing.
    gesture(307, 150, {{307, 190}});
    EXPECT_EQ(value(), 0.0f);

    // A handle as long as the track cannot move.
    slider->setHandleSize(1.0f);
    layout();
    gesture(307, 100, {{307, 160}});
    EXPECT_EQ(handle->frame()->y(), 0.0f);
    EXPECT_EQ(value(), 0.0f);
}

// A list as the launcher builds it: a clipping scroll view over a column of rows 40 high.
struct List {
    VekUIScrollView* view = nullptr;
    VekUIView* content = nullptr;
    std::vector<VekUIControl*> rows;
};

List makeList(VekUIView* root, int rows, ActionLog* log) {
    List list;
    list.view = add(root, new VekUIScrollView(rect(100, 50, 200, 100), ClipsChildren));
    auto* content = new VekUIView(rect(0, 0, 200, 100), SizeToFitHeight | FillParentWidth |
                                                            StackVertically | ChildrenLeft);
    for (int i = 0; i < rows; ++i) {
        auto* row = add(content, new VekUIControl(rect(0, 0, 150, 40)));
        row->setTag(i);
        row->setAction(log, &ActionLog::onAction, VekUIControlEvents::Click);
        list.rows.push_back(row);
    }
    list.view->setContentView(content);
    vekRelease(content);
    list.view->setHorizontalScrollEnabled(0);
    list.view->setVerticalScrollEnabled(1);
    list.content = content;
    return list;
}

TEST_F(VekUIDispatchTest, DraggingTheBarHandleScrollsTheContent) {
    ActionLog log;
    List list = makeList(root, 10, &log);
    layout();
    VekUISlider* bar = list.view->verticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list.view->childCount(), 2);
    // The content keeps its rows clear of the bar; the handle shows a quarter of the content.
    EXPECT_FLOAT_EQ(list.content->paddingRight(), 14.0f);
    EXPECT_FLOAT_EQ(bar->outerX(), 186.0f);
    EXPECT_FLOAT_EQ(bar->handleSize(), 0.25f);
    VekUIView* handle = bar->handle();
    EXPECT_FLOAT_EQ(handle->frame()->height(), 24.0f);

    // Track 96 long: past the threshold, a move of 36 is half way.
    gesture(293, 60, {{293, 62}, {293, 98}});
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(list.content->outerY(), -150.0f);
    EXPECT_FLOAT_EQ(list.view->contentOffsetY(1), 0.5f);
    layout();
    EXPECT_FLOAT_EQ(handle->frame()->y(), 36.0f);
    EXPECT_FLOAT_EQ(list.content->outerY(), -150.0f);
    EXPECT_TRUE(log.entries.empty());

    // The rows moved with the content: row 4 (160 to 200 in the content) shows at 60 to 100.
    gesture(150, 80);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"4 2"}));
}

TEST_F(VekUIDispatchTest, DragScrollingNeedsItsSwitchAndAPressOnTheContent) {
    ActionLog log;
    List list = makeList(root, 10, &log);
    // A row that takes presses itself.
    list.rows[1]->setAction(&log, &ActionLog::onAction,
                            VekUIControlEvents::Press | VekUIControlEvents::Click);
    layout();

    // Off (the default): the content stays and the row under the release is clicked.
    gesture(150, 60, {{150, 58}, {150, 55}});
    EXPECT_EQ(list.content->outerY(), 0.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"0 2"}));

    log.entries.clear();
    list.view->setDragScrollEnabled(1);
    // A press on a row that does not take it lands on the content: the drag scrolls, the row
    // is no longer pressed and the release is the scroll view's.
    gesture(150, 60, {{150, 58}, {150, 50}, {150, 30}});
    EXPECT_FLOAT_EQ(list.content->outerY(), -28.0f);
    EXPECT_FLOAT_EQ(list.view->verticalBar()->value(), 28.0f / 300.0f);
    EXPECT_EQ(list.rows[0]->state(), VekUIControlState::Normal);
    EXPECT_TRUE(log.entries.empty());

    // Dragging beyond the end stops at the full range.
    gesture(150, 140, {{150, 100}, {150, -500}});
    EXPECT_FLOAT_EQ(list.content->outerY(), -300.0f);

    // A press taken by a child does not start a drag of the content.
    list.view->setContentOffsetY(0, 0.0f);
    gesture(150, 100, {{150, 90}, {150, 60}});
    EXPECT_EQ(list.content->outerY(), 0.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"1 1"}));
}

} // namespace

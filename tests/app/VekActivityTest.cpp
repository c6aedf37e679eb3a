/*
 * Tests how an activity clears and skips frames, activates and deactivates when made current,
 * passes pointer events to its root view, and handles display changes and the pixel aspect when
 * drawing views. Each test needs the GL context from TestGL and a 64 by 64 display. TearDown
 * resets the current activity, camera and matrix stack, the device settings and the GL matrices
 * and viewport, so no test sees another's state. The small subclasses record activations,
 * advances, updates or the model-view matrix, and the tests check those records.
 */
#include "TestGL.h"

#include "app/VekActivity.h"
#include "app/VekDevice.h"
#include "app/VekObjectUpdateManager.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekMatrixStack.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each activate and deactivate call in order, using the firstTime argument the base passes
// to tell a first activation from a later one.
class CountingActivity : public VekActivity {
public:
    int32_t activate(bool firstTime) override {
        calls.push_back(firstTime ? "activate first" : "activate again");
        return 0;
    }
    int32_t deactivate() override {
        calls.push_back("deactivate");
        return 0;
    }
    // Tests compare either the whole list or its last entry.
    std::vector<std::string> calls;
};

// Counts its advances; refuses nothing.
class AdvancingView : public VekUIView {
public:
    using VekUIView::VekUIView;
    void advance(double) override { ++advances; }
    int advances = 0;
};

// Returning 1 from update keeps the object in the update manager, so a single frame should count
// exactly one update.
class CountingObject : public VekObject {
public:
    int32_t update(VekObject*, double) override {
        ++updates;
        return 1;
    }
    int updates = 0;
};

// Remembers the model-view matrix it was drawn with.
class MatrixRecordingView : public VekUIView {
public:
    using VekUIView::VekUIView;
    void drawContent(uint8_t) override { glGetDoublev(GL_MODELVIEW_MATRIX, modelView); }
    // Stored column-major as GL returns it: elements 0, 5 and 10 are the x, y and z scale, and
    // elements 12 and 13 the x and y translation.
    double modelView[16] = {};
};

class VekActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An assert in SetUp ends the test before any GL call if no context could be made.
        ASSERT_TRUE(TestGL::ensure());
        // The 64 by 64 size matches the viewport that TearDown restores and the 64 in the
        // pixel-aspect shift.
        VekDevice::shared()->setDisplaySize(64.0f, 64.0f);
    }
    // Each test changes process-wide state (current activity, camera, matrix stack, device size
    // and aspect, GL matrices), so all of it is put back here.
    void TearDown() override {
        VekActivity::setCurrent(nullptr);
        VekCamera::destroyCurrent();
        VekMatrixStack::destroyCurrent();
        VekDevice::shared()->setDisplaySize(64.0f, 64.0f);
        VekDevice::shared()->setPixelAspect(1.0f);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, 64, 64);
    }
};

// With no clear flags the first frame returns 1 and later frames return 0; with clear flags set
// the first frame already returns 0.
TEST_F(VekActivityTest, FirstFrameIsSkippedUnlessClearFlagsWereSet) {
    auto* fresh = new VekActivity;
    EXPECT_EQ(fresh->frame(0.01), 1);
    EXPECT_EQ(fresh->frame(0.01), 0);
    vekRelease(fresh);

    auto* screen = new VekActivity;
    // As the mask check shows, flags 3 select both the colour and the depth buffer.
    screen->setClearFlags(3);
    EXPECT_EQ(screen->clearMask(), uint32_t(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    EXPECT_EQ(screen->frame(0.01), 0);
    vekRelease(screen);
}

TEST_F(VekActivityTest, FrameClearsWithItsColourAndSwitchesDepthWritesOn) {
    auto* activity = new VekActivity;
    activity->setClearFlags(3);
    activity->setClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    // Depth writes are switched off first, because GL ignores the depth mask bit of a clear while
    // writes are off; the check below shows that the frame turned them back on.
    glDepthMask(GL_FALSE);
    EXPECT_EQ(activity->frame(0.0), 0);
    // The pixel is packed as 0xRRGGBBAA, so this value is opaque green.
    EXPECT_EQ(TestGL::pixel(5, 5), 0x00FF00FFu);
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_TRUE);

    // Without clear flags nothing is cleared, but views and updaters still run.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    // The buffer is filled with blue first, so a pixel that is still blue after the frame shows
    // that nothing was cleared.
    glClear(GL_COLOR_BUFFER_BIT);
    activity->setClearFlags(0);
    auto* view = new AdvancingView;
    activity->setRootView(view);
    auto* object = new CountingObject;
    // Passing true creates the manager if it does not exist yet.
    activity->updateManager(true)->addObject(object, true);
    EXPECT_EQ(activity->frame(0.0), 0);
    EXPECT_EQ(TestGL::pixel(5, 5), 0x0000FFFFu);
    EXPECT_EQ(view->advances, 1);
    EXPECT_EQ(object->updates, 1);
    vekRelease(view);
    vekRelease(object);
    vekRelease(activity);
}

TEST_F(VekActivityTest, SetCurrentActivatesOnceFirstAndReleasesTheOld) {
    auto* a = new CountingActivity;
    auto* b = new CountingActivity;
    // The count starts at 1 from new, goes to 2 with this retain and to 3 when the activity is
    // made current, then back to 2 on release; the current slot therefore holds one reference.
    a->retain(); // the test's own hold, to look at it after the switch
    VekActivity::setCurrent(a);
    vekRelease(a);
    EXPECT_EQ(a->retainCount(), 2);
    EXPECT_TRUE(a->wasActivated());
    // Making the same activity current again does not activate it a second time.
    VekActivity::setCurrent(a);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"activate first"}));

    // Switching to b deactivates a and drops the current slot's reference, which leaves only the
    // test's own.
    VekActivity::setCurrent(b);
    EXPECT_EQ(a->calls.back(), "deactivate");
    EXPECT_EQ(a->retainCount(), 1);
    VekActivity::setCurrent(a);
    EXPECT_EQ(a->calls.back(), "activate again");

    // New clear flags drop the activated bit: the next activation counts as the first again.
    VekActivity::setCurrent(nullptr);
    EXPECT_EQ(VekActivity::current(), nullptr);
    // Setting the flags clears the activated bit, so the next activation passes firstTime as true.
    a->setClearFlags(3);
    VekActivity::setCurrent(a);
    EXPECT_EQ(a->calls.back(), "activate first");
    VekActivity::setCurrent(nullptr);
    // The first release frees a. b went from 1 to 2 when made current and back to 1 when a
    // replaced it, so its release frees it too.
    vekRelease(a);
    vekRelease(b);
}

TEST_F(VekActivityTest, PointerEventsReachOnlyARootViewThatAcceptsThem) {
    auto* activity = new VekActivity;
    // With no root view the press is not handled and returns 0.
    EXPECT_EQ(activity->mouseButtonDown(0, nullptr), 0);
    auto* root = new VekUIView(VekRect2F(0, 0, 100, 100));
    activity->setRootView(root);
    root->disablePointerEvents();
    // A root view whose pointer events are turned off also leaves the press unhandled.
    EXPECT_EQ(activity->mouseButtonDown(0, nullptr), 0);
    vekRelease(root);
    vekRelease(activity);
}

TEST_F(VekActivityTest, DisplayChangeMarksTheWholeTreeForLayout) {
    auto* activity = new VekActivity;
    auto* root = new VekUIView;
    auto* child = new VekUIView;
    root->addChild(child);
    activity->setRootView(root);
    // Clearing the layout flag on the whole tree first means any flag set afterwards must come
    // from displayResized.
    root->setNeedsLayoutRecursive(0);
    activity->displayResized(1, 1, 1, 2, 2, 1);
    EXPECT_TRUE(root->needsLayout());
    EXPECT_TRUE(child->needsLayout());
    EXPECT_EQ(VekCamera::current(), nullptr) << "no camera is made for the refit";
    vekRelease(child);
    vekRelease(root);
    vekRelease(activity);
}

TEST_F(VekActivityTest, DisplayChangeRefitsOnlyAnAutoFitCamera) {
    auto* activity = new VekActivity;
    auto* camera = new VekCamera;
    camera->setFixedAspect(1.7777778f);
    camera->makeCurrent();
    VekDevice::shared()->setDisplaySize(640.0f, 480.0f);
    // The arguments repeat the sizes before and after the setDisplaySize call above: 64, 64, 1 and
    // then 640, 480, 1.
    activity->displayResized(64, 64, 1, 640, 480, 1);
    // The camera is not auto-fit, so its viewport keeps its old 64 width.
    EXPECT_FLOAT_EQ(camera->getViewportWidth(), 64.0f);

    camera->setAutoFit(true);
    activity->displayResized(64, 64, 1, 640, 480, 1);
    // Fitting the 1.7777778 aspect into 640 by 480 gives a width of 640 and a height of 640 /
    // 1.7777778 = 360, centred at (480 - 360) / 2 = 60.
    EXPECT_FLOAT_EQ(camera->getViewportY(), 60.0f);
    EXPECT_FLOAT_EQ(camera->getViewportWidth(), 640.0f);
    EXPECT_FLOAT_EQ(camera->getViewportHeight(), 360.0f);
    vekRelease(camera);
    vekRelease(activity);
}

TEST_F(VekActivityTest, ViewsAreScaledByThePixelAspectUnderA2DCamera) {
    // TearDown destroys this stack together with the camera.
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    auto* activity = new VekActivity;
    auto* root = new MatrixRecordingView(VekRect2F(0, 10, 50, 30));
    activity->setRootView(root);
    auto* camera = VekCamera::createCurrent(0, 0);
    camera->applyOrtho();

    struct Case {
        float pixelAspect;
        bool twoD;
        double scale, shift;
    } cases[] = {
        {2.0f, true, 2.0, -64.0}, // the viewport's top edge (64) stays: 64 x (1 - 2)
        {1.0f, true, 1.0, 0.0},
        {2.0f, false, 1.0, 0.0}, // last: it replaces the camera
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelAspect << (c.twoD ? " 2D" : " 3D"));
        VekDevice::shared()->setPixelAspect(c.pixelAspect);
        if (c.twoD) {
            camera->applyOrtho();
        } else {
            // The 3D camera replaces the 2D one, and under it views are drawn with no pixel-aspect
            // scale.
            VekCamera::destroyCurrent();
            VekCamera::createCurrent(1, 0)->applyProjection();
        }
        activity->drawUserInterface();
        const double* m = root->modelView;
        // With an aspect of 2 the view is drawn scaled by 2 in x and y, with z left at 1 and no x
        // shift.
        EXPECT_DOUBLE_EQ(m[0], c.scale);
        EXPECT_DOUBLE_EQ(m[5], c.scale);
        EXPECT_DOUBLE_EQ(m[10], 1.0);
        EXPECT_DOUBLE_EQ(m[12], 0.0);
        EXPECT_DOUBLE_EQ(m[13], c.shift);
        GLdouble after[16];
        // Reading the matrix again after drawUserInterface shows the scale was removed once the
        // views had been drawn.
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        EXPECT_DOUBLE_EQ(after[0], 1.0) << "the scale is undone after drawing";
        EXPECT_DOUBLE_EQ(after[13], 0.0);
    }
    vekRelease(root);
    vekRelease(activity);
}

} // namespace

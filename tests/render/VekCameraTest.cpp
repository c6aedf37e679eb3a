/*
 * Exercises the 2D camera against the GL context that CameraGLTest provides. It covers how a
 * viewport caches its aspect, height-to-width ratio and diagonal, and how a fixed aspect
 * letterboxes the viewport inside a box or the display. It also checks what applyOrtho and
 * applyOrthoNormalized leave in GL, how points move between screen and viewport, and how the
 * shared current camera is made, retained, refitted, rebuilt and copied. Display sizes go through
 * VekDevice::shared() and are set before a camera reads them.
 */
#include "CameraTestSupport.h"

#include "core/object/VekPropertySet.h"
#include "render/VekCamera.h"
#include "render/VekCamera3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Adds nothing to CameraGLTest, whose setup supplies the GL context these tests read back.
class VekCameraTest : public CameraGLTest {};

// Checks all four edges with EXPECT_FLOAT_EQ, so computed viewports such as letterbox results must
// match to within a few ULPs, not merely roughly.
void expectRect(const VekRect2F* r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r->x(), x);
    EXPECT_FLOAT_EQ(r->y(), y);
    EXPECT_FLOAT_EQ(r->width(), w);
    EXPECT_FLOAT_EQ(r->height(), h);
}

TEST_F(VekCameraTest, NewCameraTakesTheDisplayAndCachesItsRatios) {
    VekDevice::shared()->setDisplaySize(800.0f, 450.0f);
    auto* camera = new VekCamera;
    EXPECT_EQ(camera->kind(), VekObjectKind::Camera);
    EXPECT_EQ(camera->is3D(), 0);
    expectRect(camera->getViewport(), 0, 0, 800, 450);
    // Aspect is width over height, 800 / 450 = 1.7777778, and the height-to-width ratio 450 / 800
    // = 0.5625 is cached beside it.
    EXPECT_FLOAT_EQ(camera->getAspect(), 1.7777778f);
    EXPECT_FLOAT_EQ(camera->getHeightToWidth(), 0.5625f);
    // Without a fixed aspect the getter answers zero or below, which the fitting code below treats
    // as having none.
    EXPECT_LE(camera->getFixedAspect(), 0.0f);
    EXPECT_EQ(camera->getProjectionMode(), VekCameraProjectionMode::None);
    EXPECT_EQ(camera->getName(), nullptr);
    EXPECT_EQ(camera->getPosition(), nullptr);
    // With no position there is nothing to tween, and the step answers -1.
    EXPECT_EQ(camera->advancePositionTween(1, 0.5f), -1);
    // sqrt(800² + 450²) = sqrt(842500) ≈ 917.88.
    EXPECT_NEAR(camera->getDiagonal(), 917.88f, 0.01f);

    // Moving keeps the size; a new size must not answer with the old diagonal.
    camera->setViewport(5, 6, 800, 450);
    EXPECT_NEAR(camera->getDiagonal(), 917.88f, 0.01f);
    // Only the size changes: 300 by 400 gives a diagonal of 500 and an aspect of 300 / 400 = 0.75,
    // while the origin 5, 6 from the previous call stays.
    camera->setViewportSize(300, 400);
    EXPECT_FLOAT_EQ(camera->getDiagonal(), 500.0f);
    EXPECT_FLOAT_EQ(camera->getAspect(), 0.75f);
    expectRect(camera->getViewport(), 5, 6, 300, 400);
    vekRelease(camera);
}

TEST_F(VekCameraTest, LetterboxFitsTheFixedAspectInsideTheBox) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case sets a fixed aspect, fits a box and expects the centred rect. For example, 16:9 is
    // wider than a 640 by 480 box, so the width stays 640, the height becomes 640 / 1.7777778 =
    // 360 and y = (480 − 360) / 2 = 60. Likewise 4:3 in 1920 by 1080 keeps the height 1080, takes
    // a width of 1440 and sets x = (1920 − 1440) / 2 = 240.
    struct Case {
        float aspect, x, y, w, h;
        // In the zero-height case the width becomes 0 × 1.7777778 = 0, so x lands at (100 − 0) / 2
        // = 50.
        float ex, ey, ew, eh;
    } cases[] = {
        {1.7777778f, 0, 0, 640, 480, 0, 60, 640, 360},       // bars above and below
        {1.7777778f, 0, 0, 1920, 1200, 0, 60, 1920, 1080},   //
        {1.7777778f, 0, 0, 1920, 1080, 0, 0, 1920, 1080},    // the same shape fills the box
        {4.0f / 3.0f, 0, 0, 1920, 1080, 240, 0, 1440, 1080}, // bars left and right
        {2.0f, 10, 20, 200, 200, 10, 70, 200, 100},          // the box's origin is kept
        {-1.0f, 5, 6, 70, 80, 5, 6, 70, 80},                 // no fixed aspect: the whole box
        {nan, 5, 6, 70, 80, 5, 6, 70, 80},                   //
        {0.0f, 5, 6, 70, 80, 5, 6, 70, 80},                  //
        {1.7777778f, 0, 0, 100, 0, 50, 0, 0, 0},             // no height: the side-bar branch
    };
    // One camera serves every case, so each case relies on setFixedAspect running before
    // setViewportFitted reads it.
    auto* camera = new VekCamera;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aspect << " in " << c.w << " x " << c.h);
        camera->setFixedAspect(c.aspect);
        camera->setViewportFitted(c.x, c.y, c.w, c.h);
        expectRect(camera->getViewport(), c.ex, c.ey, c.ew, c.eh);
    }

    // fitToDisplay fits the same way with the display as the box: 16:9 inside 640 by 480 gives the
    // 0, 60, 640, 360 rect again.
    VekDevice::shared()->setDisplaySize(640.0f, 480.0f);
    camera->setFixedAspect(1.7777778f);
    camera->fitToDisplay();
    expectRect(camera->getViewport(), 0, 60, 640, 360);
    // After clearing the fixed aspect, fitting the display fills all of it.
    camera->clearFixedAspect();
    camera->fitToDisplay();
    expectRect(camera->getViewport(), 0, 0, 640, 480);
    vekRelease(camera);
}

TEST_F(VekCameraTest, PixelOrthoSetsTheFittedViewportAndProjection) {
    VekDevice::shared()->setDisplaySize(640.0f, 480.0f);
    auto* camera = new VekCamera;
    camera->setFixedAspect(1.7777778f);
    camera->fitToDisplay();
    // flipY mirrors a coordinate about the height of the last applied projection; with none
    // applied yet it returns its input.
    EXPECT_FLOAT_EQ(camera->flipY(10), 10.0f) << "no projection applied yet";
    // Dirties GL state first (a translated modelview, face culling on, the texture matrix
    // selected) so the checks below show applyOrtho resets each of them.
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3, 4, 5);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_TEXTURE);

    camera->applyOrtho();
    expectViewport(0, 60, 640, 360);
    // The pixel projection spans the fitted viewport's own size, 640 by 360, not the display's.
    expectMatrixNear(TestMatrix::read(GL_PROJECTION_MATRIX),
                     TestMatrix::ortho(0, 640, 0, 360, -1, 1));
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), TestMatrix::identity());
    EXPECT_EQ(currentMatrixMode(), GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(camera->getProjectionMode(), VekCameraProjectionMode::PixelOrtho);
    // Mirrored about the 360-pixel height: 360 − 10 = 350.
    EXPECT_FLOAT_EQ(camera->flipY(10), 350.0f);

    camera->applyOrthoNormalized();
    expectViewport(0, 60, 640, 360);
    // The normalized projection spans width 1 and a height equal to the cached ratio, 360 / 640 =
    // 0.5625.
    expectMatrixNear(TestMatrix::read(GL_PROJECTION_MATRIX),
                     TestMatrix::ortho(0, 1, 0, 0.5625, -1, 1));
    EXPECT_EQ(camera->getProjectionMode(), VekCameraProjectionMode::NormalizedOrtho);
    // The same mirror about 0.5625, which takes 10 below zero.
    EXPECT_FLOAT_EQ(camera->flipY(10), 0.5625f - 10.0f);
    vekRelease(camera);
}

TEST_F(VekCameraTest, ViewportIsCountedFromTheBottomOfTheDisplayAndTruncated) {
    VekDevice::shared()->setDisplaySize(300.0f, 200.0f);
    auto* camera = new VekCamera;
    // GL counts y from the bottom, so the expected y is display height − y − h, truncated after
    // the subtraction. For example, 200 − 20.5 − 50.2 = 129.3 gives 129, not the 130 that
    // truncating each input first would give. Width and height are truncated on their own.
    struct Case {
        float x, y, w, h;
        GLint gx, gy, gw, gh;
    } cases[] = {
        {10, 20, 100, 50, 10, 130, 100, 50},
        {10.9f, 20.5f, 100.7f, 50.2f, 10, 129, 100, 50},
        {0, 0, 300, 200, 0, 0, 300, 200},
    };
    for (const Case& c : cases) {
        camera->setViewport(c.x, c.y, c.w, c.h);
        // applyOrtho is what pushes the viewport into GL, so each case applies it before reading
        // the viewport back.
        camera->applyOrtho();
        expectViewport(c.gx, c.gy, c.gw, c.gh);
    }
    vekRelease(camera);
}

TEST_F(VekCameraTest, PointsMoveBetweenScreenAndViewport) {
    auto* camera = new VekCamera;
    camera->setViewport(10.7f, 20.2f, 30, 40);
    const VekPoint2F screen(15.0f, 25.0f);
    // The float forms subtract the exact origin.
    const VekPoint2F inside = camera->screenToViewport(&screen);
    EXPECT_FLOAT_EQ(inside.x(), 15.0f - 10.7f);
    EXPECT_FLOAT_EQ(inside.y(), 25.0f - 20.2f);
    const VekPoint2F back = camera->viewportToScreen(&inside);
    EXPECT_NEAR(back.x(), 15.0f, 1e-5f);
    EXPECT_NEAR(back.y(), 25.0f, 1e-5f);
    // The integer forms truncate the single-precision difference.
    const VekPoint2I pixel(15, 25);
    // 15 − 10.7 = 4.3 and 25 − 20.2 = 4.8 both truncate to 4. Adding the origin back gives 14.7
    // and 24.2, which truncate to 14 and 24, so the integer round trip loses a pixel.
    const VekPoint2I insidePixel = camera->screenToViewport(&pixel);
    EXPECT_EQ(insidePixel.x(), 4);
    EXPECT_EQ(insidePixel.y(), 4);
    const VekPoint2I backPixel = camera->viewportToScreen(&insidePixel);
    EXPECT_EQ(backPixel.x(), 14);
    EXPECT_EQ(backPixel.y(), 24);

    // Through the current camera: unchanged while none is current; the integer forms subtract
    // the truncated origin.
    const VekPoint2I p(5, 5);
    // No camera is current here, so both static forms hand the point back unchanged.
    EXPECT_EQ(VekCamera::toCurrentViewport(&p).x(), 5);
    EXPECT_FLOAT_EQ(VekCamera::fromCurrentViewport(&screen).x(), 15.0f);
    VekCamera::setCurrent(camera);
    // With this camera current the origin truncates to 10, 20: 5 − 10 = −5 and 5 − 20 = −15, and
    // the reverse gives 15 and 25.
    EXPECT_EQ(VekCamera::toCurrentViewport(&p).x(), -5);
    EXPECT_EQ(VekCamera::toCurrentViewport(&p).y(), -15);
    EXPECT_EQ(VekCamera::fromCurrentViewport(&p).x(), 15);
    EXPECT_EQ(VekCamera::fromCurrentViewport(&p).y(), 25);
    // The float forms through the current camera still use the exact origin.
    EXPECT_FLOAT_EQ(VekCamera::toCurrentViewport(&screen).x(), 15.0f - 10.7f);
    EXPECT_FLOAT_EQ(VekCamera::fromCurrentViewport(&screen).y(), 25.0f + 20.2f);
    vekRelease(camera);
}

TEST_F(VekCameraTest, CurrentCameraIsHeldOnceAndFittedOnlyWhenAutoFit) {
    // The test needs no camera to be current when it starts.
    EXPECT_EQ(VekCamera::current(), nullptr);
    EXPECT_EQ(VekCamera::isCurrent2D(), 0);
    VekDevice::shared()->setDisplaySize(640.0f, 480.0f);

    auto* plain = new VekCamera;
    plain->setFixedAspect(1.7777778f);
    plain->setViewport(1, 2, 3, 4);
    // setCurrent takes a reference, raising the count from the creator's 1 to 2, and keeps the
    // viewport as given because auto-fit is off.
    VekCamera::setCurrent(plain);
    EXPECT_EQ(plain->retainCount(), 2);
    VekCamera::setCurrent(plain);
    EXPECT_EQ(plain->retainCount(), 2) << "making it current again takes no reference";
    expectRect(plain->getViewport(), 1, 2, 3, 4);
    EXPECT_EQ(VekCamera::isCurrent2D(), 0) << "no projection applied yet";
    // Applying a pixel ortho is what makes the current camera count as 2D.
    plain->applyOrtho();
    EXPECT_EQ(VekCamera::isCurrent2D(), 1);

    auto* fitted = new VekCamera;
    fitted->setFixedAspect(1.7777778f);
    // With auto-fit on, becoming current refits the viewport to the display, so the 1, 2, 3, 4 set
    // next is replaced by the 16:9 letterbox of 640 by 480.
    fitted->setAutoFit(true);
    EXPECT_EQ(fitted->isAutoFit(), 1);
    fitted->setViewport(1, 2, 3, 4);
    // makeCurrent swaps the current camera and drops the reference held on the old one.
    fitted->makeCurrent();
    EXPECT_EQ(plain->retainCount(), 1) << "the old camera is released";
    EXPECT_EQ(VekCamera::getCurrent(), fitted);
    expectRect(fitted->getViewport(), 0, 60, 640, 360);

    // Clearing the current camera releases its reference, leaving each camera with only its
    // creator's.
    VekCamera::setCurrent(nullptr);
    EXPECT_EQ(VekCamera::current(), nullptr);
    EXPECT_EQ(fitted->retainCount(), 1);
    vekRelease(plain);
    vekRelease(fitted);
}

TEST_F(VekCameraTest, CreateCurrentMakesTheRequestedTypeAndGetCurrentRemembersIt) {
    // createCurrent builds a camera of the given type and flags and makes it current; the
    // perspective type is 3D, and WorldFrustum gives it a world frustum.
    VekCamera* perspective =
        VekCamera::createCurrent(VekCameraType::Perspective, VekCameraFlags::WorldFrustum);
    ASSERT_NE(perspective, nullptr);
    EXPECT_EQ(perspective->is3D(), 1);
    EXPECT_NE(perspective->getWorldFrustum(), nullptr);
    EXPECT_EQ(VekCamera::current(), perspective);
    perspective->applyProjection();
    // A 3D projection leaves isCurrent2D at 0.
    EXPECT_EQ(VekCamera::isCurrent2D(), 0);

    // The old camera is not released by a new one: the caller destroys it first.
    perspective->retain();
    VekCamera* second = VekCamera::createCurrent(VekCameraType::Plain, 0);
    EXPECT_EQ(perspective->retainCount(), 2);
    vekRelease(perspective);
    vekRelease(perspective);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->is3D(), 0);
    // The current slot holds the only reference to the new camera, which destroyCurrent later
    // drops.
    EXPECT_EQ(second->retainCount(), 1);

    // With none current, getCurrent builds one with the last type and flags given.
    VekCamera::destroyCurrent();
    VekCamera::createCurrent(VekCameraType::Perspective, VekCameraFlags::LookAt);
    VekCamera::destroyCurrent();
    // getCurrent rebuilds from the last createCurrent arguments, here Perspective with LookAt,
    // which is why the rebuilt camera has a target.
    VekCamera* made = VekCamera::getCurrent();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->is3D(), 1);
    EXPECT_NE(made->getTarget(), nullptr);
    EXPECT_EQ(VekCamera::getCurrent(), made);

    VekCamera::destroyCurrent();
    // An unknown type builds nothing and leaves no camera current, yet it is remembered, so
    // getCurrent then returns null too.
    EXPECT_EQ(VekCamera::createCurrent(7, 0), nullptr);
    EXPECT_EQ(VekCamera::current(), nullptr);
    EXPECT_EQ(VekCamera::getCurrent(), nullptr) << "an unknown remembered type builds nothing";

    // A known type given again replaces the remembered one, and getCurrent rebuilds a plain 2D
    // camera.
    VekCamera::createCurrent(VekCameraType::Plain, 0);
    VekCamera::destroyCurrent();
    EXPECT_EQ(VekCamera::getCurrent()->is3D(), 0);
}

TEST_F(VekCameraTest, CopyToCopiesStateNameAndAnIndependentPropertySet) {
    auto* source = new VekCamera(VekCameraFlags::AutoFit);
    source->setViewport(1, 2, 30, 40);
    source->setFixedAspect(2.0f);
    source->applyOrtho();
    source->setName("main");
    // createProperties answers 0 when it makes the set and 1 when one already exists.
    ASSERT_EQ(source->createProperties(), 0);
    EXPECT_EQ(source->createProperties(), 1);
    source->getProperties()->setInt("depth", 3);

    auto* copy = new VekCamera;
    // With 0 the copy's name gets " copy" appended; with 1 the name is copied unchanged.
    source->copyTo(0, copy);
    expectRect(copy->getViewport(), 1, 2, 30, 40);
    // Setting the fixed aspect after the viewport did not refit it, so the copy takes the 30 by 40
    // box and its aspect 0.75.
    EXPECT_FLOAT_EQ(copy->getAspect(), 0.75f);
    EXPECT_FLOAT_EQ(copy->getFixedAspect(), 2.0f);
    EXPECT_EQ(copy->getProjectionMode(), VekCameraProjectionMode::PixelOrtho);
    EXPECT_EQ(copy->getFlags(), VekCameraFlags::AutoFit);
    EXPECT_STREQ(copy->getName(), "main copy");
    ASSERT_NE(copy->getProperties(), nullptr);
    // Changing the source afterwards leaves the copy's value at 3, so the property set was
    // duplicated rather than shared.
    source->getProperties()->setInt("depth", 4);
    EXPECT_EQ(copy->getProperties()->isIntEqual("depth", 3), 1);

    source->copyTo(1, copy);
    EXPECT_STREQ(copy->getName(), "main");

    // A source without name or properties leaves the name and drops the set.
    auto* bare = new VekCamera;
    bare->copyTo(0, copy);
    EXPECT_STREQ(copy->getName(), "main");
    EXPECT_EQ(copy->getProperties(), nullptr);
    // A null target must be tolerated.
    bare->copyTo(0, nullptr);

    // A null name is ignored rather than clearing the old one.
    copy->setName(nullptr);
    EXPECT_STREQ(copy->getName(), "main");
    vekRelease(bare);
    vekRelease(copy);
    vekRelease(source);
}

} // namespace

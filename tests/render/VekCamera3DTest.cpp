/*
 * Checks VekCamera3D against a live GL context: its defaults and the optional parts its flags
 * create, perspective from a field of view and the viewport's shape, the order of the view
 * transform, capture of the view during projection set-up, the frustum staleness bits, look-at
 * targets and copying, animated property setters, position and rotation tweens, and axis drawing.
 * Expected matrices are composed with TestMatrix and compared with what glGet reads back. Cameras
 * are made with new and released with vekRelease, while the fixture clears the current camera and
 * matrix stack between tests.
 */
#include "CameraTestSupport.h"

#include "core/math/VekPoint2F.h"
#include "render/VekCamera3D.h"
#include "render/VekFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class VekCamera3DTest : public CameraGLTest {};

// The two bits that mark the frustums as needing recomputation; tests mask the flags with this.
constexpr uint16_t Stale =
    VekCameraFlags::ProjectionFrustumStale | VekCameraFlags::WorldFrustumStale;

void expectPoint(const VekPoint3F* p, float x, float y, float z) {
    // An ASSERT inside a void helper returns only from the helper, so the calling test records the
    // failure and carries on.
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x(), x, 1e-5f);
    EXPECT_NEAR(p->y(), y, 1e-5f);
    EXPECT_NEAR(p->z(), z, 1e-5f);
}

// What the camera's captured view matrix does to an identity model-view.
TestMatrix appliedViewMatrix(VekCamera* camera) {
    // Starts from identity so the result is the captured view matrix alone.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera->applyViewMatrix();
    return TestMatrix::read(GL_MODELVIEW_MATRIX);
}

TEST_F(VekCamera3DTest, NewCameraHasDefaultsAndThePartsItsFlagsName) {
    auto* plain = new VekCamera3D;
    EXPECT_EQ(plain->is3D(), 1);
    EXPECT_FLOAT_EQ(plain->getNearPlane(), 1.0f);
    EXPECT_FLOAT_EQ(plain->getFarPlane(), 100.0f);
    EXPECT_FLOAT_EQ(plain->getFieldOfView(), 0.0f);
    EXPECT_EQ(plain->getTarget(), nullptr);
    EXPECT_EQ(plain->getUpVector(), nullptr);
    EXPECT_EQ(plain->getWorldFrustum(), nullptr);
    // Tween calls answer -1 when the camera has no tween part.
    EXPECT_EQ(plain->advancePositionTween(0, 1.0f), -1);
    EXPECT_EQ(plain->seekRotationTween(1, 0.5f), -1);
    EXPECT_EQ(plain->areTweensFinished(), 1);
    expectMatrixNear(appliedViewMatrix(plain), TestMatrix::identity());
    vekRelease(plain);

    auto* full = new VekCamera3D(VekCameraFlags::AllFeatures);
    expectPoint(full->getTarget(), 0, 0, 0);
    expectPoint(full->getUpVector(), 0, 1, 0);
    EXPECT_NE(full->getProjectionFrustum(), nullptr);
    EXPECT_NE(full->getWorldFrustum(), nullptr);
    EXPECT_EQ(full->getFlags(), VekCameraFlags::AllFeatures | Stale)
        << "new frustums hold no planes until the next projection set-up";

    // A target that exists keeps its value; the bits go with the parts.
    full->setTarget(1, 2, 3);
    full->addFeatures(VekCameraFlags::LookAt);
    expectPoint(full->getTarget(), 1, 2, 3);
    // Removing LookAt drops both the target and the up vector; what remains is the projection
    // frustum and the two tweens.
    full->removeFeatures(VekCameraFlags::WorldFrustum | VekCameraFlags::LookAt);
    EXPECT_EQ(full->getWorldFrustum(), nullptr);
    EXPECT_EQ(full->getTarget(), nullptr);
    EXPECT_EQ(full->getUpVector(), nullptr);
    EXPECT_EQ(full->getFlags() & VekCameraFlags::AllFeatures, VekCameraFlags::ProjectionFrustum |
                                                                  VekCameraFlags::RotationTween |
                                                                  VekCameraFlags::PositionTween);
    // clear also drops the parts removeFeatures left: the projection frustum and the tweens.
    full->clear();
    EXPECT_EQ(full->getProjectionFrustum(), nullptr);
    EXPECT_EQ(full->advancePositionTween(0, 1.0f), -1);
    vekRelease(full);
}

TEST_F(VekCamera3DTest, FieldOfViewSpansTheShorterViewportSide) {
    // cot30 is about 1.732, and wide = 2 atan(tan 30 * 16 / 9), about 91.49 degrees, is the wider
    // angle when 60 degrees spans the short side of a 16:9 viewport. Landscape 1600 x 900 gives y
    // scale cot30 and x scale cot30 * 9 / 16, about 0.974. Portrait gives x scale cot30 and y
    // scale cot(45.75), also about 0.974.
    const double cot30 = 1.0 / std::tan(30.0 * M_PI / 180.0);
    const double wide = 2.0 * std::atan(std::tan(30.0 * M_PI / 180.0) * 16.0 / 9.0) * 180.0 / M_PI;
    const double cotWideHalf = 1.0 / std::tan(wide / 2.0 * M_PI / 180.0);
    struct Case {
        float w, h;
        double m0, m5; // the perspective's x and y scales
    } cases[] = {
        {1600, 900, cot30 * 9.0 / 16.0, cot30}, // landscape: 60 degrees vertically
        {900, 1600, cot30, cotWideHalf},        // portrait: 60 degrees horizontally
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        VekDevice::shared()->setDisplaySize(c.w, c.h);
        auto* camera = new VekCamera3D;
        camera->setFieldOfView(60.0f);
        EXPECT_NEAR(camera->getHorizontalFieldOfView(), wide, 1e-3);
        EXPECT_NEAR(wide, 91.49, 0.01);
        camera->applyProjection();
        const TestMatrix p = TestMatrix::read(GL_PROJECTION_MATRIX);
        EXPECT_NEAR(p.m[0], c.m0, 1e-4);
        EXPECT_NEAR(p.m[5], c.m5, 1e-4);
        // Near 1 and far 100.
        EXPECT_NEAR(p.m[10], -101.0 / 99.0, 1e-5);
        EXPECT_NEAR(p.m[14], -200.0 / 99.0, 1e-5);
        EXPECT_EQ(camera->getProjectionMode(), VekCameraProjectionMode::Perspective);
        vekRelease(camera);
    }
}

TEST_F(VekCamera3DTest, ViewTurnsAboutXThenZThenYThenMoves) {
    auto* camera = new VekCamera3D;
    camera->setRotation(10, 20, 30);
    camera->setPosition(1, 2, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera->applyView();
    // The inverse of the camera's placement: negated position and angles. A vertex is first moved
    // by (-1, -2, -3), then turned -20 about y, -30 about z and -10 about x.
    const TestMatrix expected = TestMatrix::rotation(0, -10) * TestMatrix::rotation(2, -30) *
                                TestMatrix::rotation(1, -20) * TestMatrix::translation(-1, -2, -3);
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), expected);
    vekRelease(camera);
}

TEST_F(VekCamera3DTest, ProjectionCapturesTheViewAndLeavesTheModelViewAsItWas) {
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    auto* camera =
        new VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
    camera->setFieldOfView(60.0f);
    camera->setRotation(10, 20, 30);
    camera->setPosition(1, 2, 3);
    glMatrixMode(GL_MODELVIEW);
    // The check below expects an identity model-view afterwards, not this translation.
    glTranslatef(7, 8, 9);
    camera->applyProjection();
    expectViewport(0, 0, Size, Size);
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), TestMatrix::identity());
    EXPECT_EQ(currentMatrixMode(), GL_MODELVIEW);
    // Depth 0 shows that every push made during the set-up was popped again.
    EXPECT_EQ(VekMatrixStack::current()->depth(), 0u);
    EXPECT_EQ(camera->getFlags() & Stale, 0) << "both frustums were refreshed";
    const TestMatrix view = TestMatrix::rotation(0, -10) * TestMatrix::rotation(2, -30) *
                            TestMatrix::rotation(1, -20) * TestMatrix::translation(-1, -2, -3);
    expectMatrixNear(appliedViewMatrix(camera), view);

    // The world frustum sees along the camera's view: a point ahead of the eye is inside, the
    // same distance behind is not; the view-space frustum looks down -z from the origin.
    const TestMatrix eyeToWorld = TestMatrix::translation(1, 2, 3) * TestMatrix::rotation(1, 20) *
                                  TestMatrix::rotation(2, 30) * TestMatrix::rotation(0, 10);
    const double ahead[3] = {-eyeToWorld.m[8] * 10 + 1, -eyeToWorld.m[9] * 10 + 2,
                             -eyeToWorld.m[10] * 10 + 3};
    const double behind[3] = {eyeToWorld.m[8] * 10 + 1, eyeToWorld.m[9] * 10 + 2,
                              eyeToWorld.m[10] * 10 + 3};
    EXPECT_EQ(camera->getWorldFrustum()->isPointVisible(float(ahead[0]), float(ahead[1]),
                                                        float(ahead[2])),
              1);
    EXPECT_EQ(camera->getWorldFrustum()->isPointVisible(float(behind[0]), float(behind[1]),
                                                        float(behind[2])),
              0);
    // In view space (0, 0, -10) lies between the near plane 1 and the far plane 100, so it is
    // inside, while +10 is behind the eye.
    EXPECT_EQ(camera->getProjectionFrustum()->isPointVisible(0, 0, -10), 1);
    EXPECT_EQ(camera->getProjectionFrustum()->isPointVisible(0, 0, 10), 0);

    // A view change marks only the world frustum; a projection change both.
    camera->addToPositionX(1);
    EXPECT_EQ(camera->getFlags() & Stale, VekCameraFlags::WorldFrustumStale);
    camera->setFarPlane(50);
    EXPECT_EQ(camera->getFlags() & Stale, Stale);
    vekRelease(camera);
}

TEST_F(VekCamera3DTest, WithoutViewTransformTheViewMatrixIsNeverTouched) {
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    auto* camera = new VekCamera3D(VekCameraFlags::WorldFrustum | VekCameraFlags::NoViewTransform);
    camera->setFieldOfView(45.0f);
    camera->setPosition(4, 5, 6);
    camera->applyProjection();
    // With the view transform off, the projection set-up refreshes no world frustum and captures
    // no view.
    EXPECT_EQ(camera->getFlags() & VekCameraFlags::WorldFrustumStale,
              VekCameraFlags::WorldFrustumStale);
    glTranslatef(1, 0, 0);
    camera->applyViewMatrix();
    // applyViewMatrix changed nothing, so the translation made just before is all that remains.
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), TestMatrix::translation(1, 0, 0));
    // Nothing was captured while the transform was off.
    camera->enableViewTransform();
    expectMatrixNear(appliedViewMatrix(camera), TestMatrix::identity());
    vekRelease(camera);
}

TEST_F(VekCamera3DTest, LookAtTargetIsCreatedOnDemandAndCopied) {
    // Without the look-at flag a target is still kept, and the rotation still drives the view.
    auto* plain = new VekCamera3D;
    plain->setTarget(1, 2, 3);
    expectPoint(plain->getTarget(), 1, 2, 3);
    EXPECT_EQ(plain->getFlags() & VekCameraFlags::LookAt, 0);
    plain->setUpVector(0, 0, 1);
    expectPoint(plain->getUpVector(), 0, 0, 1);

    auto* looking = new VekCamera3D(VekCameraFlags::LookAt | VekCameraFlags::WorldFrustum);
    looking->setName("eye");
    looking->setPosition(0, 0, 5);
    looking->setTarget(0, 0, 0);
    looking->setFieldOfView(50);
    looking->setNearAndFarPlanes(0.5f, 20.0f);
    glLoadIdentity();
    looking->applyView();
    // An eye at z = 5 looking at the origin with the default up vector (0, 1, 0) reduces to a pure
    // move of -5 along z.
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), TestMatrix::translation(0, 0, -5));

    // Into a camera that has no target: it must get one, not crash.
    auto* copy = new VekCamera3D;
    looking->copyTo3D(1, copy);
    EXPECT_STREQ(copy->getName(), "eye");
    expectPoint(copy->getTarget(), 0, 0, 0);
    expectPoint(copy->getUpVector(), 0, 1, 0);
    expectPoint(copy->getPosition(), 0, 0, 5);
    EXPECT_FLOAT_EQ(copy->getFieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(copy->getNearPlane(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getFarPlane(), 20.0f);
    ASSERT_NE(copy->getWorldFrustum(), nullptr);
    // The copy gets a frustum object of its own, not a shared pointer to the source's.
    EXPECT_NE(copy->getWorldFrustum(), looking->getWorldFrustum());
    glLoadIdentity();
    copy->applyView();
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), TestMatrix::translation(0, 0, -5));

    // A null destination must be accepted without effect.
    looking->copyTo3D(0, nullptr);
    vekRelease(copy);
    vekRelease(looking);
    vekRelease(plain);
}

// The rows run in sequence on one camera, so each row's expected values carry the earlier ones.
// Point2F sets only x and y and keeps z = 6, while Hide and a null value leave everything as it
// was.
TEST_F(VekCamera3DTest, AnimatedPropertiesGoThroughTheSetters) {
    auto* camera =
        new VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
    const float five = 5.0f;
    const VekPoint2F xy(1, 2);
    const VekPoint3F xyz(3, 4, 6);
    struct Case {
        VekAnimatedPropertyId id;
        const void* value;
        float px, py, pz, rx, ry, rz, fov;
    } cases[] = {
        {VekAnimatedPropertyId::PositionXYZ, &xyz, 3, 4, 6, 0, 0, 0, 0},
        {VekAnimatedPropertyId::Point2F, &xy, 1, 2, 6, 0, 0, 0, 0},
        {VekAnimatedPropertyId::PositionZ, &five, 1, 2, 5, 0, 0, 0, 0},
        {VekAnimatedPropertyId::RotationY, &five, 1, 2, 5, 0, 5, 0, 0},
        {VekAnimatedPropertyId::RotationXYZ, &xyz, 1, 2, 5, 3, 4, 6, 0},
        {VekAnimatedPropertyId::FovY, &five, 1, 2, 5, 3, 4, 6, 5},
        {VekAnimatedPropertyId::Hide, &five, 1, 2, 5, 3, 4, 6, 5},
        {VekAnimatedPropertyId::PositionX, nullptr, 1, 2, 5, 3, 4, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        camera->setAnimatedProperty(nullptr, uint32_t(c.id), 0, c.value);
        expectPoint(camera->getPosition(), c.px, c.py, c.pz);
        expectPoint(camera->getRotation(), c.rx, c.ry, c.rz);
        EXPECT_FLOAT_EQ(camera->getFieldOfView(), c.fov);
    }

    camera->applyProjection();
    ASSERT_EQ(camera->getFlags() & Stale, 0);
    const float fov = 45.0f;
    // Setting FovY through the animated property marks both frustums stale, as a projection change
    // does.
    camera->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::FovY), 0, &fov);
    EXPECT_FLOAT_EQ(camera->getFieldOfView(), 45.0f);
    EXPECT_EQ(camera->getFlags() & Stale, Stale);
    vekRelease(camera);
}

TEST_F(VekCamera3DTest, TweensGlideThePositionAndRotation) {
    auto* camera = new VekCamera3D(VekCameraFlags::PositionTween | VekCameraFlags::RotationTween |
                                   VekCameraFlags::WorldFrustum);
    camera->applyProjection();
    const VekPoint3F from(0, 0, 0);
    const VekPoint3F to(10, 0, 0);
    camera->setPositionTween(&from, &to);
    camera->setRotationTween(&from, &to);
    EXPECT_EQ(camera->areTweensFinished(), 0);

    // From 0 to 10, this call leaves the position at 5 and marks only the world frustum stale.
    EXPECT_EQ(camera->advancePositionTween(1, 0.5f), VekProgressStatus::Moved);
    expectPoint(camera->getPosition(), 5, 0, 0);
    EXPECT_EQ(camera->getFlags() & VekCameraFlags::WorldFrustumStale,
              VekCameraFlags::WorldFrustumStale);
    EXPECT_EQ(camera->seekRotationTween(1, 0.25f), VekProgressStatus::Moved);
    // The rotation tween runs from 0 to 10 on x as well; these seeks leave x at 2.5 and then at 5.
    expectPoint(camera->getRotation(), 2.5f, 0, 0);
    EXPECT_EQ(camera->seekRotationTween(0, 5.0f), VekProgressStatus::Moved);
    expectPoint(camera->getRotation(), 5, 0, 0);

    // A copy glides on from the same place on its own tween.
    auto* copy = new VekCamera3D;
    camera->copyTo3D(0, copy);
    // The copy moves from 5 to 7.5 while the source stays at 5, so the two do not share tween
    // state.
    EXPECT_EQ(copy->advancePositionTween(0, 2.5f), VekProgressStatus::Moved);
    expectPoint(copy->getPosition(), 7.5f, 0, 0);
    expectPoint(camera->getPosition(), 5, 0, 0);

    // A step far past the end stops at 10 and reports Finished.
    EXPECT_EQ(camera->advancePositionTween(0, 100.0f), VekProgressStatus::Finished);
    expectPoint(camera->getPosition(), 10, 0, 0);
    EXPECT_EQ(camera->areTweensFinished(), 0) << "the rotation is still under way";
    EXPECT_EQ(camera->advanceRotationTween(1, 1.0f), VekProgressStatus::Finished);
    EXPECT_EQ(camera->areTweensFinished(), 1);
    vekRelease(copy);
    vekRelease(camera);
}

TEST_F(VekCamera3DTest, AxesAreDrawnRedAlongXAndGreenAlongY) {
    auto* camera = new VekCamera3D;
    camera->setFarPlane(0.9f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Half a pixel over, so each line runs through pixel centres.
    glTranslatef(1.0f / Size, 1.0f / Size, 0.0f);
    camera->drawAxes();
    // Pixels read as 0xRRGGBBAA: right of the centre is the red x axis, above it the green y axis,
    // and left of the centre stays black.
    EXPECT_EQ(TestGL::pixel(48, 32), 0xFF0000FFu);
    EXPECT_EQ(TestGL::pixel(32, 48), 0x00FF00FFu);
    EXPECT_EQ(TestGL::pixel(16, 32), 0x000000FFu);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[2], 1.0f) << "the colour is left blue";
    vekRelease(camera);
}

} // namespace

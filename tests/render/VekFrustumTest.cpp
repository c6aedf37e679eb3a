/*
 * Checks that VekFrustum builds its six planes from the current GL projection and model-view
 * matrices and then classifies points, spheres and boxes against them. Each test sets matrices in
 * GL, calls extractFromGL and only then queries, extracting again after any matrix change. The
 * fixture resets both matrices before and after every test and releases the frustum it creates.
 * The cases fix the plane order as right, left, bottom, top, near, far, and a rejecting test
 * reports the first plane in that order that fails.
 */
#include "TestGL.h"

#include "core/math/VekBox3F.h"
#include "core/math/VekCuboid3F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekSphereF.h"
#include "platform/VekGL.h"
#include "render/VekFrustum.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A quiet NaN coordinate: the cases expect it to pass every plane test rather than be rejected.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class VekFrustumTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the test when no GL context can be made, since every matrix call below needs one.
        ASSERT_TRUE(TestGL::ensure());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        // Releases the fixture's frustum, then restores identity matrices so one test's projection
        // does not reach the next.
        vekRelease(frustum);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // With identity matrices the volume is the cube from -1 to 1.
    VekFrustum* frustum = new VekFrustum();
};

TEST_F(VekFrustumTest, IdentityMatricesGiveTheUnitCube) {
    // extractFromGL returns the frustum itself, so calls can be chained.
    EXPECT_EQ(frustum->extractFromGL(), frustum);
    // Plane by plane: the distance of the origin, and of a point one unit beyond the plane.
    const VekPoint3F beyond[6] = {{2, 0, 0}, {-2, 0, 0}, {0, -2, 0},
                                  {0, 2, 0}, {0, 0, -2}, {0, 0, 2}};
    // With identity matrices each plane is one unit from the origin, so the origin scores 1 and a
    // point two units out along the plane's outward axis scores -1; the beyond table therefore
    // pins down which index is which plane.
    for (uint32_t plane = 0; plane < 6; ++plane) {
        EXPECT_FLOAT_EQ(frustum->planeDistance(0, 0, 0, plane), 1.0f) << plane;
        const float point[3] = {beyond[plane].x(), beyond[plane].y(), beyond[plane].z()};
        EXPECT_FLOAT_EQ(frustum->planeDistance(point, plane), -1.0f) << plane;
        EXPECT_EQ(frustum->isPointInFront(&beyond[plane], plane), 0) << plane;
    }
    // Out-of-range planes answer 0 and write nothing.
    EXPECT_EQ(frustum->planeDistance(0, 0, 0, 6), 0.0f);
    EXPECT_EQ(frustum->isPointInFront(0, 0, 0, 6), 0);
    frustum->normalizePlane(6);
    EXPECT_EQ(frustum->isPointInFront(kNaN, 0, 0, VekFrustumPlane::Right), 1);

    // Planes are normalised: a projection scaled by 2 moves them to +-0.5.
    glMatrixMode(GL_PROJECTION);
    // Scaling clip coordinates by 2 makes the top plane 1 - 2y; dividing by its normal's length 2
    // gives 0.5 - y, so the origin scores 0.5 and y = 1 scores -0.5.
    glScalef(2, 2, 2);
    // Extracted again so the frustum sees the scaled projection.
    frustum->extractFromGL();
    EXPECT_FLOAT_EQ(frustum->planeDistance(0, 0, 0, VekFrustumPlane::Top), 0.5f);
    EXPECT_FLOAT_EQ(frustum->planeDistance(0, 1, 0, VekFrustumPlane::Top), -0.5f);
}

TEST_F(VekFrustumTest, PointVisibility) {
    frustum->extractFromGL();
    struct Case {
        VekPoint3F p;
        uint8_t visible, failed;
    };
    // Example of the reported plane: (2, 2, 0) fails right (index 0) and top (3), so right is
    // reported; (0, 2, -2) fails top (3) and near (4), so top is reported.
    const Case cases[] = {
        {{0, 0, 0}, 1, VekFrustumPlane::None},
        {{0.99f, -0.99f, 0.99f}, 1, VekFrustumPlane::None},
        // On a plane is outside.
        {{1, 0, 0}, 0, VekFrustumPlane::Right},
        {{0.5f, -1, 0}, 0, VekFrustumPlane::Bottom},
        // Outside two planes: the lowest index is reported.
        {{2, 2, 0}, 0, VekFrustumPlane::Right},
        {{0, 2, -2}, 0, VekFrustumPlane::Top},
        {{0, 0, -1.5f}, 0, VekFrustumPlane::Near},
        {{0, 0, 1}, 0, VekFrustumPlane::Far},
        // NaN never rejects.
        {{kNaN, 0, 0}, 1, VekFrustumPlane::None},
    };
    for (const Case& c : cases) {
        // 77 names no plane, so the check only passes if the out parameter is written, including
        // None on success.
        uint8_t failed = 77;
        // Each point goes through three overloads: pointer with out parameter, plain coordinates
        // and pointer alone.
        EXPECT_EQ(frustum->isPointVisible(&c.p, &failed), c.visible) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(failed, c.failed) << c.p.x() << "," << c.p.y() << "," << c.p.z();
        EXPECT_EQ(frustum->isPointVisible(c.p.x(), c.p.y(), c.p.z()), c.visible);
        EXPECT_EQ(frustum->isPointVisible(&c.p), c.visible);
    }
    // A null point is reported as not visible.
    EXPECT_EQ(frustum->isPointVisible(nullptr), 0);
}

TEST_F(VekFrustumTest, SphereVisibility) {
    frustum->extractFromGL();
    struct Case {
        float x, radius;
        uint8_t visible, failed;
    };
    // Centres right of the volume: rejected at exactly the radius outside, not just inside it.
    const Case cases[] = {
        {1.5f, 0.5f, 0, VekFrustumPlane::Right},
        {1.5f, 0.5001f, 1, VekFrustumPlane::None},
        {1.0f, 0.0f, 0, VekFrustumPlane::Right},
        {0.0f, 100.0f, 1, VekFrustumPlane::None},
    };
    // A sphere is rejected once its centre lies at least its radius outside a plane: x = 1.5 is
    // 0.5 past the right plane, so radius 0.5 fails and 0.5001 passes; radius 0 at x = 1 acts like
    // a point on the plane.
    for (const Case& c : cases) {
        const VekPoint3F centre(c.x, 0, 0);
        const VekSphereF sphere(&centre, c.radius);
        // Reset before each overload so each write is checked on its own.
        uint8_t failed = 77;
        EXPECT_EQ(frustum->isSphereVisible(&sphere, &failed), c.visible) << c.x << " " << c.radius;
        EXPECT_EQ(failed, c.failed);
        failed = 77;
        // The centre-pointer overload takes the out parameter before the radius, the coordinate
        // overload after it.
        EXPECT_EQ(frustum->isSphereVisible(&centre, &failed, c.radius), c.visible);
        EXPECT_EQ(failed, c.failed);
        failed = 77;
        EXPECT_EQ(frustum->isSphereVisible(c.x, 0, 0, c.radius, &failed), c.visible);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(frustum->isSphereVisible(&sphere), c.visible);
        EXPECT_EQ(frustum->isSphereVisible(&centre, c.radius), c.visible);
        EXPECT_EQ(frustum->isSphereVisible(c.x, 0, 0, c.radius), c.visible);
    }
    uint8_t failed = 77;
    // The casts choose the overload, since a bare nullptr would be ambiguous; every null form
    // answers 0.
    EXPECT_EQ(frustum->isSphereVisible(static_cast<const VekSphereF*>(nullptr)), 0);
    EXPECT_EQ(frustum->isSphereVisible(static_cast<const VekSphereF*>(nullptr), &failed), 0);
    EXPECT_EQ(frustum->isSphereVisible(static_cast<const VekPoint3F*>(nullptr), 1.0f), 0);
    EXPECT_EQ(frustum->isSphereVisible(static_cast<const VekPoint3F*>(nullptr), &failed, 1.0f), 0);
}

TEST_F(VekFrustumTest, BoxVisibility) {
    frustum->extractFromGL();
    struct Case {
        const char* what;
        VekBox3F box;
        uint8_t visible;
    };
    const Case cases[] = {
        {"inside", {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}, 1},
        {"one corner inside", {0.5f, 0.5f, 0.5f, 3, 3, 3}, 1},
        // Every corner is outside, yet the volume is in the box: visible.
        {"encloses the volume", {-10, -10, -10, 10, 10, 10}, 1},
        {"slab through the volume", {-5, -0.1f, -5, 5, 0.1f, 5}, 1},
        {"right of the volume", {2, -0.5f, -0.5f, 3, 0.5f, 0.5f}, 0},
        {"touching the right plane", {1, -0.5f, -0.5f, 3, 0.5f, 0.5f}, 0},
        {"above and behind", {-0.5f, 2, 2, 0.5f, 3, 3}, 0},
        // Corners given the wrong way round describe the same box.
        {"swapped corners", {0.5f, 0.5f, 0.5f, -0.5f, -0.5f, -0.5f}, 1},
    };
    for (const Case& c : cases) {
        // Each box is checked three ways: as a box, as its two corners and as a cuboid of centre
        // and half-size.
        EXPECT_EQ(frustum->isBoxVisible(&c.box), c.visible) << c.what;
        EXPECT_EQ(frustum->isBoxVisible(c.box.minimum(), c.box.maximum()), c.visible) << c.what;
        const VekPoint3F size = c.box.size();
        // Example: the one-corner-inside box from 0.5 to 3 has size 2.5, centre 1.75 and
        // half-extents 1.25 on each axis.
        const VekPoint3F centre = *c.box.minimum() + size * 0.5f;
        const VekCuboid3F cuboid(centre.x(), centre.y(), centre.z(), size.x() * 0.5f,
                                 size.y() * 0.5f, size.z() * 0.5f);
        EXPECT_EQ(frustum->isBoxVisible(&cuboid), c.visible) << c.what << " as a cuboid";
    }
    const VekBox3F inside(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
    const VekPoint3F away(0, 0, 5);
    const VekPoint3F none;
    // With a point first, (0, 0, 5) moves the box to z 4.5 to 5.5, past the far plane at z = 1,
    // while a default point leaves it visible.
    EXPECT_EQ(frustum->isBoxVisible(&away, &inside), 0);
    EXPECT_EQ(frustum->isBoxVisible(&none, &inside), 1);
    EXPECT_EQ(frustum->isBoxVisible(static_cast<const VekBox3F*>(nullptr)), 0);
    // A null minimum corner answers 0.
    EXPECT_EQ(frustum->isBoxVisible(nullptr, inside.maximum()), 0);
    EXPECT_EQ(frustum->isBoxVisible(static_cast<const VekCuboid3F*>(nullptr)), 0);
}

TEST_F(VekFrustumTest, PerspectiveViewObjectsAndCopies) {
    glMatrixMode(GL_PROJECTION);
    // A 90-degree field of view with aspect 1, near plane 1 and far plane 10.
    gluPerspective(90.0, 1.0, 1.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    // The camera five units back from the origin.
    glTranslatef(0, 0, -5);
    // The camera sits at z = 5 looking down -z, so a world point at z is 5 - z in front: z = 4.5
    // is 0.5 in front, short of near 1, and z = -5.5 is 10.5 in front, past far 10.
    frustum->extractFromGL();
    uint8_t failed = 0;
    EXPECT_EQ(frustum->isPointVisible(0, 0, 0, &failed), 1);
    EXPECT_EQ(frustum->isPointVisible(0, 0, 4.5f, &failed), 0);
    EXPECT_EQ(failed, VekFrustumPlane::Near);
    EXPECT_EQ(frustum->isPointVisible(0, 0, -5.5f, &failed), 0);
    EXPECT_EQ(failed, VekFrustumPlane::Far);
    // Behind the camera the side planes reject first.
    EXPECT_EQ(frustum->isPointVisible(0, 0, 6, &failed), 0);
    EXPECT_EQ(failed, VekFrustumPlane::Right);
    // The 90-degree cone: at 3 units in front, x = 3 is on the edge.
    EXPECT_EQ(frustum->isPointVisible(2.9f, 0, 2, &failed), 1);
    EXPECT_EQ(frustum->isPointVisible(3.1f, 0, 2, &failed), 0);
    EXPECT_EQ(failed, VekFrustumPlane::Right);

    auto* object = new VekObject3D();
    object->worldMatrix()->setIdentity();
    // Element 14 of the column-major world matrix is the z translation, placing the object at z =
    // 2.
    object->worldMatrix()->getData()[14] = 2.0;
    // Three units in front of the camera: two beyond the near plane, seven before the far one.
    EXPECT_NEAR(frustum->distanceToObject(object, VekFrustumPlane::Near), 2.0f, 1e-5f);
    EXPECT_NEAR(frustum->distanceToObject(object, VekFrustumPlane::Far), 7.0f, 1e-5f);
    // A null object gives 0.
    EXPECT_EQ(frustum->distanceToObject(nullptr, VekFrustumPlane::Near), 0.0f);
    vekRelease(object);

    auto* copy = new VekFrustum();
    EXPECT_EQ(copy->isPointVisible(0, 0, 0), 0) << "an empty frustum shows nothing";
    // copyTo copies all six planes, and a null target is accepted.
    frustum->copyTo(copy);
    frustum->copyTo(nullptr);
    // An arbitrary point gives equal distances only if every plane matches.
    for (uint32_t plane = 0; plane < 6; ++plane)
        EXPECT_EQ(copy->planeDistance(1, 2, 3, plane), frustum->planeDistance(1, 2, 3, plane));
    vekRelease(copy);
}

} // namespace

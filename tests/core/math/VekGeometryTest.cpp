/*
 * Checks the box, cuboid, sphere, 3D line, 2D line and triangle value types: their defaults,
 * setters, null-pointer handling and containment or intersection tests. Sphere-against-line
 * results come from one case table and are checked both through the VekMath free functions and
 * through the sphere's own members, so the two paths must agree. Each table row carries a label or
 * its coordinates, and the loop streams that into every failure message so a failing case can be
 * identified.
 */
#include "core/math/VekBox3F.h"
#include "core/math/VekCuboid3F.h"
#include "core/math/VekLine2F.h"
#include "core/math/VekLine3F.h"
#include "core/math/VekMath.h"
#include "core/math/VekSphereF.h"
#include "core/math/VekTriangle2F.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace {

// The sphere must keep a virtual destructor, while box and 3D line must stay memcpy-able, so
// adding a virtual member to either of those two would stop this file compiling.
static_assert(std::has_virtual_destructor_v<VekSphereF>);
static_assert(std::is_trivially_copyable_v<VekBox3F>);
static_assert(std::is_trivially_copyable_v<VekLine3F>);

TEST(VekGeometryTest, BoxesAndCuboids) {
    VekBox3F box;
    // A default box spans -1 to 1 on every axis.
    EXPECT_TRUE(box.minimum()->isEqual(VekPoint3F(-1, -1, -1)));
    EXPECT_TRUE(box.maximum()->isEqual(VekPoint3F(1, 1, 1)));
    const VekPoint3F lo(1, 2, 3), hi(4, 6, 8);
    box.set(&lo, &hi);
    // Size is maximum minus minimum per axis: (4-1, 6-2, 8-3) = (3, 4, 5), and sizeXY drops the z
    // part.
    EXPECT_TRUE(box.size().isEqual(VekPoint3F(3, 4, 5)));
    EXPECT_EQ(box.sizeXY().x(), 3.0f);
    EXPECT_EQ(box.sizeXY().y(), 4.0f);
    // With a null minimum the constructor keeps the default -1 corner rather than a zero one; only
    // the minimum is checked here.
    const VekBox3F halfGiven(nullptr, &hi);
    EXPECT_TRUE(halfGiven.minimum()->isEqual(VekPoint3F(-1, -1, -1)));
    box.setZero();
    EXPECT_TRUE(box.size().isZero());

    VekCuboid3F cuboid;
    // A default cuboid has width 1 and sits at the origin; setSize takes full extents, so a depth
    // of 6 gives a half-depth of 3.
    EXPECT_EQ(cuboid.width(), 1.0f);
    EXPECT_TRUE(cuboid.center().isZero());
    cuboid.setSize(2, 4, 6);
    EXPECT_EQ(cuboid.halfDepth(), 3.0f);
    cuboid.setHeight(10);
    EXPECT_EQ(cuboid.halfHeight(), 5.0f);
    const VekSize3F full = cuboid.size();
    EXPECT_EQ(full.width(), 2.0f);
    EXPECT_EQ(full.height(), 10.0f);
    // Null half-size and centre are ignored, so the depth of 6 from setSize survives.
    cuboid.setHalfSize(nullptr);
    cuboid.setCenter(nullptr);
    EXPECT_EQ(cuboid.depth(), 6.0f);
    const VekPoint3F centre(1, 2, 3);
    const VekSize3F half(0.5f, 0.25f, 0.125f);
    // This constructor takes half extents, so height() doubles the 0.25 half-height to 0.5.
    const VekCuboid3F given(&centre, &half);
    EXPECT_EQ(given.centerZ(), 3.0f);
    EXPECT_EQ(given.height(), 0.5f);
}

TEST(VekGeometryTest, SpheresContainAndMeet) {
    const VekSphereF unit(0, 0, 0, 1);
    const VekPoint3F onSurface(1, 0, 0), outside(1.01f, 0, 0);
    // A point exactly at the radius (distance 1) counts as contained, while 1.01 does not; a null
    // point gives false.
    EXPECT_TRUE(unit.containsPoint(&onSurface));
    EXPECT_FALSE(unit.containsPoint(&outside));
    EXPECT_FALSE(unit.containsPoint(nullptr));
    const VekSphereF touching(2, 0, 0, 1), apart(2.01f, 0, 0, 1);
    // Centres 2 apart with radii 1 + 1 just touch, which counts as meeting; 2.01 apart does not.
    EXPECT_TRUE(unit.intersectsSphere(&touching));
    EXPECT_FALSE(unit.intersectsSphere(&apart));
    EXPECT_FALSE(unit.intersectsSphere(nullptr));

    const VekSphereF copy(&touching);
    EXPECT_EQ(copy.centerX(), 2.0f);
    EXPECT_EQ(copy.radius(), 1.0f);
    VekSphereF reset(&touching);
    // Setting from null zeroes both the centre and the radius instead of keeping the copied
    // values.
    reset.setFromSphereF(nullptr);
    EXPECT_TRUE(reset.center()->isZero());
    EXPECT_EQ(reset.radius(), 0.0f);
    const VekSphereF fromNull(nullptr, 3.0f);
    EXPECT_TRUE(fromNull.center()->isZero());
    // A null centre becomes the origin, and squaredRadius is 3 * 3 = 9.
    EXPECT_EQ(fromNull.squaredRadius(), 9.0f);
    float x, y, z;
    touching.center(x, y, z);
    EXPECT_EQ(x, 2.0f);

    // surfaceOffset scales the point's direction to the radius: (0, 3, 4) has length 5, so the
    // unit sphere gives (0, 0.6, 0.8); the zero vector has no direction and yields zero.
    const VekPoint3F offset = unit.surfaceOffset(VekPoint3F(0, 3, 4));
    EXPECT_NEAR(offset.y(), 0.6f, 1e-6f);
    EXPECT_NEAR(offset.z(), 0.8f, 1e-6f);
    EXPECT_TRUE(unit.surfaceOffset(VekPoint3F()).isZero());
}

TEST(VekGeometryTest, LinesAndSegmentsThroughSpheres) {
    // Each case states the expected result for the infinite line and for the finite segment
    // separately.
    struct Case {
        const char* what;
        VekLine3F line;
        bool line_, segment;
    };
    // Against the unit sphere about (0, 0, 5).
    const Case cases[] = {
        {"through the centre", {0, 0, 0, 0, 0, 10}, true, true},
        {"tangent", {1, 0, 0, 1, 0, 10}, true, true},
        {"missing", {1.01f, 0, 0, 1.01f, 0, 10}, false, false},
        // The line reaches the sphere, the segment stops before it.
        {"short", {0, 0, 0, 0, 0, 3}, true, false},
        {"ending on the surface", {0, 0, 0, 0, 0, 4}, true, true},
        {"starting inside", {0, 0, 5, 0, 0, 20}, true, true},
        {"reversed", {0, 0, 3, 0, 0, 0}, true, false},
    };
    // With centre (0, 0, 5) and radius 1, the z axis meets the surface at z = 4 and z = 6. A
    // segment ending at 3 stops one unit short, one ending at 4 just touches, and the reversed
    // segment from 3 back to 0 shows the segment test does not reach past its start.
    const VekSphereF sphere(0, 0, 5, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(VekMath::lineIntersectsSphere(c.line, sphere), c.line_) << c.what;
        EXPECT_EQ(VekMath::segmentIntersectsSphere(c.line, sphere), c.segment) << c.what;
        EXPECT_EQ(sphere.intersectsLine(&c.line), c.line_) << c.what;
        EXPECT_EQ(sphere.intersectsSegment(&c.line), c.segment) << c.what;
    }
    // Null lines give false for both the line test and the segment test.
    EXPECT_FALSE(sphere.intersectsLine(nullptr));
    EXPECT_FALSE(sphere.intersectsSegment(nullptr));
}

TEST(VekGeometryTest, Lines) {
    const VekPoint3F a(1, 2, 3), b(4, 0, 3);
    VekLine3F line(&a, &b);
    // Direction is end minus start: (4-1, 0-2, 3-3) = (3, -2, 0), so the squared length is 9 + 4 +
    // 0 = 13, while deltaY reports the magnitude 2.
    EXPECT_TRUE(line.direction().isEqual(VekPoint3F(3, -2, 0)));
    EXPECT_EQ(line.deltaY(), 2.0f);
    EXPECT_EQ(line.squaredLength(), 13.0f);
    // A null end leaves (4, 0, 3) in place; y = 2 and z = 7 then give a direction of (3, 0, 4),
    // whose length is 5.
    line.setEnd(nullptr);
    line.setEndY(2);
    line.setEndZ(7);
    EXPECT_EQ(line.length(), 5.0f);

    struct Case {
        VekLine2F a, b;
        float x, y;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 1, 1, 0}, 0.5f, 0.5f},
        // The lines, not the segments: they meet beyond both.
        {{0, 0, 1, 0}, {3, 1, 4, 2}, 2.0f, 0.0f},
        // A vertical line stands in for slope 1e10: close, not exact.
        {{2, 0, 2, 5}, {0, 1, 4, 1}, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        VekPoint2F out;
        // intersection writes the crossing of the two infinite lines into out.
        c.a.intersection(&c.b, &out);
        EXPECT_NEAR(out.x(), c.x, 1e-4f);
        EXPECT_NEAR(out.y(), c.y, 1e-4f);
    }
    const VekLine2F diagonal(0, 0, 3, -4);
    // deltaY is again a magnitude: -4 gives 4, and the length is sqrt(9 + 16) = 5.
    EXPECT_EQ(diagonal.deltaY(), 4.0f);
    EXPECT_EQ(diagonal.length(), 5.0f);
    VekPoint2F untouched(7, 7);
    // A null other line leaves the output point as it was.
    diagonal.intersection(nullptr, &untouched);
    EXPECT_EQ(untouched.x(), 7.0f);
    const VekPoint2F start(1, 1);
    // A missing end point becomes zero, while the start keeps its given x of 1.
    const VekLine2F partial(&start, nullptr);
    EXPECT_EQ(partial.startX(), 1.0f);
    EXPECT_EQ(partial.endX(), 0.0f);
}

TEST(VekGeometryTest, TriangleContainsItsEdges) {
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{0.5f, 0.5f, true},  {0, 0, true},      {0.25f, 0.25f, true},
                          {0.6f, 0.6f, false}, {-0.1f, 0, false}, {0.5f, 0, true}};
    // The same triangle is given in both windings, and containment must not depend on vertex
    // order. Vertices and edge points such as (0, 0) and (0.5, 0) count as inside, while (0.6,
    // 0.6) has x + y = 1.2 > 1 and lies beyond the hypotenuse.
    const VekTriangle2F ccw(0, 0, 1, 0, 0, 1);
    const VekTriangle2F cw(0, 0, 0, 1, 1, 0);
    for (const Case& c : cases) {
        const VekPoint2F p(c.x, c.y);
        EXPECT_EQ(ccw.containsPoint(&p), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(cw.containsPoint(&p), c.inside) << c.x << "," << c.y << " clockwise";
    }
    EXPECT_FALSE(ccw.containsPoint(nullptr));
}

} // namespace

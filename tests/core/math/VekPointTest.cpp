/*
 * Tests the point value types in float, 32-bit, signed 16-bit and unsigned 16-bit forms:
 * construction, setters, arithmetic, null-pointer arguments, angle and rotation conventions, and
 * integer wrap and truncation. The static_asserts fix the layout: each type must stay trivially
 * copyable, and the float and unsigned short 3D points must hold nothing but three components.
 * Expectations pin conventions that are easy to break. Degree angles are wrapped to [0, 360) while
 * radian ones are not, rotations are counter-clockwise unless asked otherwise, and null arguments
 * are ignored, give zero or give false depending on the call. The random-direction test needs no
 * shared VekRandomizer at its start and removes the one it makes.
 */
#include "CoreTestSupport.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint2I.h"
#include "core/math/VekPoint2S.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
#include "core/math/VekPoint3S.h"
#include "core/math/VekPoint3US.h"
#include "core/math/VekRandomizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// Vertex arrays copy these with memcpy and hold hundreds per frame.
static_assert(std::is_trivially_copyable_v<VekPoint2F>);
static_assert(std::is_trivially_copyable_v<VekPoint2I>);
static_assert(std::is_trivially_copyable_v<VekPoint2S>);
static_assert(std::is_trivially_copyable_v<VekPoint3F>);
static_assert(std::is_trivially_copyable_v<VekPoint3I>);
static_assert(std::is_trivially_copyable_v<VekPoint3S>);
static_assert(std::is_trivially_copyable_v<VekPoint3US>);
// No padding or extra field may be added to these two.
static_assert(sizeof(VekPoint3F) == 3 * sizeof(float));
static_assert(sizeof(VekPoint3US) == 3 * sizeof(uint16_t));

// Tolerance of 1e-5 per component, for values built through rotations or square roots.
void expectNear(const VekPoint2F& p, float x, float y) {
    EXPECT_NEAR(p.x(), x, 1e-5f);
    EXPECT_NEAR(p.y(), y, 1e-5f);
}

void expectNear(const VekPoint3F& p, float x, float y, float z) {
    EXPECT_NEAR(p.x(), x, 1e-5f);
    EXPECT_NEAR(p.y(), y, 1e-5f);
    EXPECT_NEAR(p.z(), z, 1e-5f);
}

TEST(VekPoint2FTest, NullSourcesAreIgnoredOrGiveZero) {
    EXPECT_TRUE(VekPoint2F(static_cast<const VekPoint2F*>(nullptr)).isZero());
    VekPoint2F p(3.0f, 4.0f);
    // Setters return the point itself so they chain; every null source here leaves (3, 4)
    // untouched.
    p.setFromPoint2F(nullptr).setFromPoint3F(nullptr).setFromFloatArray(nullptr);
    p.add(static_cast<const VekPoint2F*>(nullptr));
    p.sub(static_cast<const VekPoint2F*>(nullptr));
    p.mul(static_cast<const VekPoint2F*>(nullptr));
    p.div(static_cast<const VekPoint2F*>(nullptr));
    p.copyTo(nullptr);
    EXPECT_TRUE(p.isEqual(3.0f, 4.0f));
    EXPECT_FALSE(p.isEqual(static_cast<const VekPoint2F*>(nullptr)));

    // A null end makes setDelta zero the point rather than leave it.
    p.setDelta(&p, nullptr);
    EXPECT_TRUE(p.isZero());
}

TEST(VekPoint2FTest, ArithmeticAndCopies) {
    // A single argument sets x only, and y stays 0.
    VekPoint2F p(1.0f);
    EXPECT_TRUE(p.isEqual(1.0f, 0.0f));
    // (2, 6) times (3, 0.5) is (6, 3); dividing by 3 gives (2, 1), and subtracting (1, 0) gives
    // (1, 1).
    p.setAll(2.0f).setY(6.0f);
    p.mul(VekPoint2F(3.0f, 0.5f));
    EXPECT_TRUE(p.isEqual(6.0f, 3.0f));
    p.div(3.0f);
    p.sub(1.0f, 0.0f);
    EXPECT_TRUE(p.isOne());

    const float values[] = {7.0f, -2.0f};
    p.setFromFloatArray(values);
    EXPECT_TRUE(p.isEqual(7.0f, -2.0f));
    // Widening fills z with 0, and setFromPoint3F drops z.
    const VekPoint3F wide = p.toPoint3F();
    EXPECT_TRUE(wide.isEqual(VekPoint3F(7.0f, -2.0f, 0.0f)));
    const VekPoint3F deep(1.0f, 2.0f, 3.0f);
    p.setFromPoint3F(&deep);
    EXPECT_TRUE(p.isEqual(1.0f, 2.0f));

    const VekPoint2F from(1.0f, 1.0f);
    const VekPoint2F to(4.0f, 5.0f);
    // The delta is to minus from: (4-1, 5-1) = (3, 4), with length 5.
    p.setDelta(&from, &to);
    EXPECT_TRUE(p.isEqual(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(p.length(), 5.0f);
    EXPECT_FLOAT_EQ(p.squaredLength(), 25.0f);
    EXPECT_FLOAT_EQ(from.distance(to), 5.0f);
    EXPECT_FLOAT_EQ(from.squaredDistance(4.0f, 5.0f), 25.0f);
    // distanceX and distanceY are magnitudes, 3 and 4 whichever point asks; the dot product is 1 *
    // 4 + 1 * 5 = 9.
    EXPECT_FLOAT_EQ(to.distanceX(from), 3.0f);
    EXPECT_FLOAT_EQ(from.distanceY(to), 4.0f);
    EXPECT_FLOAT_EQ(from.dot(to), 9.0f);
}

TEST(VekPoint2FTest, NormalizeKeepsZero) {
    VekPoint2F p(3.0f, 4.0f);
    expectNear(p.normalize(), 0.6f, 0.8f);
    VekPoint2F zero;
    // Normalising zero gives zero rather than NaN.
    EXPECT_TRUE(zero.normalize().isZero());
}

TEST(VekPoint2FTest, InterpolationDoesNotClamp) {
    const VekPoint2F a(0.0f, 10.0f);
    const VekPoint2F b(4.0f, 20.0f);
    VekPoint2F p;
    // lerp is a + (b - a) * t. t = 0.25 gives (1, 12.5), and t = 2 extrapolates to (8, 30).
    // setInterpolated(8, 2, ...) uses 2 / 8 = 0.25.
    p.lerp(a, b, 0.25f);
    expectNear(p, 1.0f, 12.5f);
    p.lerp(a, b, 2.0f);
    expectNear(p, 8.0f, 30.0f);
    p.setInterpolated(8.0f, 2.0f, a, b);
    expectNear(p, 1.0f, 12.5f);
}

TEST(VekPoint2FTest, ScaleAboutPivot) {
    const VekPoint2F pivot(1.0f, 1.0f);
    VekPoint2F p(2.0f, 3.0f);
    // Each coordinate moves away from the pivot: 1 + (2 - 1) * 2 = 3 and 1 + (3 - 1) * 2 = 5. A
    // null pivot changes nothing.
    p.scaleAbout(&pivot, 2.0f);
    EXPECT_TRUE(p.isEqual(3.0f, 5.0f));
    p.scaleAbout(nullptr, 2.0f);
    EXPECT_TRUE(p.isEqual(3.0f, 5.0f));

    // Going through the pivot would lose the tiny coordinate entirely.
    const VekPoint2F far(1e8f, 1e8f);
    VekPoint2F tiny(1e-8f, -1e-8f);
    tiny.scaleAbout(&far, 1.0f);
    // A factor of 1 keeps the tiny values exactly.
    EXPECT_EQ(tiny.x(), 1e-8f);
    EXPECT_EQ(tiny.y(), -1e-8f);
}

TEST(VekPoint2FTest, Rotation) {
    struct Case {
        float degrees;
        bool clockwise;
        float x, y;
    };
    // rotate takes degrees, counter-clockwise unless clockwise is set, and negative degrees turn
    // the other way.
    const Case cases[] = {
        {90.0f, false, 0.0f, 1.0f},
        {90.0f, true, 0.0f, -1.0f},
        {180.0f, false, -1.0f, 0.0f},
        {-90.0f, false, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        VekPoint2F p(1.0f, 0.0f);
        p.rotate(c.degrees, c.clockwise);
        SCOPED_TRACE(c.degrees);
        expectNear(p, c.x, c.y);
    }
    VekPoint2F p(0.0f, 2.0f);
    // A quarter turn moves (0, 2) to (-2, 0), and the clockwise flag brings it back.
    p.rotateRad(kPi / 2.0f);
    expectNear(p, -2.0f, 0.0f);
    p.rotateRad(kPi / 2.0f, true);
    expectNear(p, 0.0f, 2.0f);
}

TEST(VekPoint2FTest, AnglesAreWrappedOnlyInDegrees) {
    struct Case {
        float x, y, degrees;
    };
    // angle() is in degrees within [0, 360), so (0, -1) is 270 and (1, -1) is 315, while angleRad
    // gives -pi/2 for (0, -1).
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f},    {0.0f, 1.0f, 90.0f},   {-1.0f, 0.0f, 180.0f},
        {0.0f, -1.0f, 270.0f}, {1.0f, -1.0f, 315.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VekPoint2F(c.x, c.y).angle(), c.degrees, 1e-4f) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(VekPoint2F(0.0f, -1.0f).angleRad(), -kPi / 2.0f);

    VekPoint2F p;
    // setFromAngle gives a unit vector, and setFromAngleLength scales it: 180 degrees at length 3
    // is (-3, 0).
    p.setFromAngle(90.0f);
    expectNear(p, 0.0f, 1.0f);
    p.setFromAngleLength(180.0f, 3.0f);
    expectNear(p, -3.0f, 0.0f);

    EXPECT_NEAR(VekPoint2F(1.0f, 0.0f).angleTo(VekPoint2F(0.0f, 1.0f)), 90.0f, 1e-4f);
}

TEST(VekPoint2FTest, AngleBetweenNormalisesAndTreatsNullAsZero) {
    const VekPoint2F a(5.0f, 0.0f);
    const VekPoint2F b(-2.0f, 2.0f);
    const VekPoint2F zero;
    // Inputs are normalised, so (5, 0) against (-2, 2) is 135 degrees. A null or zero vector gives
    // 90, the angle whose cosine is 0.
    EXPECT_NEAR(VekPoint2F::angleBetween(&a, &b), 135.0f, 1e-4f);
    EXPECT_NEAR(VekPoint2F::angleBetweenRad(&a, &b), 3.0f * kPi / 4.0f, 1e-5f);
    EXPECT_NEAR(VekPoint2F::angleBetween(&a, nullptr), 90.0f, 1e-4f);
    EXPECT_NEAR(VekPoint2F::angleBetween(&zero, &b), 90.0f, 1e-4f);
}

TEST(VekPoint2FTest, ComparisonsAreExactAfterFloorOrRound) {
    const VekPoint2F p(1.9f, -2.5f);
    // Floors are compared: floor(1.9) = 1 = floor(1.0) and floor(-2.5) = -3 = floor(-2.1), but
    // floor(2.0) = 2.
    EXPECT_TRUE(p.isEqualFloored(VekPoint2F(1.0f, -2.1f)));
    EXPECT_FALSE(p.isEqualFloored(VekPoint2F(2.0f, -2.5f)));
    // Halves round away from zero.
    EXPECT_TRUE(p.isEqualRounded(VekPoint2F(2.4f, -3.0f)));
    // round(-2.5) is -3, which differs from round(-2.0) = -2.
    EXPECT_FALSE(p.isEqualRounded(VekPoint2F(2.0f, -2.0f)));
    // Plain isEqual is exact.
    EXPECT_FALSE(p.isEqual(VekPoint2F(1.9f, -2.4f)));
    // isOne needs both components to be 1.
    EXPECT_FALSE(VekPoint2F(1.0f, 0.0f).isOne());
}

TEST(VekPointTest, IsNearUsesStrictBounds) {
    const VekPoint2F p(1.0f, 2.0f);
    // The gap must be strictly under the tolerance, so a tolerance of 0 fails even for the point
    // itself, and a gap of exactly 0.5 fails a tolerance of 0.5.
    EXPECT_FALSE(p.isNear(&p, 0.0f));
    EXPECT_TRUE(p.isNear(&p, 0.001f));
    const VekPoint2F edge(1.5f, 2.0f);
    EXPECT_FALSE(p.isNear(&edge, 0.5f));
    EXPECT_TRUE(p.isNear(&edge, 0.51f));
    EXPECT_FALSE(p.isNear(nullptr, 10.0f));

    const VekPoint2I q(10, 20);
    const VekPoint2I other(12, 19);
    EXPECT_FALSE(q.isNear(&q, 0));
    // (10, 20) against (12, 19) is rejected at 2 and accepted at 3; a null point gives false.
    EXPECT_FALSE(q.isNear(&other, 2));
    EXPECT_TRUE(q.isNear(&other, 3));
    EXPECT_FALSE(q.isNear(nullptr, 3));
}

TEST(VekPoint2FTest, SideOfLine) {
    // Directed line from (0, 0) to (0, 1): with y up, +x is on its right.
    const VekPoint2F a(0.0f, 0.0f);
    const VekPoint2F b(0.0f, 1.0f);
    struct Case {
        float x, y;
        int32_t side;
    };
    // 1 means right of the line; points on the left and on the line, such as (0, 7), both give 0.
    const Case cases[] = {{1.0f, 0.5f, 1}, {-1.0f, 0.5f, 0}, {0.0f, 7.0f, 0}};
    for (const Case& c : cases) {
        const VekPoint2F p(c.x, c.y);
        EXPECT_EQ(p.sideOfLine(0.0f, 0.0f, 0.0f, 1.0f), c.side) << c.x;
        EXPECT_EQ(p.sideOfLine(&a, &b), c.side) << c.x;
        EXPECT_EQ(VekPoint2F::sideOfLine(c.x, c.y, 0.0f, 0.0f, 0.0f, 1.0f), c.side) << c.x;
        EXPECT_EQ(VekPoint2F::sideOfLine(&p, &a, &b), c.side) << c.x;
    }
    // A null argument in any position gives -1.
    EXPECT_EQ(a.sideOfLine(&a, nullptr), -1);
    EXPECT_EQ(VekPoint2F::sideOfLine(nullptr, &a, &b), -1);
    EXPECT_EQ(VekPoint2F::sideOfLine(&a, &a, nullptr), -1);
}

TEST(VekPoint2FTest, InTriangleDependsOnWindingAtEdges) {
    const VekPoint2F o(0.0f, 0.0f);
    const VekPoint2F x(1.0f, 0.0f);
    const VekPoint2F y(0.0f, 1.0f);
    struct Case {
        float px, py;
        int32_t ccw, cw;
    };
    // 1 means inside, 0 outside and -1 a null argument.
    const Case cases[] = {
        {0.5f, 0.0f, 1, 0}, // on an edge
        {0.2f, 0.2f, 1, 1},
        {0.8f, 0.8f, 0, 0},
        {-0.1f, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        const VekPoint2F p(c.px, c.py);
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        EXPECT_EQ(p.isInTriangle(&o, &x, &y), c.ccw);
        EXPECT_EQ(p.isInTriangle(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f), c.ccw);
        EXPECT_EQ(VekPoint2F::isInTriangle(&p, &o, &x, &y), c.ccw);
        EXPECT_EQ(VekPoint2F::isInTriangle(c.px, c.py, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f), c.ccw);
        // The same three vertices in clockwise order reject the edge point that the
        // counter-clockwise order accepts.
        EXPECT_EQ(p.isInTriangle(&o, &y, &x), c.cw);
    }
    EXPECT_EQ(o.isInTriangle(&o, &x, nullptr), -1);
    EXPECT_EQ(VekPoint2F::isInTriangle(nullptr, &o, &x, &y), -1);
}

TEST(VekPoint3FTest, SettersKeepWhatTheyDoNotName) {
    VekPoint3F p(1.0f, 2.0f, 3.0f);
    // Setters and adders that take two values keep z, and so does setFromPoint2F.
    p.set(4.0f, 5.0f);
    EXPECT_TRUE(p.isEqual(VekPoint3F(4.0f, 5.0f, 3.0f)));
    p.add(1.0f, 1.0f);
    EXPECT_TRUE(p.isEqual(VekPoint3F(5.0f, 6.0f, 3.0f)));
    const VekPoint2F flat(-1.0f, -2.0f);
    p.setFromPoint2F(&flat);
    EXPECT_TRUE(p.isEqual(VekPoint3F(-1.0f, -2.0f, 3.0f)));
    EXPECT_TRUE(p.toPoint2F().isEqual(flat));

    // Missing constructor arguments are 0.
    EXPECT_TRUE(VekPoint3F(2.0f).isEqual(VekPoint3F(2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(VekPoint3F(2.0f, 3.0f).isEqual(VekPoint3F(2.0f, 3.0f, 0.0f)));
    EXPECT_TRUE(VekPoint3F(static_cast<const VekPoint3F*>(nullptr)).isZero());
    // A GL matrix column arrives as doubles.
    const double column[] = {0.1, -2.5, 1e10};
    // Each double is narrowed to float, so 0.1 becomes the same value as 0.1f.
    const VekPoint3F translation(column[0], column[1], column[2]);
    EXPECT_EQ(translation.x(), 0.1f);
    EXPECT_EQ(translation.z(), 1e10f);

    const float values[] = {7.0f, 8.0f, 9.0f};
    p.setFromFloatArray(values);
    // maxComponent compares signed values, so for (-1, -5, -3) it is -1 rather than a magnitude.
    EXPECT_FLOAT_EQ(p.maxComponent(), 9.0f);
    EXPECT_FLOAT_EQ(VekPoint3F(-1.0f, -5.0f, -3.0f).maxComponent(), -1.0f);
    EXPECT_TRUE(p.setUnitY().isEqual(VekPoint3F(0.0f, 1.0f, 0.0f)));
}

TEST(VekPoint3FTest, OperatorsAndFamilies) {
    const VekPoint3F a(1.0f, 2.0f, 3.0f);
    const VekPoint3F b(4.0f, 6.0f, 8.0f);
    // Operators work per component; b / a has a z of 8 / 3.
    EXPECT_TRUE((a + b).isEqual(VekPoint3F(5.0f, 8.0f, 11.0f)));
    EXPECT_TRUE((b - a).isEqual(VekPoint3F(3.0f, 4.0f, 5.0f)));
    EXPECT_TRUE((a * b).isEqual(VekPoint3F(4.0f, 12.0f, 24.0f)));
    EXPECT_TRUE((b / a).isEqual(VekPoint3F(4.0f, 3.0f, 8.0f / 3.0f)));
    EXPECT_TRUE((a * 2.0f).isEqual(VekPoint3F(2.0f, 4.0f, 6.0f)));
    EXPECT_TRUE((b / 2.0f).isEqual(VekPoint3F(2.0f, 3.0f, 4.0f)));
    EXPECT_TRUE((a + 1.0f).isEqual(VekPoint3F(2.0f, 3.0f, 4.0f)));
    EXPECT_TRUE((a - 1.0f).isEqual(VekPoint3F(0.0f, 1.0f, 2.0f)));
    EXPECT_TRUE((-a).isEqual(VekPoint3F(-1.0f, -2.0f, -3.0f)));

    // a + b - a is b, and b * a / b is a again: (4, 12, 24) / (4, 6, 8) = (1, 2, 3).
    VekPoint3F c = a;
    c += b;
    c -= a;
    c *= a;
    c /= b;
    EXPECT_TRUE(c.isEqual(&a));

    // (1, 2, 3) * (2, 3, 4) = (2, 6, 12); halving z gives (2, 6, 6), and subtracting a gives (1,
    // 4, 3).
    c.mul(2.0f, 3.0f, 4.0f);
    c.divZ(2.0f);
    c.sub(&a);
    EXPECT_TRUE(c.isEqual(VekPoint3F(1.0f, 4.0f, 3.0f)));

    // Only the whole vector negated counts as opposite; flipping some signs does not.
    EXPECT_TRUE(a.isEqualOrOpposite(-a));
    EXPECT_TRUE(a.isEqualOrOpposite(a));
    EXPECT_FALSE(a.isEqualOrOpposite(VekPoint3F(-1.0f, 2.0f, -3.0f)));
}

TEST(VekPoint3FTest, Metrics) {
    const VekPoint3F p(3.0f, 4.0f, 12.0f);
    EXPECT_FLOAT_EQ(p.length(), 13.0f);
    // The two-coordinate forms measure against z = 0.
    EXPECT_FLOAT_EQ(p.distance(0.0f, 0.0f), 13.0f);
    EXPECT_FLOAT_EQ(p.squaredDistance(3.0f, 4.0f), 144.0f);
    const VekPoint3F q(1.0f, 1.0f, 1.0f);
    // p - q is (2, 3, 11), so 4 + 9 + 121 = 134; the dot product is 3 + 4 + 12 = 19 and the z gap
    // is 11.
    EXPECT_FLOAT_EQ(p.squaredDistance(q), 4.0f + 9.0f + 121.0f);
    EXPECT_FLOAT_EQ(p.distance(&q), std::sqrt(134.0f));
    EXPECT_FLOAT_EQ(q.distanceZ(p), 11.0f);
    EXPECT_FLOAT_EQ(p.dot(&q), 19.0f);

    VekPoint3F n = p;
    expectNear(n.normalize(), 3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f);
    VekPoint3F zero;
    EXPECT_TRUE(zero.normalize().isZero());

    VekPoint3F m;
    // Halfway to (3, 4, 12) is (1.5, 2, 6), and setInterpolated(4, 1, ...) takes the fraction 1/4,
    // giving (0.75, 1, 3).
    m.lerp(VekPoint3F(), p, 0.5f);
    expectNear(m, 1.5f, 2.0f, 6.0f);
    m.setInterpolated(4.0f, 1.0f, VekPoint3F(), p);
    expectNear(m, 0.75f, 1.0f, 3.0f);
}

TEST(VekPoint3FTest, CrossProductsAndNormals) {
    const VekPoint3F x(1.0f, 0.0f, 0.0f);
    const VekPoint3F y(0.0f, 1.0f, 0.0f);
    // The cross product is right-handed: x cross y is z, and z cross x is y.
    EXPECT_TRUE(x.cross(y).isEqual(VekPoint3F(0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(y.cross(x).isEqual(VekPoint3F(0.0f, 0.0f, -1.0f)));
    VekPoint3F c;
    c.setCross(VekPoint3F(0.0f, 0.0f, 1.0f), x);
    EXPECT_TRUE(c.isEqual(y));

    // Counter-clockwise seen from +z: the normal faces the viewer.
    const VekPoint3F a(0.0f, 0.0f, 0.0f);
    VekPoint3F normal;
    // setNormal gives the unit normal of a, b, c, whose sign follows the winding.
    normal.setNormal(a, x, y);
    expectNear(normal, 0.0f, 0.0f, 1.0f);
    normal.setNormal(a, y, x);
    expectNear(normal, 0.0f, 0.0f, -1.0f);
    // The edge cross is not normalised.
    EXPECT_TRUE(VekPoint3F::edgeCross(a, x * 2.0f, y * 2.0f).isEqual(VekPoint3F(0, 0, 4.0f)));
    // edgeCross keeps the edge lengths: 2x cross 2y is 4z, and 3x cross y is 3z.
    normal.setEdgeCross(a, x * 3.0f, y);
    EXPECT_TRUE(normal.isEqual(VekPoint3F(0.0f, 0.0f, 3.0f)));
}

TEST(VekPoint3FTest, AxisRotationsAreCounterClockwiseLookingDownTheAxis) {
    struct Case {
        // Member pointer to a per-axis rotation taking radians.
        void (VekPoint3F::*rotate)(float);
        VekPoint3F from, to;
    };
    const Case cases[] = {
        {&VekPoint3F::rotateX, VekPoint3F(0, 1.0f, 0), VekPoint3F(0, 0, 1.0f)},
        {&VekPoint3F::rotateY, VekPoint3F(0, 0, 1.0f), VekPoint3F(1.0f, 0, 0)},
        {&VekPoint3F::rotateZ, VekPoint3F(1.0f, 0, 0), VekPoint3F(0, 1.0f, 0)},
    };
    for (const Case& c : cases) {
        VekPoint3F p = c.from;
        (p.*c.rotate)(kPi / 2.0f);
        expectNear(p, c.to.x(), c.to.y(), c.to.z());
        // The axis itself does not move.
        const VekPoint3F axis = c.from.cross(c.to);
        VekPoint3F turned = axis;
        (turned.*c.rotate)(1.0f);
        // The axis comes from a cross product of the two unit vectors, and turning it by 1 rad
        // must leave it exactly equal.
        EXPECT_TRUE(turned.isEqual(axis));
    }
}

TEST(VekPoint3FTest, AnglesBetweenVectors) {
    const VekPoint3F x(1.0f, 0.0f, 0.0f);
    const VekPoint3F diagonal(0.0f, 3.0f, 3.0f);
    EXPECT_NEAR(x.angleTo(VekPoint3F(0.0f, 0.0f, 1.0f)), 90.0f, 1e-4f);
    EXPECT_NEAR(x.angleToRad(-x), kPi, 1e-5f);
    EXPECT_NEAR(VekPoint3F::angleBetween(&diagonal, &x), 90.0f, 1e-4f);
    const VekPoint3F y(0.0f, 5.0f, 0.0f);
    EXPECT_NEAR(VekPoint3F::angleBetweenRad(&diagonal, &y), kPi / 4.0f, 1e-5f);
    EXPECT_NEAR(VekPoint3F::angleBetween(nullptr, &y), 90.0f, 1e-4f);
}

TEST(VekPoint3FTest, DirectionToAngles) {
    struct Case {
        VekPoint3F direction;
        float pitch, yaw;
    };
    // Results are degrees (pitch, yaw, 0) wrapped to [0, 360). +z is (0, 0), +x has yaw 90, -z has
    // yaw 180, and +y has pitch 270, which the radian form gives as -pi/2.
    const Case cases[] = {
        {VekPoint3F(0.0f, 0.0f, 1.0f), 0.0f, 0.0f},
        {VekPoint3F(1.0f, 0.0f, 0.0f), 0.0f, 90.0f},
        {VekPoint3F(0.0f, 1.0f, 0.0f), 270.0f, 0.0f},
        {VekPoint3F(0.0f, 0.0f, -1.0f), 0.0f, 180.0f},
        // Near-vertical: the yaw is held at 0 rather than following the noise.
        {VekPoint3F(-5e-8f, -1.0f, -5e-8f), 90.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const VekPoint3F angles = c.direction.directionToAngles();
        SCOPED_TRACE(testing::Message()
                     << c.direction.x() << ", " << c.direction.y() << ", " << c.direction.z());
        EXPECT_NEAR(angles.x(), c.pitch, 1e-4f);
        EXPECT_NEAR(angles.y(), c.yaw, 1e-4f);
        EXPECT_EQ(angles.z(), 0.0f);
    }
    expectNear(VekPoint3F(0.0f, 1.0f, 0.0f).directionToAnglesRad(), -kPi / 2.0f, 0.0f, 0.0f);
}

TEST(VekPoint3FTest, DirectionAnglesTurnPlusZOntoTheDirection) {
    const VekPoint3F directions[] = {VekPoint3F(1.0f, 2.0f, 3.0f), VekPoint3F(-4.0f, -1.0f, 0.5f),
                                     VekPoint3F(0.3f, 0.0f, -2.0f)};
    for (const VekPoint3F& d : directions) {
        // Turning +z by the pitch about x and then by the yaw about y must land on the normalised
        // direction.
        const VekPoint3F rad = d.directionToAnglesRad();
        VekPoint3F turned(0.0f, 0.0f, 1.0f);
        turned.rotateX(rad.x());
        turned.rotateY(rad.y());
        VekPoint3F unit = d;
        unit.normalize();
        expectNear(turned, unit.x(), unit.y(), unit.z());
    }
}

TEST(VekPoint3FTest, EulerAxesAreTheColumnsOfXYZRotation) {
    const VekPoint3F angles(0.3f, -1.1f, 2.0f);
    VekPoint3F xAxis;
    VekPoint3F yAxis;
    VekPoint3F zAxis;
    VekPoint3F::eulerToAxes(angles, xAxis, yAxis, zAxis);
    // Column i of Rx * Ry * Rz is the unit vector i turned about z, then y, then x.
    const VekPoint3F units[] = {VekPoint3F(1, 0, 0), VekPoint3F(0, 1, 0), VekPoint3F(0, 0, 1)};
    const VekPoint3F* axes[] = {&xAxis, &yAxis, &zAxis};
    for (int i = 0; i < 3; ++i) {
        VekPoint3F expected = units[i];
        expected.rotateZ(angles.z());
        expected.rotateY(angles.y());
        expected.rotateX(angles.x());
        SCOPED_TRACE(i);
        expectNear(*axes[i], expected.x(), expected.y(), expected.z());
    }
}

TEST(VekPointIntTest, IntegerDivisionTruncatesTowardsZero) {
    // Division truncates towards zero: -7 / 2 = -3, 9 / -4 = -2, 10 / 3 = 3, -5 / 2 = -2 and 5 /
    // -2 = -2.
    VekPoint2I p(-7, 7);
    p.div(2);
    EXPECT_TRUE(p.isEqual(VekPoint2I(-3, 3)));
    VekPoint3I q(-7, 9, 10);
    q.div(VekPoint3I(2, -4, 3));
    EXPECT_EQ(q.x(), -3);
    EXPECT_EQ(q.y(), -2);
    EXPECT_EQ(q.z(), 3);
    VekPoint3S s(-5);
    s.div(2);
    EXPECT_EQ(s.x(), -2);
    VekPoint2S t(-5, 5);
    t.divY(-2);
    EXPECT_EQ(t.y(), -2);
}

TEST(VekPointIntTest, SixteenBitKindsWrapAndExtend) {
    // 65535 + 1 wraps to 0, 0 - 1 wraps to 65535 and 65535 / 2 is 32767. Constructing from 70000
    // keeps 70000 - 65536 = 4464.
    VekPoint3US u(65535, 0, 65535);
    u.add(1, 0, 0);
    u.sub(0, 1, 0);
    u.divZ(2); // Unsigned: a signed 16-bit -1 would give 0.
    EXPECT_EQ(u.x(), 0u);
    EXPECT_EQ(u.y(), 65535u);
    EXPECT_EQ(u.z(), 32767u);
    EXPECT_EQ(VekPoint3US(70000).x(), 70000u - 65536u);

    VekPoint2S s(32767, 300);
    // 32767 + 1 wraps to -32768, and 300 * 300 = 90000 keeps 90000 - 65536 = 24464; 40000 becomes
    // 40000 - 65536 = -25536.
    s.addX(1);
    s.mulY(300); // 90000 keeps its low 16 bits.
    EXPECT_EQ(s.x(), -32768);
    EXPECT_EQ(s.y(), 90000 - 65536);
    EXPECT_EQ(VekPoint2S(40000, -1).x(), 40000 - 65536);
    EXPECT_EQ(VekPoint2S(40000, -1).y(), -1);

    VekPoint3S t(-32768, 1, 2);
    t.mul(-1);
    // set replaces only x and y, so z keeps the -2 that mul(-1) made of 2.
    t.set(5, 6);
    EXPECT_EQ(t.x(), 5);
    EXPECT_EQ(t.z(), -2);
    EXPECT_EQ(t.toPoint2S().y(), 6);
}

TEST(VekPointIntTest, NullSourcesAreIgnoredOrGiveZero) {
    EXPECT_TRUE(VekPoint2I(static_cast<const VekPoint2I*>(nullptr)).isZero());
    EXPECT_EQ(VekPoint3US(static_cast<const VekPoint3US*>(nullptr)).z(), 0u);

    VekPoint2I p(1, 2);
    // Null sources are ignored, so (1, 2) survives, and comparing with null gives false.
    p.setFromPoint2I(nullptr);
    p.add(static_cast<const VekPoint2I*>(nullptr));
    p.mul(static_cast<const VekPoint2I*>(nullptr));
    p.copyTo(nullptr);
    EXPECT_TRUE(p.isEqual(VekPoint2I(1, 2)));
    EXPECT_FALSE(p.isEqual(static_cast<const VekPoint2I*>(nullptr)));

    VekPoint2S s(1, 2);
    s.setFromPoint2S(nullptr);
    s.sub(static_cast<const VekPoint2S*>(nullptr));
    const VekPoint2S same(1, 2);
    EXPECT_TRUE(s.isEqual(&same));
    EXPECT_FALSE(s.isEqual(nullptr));

    VekPoint3S t(1, 2, 3);
    t.div(static_cast<const VekPoint3S*>(nullptr));
    t.setFromPoint3S(nullptr);
    EXPECT_EQ(t.z(), 3);
    VekPoint3US u(4, 5, 6);
    u.sub(static_cast<const VekPoint3US*>(nullptr));
    u.copyTo(nullptr);
    EXPECT_EQ(u.z(), 6u);
}

TEST(VekPointIntTest, Point3IComponentsAndCopies) {
    VekPoint3I p(4, 5, 6);
    // component indexes x, y and z as 0, 1 and 2; set(7, 8) keeps z at 6 until addZ makes it 7.
    EXPECT_EQ(p.component(0), 4);
    EXPECT_EQ(p.component(2), 6);
    p.set(7, 8);
    p.addZ(1);
    EXPECT_EQ(p.component(2), 7);
    const VekPoint2I flat = p.toPoint2I();
    EXPECT_TRUE(flat.isEqual(VekPoint2I(7, 8)));
    VekPoint3I copy;
    p.copyTo(&copy);
    // Subtracting the original from its copy gives zero in every component.
    copy.sub(&p);
    EXPECT_EQ(copy.x(), 0);
    EXPECT_EQ(copy.z(), 0);
}

TEST(VekPoint3FTest, RandomDirectionsAreUnitVectors) {
    // With a null or absent randomizer the direction falls back to +z, replacing (5, 5, 5).
    expectNear(VekPoint3F(static_cast<VekRandomizer*>(nullptr)), 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(VekRandomizer::shared(), nullptr);
    VekPoint3F p(5.0f, 5.0f, 5.0f);
    expectNear(p.setRandomDirection(), 0.0f, 0.0f, 1.0f);

    // The same seed gives the same direction, whether drawn from a given or the shared randomizer.
    VekRandomizer randomizer(21);
    const VekPoint3F first(&randomizer);
    VekRandomizer::createShared(true, 21);
    p.setRandomDirection();
    // The given and the shared randomizer, with the same seed of 21, must produce the same
    // direction.
    EXPECT_TRUE(p.isEqual(first));
    // +z turned about x by the first angle, then about y by the second.
    randomizer.setSeed(21);
    // Resetting the seed replays the two draws that built first.
    const float a1 = randomizer.random(6.2831855f);
    const float a2 = randomizer.random(6.2831855f);
    expectNear(first, std::cos(a1) * std::sin(a2), -std::sin(a1), std::cos(a1) * std::cos(a2));

    // sign[axis][negative] records which signs each axis took; over 500 unit-length draws every
    // axis must show both.
    bool sign[3][2] = {};
    for (int32_t i = 0; i < 500; ++i) {
        p.setRandomDirection();
        ASSERT_NEAR(p.length(), 1.0f, 1e-5f);
        const float c[3] = {p.x(), p.y(), p.z()};
        for (int32_t axis = 0; axis < 3; ++axis)
            sign[axis][c[axis] < 0.0f] = true;
    }
    for (int32_t axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(sign[axis][0] && sign[axis][1]) << "axis " << axis;
    // The shared randomizer is destroyed so later tests again find none.
    VekRandomizer::destroyShared();
}

} // namespace

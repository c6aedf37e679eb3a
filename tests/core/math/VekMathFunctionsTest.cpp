/*
 * Exercises the VekMath free functions in table-driven tests: planar segment tests, fast root and
 * arctangent approximations, angle wrapping, numeric-text predicates, 3D vector rotations and
 * great-circle navigation between VekSphericalCoord2F positions. Many checks compare one method
 * against a twin, such as bearing by angles against bearing by vectors, so a change to one formula
 * is caught by the other. expectSame lets NaN and infinity appear in tables as expected results,
 * and expectCoord compares longitudes around the circle. The randomizer test assumes no shared
 * VekRandomizer exists when it starts and destroys the one it creates.
 */
#include "CoreTestSupport.h"
#include "core/math/VekMath.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"
#include "core/math/VekRandomizer.h"
#include "core/math/VekSphericalCoord2F.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// NaN and infinity are used both as inputs and as expected results in the tables below.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// NaN matches NaN here, so tables can list it as an expected result.
void expectSame(float actual, float expected, float tolerance, const char* what) {
    // Infinities are compared exactly, sign included, because EXPECT_NEAR would subtract infinity
    // from infinity and get NaN.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    else if (std::isinf(expected))
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, tolerance) << what;
}

TEST(VekMathFunctionsTest, SegmentIntersections) {
    struct Case {
        VekPoint2F a, b, c, d;
        bool meets;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},  // crossing
        {{0, 0}, {1, 0}, {1, 0}, {2, 0}, true},  // shared end point
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false}, // collinear, apart
        {{0, 0}, {3, 0}, {1, 0}, {2, 0}, true},  // collinear overlap
        {{0, 0}, {2, 0}, {1, 0}, {1, 5}, true},  // T: an end on the other segment
        {{0, 0}, {2, 0}, {1, 1}, {1, 5}, false}, // T that stops short
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false}, // parallel
        {{0, 0}, {1, 1}, {2, 2}, {3, 0}, false}, // the lines cross beyond the segments
    };
    for (const Case& c : cases) {
        // Every pair is also run with the segments swapped on the next line, so the result must
        // not depend on argument order.
        EXPECT_EQ(VekMath::segmentsIntersect(c.a, c.b, c.c, c.d), c.meets)
            << "(" << c.a.x() << "," << c.a.y() << ")-(" << c.b.x() << "," << c.b.y() << ") vs ("
            << c.c.x() << "," << c.c.y() << ")-(" << c.d.x() << "," << c.d.y() << ")";
        EXPECT_EQ(VekMath::segmentsIntersect(c.c, c.d, c.a, c.b), c.meets);
    }
    // orientation is positive for a counter-clockwise turn a, b, c and negative for a clockwise
    // one.
    EXPECT_GT(VekMath::orientation({0, 0}, {1, 0}, {0, 1}), 0.0f);
    EXPECT_LT(VekMath::orientation({0, 0}, {0, 1}, {1, 0}), 0.0f);
    // The third point is tested against the box spanned by the first two, bounds included. (2, 0)
    // lies on the edge of [0, 2] x [0, 2], (2.1, 0) lies outside it, and a NaN coordinate fails
    // every comparison.
    EXPECT_TRUE(VekMath::isInSegmentBox({2, 2}, {0, 0}, {2, 0}));
    EXPECT_FALSE(VekMath::isInSegmentBox({2, 2}, {0, 0}, {2.1f, 0}));
    EXPECT_FALSE(VekMath::isInSegmentBox({2, 2}, {0, 0}, {kNaN, 1}));
}

TEST(VekMathFunctionsTest, Angles2D) {
    // angleBetween2D returns degrees and does not need unit inputs: (1, 0) against (0, 2) gives
    // 90. Opposite vectors get a looser tolerance.
    EXPECT_NEAR(VekMath::angleBetween2D({1, 0}, {0, 2}), 90.0f, 1e-4f);
    EXPECT_NEAR(VekMath::angleBetween2D({3, 3}, {-1, -1}), 180.0f, 1e-2f);
    // angleBetweenUnit2D is given unit inputs; (0.5, 0.8660254) lies 60 degrees from the x axis.
    EXPECT_NEAR(VekMath::angleBetweenUnit2D({1, 0}, {0.5f, 0.8660254f}), 60.0f, 1e-4f);
}

TEST(VekMathFunctionsTest, FastAtan2) {
    // fastAtan2 takes y first and returns radians. It is exact on the diagonals and axes and gives
    // NaN at the origin.
    EXPECT_FLOAT_EQ(VekMath::fastAtan2(1.0f, 1.0f), kPi / 4.0f);
    EXPECT_FLOAT_EQ(VekMath::fastAtan2(1.0f, 0.0f), kPi / 2.0f);
    EXPECT_FLOAT_EQ(VekMath::fastAtan2(-1.0f, -1.0f), -3.0f * kPi / 4.0f);
    EXPECT_TRUE(std::isnan(VekMath::fastAtan2(0.0f, 0.0f)));
    // Elsewhere it must stay within 0.075 rad, swept in 7-degree steps at radius 3 so the input
    // scale does not matter.
    for (float degrees = -179.0f; degrees < 180.0f; degrees += 7.0f) {
        const float a = degrees * kPi / 180.0f;
        EXPECT_NEAR(VekMath::fastAtan2(3.0f * std::sin(a), 3.0f * std::cos(a)), a, 0.075f)
            << degrees;
    }
}

TEST(VekMathFunctionsTest, SquareRootApproximations) {
    for (float x : {1.0f, 2.0f, 3.0f, 10.0f, 1e-3f, 1e6f, 123.456f})
        EXPECT_NEAR(VekMath::fastSqrt(x) / std::sqrt(x), 1.0f, 0.07f) << x;
    // Negative input is garbage but must not trip signed overflow.
    VekMath::fastSqrt(-0.0f);
    VekMath::fastSqrt(-FLT_MAX);

    struct Case {
        float x;
        float root;
    };
    // approxSqrt is held to 0.1% relative error, and a subnormal such as 1e-40 still gets a root
    // near 1e-20. Zero and every negative input, including negative infinity, give 0, while
    // infinity and NaN pass through.
    const Case cases[] = {
        {4.0f, 2.0f},        {0.0004f, 0.02f},     {1.0f, 1.0f},   {100.0f, 10.0f},
        {10.0f, 3.1622777f}, {10.01f, 3.1638584f}, {1e30f, 1e15f}, {FLT_MAX, 1.8446743e19f},
        {1e-40f, 1e-20f},    {-1.0f, 0.0f},        {0.0f, 0.0f},   {-kInf, 0.0f},
        {kInf, kInf},        {kNaN, kNaN},
    };
    for (const Case& c : cases) {
        const float root = VekMath::approxSqrt(c.x);
        // Zero, infinite and NaN expectations are compared exactly through expectSame, since a
        // ratio to them is meaningless. The rest use a ratio because the roots span from 1e-20 to
        // beyond 1e15.
        if (std::isinf(c.root) || std::isnan(c.root) || c.root == 0.0f)
            expectSame(root, c.root, 0.0f, "approxSqrt");
        else
            EXPECT_NEAR(root / c.root, 1.0f, 1e-3f) << c.x;
    }
}

TEST(VekMathFunctionsTest, SafeAcosLimitsItsArgument) {
    struct Case {
        float x, angle;
    };
    // safeAcos clamps its argument into [-1, 1] before taking the arc cosine, so -2 gives pi and 7
    // gives 0; NaN stays NaN.
    const Case cases[] = {{-2.0f, 3.1415927f}, {-1.0f, 3.1415927f}, {0.0f, kPi / 2.0f},
                          {1.0f, 0.0f},        {7.0f, 0.0f},        {kNaN, kNaN}};
    for (const Case& c : cases)
        expectSame(VekMath::safeAcos(c.x), c.angle, 1e-6f, "safeAcos");
}

TEST(VekMathFunctionsTest, AngleWrappingIsBounded) {
    struct Case {
        float in, out;
    };
    // wrapDegrees180 maps into [-180, 180). 180 itself, and 540 = 180 + 360, become -180, and -190
    // + 360 = 170. Infinities give 0 and NaN stays NaN.
    const Case to180[] = {{180.0f, -180.0f}, {-180.0f, -180.0f}, {179.5f, 179.5f},
                          {540.0f, -180.0f}, {-190.0f, 170.0f},  {720.0f, 0.0f},
                          {kInf, 0.0f},      {-kInf, 0.0f},      {kNaN, kNaN}};
    for (const Case& c : to180)
        expectSame(VekMath::wrapDegrees180(c.in), c.out, 1e-4f, "wrapDegrees180");

    struct Pair {
        float a, b, d;
    };
    // angleDifference(a, b) is b - a wrapped round the circle: 10 - 350 = -340, plus 360 gives 20.
    // Here +180 stays +180 and -180 stays -180, and 540 reduces to 180, so both ends of the range
    // are reachable.
    const Pair differences[] = {{350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
                                {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, -180.0f},
                                {0.0f, 540.0f, 180.0f}, {720.0f, -30.0f, -30.0f},
                                {0.0f, kInf, 0.0f},     {kNaN, 0.0f, kNaN}};
    for (const Pair& p : differences)
        expectSame(VekMath::angleDifference(p.a, p.b), p.d, 1e-4f, "angleDifference");

    // Stepping by 360 would never move these; they must still return promptly and in range.
    for (float huge : {1e30f, -1e30f, FLT_MAX, -FLT_MAX}) {
        const float w = VekMath::wrapDegrees180(huge);
        EXPECT_GE(w, -180.0f);
        EXPECT_LT(w, 180.0f);
        // The bound for d is inclusive at +180, matching the differences above, while w stays
        // strictly below 180.
        const float d = VekMath::angleDifference(0.0f, huge);
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(VekMathFunctionsTest, ModFloatKeepsTheFractionAndTheSign) {
    struct Case {
        float v;
        int32_t n;
        float out;
    };
    // modFloat keeps the sign of v and ignores the sign of n: -7.5 mod 3 is -1.5 and 7.5 mod -3 is
    // 1.5. 3e9 is exact as a float and 3000000000 = 7 * 428571428 + 4. A zero divisor, an infinite
    // value and NaN all give NaN.
    const Case cases[] = {
        {7.5f, 3, 1.5f}, {-7.5f, 3, -1.5f}, {7.5f, -3, 1.5f}, {2.25f, 5, 2.25f}, {3e9f, 7, 4.0f},
        {5.0f, 0, kNaN}, {kInf, 3, kNaN},   {kNaN, 3, kNaN},  {-0.5f, 1, -0.5f},
    };
    for (const Case& c : cases)
        expectSame(VekMath::modFloat(c.v, c.n), c.out, 1e-6f, "modFloat");
}

TEST(VekMathFunctionsTest, NearnessAndMapping) {
    // isNearZero rejects 1e-8 itself but accepts 9e-9, while isNearlyEqual still accepts a gap of
    // 1e-8 and rejects 2e-8.
    EXPECT_TRUE(VekMath::isNearZero(9e-9f));
    EXPECT_TRUE(VekMath::isNearZero(-9e-9f));
    EXPECT_FALSE(VekMath::isNearZero(1e-8f));
    EXPECT_TRUE(VekMath::isNearlyEqual(0.0f, 1e-8f));
    EXPECT_FALSE(VekMath::isNearlyEqual(0.0f, 2e-8f));
    // mapRange(inMin, inMax, value, outMin, outMax) is linear and does not clamp. 5 of [0, 10]
    // gives 150 in [100, 200], 20 extrapolates to 2, and the reversed range [10, 0] puts 2.5 at
    // 0.75.
    EXPECT_FLOAT_EQ(VekMath::mapRange(0.0f, 10.0f, 5.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(VekMath::mapRange(0.0f, 10.0f, 20.0f, 0.0f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(VekMath::mapRange(10.0f, 0.0f, 2.5f, 0.0f, 1.0f), 0.75f);
}

TEST(VekMathFunctionsTest, VectorAnglesAndTurns) {
    // Small angles survive where acos of the dot product would round to 0.
    EXPECT_NEAR(VekMath::angleBetweenVectors({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f, 1e-8f);
    // Results are radians, and unequal lengths such as 2 and 3 do not matter.
    EXPECT_NEAR(VekMath::angleBetweenVectors({2, 0, 0}, {0, 0, 3}), kPi / 2.0f, 1e-6f);
    const VekPoint3F up(0, 0, 1);
    const VekPoint3F down(0, 0, -1);
    // The sign comes from the reference axis: x to y is +pi/2 about +z and -pi/2 about -z. With a
    // null axis the angle is unsigned, so y to x also gives +pi/2.
    EXPECT_NEAR(VekMath::signedAngleBetweenVectors({1, 0, 0}, {0, 1, 0}, &up), kPi / 2, 1e-6f);
    EXPECT_NEAR(VekMath::signedAngleBetweenVectors({1, 0, 0}, {0, 1, 0}, &down), -kPi / 2, 1e-6f);
    EXPECT_NEAR(VekMath::signedAngleBetweenVectors({0, 1, 0}, {1, 0, 0}, nullptr), kPi / 2, 1e-6f);

    VekPoint3F out;
    // Neither the direction nor the axis needs to be unit length: (2, 0, 0) turned a quarter about
    // (0, 0, 5) comes out as (0, 1).
    VekMath::rotateDirectionAboutAxis({2, 0, 0}, {0, 0, 5}, out, kPi / 2.0f);
    EXPECT_NEAR(out.x(), 0.0f, 1e-6f);
    EXPECT_NEAR(out.y(), 1.0f, 1e-6f);
    // The output may be the direction itself; the axis part of it is kept.
    VekPoint3F d(1, 0, 1);
    // (1, 0, 1) normalises to (0.707, 0, 0.707); a half turn about z negates the x part and keeps
    // the z part, and the result is unit length even though the output is the input.
    VekMath::rotateDirectionAboutAxis(d, {0, 0, 1}, d, kPi);
    EXPECT_NEAR(d.x(), -0.7071068f, 1e-6f);
    EXPECT_NEAR(d.z(), 0.7071068f, 1e-6f);
    EXPECT_NEAR(d.length(), 1.0f, 1e-6f);
}

TEST(VekMathFunctionsTest, RotationBetweenVectors) {
    VekQuaternion4F q;
    VekPoint3F a(2, 0, 0);
    VekPoint3F b(0, 3, 0);
    // From x to y is a quarter turn about z, so the quaternion is (0, 0, sin 45, cos 45) with both
    // non-zero parts near 0.7071068.
    VekMath::rotationBetweenVectors(q, a, b);
    EXPECT_NEAR(q.z(), 0.7071068f, 1e-6f);
    EXPECT_NEAR(q.w(), 0.7071068f, 1e-6f);
    EXPECT_EQ(q.x(), 0.0f);
    // The caller's vectors are normalised.
    EXPECT_TRUE(a.isEqual(VekPoint3F(1, 0, 0)));
    EXPECT_TRUE(b.isEqual(VekPoint3F(0, 1, 0)));

    struct Case {
        VekPoint3F from, to;
    };
    // Opposite vectors have no single rotation axis, so the code must choose one; equal vectors
    // must give a rotation that leaves them where they are.
    const Case cases[] = {
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{1, 0, 0}, {-1, 0, 0}}, // opposite: half turn about y
        {{0, 0, 1}, {0, 0, -1}}, // opposite along the first fallback axis
        {{0, 1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // Copies are taken because the call normalises its arguments in place, so from and to
        // below are unit vectors.
        VekPoint3F from = c.from;
        VekPoint3F to = c.to;
        VekMath::rotationBetweenVectors(q, from, to);
        VekPoint3F turned;
        q.rotatePoint(from, turned);
        EXPECT_NEAR(turned.x(), to.x(), 1e-5f);
        EXPECT_NEAR(turned.y(), to.y(), 1e-5f);
        EXPECT_NEAR(turned.z(), to.z(), 1e-5f);
        // The quaternion must also stay unit length.
        EXPECT_NEAR(q.length(), 1.0f, 1e-5f);
    }
}

TEST(VekMathFunctionsTest, RandomPointsStayInTheTriangle) {
    const VekPoint2F a(0, 0), b(4, 0), c(0, 2);
    VekPoint2F p;
    // With no shared randomizer, randomPointInTriangle returns the third vertex c instead of a
    // random point. This needs every earlier test to have destroyed its shared instance.
    ASSERT_EQ(VekRandomizer::shared(), nullptr);
    VekMath::randomPointInTriangle(a, b, c, p);
    EXPECT_TRUE(p.isEqual(c));

    // The fixed seed of 11 makes the 1000 samples the same on every run.
    VekRandomizer::createShared(true, 11);
    bool farSide = false;
    for (int32_t i = 0; i < 1000; ++i) {
        VekMath::randomPointInTriangle(a, b, c, p);
        ASSERT_GE(p.x(), 0.0f);
        ASSERT_GE(p.y(), 0.0f);
        // The triangle (0, 0), (4, 0), (0, 2) is x >= 0, y >= 0 and x / 4 + y / 2 <= 1; the 1e-6
        // slack allows rounding on the hypotenuse.
        ASSERT_LE(p.x() / 4.0f + p.y() / 2.0f, 1.0f + 1e-6f);
        // At least one sample must land beyond x = 2, so the points must reach the far part of the
        // triangle.
        farSide = farSide || p.x() > 2.0f;
    }
    EXPECT_TRUE(farSide);
    // Destroying the shared instance restores the state the next randomizer test expects.
    VekRandomizer::destroyShared();
}

// Longitudes compare round the circle: some results come back unwrapped.
void expectCoord(const VekSphericalCoord2F& c, float longitude, float latitude,
                 float tolerance = 1e-3f) {
    // Comparing through angleDifference lets 190 and -170, or 180 and -180, count as the same
    // longitude.
    EXPECT_NEAR(VekMath::angleDifference(c.longitude(), longitude), 0.0f, tolerance)
        << c.longitude() << " vs " << longitude;
    EXPECT_NEAR(c.latitude(), latitude, tolerance);
}

TEST(VekMathFunctionsTest, GreatCircleDistancesAndBearings) {
    const VekSphericalCoord2F origin;
    // Coordinates are longitude then latitude, and the default is (0, 0). A quarter of the equator
    // on a sphere of radius 1 is pi/2.
    EXPECT_NEAR(VekMath::greatCircleDistance(origin, {90, 0}, 1.0f), kPi / 2.0f, 1e-6f);
    struct Bearing {
        VekSphericalCoord2F to;
        float bearing;
    };
    // Bearings are in degrees clockwise from north, in [0, 360), so west is 270 rather than -90.
    // Going north-east to (10, 10) the start bearing is about 44.56.
    const Bearing bearings[] = {{{0, 10}, 0.0f},
                                {{10, 0}, 90.0f},
                                {{0, -10}, 180.0f},
                                {{-10, 0}, 270.0f},
                                {{10, 10}, 44.56f}};
    for (const Bearing& b : bearings) {
        EXPECT_NEAR(VekMath::initialBearing(origin, b.to), b.bearing, 1e-2f);
        EXPECT_NEAR(VekMath::bearingByVectors(origin, b.to), b.bearing, 1e-2f);
    }
    // Along the equator the heading does not change; towards the north-east it does.
    EXPECT_NEAR(VekMath::finalBearing(origin, {10, 0}), 90.0f, 1e-3f);
    EXPECT_GT(VekMath::finalBearing(origin, {10, 10}), VekMath::initialBearing(origin, {10, 10}));

    const VekSphericalCoord2F pairs[][2] = {
        {{0, 0}, {90, 0}}, {{-30, 40}, {100, -20}}, {{12, 51}, {-74, 40}}};
    for (const auto& pair : pairs) {
        // On a radius of 6371, the two distance formulas must agree within 0.05, and the vector
        // bearing must match the angle bearing.
        const float distance = VekMath::greatCircleDistance(pair[0], pair[1], 6371.0f);
        EXPECT_NEAR(VekMath::arcDistance(pair[0], pair[1], 6371.0f), distance, 0.05f);
        EXPECT_NEAR(VekMath::bearingByVectors(pair[0], pair[1]),
                    VekMath::initialBearing(pair[0], pair[1]), 1e-2f);
    }
}

TEST(VekMathFunctionsTest, PointsAlongAGreatCircle) {
    const VekSphericalCoord2F a(-30, 40);
    const VekSphericalCoord2F b(100, -20);
    VekSphericalCoord2F out;
    // Fractions 0 and 1 must give back the end points.
    VekMath::intermediatePoint(a, b, out, 0.0f);
    expectCoord(out, -30, 40);
    VekMath::intermediatePoint(a, b, out, 1.0f);
    expectCoord(out, 100, -20);

    VekSphericalCoord2F mid;
    VekMath::midpoint(a, b, mid);
    // intermediatePoint at 0.5, midpoint and midpointByVectors must all give the same point, which
    // lies half the total distance from a.
    VekMath::intermediatePoint(a, b, out, 0.5f);
    expectCoord(out, mid.longitude(), mid.latitude());
    VekMath::midpointByVectors(a, b, out);
    expectCoord(out, mid.longitude(), mid.latitude());
    const float half = VekMath::greatCircleDistance(a, b, 1.0f) / 2.0f;
    EXPECT_NEAR(VekMath::greatCircleDistance(a, mid, 1.0f), half, 1e-5f);

    VekPoint3F tangent;
    for (float f : {0.25f, 0.5f, 0.8f}) {
        VekSphericalCoord2F viaAngles;
        VekMath::intermediatePoint(a, b, viaAngles, f);
        // Each call rewrites tangent, so the checks after the loop see the value left by the last
        // fraction, 0.8.
        VekMath::interpolateByVectors(a, b, out, &tangent, f);
        expectCoord(out, viaAngles.longitude(), viaAngles.latitude());
    }
    // The tangent is the unit direction of travel at a.
    EXPECT_NEAR(tangent.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(tangent.dot(a.toPoint3F()), 0.0f, 1e-5f);
    // A null tangent pointer is accepted.
    VekMath::interpolateByVectors(a, b, out, nullptr, 1.0f);
    expectCoord(out, 100, -20);
}

TEST(VekMathFunctionsTest, Destinations) {
    const VekSphericalCoord2F origin;
    VekSphericalCoord2F out;
    // The arguments are start, output, distance, bearing and radius: pi/2 due east on a unit
    // sphere reaches (90, 0).
    VekMath::destinationPoint(origin, out, kPi / 2.0f, 90.0f, 1.0f);
    expectCoord(out, 90, 0);
    // A radius of 180 / pi makes the distance equal degrees of arc, so 20 degrees east of 170
    // crosses to -170.
    VekMath::destinationPoint({170, 0}, out, 20.0f, 90.0f, 180.0f / kPi);
    expectCoord(out, -170, 0);

    const VekSphericalCoord2F start(-30, 40);
    for (float bearing : {0.0f, 45.0f, 135.0f, 250.0f}) {
        VekSphericalCoord2F viaAngles;
        VekMath::destinationPoint(start, viaAngles, 1500.0f, bearing, 6371.0f);
        VekPoint3F direction;
        VekMath::destinationByVectors(start, out, &direction, 1500.0f, bearing, 6371.0f);
        expectCoord(out, viaAngles.longitude(), viaAngles.latitude());
        // The bearing from start to the reached point must return the requested bearing, below
        // 360.
        const float back = VekMath::initialBearing(start, out);
        EXPECT_LT(back, 360.0f);
        EXPECT_NEAR(VekMath::angleDifference(back, bearing), 0.0f, 1e-2f);
        // The start direction is a unit tangent, and lies in the plane the path normal spans.
        const VekPoint3F p = start.toPoint3F();
        EXPECT_NEAR(direction.length(), 1.0f, 1e-5f);
        EXPECT_NEAR(direction.dot(p), 0.0f, 1e-5f);
        const VekPoint3F normal = VekMath::pathNormal(p, bearing);
        EXPECT_NEAR(normal.length(), 1.0f, 1e-5f);
        EXPECT_NEAR(normal.dot(direction), 0.0f, 1e-5f);
        EXPECT_NEAR(normal.dot(p), 0.0f, 1e-5f);
    }
    // Zero distance returns the start, and a null direction pointer is accepted.
    VekMath::destinationByVectors(start, out, nullptr, 0.0f, 10.0f, 1.0f);
    expectCoord(out, -30, 40);

    // At (0, 0), north is +z and east is +y.
    const VekPoint3F north = VekMath::headingVector(origin, 0.0f);
    EXPECT_NEAR(north.z(), 1.0f, 1e-6f);
    const VekPoint3F east = VekMath::headingVector(origin, 90.0f);
    EXPECT_NEAR(east.y(), 1.0f, 1e-6f);
    EXPECT_NEAR(VekMath::headingVector({30, 60}, 33.0f).length(), 1.0f, 1e-6f);
}

TEST(VekMathFunctionsTest, PathIntersections) {
    VekSphericalCoord2F out(7, 7);
    // Identical start points give -1 and leave out at (7, 7).
    EXPECT_EQ(VekMath::pathIntersection({10, 20}, {10, 20}, out, 0.0f, 90.0f), -1);
    EXPECT_TRUE(out.isEqual(7.0f, 7.0f));

    struct Case {
        VekSphericalCoord2F a, b;
        float bearingA, bearingB;
    };
    const Case cases[] = {
        {{0, -10}, {10, -10}, 45.0f, 315.0f},
        {{-30, 40}, {20, 10}, 100.0f, 350.0f},
        // On one meridian the triangle's cosines sit at -1, where rounding can overshoot.
        {{0, 10}, {0, -40}, 150.0f, 30.0f},
        {{-30, 40}, {-30, -20}, 100.0f, 80.0f},
    };
    for (const Case& c : cases) {
        // A return of 0 means success, and the crossing must be reachable ahead on both headings.
        ASSERT_EQ(VekMath::pathIntersection(c.a, c.b, out, c.bearingA, c.bearingB), 0);
        // The crossing lies ahead on both paths.
        EXPECT_NEAR(VekMath::initialBearing(c.a, out), c.bearingA, 1e-2f);
        EXPECT_NEAR(VekMath::initialBearing(c.b, out), c.bearingB, 1e-2f);
    }
    // Mirror-image paths from (0, -10) and (10, -10) meet halfway, at longitude 5.
    ASSERT_EQ(VekMath::pathIntersection({0, -10}, {10, -10}, out, 45.0f, 315.0f), 0);
    EXPECT_NEAR(out.longitude(), 5.0f, 1e-3f);

    // One heading south-east, the other north-east: ambiguous.
    EXPECT_EQ(VekMath::pathIntersection({0, 0}, {10, 0}, out, 135.0f, 45.0f), -3);
}

TEST(VekMathFunctionsTest, NumericTexts) {
    struct Case {
        const char* text;
        bool isInteger, isDigits, isFloat;
    };
    // The empty string passes all three predicates, and null passes none. A leading sign is
    // allowed for integers and floats but not digit strings, and a float may hold one decimal
    // point, leading or not. Exponents, spaces, inner or trailing signs and a second point are
    // rejected.
    const Case cases[] = {
        {"123", true, true, true},    {"-12", true, false, true},   {"+7", true, false, true},
        {"", true, true, true},       {"-1.5", false, false, true}, {"1.2.3", false, false, false},
        {"1-2", false, false, false}, {".5", false, false, true},   {"1e5", false, false, false},
        {" 1", false, false, false},  {"12-", false, false, false}, {nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        // Null cannot be streamed as a C string, so it gets a printable label.
        const char* label = c.text ? c.text : "(null)";
        EXPECT_EQ(VekMath::isIntegerString(c.text), c.isInteger) << label;
        EXPECT_EQ(VekMath::isDigitString(c.text), c.isDigits) << label;
        EXPECT_EQ(VekMath::isFloatString(c.text), c.isFloat) << label;
    }
}

} // namespace

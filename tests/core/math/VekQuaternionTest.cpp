/*
 * Checks the rotation math types by driving them with known turns and comparing against
 * hand-worked results. Quaternions are built from axis and angle, then multiplied, inverted,
 * interpolated, and turned into matrices and Euler angles. VekRotation3F keeps an axis, angle,
 * quaternion and matrix, and uses stale flags so that readers recompute only what a change made
 * out of date. Spherical coordinates are mapped to points and back, and checked for arc distances,
 * component arithmetic and null arguments. The expectQuaternion and aboutZ helpers give the tests
 * a common way to build and compare quaternions.
 */
#include "CoreTestSupport.h"
#include "core/math/VekMath.h"
#include "core/math/VekQuaternion4F.h"
#include "core/math/VekRotation3F.h"
#include "core/math/VekSphericalCoord2F.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace {

// The quaternion and spherical coordinate are required to be plain values that can be copied
// bytewise and passed around freely.
static_assert(std::is_trivially_copyable_v<VekQuaternion4F>);
static_assert(std::is_trivially_copyable_v<VekSphericalCoord2F>);
// It owns its axis, quaternion and matrix.
static_assert(!std::is_copy_constructible_v<VekRotation3F>);
static_assert(!std::is_copy_assignable_v<VekRotation3F>);

// This is sin 45° = cos 45°, the x/y/z and w parts of a 90° turn about a unit axis.
const float kHalfSqrt2 = 0.70710678f;

// Compares all four components against one absolute tolerance; a tolerance of 0 demands an exact
// match.
void expectQuaternion(const VekQuaternion4F& q, float x, float y, float z, float w,
                      float tolerance = 1e-6f) {
    EXPECT_NEAR(q.x(), x, tolerance);
    EXPECT_NEAR(q.y(), y, tolerance);
    EXPECT_NEAR(q.z(), z, tolerance);
    EXPECT_NEAR(q.w(), w, tolerance);
}

// A quarter turn gives z = sin 45° and w = cos 45°, because the quaternion stores half the angle.
VekQuaternion4F aboutZ(float degrees) {
    VekQuaternion4F q;
    q.setFromAxisAngleDegrees(VekPoint3F(0.0f, 0.0f, 1.0f), degrees);
    return q;
}

TEST(VekQuaternionTest, AxisAngleRoundTrip) {
    const VekQuaternion4F q = aboutZ(90.0f);
    expectQuaternion(q, 0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2);
    VekPoint3F axis;
    q.axis(&axis);
    expectPoint(axis, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(q.angle(), kPi / 2.0f, 1e-6f);

    VekQuaternion4F radians;
    radians.setAxisAngle(VekPoint3F(0.0f, 0.0f, 1.0f), kPi / 2.0f);
    expectQuaternion(radians, q.x(), q.y(), q.z(), q.w());

    // No turn has no axis; a scalar part just beyond 1 still gives angle 0, not NaN.
    VekQuaternion4F identity;
    // A default-constructed quaternion is all zeros, not the identity, so setIdentity is needed
    // before it can be used as "no turn".
    EXPECT_EQ(identity.length(), 0.0f);
    identity.setIdentity();
    identity.axis(&axis);
    EXPECT_TRUE(axis.isZero());
    EXPECT_EQ(identity.angle(), 0.0f);
    EXPECT_EQ(VekQuaternion4F(0.0f, 0.0f, 0.0f, 1.0000001f).angle(), 0.0f);
    // A scalar part below -1 is treated as -1, so the angle comes out as 2·π rather than NaN.
    EXPECT_NEAR(VekQuaternion4F(0.0f, 0.0f, 0.0f, -1.5f).angle(), 2.0f * kPi, 1e-6f);
    // A null output pointer must be accepted without a crash.
    identity.axis(nullptr);
}

TEST(VekQuaternionTest, ProductsAndInverses) {
    VekQuaternion4F q;
    // Two quarter turns about z make a half turn.
    q.multiply(aboutZ(90.0f), aboutZ(90.0f));
    const VekQuaternion4F half = aboutZ(180.0f);
    expectQuaternion(q, half.x(), half.y(), half.z(), half.w());
    // The result may be one of the operands.
    q = aboutZ(30.0f);
    // Two 30° turns make 60°, even though the output aliases both inputs.
    q.multiply(q, q);
    const VekQuaternion4F sixty = aboutZ(60.0f);
    expectQuaternion(q, sixty.x(), sixty.y(), sixty.z(), sixty.w());
    // Non-commuting turns: multiply(qy, qx) turns about x first, then about y.
    VekQuaternion4F qx, qy, xy, yx;
    qx.setFromAxisAngleDegrees(VekPoint3F(1.0f, 0.0f, 0.0f), 90.0f);
    qy.setFromAxisAngleDegrees(VekPoint3F(0.0f, 1.0f, 0.0f), 90.0f);
    xy.multiply(qy, qx);
    yx.multiply(qx, qy);
    VekPoint3F p(0.0f, 0.0f, 1.0f);
    // x first takes +z to -y, and the later quarter turn about y leaves -y where it is.
    xy.rotatePoint(p);
    expectPoint(p, 0.0f, -1.0f, 0.0f);
    p.set(0.0f, 0.0f, 1.0f);
    // y first takes +z to +x, and the later turn about x leaves +x where it is.
    yx.rotatePoint(p);
    expectPoint(p, 1.0f, 0.0f, 0.0f);

    VekQuaternion4F d;
    EXPECT_NEAR(d.difference(aboutZ(90.0f), aboutZ(180.0f)), 1.0f, 1e-6f);
    // The quaternion written to d is the 90° turn that separates the two inputs.
    expectQuaternion(d, 0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2);

    // This quaternion has length 5, so inverse and normalize both report the factor 1/5 = 0.2.
    VekQuaternion4F scaled(0.0f, 0.0f, 3.0f, 4.0f);
    VekQuaternion4F inverse;
    EXPECT_FLOAT_EQ(scaled.inverse(&inverse), 0.2f);
    expectQuaternion(inverse, 0.0f, 0.0f, -0.6f, 0.8f);
    EXPECT_FLOAT_EQ(scaled.normalize(), 0.2f);
    expectQuaternion(scaled, 0.0f, 0.0f, 0.6f, 0.8f);
    // (0,0,0.6,0.8)·(0,0,-0.6,0.8) = -0.36 + 0.64 = 0.28.
    EXPECT_FLOAT_EQ(scaled.dot(inverse), 0.28f);
    scaled.conjugate();
    expectQuaternion(scaled, 0.0f, 0.0f, -0.6f, 0.8f);
    scaled.negate();
    expectQuaternion(scaled, 0.0f, 0.0f, 0.6f, -0.8f);
}

TEST(VekQuaternionTest, SlerpTakesTheShorterArc) {
    VekQuaternion4F identity;
    identity.setIdentity();
    const VekQuaternion4F quarter = aboutZ(90.0f);
    VekQuaternion4F q;
    // Halfway from no turn to a 90° turn is a 45° turn.
    q.slerp(identity, quarter, 0.5f);
    const VekQuaternion4F eighth = aboutZ(45.0f);
    expectQuaternion(q, eighth.x(), eighth.y(), eighth.z(), eighth.w());
    q.slerp(identity, quarter, 0.0f);
    // At t = 0 the start is returned exactly, so the tolerance is zero.
    expectQuaternion(q, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);

    // -q is the same turn; slerp flips it instead of going the long way round.
    VekQuaternion4F negated = quarter;
    negated.negate();
    VekQuaternion4F viaNegated;
    // Each step is checked against the plain slerp, including t = 0.9 near the far end.
    for (float t : {0.25f, 0.5f, 0.9f}) {
        q.slerp(identity, quarter, t);
        viaNegated.slerp(identity, negated, t);
        expectQuaternion(viaNegated, q.x(), q.y(), q.z(), q.w());
    }
    // Nearly equal ends blend linearly instead of dividing by a vanishing sine.
    const VekQuaternion4F near = aboutZ(0.1f);
    q.slerp(identity, near, 0.5f);
    EXPECT_FALSE(std::isnan(q.w()));
    // With linear blending, z at t = 0.5 is half of the end's z.
    EXPECT_NEAR(q.z(), near.z() * 0.5f, 1e-7f);
}

TEST(VekQuaternionTest, MatricesAndRotatedPoints) {
    VekQuaternion4F identity;
    identity.setIdentity();
    double m[16];
    identity.toMatrix(m);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;

    const VekQuaternion4F quarter = aboutZ(90.0f);
    VekMath::quaternionToMatrix(quarter, m);
    // Column order: the first column is where x goes.
    EXPECT_NEAR(m[0], 0.0, 1e-6);
    EXPECT_NEAR(m[1], 1.0, 1e-6);
    // The second column, where y goes, begins with -1 because a quarter turn about z sends y to
    // -x.
    EXPECT_NEAR(m[4], -1.0, 1e-6);
    EXPECT_EQ(m[15], 1.0);
    VekPoint3F out;
    quarter.rotatePoint(VekPoint3F(1.0f, 2.0f, 3.0f), out);
    // (x, y, z) goes to (-y, x, z) for a quarter turn about z.
    expectPoint(out, -2.0f, 1.0f, 3.0f, 1e-5f);
}

TEST(VekQuaternionTest, EulerAnglesTurnAboutShiftedAxes) {
    const float a = 0.5f;
    VekQuaternion4F q;
    const VekPoint3F aboutY(a, 0.0f, 0.0f);
    // The x component of the Euler input turns about y, so only the y and w parts are set.
    q.setFromEuler(&aboutY);
    expectQuaternion(q, 0.0f, std::sin(a / 2.0f), 0.0f, std::cos(a / 2.0f));
    // A null input leaves the previous value untouched.
    q.setFromEuler(nullptr);
    expectQuaternion(q, 0.0f, std::sin(a / 2.0f), 0.0f, std::cos(a / 2.0f));

    // toEuler reads the angles back in another order, negated.
    struct Case {
        VekPoint3F in;
        VekPoint3F out;
    };
    // The x input comes back as -x, the y input lands in z and the z input lands in y, each
    // negated.
    const Case cases[] = {
        {VekPoint3F(a, 0.0f, 0.0f), VekPoint3F(-a, 0.0f, 0.0f)},
        {VekPoint3F(0.0f, a, 0.0f), VekPoint3F(0.0f, 0.0f, -a)},
        {VekPoint3F(0.0f, 0.0f, a), VekPoint3F(0.0f, -a, 0.0f)},
    };
    for (const Case& c : cases) {
        VekQuaternion4F e;
        VekMath::eulerToQuaternion(c.in, e);
        VekPoint3F angles;
        e.toEuler(&angles);
        expectPoint(angles, c.out.x(), c.out.y(), c.out.z());
        VekPoint3F viaMath;
        VekMath::quaternionToEuler(e, viaMath);
        EXPECT_TRUE(viaMath.isEqual(angles));
    }
    // Past the pole the sine is limited instead of giving NaN.
    VekPoint3F angles;
    // Both components are a little larger than kHalfSqrt2, so this quaternion lies just past the
    // pole.
    VekQuaternion4F(0.0f, -0.7072f, 0.0f, 0.7072f).toEuler(&angles);
    EXPECT_NEAR(angles.x(), kPi / 2.0f, 1e-6f);
}

TEST(VekRotation3FTest, DerivedValuesAreCachedUntilAChange) {
    const VekRotation3F none;
    EXPECT_EQ(none.axis(), nullptr);
    // A default rotation has no axis. Its zero quaternion counts as current, so only its matrix is
    // stale.
    EXPECT_EQ(none.flags(), VekRotation3F::kMatrixStale);
    ASSERT_NE(none.quaternion(), nullptr);
    EXPECT_EQ(none.quaternion()->length(), 0.0f);

    VekRotation3F r(VekPoint3F(0.0f, 0.0f, 1.0f), kPi / 2.0f);
    ASSERT_NE(r.axis(), nullptr);
    // Setting axis and angle makes both derived values stale.
    EXPECT_EQ(r.flags(), VekRotation3F::kQuaternionStale | VekRotation3F::kMatrixStale);
    const double* m = r.matrix();
    ASSERT_NE(m, nullptr);
    // Reading the matrix first brings the quaternion up to date, then the matrix, which clears
    // both flags.
    EXPECT_EQ(r.flags(), 0);
    EXPECT_NEAR(m[1], 1.0, 1e-6);
    // A second read returns the same buffer without recomputing.
    EXPECT_EQ(r.matrix(), m);
    EXPECT_EQ(r.flags(), 0);

    r.setAngle(kPi);
    EXPECT_EQ(r.flags(), VekRotation3F::kQuaternionStale | VekRotation3F::kMatrixStale);
    // Reading the quaternion clears only its own flag. A half turn about z is (0,0,1,0).
    expectQuaternion(*r.quaternion(), 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(r.flags(), VekRotation3F::kMatrixStale);
    EXPECT_NEAR(r.matrix()[0], -1.0, 1e-6);
    // Recomputing writes into the same matrix storage.
    EXPECT_EQ(r.matrix(), m);

    const VekPoint3F xAxis(1.0f, 0.0f, 0.0f);
    r.set(&xAxis, kPi / 2.0f);
    // Index 6 is the third row of the second column: a quarter turn about x sends y to +z.
    EXPECT_NEAR(r.matrix()[6], 1.0, 1e-6);
    // A null axis is ignored and the previous axis is kept.
    r.setAxis(nullptr);
    EXPECT_TRUE(r.axis()->isEqual(xAxis));
}

TEST(VekRotation3FTest, AGivenQuaternionReplacesTheAxis) {
    VekRotation3F r(VekPoint3F(1.0f, 0.0f, 0.0f), 1.0f);
    const VekQuaternion4F quarter = aboutZ(90.0f);
    r.setQuaternion(&quarter);
    // A quaternion given directly discards the axis, and only the matrix has to follow.
    EXPECT_EQ(r.axis(), nullptr);
    EXPECT_EQ(r.flags(), VekRotation3F::kMatrixStale);
    EXPECT_NEAR(r.matrix()[1], 1.0, 1e-6);

    // No axis to rebuild from: the angle changes but the given quaternion stays.
    r.setAngle(0.25f);
    EXPECT_EQ(r.angle(), 0.25f);
    expectQuaternion(*r.quaternion(), quarter.x(), quarter.y(), quarter.z(), quarter.w(), 0.0f);
    EXPECT_NEAR(r.matrix()[1], 1.0, 1e-6);

    // A null quaternion is ignored.
    r.setQuaternion(nullptr);
    expectQuaternion(*r.quaternion(), quarter.x(), quarter.y(), quarter.z(), quarter.w(), 0.0f);
    const VekPoint3F zAxis(0.0f, 0.0f, 1.0f);
    r.setAxis(&zAxis);
    // With an axis back, the quaternion is rebuilt from the kept angle 0.25, so z = sin(0.25 / 2).
    EXPECT_NEAR(r.quaternion()->z(), std::sin(0.125f), 1e-6f);
}

TEST(VekRotation3FTest, CopiesAreDeep) {
    VekRotation3F source(VekPoint3F(0.0f, 1.0f, 0.0f), kPi / 2.0f);
    // Copying from a pointer brings the source's cached values up to date first, so both sides end
    // with no stale flags.
    const VekRotation3F copy(&source);
    // The source was brought up to date on the way.
    EXPECT_EQ(source.flags(), 0);
    EXPECT_EQ(copy.flags(), 0);
    ASSERT_NE(copy.axis(), nullptr);
    EXPECT_NE(copy.axis(), source.axis());
    // The copy owns separate axis and matrix storage that holds the same values.
    EXPECT_NE(copy.matrix(), source.matrix());
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(copy.matrix()[i], source.matrix()[i]) << i;

    source.setAngle(0.0f);
    const VekPoint3F xAxis(1.0f, 0.0f, 0.0f);
    source.setAxis(&xAxis);
    // Later changes to the source do not reach the copy.
    EXPECT_TRUE(copy.axis()->isEqual(VekPoint3F(0.0f, 1.0f, 0.0f)));
    EXPECT_NEAR(copy.quaternion()->y(), kHalfSqrt2, 1e-6f);

    // Copying a rotation without an axis drops the target's.
    VekRotation3F target(VekPoint3F(1.0f, 0.0f, 0.0f), 1.0f);
    VekRotation3F axisless;
    const VekQuaternion4F quarter = aboutZ(90.0f);
    axisless.setQuaternion(&quarter);
    target.setFromRotation3F(&axisless);
    EXPECT_EQ(target.axis(), nullptr);
    EXPECT_NEAR(target.matrix()[1], 1.0, 1e-6);
    // A null source and a self-copy both leave the target as it was.
    target.setFromRotation3F(nullptr);
    target.setFromRotation3F(&target);
    EXPECT_NEAR(target.matrix()[1], 1.0, 1e-6);

    // Built from null: no axis, zero quaternion, and nothing marked stale.
    const VekRotation3F fromNull(static_cast<const VekRotation3F*>(nullptr));
    EXPECT_EQ(fromNull.axis(), nullptr);
    EXPECT_EQ(fromNull.flags(), 0);
    EXPECT_EQ(fromNull.quaternion()->length(), 0.0f);
    // The zero quaternion's matrix, as if it had been computed.
    EXPECT_EQ(fromNull.matrix()[0], 1.0);
    EXPECT_EQ(fromNull.matrix()[1], 0.0);
}

TEST(VekSphericalCoordTest, PointsOnTheSphere) {
    struct Case {
        // The longitude and latitude are in degrees, and the point is on the unit sphere.
        float longitude, latitude;
        VekPoint3F point;
    };
    const Case cases[] = {
        {0.0f, 0.0f, VekPoint3F(1.0f, 0.0f, 0.0f)},
        {90.0f, 0.0f, VekPoint3F(0.0f, 0.0f, -1.0f)},
        {-90.0f, 0.0f, VekPoint3F(0.0f, 0.0f, 1.0f)},
        {0.0f, 90.0f, VekPoint3F(0.0f, 1.0f, 0.0f)},
        {0.0f, -90.0f, VekPoint3F(0.0f, -1.0f, 0.0f)},
        {45.0f, 0.0f, VekPoint3F(kHalfSqrt2, 0.0f, -kHalfSqrt2)},
    };
    for (const Case& c : cases) {
        const VekSphericalCoord2F coord(c.longitude, c.latitude);
        expectPoint(coord.toPoint3F(), c.point.x(), c.point.y(), c.point.z());
        // The argument is a radius that scales the unit point.
        const VekPoint3F scaled = coord.toPoint3F(2.0f);
        expectPoint(scaled, 2.0f * c.point.x(), 2.0f * c.point.y(), 2.0f * c.point.z(), 1e-5f);
    }
    VekSphericalCoord2F pole;
    pole.setNorthPole();
    expectPoint(pole.toPoint3F(), 0.0f, 1.0f, 0.0f);
    pole.setSouthPole();
    EXPECT_TRUE(pole.isEqual(0.0f, -90.0f));
}

TEST(VekSphericalCoordTest, PointsBackToCoordinates) {
    const VekSphericalCoord2F coords[] = {
        {0.0f, 0.0f}, {30.0f, 45.0f}, {-120.0f, -60.0f}, {89.0f, 10.0f}, {-179.0f, 1.0f}};
    for (const VekSphericalCoord2F& c : coords) {
        const VekPoint3F p = c.toPoint3F(3.0f);
        VekSphericalCoord2F back;
        // setFromPoint3F uses the direction only, so radius 3 still gives back the same angles.
        back.setFromPoint3F(&p);
        EXPECT_NEAR(back.longitude(), c.longitude(), 1e-4f);
        EXPECT_NEAR(back.latitude(), c.latitude(), 1e-4f);
        const VekSphericalCoord2F viaPoint = p.toSphericalCoord();
        EXPECT_TRUE(viaPoint.isEqual(back));
    }
    // The longitude comes back unwrapped, in [-270, 90].
    const VekSphericalCoord2F west = VekPoint3F(-1.0f, 0.0f, -0.1f).toSphericalCoord();
    // -185.71 is the same meridian as 174.29, taken 360 lower.
    EXPECT_NEAR(west.longitude(), -185.71059f, 1e-3f);
    VekSphericalCoord2F kept(1.0f, 2.0f);
    // A null point leaves the coordinate as it was.
    kept.setFromPoint3F(nullptr);
    EXPECT_TRUE(kept.isEqual(1.0f, 2.0f));
}

TEST(VekSphericalCoordTest, DistancesAndArithmetic) {
    const VekSphericalCoord2F origin;
    const VekSphericalCoord2F east(90.0f, 0.0f);
    // Distance is the radius times the central angle: 90° apart at radius 1 gives π/2.
    EXPECT_NEAR(origin.distanceTo(&east, 1.0f), kPi / 2.0f, 1e-6f);
    // From the equator to the pole is 90°, which is π at radius 2.
    EXPECT_NEAR(origin.distanceTo(0.0f, 90.0f, 2.0f), kPi, 1e-5f);
    EXPECT_EQ(origin.distanceTo(nullptr, 1.0f), 0.0f);

    VekSphericalCoord2F c(10.0f, 20.0f);
    c.add(1.0f, 2.0f);
    c.sub(&origin);
    c.mul(2.0f);
    c.div(VekSphericalCoord2F(11.0f, 4.0f));
    // The arithmetic works component by component: (10,20)+(1,2) = (11,22), minus (0,0), times 2 =
    // (22,44), divided by (11,4) = (2,11).
    EXPECT_TRUE(c.isEqual(2.0f, 11.0f));
    // Null operands leave c unchanged, and a null comparison is unequal.
    c.add(static_cast<const VekSphericalCoord2F*>(nullptr));
    c.mul(static_cast<const VekSphericalCoord2F*>(nullptr));
    c.copyTo(nullptr);
    EXPECT_FALSE(c.isEqual(static_cast<const VekSphericalCoord2F*>(nullptr)));
    VekSphericalCoord2F copy(&c);
    EXPECT_TRUE(copy.isEqual(&c));
    copy.setZero();
    EXPECT_TRUE(copy.isZero());
    // Constructing from null gives the zero coordinate.
    EXPECT_TRUE(VekSphericalCoord2F(static_cast<const VekSphericalCoord2F*>(nullptr)).isZero());
}

} // namespace

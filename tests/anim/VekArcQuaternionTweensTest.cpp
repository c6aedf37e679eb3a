/*
 * Checks two tweens driven by setFraction and advance. VekPoint3FArcTrans is itself the moving
 * point: it swings the start direction about the cross product of its two directions, at the given
 * radius. VekQuaternion4FTrans rotates about a fixed axis by an angle interpolated between a start
 * and an end angle. For both, duration is the swept angle in radians rather than a distance, so a
 * quarter arc of radius 2 still lasts 1.5707964.
 */
#include "anim/VekPoint3FArcTrans.h"
#include "anim/VekProgress.h"
#include "anim/VekQuaternion4FTrans.h"

#include <gtest/gtest.h>

#include <cmath>

namespace S = VekProgressStatus;

namespace {

constexpr float Pi = 3.14159265f;

void expectPoint3F(const VekPoint3F& p, float x, float y, float z) {
    EXPECT_NEAR(p.x(), x, 1e-5f);
    EXPECT_NEAR(p.y(), y, 1e-5f);
    EXPECT_NEAR(p.z(), z, 1e-5f);
}

TEST(VekArcTransTest, QuarterArcTurnsAboutTheCrossAxis) {
    VekPoint3F a(1, 0, 0);
    VekPoint3F b(0, 1, 0);
    VekPoint3FArcTrans arc(&a, &b, false, 1, 0, 2.0f);
    expectPoint3F(*arc.axis(), 0, 0, 1);
    EXPECT_FLOAT_EQ(arc.duration(), 1.5707964f);
    // Before any progress the point is the start direction times the radius, which is (2, 0, 0).
    expectPoint3F(arc, 2, 0, 0);
    EXPECT_EQ(arc.setFraction(0.5f), S::Moved);
    // Fraction 0.5 of 90 degrees is 45 degrees, and 2 cos 45° = 2 sin 45° = sqrt(2).
    expectPoint3F(arc, std::sqrt(2.0f), std::sqrt(2.0f), 0);
    EXPECT_EQ(arc.advance(10.0f), S::Finished);
    expectPoint3F(arc, 0, 2, 0);
}

TEST(VekArcTransTest, FullCircleHasNoEndAndComesBackToTheStart) {
    VekPoint3F a(1, 0, 0);
    VekPoint3F b(0, 1, 0);
    VekPoint3FArcTrans arc(&a, &b, true, 1, 0, 1.0f);
    EXPECT_FLOAT_EQ(arc.duration(), 6.2831855f);
    // With the full-circle flag no end direction is kept, and the sweep is 2 pi.
    EXPECT_EQ(arc.to(), nullptr);
    // A quarter of the full turn lands on (0, 1, 0). toEnd and finish both return to the start,
    // because a full turn ends where it began.
    arc.setFraction(0.25f);
    expectPoint3F(arc, 0, 1, 0);
    arc.toEnd();
    expectPoint3F(arc, 1, 0, 0);
    arc.setFraction(0.5f);
    arc.finish();
    expectPoint3F(arc, 1, 0, 0);
}

TEST(VekArcTransTest, DegenerateDirectionsStayAtTheStart) {
    VekPoint3F a(1, 0, 0);
    VekPoint3F b(-1, 0, 0);
    // Opposite directions have a zero cross product, so the axis is zero and the point never
    // leaves the start even though the angle is pi.
    VekPoint3FArcTrans opposite(&a, &b, false, 1, 0, 1.0f);
    expectPoint3F(*opposite.axis(), 0, 0, 0);
    EXPECT_NEAR(opposite.duration(), Pi, 1e-6f);
    opposite.setFraction(0.5f);
    expectPoint3F(opposite, 1, 0, 0);

    // Nearly parallel directions whose dot product rounds past 1 must not give a NaN angle.
    VekPoint3F c(1, 1e-4f, 0);
    VekPoint3F d(1, 1.00001e-4f, 0);
    VekPoint3FArcTrans parallel(&c, &d, false, 1, 0, 1.0f);
    EXPECT_FALSE(std::isnan(parallel.duration()));
}

TEST(VekArcTransTest, SetFromToKeepsFractionAndAxis) {
    VekPoint3F a(1, 0, 0);
    VekPoint3F b(0, 1, 0);
    VekPoint3FArcTrans arc(&a, &b, false, 1, 0, 1.0f);
    arc.setFraction(0.25f);
    const float from[3] = {1, 0, 0};
    const float to[3] = {0, 0, 1};
    arc.setFromTo(from, to);
    EXPECT_FLOAT_EQ(arc.duration(), 1.5707964f);
    EXPECT_FLOAT_EQ(arc.progress()->fraction(), 0.25f);
    expectPoint3F(*arc.axis(), 0, 0, 1);
    // The axis stays (0, 0, 1) from the first pair, so a quarter of pi/2 about it is pi/8 in the
    // x-y plane.
    expectPoint3F(arc, std::cos(Pi / 8), std::sin(Pi / 8), 0);
    expectPoint3F(arc.valueAtPosition(0.0f), 1, 0, 0);
    EXPECT_FLOAT_EQ(arc.progress()->fraction(), 0.25f);
}

TEST(VekQuaternionTransTest, RotatesByTheInterpolatedAngle) {
    VekPoint3F axis(0, 1, 0);
    VekQuaternion4FTrans tween(&axis, 1, 0, 0.0f, Pi);
    EXPECT_FLOAT_EQ(tween.duration(), Pi);
    tween.setFraction(0.5f);
    // Half of pi is pi/2, and the quaternion holds half of that angle: sin(pi/4) on the axis
    // component and cos(pi/4) in w. x stays 0 because the axis has no x part.
    EXPECT_NEAR(tween.y(), std::sin(Pi / 4), 1e-6f);
    EXPECT_NEAR(tween.w(), std::cos(Pi / 4), 1e-6f);
    EXPECT_EQ(tween.x(), 0.0f);

    VekQuaternion4FTrans identity;
    EXPECT_EQ(identity.w(), 1.0f);
}

TEST(VekQuaternionTransTest, EndAtPositionAndEqualAngles) {
    VekPoint3F axis(0, 0, 1);
    VekQuaternion4FTrans tween(&axis, 1, 0, 0.0f, 2.0f);
    tween.setFraction(0.5f);
    // At fraction 0.5 of 0..2 the angle is 1. That becomes the end angle, with duration 1 and full
    // progress, and w is the cosine of half of it.
    tween.endAtPosition();
    EXPECT_FLOAT_EQ(tween.endAngle(), 1.0f);
    EXPECT_FLOAT_EQ(tween.duration(), 1.0f);
    EXPECT_FLOAT_EQ(tween.progress()->fraction(), 1.0f);
    EXPECT_NEAR(tween.w(), std::cos(0.5f), 1e-6f);

    VekQuaternion4FTrans still(&axis, 1, 0, 0.0f, 1.0f);
    // Equal angles give zero duration, so the first advance finishes and the quaternion holds 0.8:
    // half of it, 0.4, goes into w and z.
    still.setAngles(0.8f, 0.8f);
    EXPECT_FLOAT_EQ(still.duration(), 0.0f);
    EXPECT_EQ(still.advance(0.1f), S::Finished);
    EXPECT_NEAR(still.w(), std::cos(0.4f), 1e-6f);
    EXPECT_NEAR(still.z(), std::sin(0.4f), 1e-6f);
}

} // namespace

/*
 * Pins VekMath::wrapDegrees to the half-open range [0, 360), including rounding-edge, infinite,
 * NaN and huge inputs. It also checks the degree and radian converters, and repeats the fastAtan2
 * accuracy check over a radian sweep.
 */
#include "core/math/VekMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VekMathTest, WrapDegreesLandsInTheHalfOpenCircle) {
    struct Case {
        float in;
        float out;
    };
    // -30 + 360 = 330; -721 + 720 = -1, which wraps to 359; 1000.25 - 720 = 280.25.
    const Case cases[] = {
        {-30.0f, 330.0f},
        {720.0f, 0.0f},
        {0.0f, 0.0f},
        {359.5f, 359.5f},
        {360.0f, 0.0f},
        {-360.0f, 0.0f},
        {-721.0f, 359.0f},
        {1000.25f, 280.25f},
        // Plus 360 rounds to 360 itself; the result must still stay below it.
        {-1e-8f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VekMath::wrapDegrees(c.in), c.out) << "in " << c.in;
}

TEST(VekMathTest, WrapDegreesIsBoundedForExtremeInputs) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities wrap to 0, while NaN stays NaN.
    EXPECT_EQ(VekMath::wrapDegrees(inf), 0.0f);
    EXPECT_EQ(VekMath::wrapDegrees(-inf), 0.0f);
    EXPECT_TRUE(std::isnan(VekMath::wrapDegrees(std::numeric_limits<float>::quiet_NaN())));
    // Stepping by 360 would never move these; they must still return promptly and in range.
    for (float huge :
         {1e30f, -1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}) {
        const float wrapped = VekMath::wrapDegrees(huge);
        EXPECT_GE(wrapped, 0.0f) << huge;
        EXPECT_LT(wrapped, 360.0f) << huge;
    }
}

TEST(VekMathTest, DegreeRadianConversions) {
    // The converters take doubles and their results are compared as floats.
    EXPECT_FLOAT_EQ(VekMath::degreesToRadians(180.0), 3.14159265f);
    EXPECT_FLOAT_EQ(VekMath::degreesToRadians(-90.0), -1.57079633f);
    EXPECT_FLOAT_EQ(VekMath::radiansToDegrees(3.14159265358979), 180.0f);
    EXPECT_FLOAT_EQ(VekMath::radiansToDegrees(VekMath::degreesToRadians(37.5)), 37.5f);
}

} // namespace

namespace {

TEST(VekMathFastAtan2Test, ApproximatesAtan2) {
    constexpr float quarterPi = 0.78539816f;
    EXPECT_FLOAT_EQ(VekMath::fastAtan2(1.0f, 1.0f), quarterPi);
    EXPECT_FLOAT_EQ(VekMath::fastAtan2(1.0f, 0.0f), 2.0f * quarterPi);
    EXPECT_FLOAT_EQ(VekMath::fastAtan2(-1.0f, -1.0f), -3.0f * quarterPi);
    EXPECT_TRUE(std::isnan(VekMath::fastAtan2(0.0f, 0.0f)));
    // The sweep runs in 0.1 rad steps across nearly the whole circle, and every result must stay
    // within 0.075 rad.
    for (float angle = -3.1f; angle < 3.1f; angle += 0.1f)
        EXPECT_NEAR(VekMath::fastAtan2(std::sin(angle), std::cos(angle)), angle, 0.075f) << angle;
}

} // namespace

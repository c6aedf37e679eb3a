#include "core/VekMath.h"

#include <cmath>

float VekMath::wrapDegrees(float degrees) {
    if (std::isnan(degrees))
        return degrees;
    if (std::isinf(degrees))
        return 0.0f;
    // fmod is exact and leaves |degrees| < 360, so each loop below runs at most once even for
    // huge inputs.
    degrees = std::fmod(degrees, 360.0f);
    while (degrees < 0.0f)
        degrees += 360.0f;
    // A tiny negative angle plus 360 rounds up to 360 itself.
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

float VekMath::fastAtan2(float y, float x) {
    constexpr double quarterPi = 0.7853981633974483;
    constexpr double threeQuarterPi = 2.356194490192345;
    double a = std::fabs(double(y));
    double angle;
    if (x >= 0.0f) {
        double r = (double(x) - a) / (double(x) + a);
        angle = quarterPi - quarterPi * r;
    } else {
        double r = (double(x) + a) / (a - double(x));
        angle = threeQuarterPi - quarterPi * r;
    }
    return float(y < 0.0f ? -angle : angle);
}

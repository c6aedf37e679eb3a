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

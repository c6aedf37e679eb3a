#pragma once

// Stateless math helpers shared by the value types.
class VekMath {
public:
    // Any angle into [0, 360). NaN comes back unchanged; an infinite angle has no direction left
    // and gives 0.
    static float wrapDegrees(float degrees);
    // atan2 within about 0.07 radians, computed in double precision; (0, 0) gives NaN.
    static float fastAtan2(float y, float x);

    // Both conversions multiply in double precision so angles read from files round the same way
    // everywhere; the result is stored as f32.
    static float degreesToRadians(double degrees) {
        return static_cast<float>(degrees * 0.017453292519943);
    }
    static float radiansToDegrees(double radians) {
        return static_cast<float>(radians * 57.29577951308232);
    }
};

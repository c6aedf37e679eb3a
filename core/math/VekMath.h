#pragma once

#include <cstdint>

class VekGLMatrix4x4;
class VekLine3F;
class VekPoint2F;
class VekPoint3F;
class VekQuaternion4F;
class VekSphereF;
class VekSphericalCoord2F;

// Stateless math helpers shared by the value types. Angles are in the unit each function names;
// spherical coordinates are longitude and latitude in degrees, bearings degrees clockwise from
// north. Degenerate input (equal points, zero vectors) gives what the formulas give, often NaN.
class VekMath {
public:
    static constexpr float Pi = 3.14159265f;
    static constexpr float TwoPi = 6.2831855f;

    // 2D geometry.

    // Twice the signed area of p, a, b: positive when they turn counter-clockwise.
    static float orientation(const VekPoint2F& p, const VekPoint2F& a, const VekPoint2F& b);
    // p inside the axis-aligned box of the segment a-b, edges included.
    static bool isInSegmentBox(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& p);
    // Touching end points and collinear overlaps count as meeting.
    static bool segmentsIntersect(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& c,
                                  const VekPoint2F& d);
    // Degrees between unit vectors (not normalised, cosine not clamped).
    static float angleBetweenUnit2D(const VekPoint2F& a, const VekPoint2F& b);
    // Degrees between any vectors.
    static float angleBetween2D(const VekPoint2F& a, const VekPoint2F& b);

    // Approximations.

    // Within about 0.07 radians; (0, 0) is NaN.
    static float fastAtan2(float y, float x);
    // The exponent-halving bit trick alone: within a few percent for positive x.
    static float fastSqrt(float x);
    // Three Babylonian steps after scaling into [1, 100]: 0 for x <= 0, infinity and NaN come
    // back as they are.
    static float approxSqrt(float x);
    // acos with the argument limited to [-1, 1].
    static float safeAcos(float x);

    // Angles and numbers.

    // Any angle into [0, 360). NaN comes back unchanged; an infinite angle has no direction left
    // and gives 0.
    static float wrapDegrees(float degrees);
    // Into [-180, 180), with NaN and infinity as for wrapDegrees.
    static float wrapDegrees180(float degrees);
    // The turn from a to b in [-180, 180]; NaN when either is NaN, 0 when the difference is
    // infinite.
    static float angleDifference(float a, float b);
    // The remainder of v by n with the sign of v, the fraction of v kept. NaN when n is 0 or v
    // is not finite.
    static float modFloat(float v, int32_t n);
    static bool isNearZero(float x);
    static bool isNearlyEqual(float a, float b);
    // v mapped linearly from [inMin, inMax] onto [outMin, outMax]; not clamped.
    static float mapRange(float inMin, float inMax, float v, float outMin, float outMax);

    // Both conversions multiply in double precision so angles read from files round the same way
    // everywhere; the result is stored as f32.
    static float degreesToRadians(double degrees) {
        return static_cast<float>(degrees * 0.017453292519943);
    }
    static float radiansToDegrees(double radians) {
        return static_cast<float>(radians * 57.29577951308232);
    }

    // 3D vectors.

    // Radians in [0, pi]; accurate for small angles and needs no normalising.
    static float angleBetweenVectors(const VekPoint3F& a, const VekPoint3F& b);
    // Negative when a x b points away from reference; without a reference always positive.
    static float signedAngleBetweenVectors(const VekPoint3F& a, const VekPoint3F& b,
                                           const VekPoint3F* reference);
    // The unit direction turned about the unit axis by radians, counter-clockwise looking down
    // the axis. Neither input needs unit length.
    static void rotateDirectionAboutAxis(const VekPoint3F& direction, const VekPoint3F& axis,
                                         VekPoint3F& out, float radians);
    // Whether the infinite line through the two ends passes through the sphere (surface
    // included). A zero-length line gives NaN on the way and false.
    static bool lineIntersectsSphere(const VekLine3F& line, const VekSphereF& sphere);
    // The same for the segment between the ends.
    static bool segmentIntersectsSphere(const VekLine3F& line, const VekSphereF& sphere);
    // The matrix times (point, 1) in double precision; w is not divided out.
    static VekPoint3F transformPoint(const VekGLMatrix4x4& matrix, const VekPoint3F& point);
    // A uniform random point of the triangle, drawn by the shared randomizer; c when none is
    // shared.
    static void randomPointInTriangle(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& c,
                                      VekPoint2F& out);

    // Quaternions: the quaternion's own conversions.
    static void quaternionToEuler(const VekQuaternion4F& q, VekPoint3F& out);
    static void eulerToQuaternion(const VekPoint3F& radians, VekQuaternion4F& out);
    static void quaternionToMatrix(const VekQuaternion4F& q, double* out);
    // The shortest turn taking a onto b. Normalises a and b in place.
    static void rotationBetweenVectors(VekQuaternion4F& out, VekPoint3F& a, VekPoint3F& b);

    // Sphere coordinates.

    static void sphericalToPoint(const VekSphericalCoord2F& c, VekPoint3F& out, float radius);
    static void sphericalToUnitPoint(const VekSphericalCoord2F& c, VekPoint3F& out);
    // The longitude comes back in [-270, 90], not wrapped.
    static void pointToSpherical(const VekPoint3F& p, VekSphericalCoord2F& out);
    // Haversine distance along the great circle.
    static float greatCircleDistance(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                     float radius);
    // The same distance through the angle between the two points.
    static float arcDistance(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                             float radius);
    // The point fraction of the way from a to b along the great circle; NaN when a equals b.
    static void intermediatePoint(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                  VekSphericalCoord2F& out, float fraction);
    // The same by turning vectors; outTangent (may be null) gets the direction of travel at a.
    static void interpolateByVectors(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                     VekSphericalCoord2F& out, VekPoint3F* outTangent,
                                     float fraction);
    static void midpoint(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                         VekSphericalCoord2F& out);
    static void midpointByVectors(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                  VekSphericalCoord2F& out);
    // Degrees clockwise from north in [0, 360): the heading leaving a towards b.
    static float initialBearing(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b);
    // The heading arriving at b.
    static float finalBearing(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b);
    static float bearingByVectors(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b);
    // The unit direction of travel at c for a bearing in degrees.
    static VekPoint3F headingVector(const VekSphericalCoord2F& c, float bearing);
    // The normal of the great circle through the point with the bearing in degrees.
    static VekPoint3F pathNormal(const VekPoint3F& point, float bearing);
    // Where travelling the distance from start along the bearing ends.
    static void destinationPoint(const VekSphericalCoord2F& start, VekSphericalCoord2F& out,
                                 float distance, float bearing, float radius);
    // The same by turning vectors; outDirection (may be null) gets the start direction.
    static void destinationByVectors(const VekSphericalCoord2F& start, VekSphericalCoord2F& out,
                                     VekPoint3F* outDirection, float distance, float bearing,
                                     float radius);
    // Where the great circles leaving a and b on their bearings meet: 0 with out set; -1 when a
    // equals b, -2 for infinitely many crossings, -3 when ambiguous (out unchanged).
    static int32_t pathIntersection(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                    VekSphericalCoord2F& out, float bearingA, float bearingB);

    // Numeric text checks: false for null, true for the empty text.

    // Digits, with an optional leading sign.
    static bool isIntegerString(const char* text);
    static bool isDigitString(const char* text);
    // Digits, an optional leading sign and at most one decimal point of the current C locale.
    static bool isFloatString(const char* text);
};

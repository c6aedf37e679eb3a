/*
 * Collects stateless geometry helpers: 2D orientation and segment tests, approximate square roots
 * and arctangent, angle wrapping, 3D vector angles and rotations, line-sphere tests, and
 * navigation on a sphere given by latitude and longitude in degrees. The spherical functions come
 * in two kinds. Trigonometric formulas work in double, with degrees converted through rad. Vector
 * forms map coordinates to 3D points with toPoint3F or sphericalToPoint, work there, and map back
 * with pointToSpherical. randomPointInTriangle draws from the shared randomizer and isFloatString
 * reads the current C locale; the rest depend only on their arguments.
 */
#include "core/math/VekMath.h"

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekLine3F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"
#include "core/math/VekRandomizer.h"
#include "core/math/VekSphereF.h"
#include "core/math/VekSphericalCoord2F.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const double kTwoPi = 6.283185307179586;

// Degrees to radians rounded to f32 as everywhere else, then carried on in double.
double rad(float degrees) {
    return VekMath::degreesToRadians(degrees);
}

// Longitudes computed from atan2 are brought into [-180, 180). In f32: a double just below 180
// would round up to 180 on the way out.
float wrapLongitude(float degrees) {
    // Example: 190 becomes fmod(730, 360) - 180, which is -170; -180 maps to itself.
    return std::fmod(degrees + 540.0f, 360.0f) - 180.0f;
}

// Headings into [0, 360), in f32 for the same reason.
float wrapBearing(float degrees) {
    // Callers pass atan2 results in [-180, 180]. For example, -90 gives 270 and 180 gives 0.
    return std::fmod(degrees + 360.0f, 360.0f);
}

// Degrees into [low, low + 360): NaN as it is, an infinite angle (no direction left) as 0.
float wrapFrom(float degrees, float low) {
    if (std::isnan(degrees))
        return degrees;
    if (std::isinf(degrees))
        return 0.0f;
    // fmod is exact and leaves |degrees| < 360, so each loop below runs at most once even for
    // huge inputs.
    degrees = std::fmod(degrees, 360.0f);
    // Example with low -180: -190 stays -190 after fmod, and this loop gives 170. 540 becomes 180
    // after fmod, and the loop below gives -180.
    while (degrees < low)
        degrees += 360.0f;
    // A tiny angle below low plus 360 rounds up to low + 360 itself.
    while (degrees >= low + 360.0f)
        degrees -= 360.0f;
    return degrees;
}

// The haversine term of the angular distance between a and b.
double haversine(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b) {
    const double lat1 = rad(a.latitude());
    const double lat2 = rad(b.latitude());
    const double sinLat = std::sin((lat2 - lat1) * 0.5);
    const double sinLon = std::sin((rad(b.longitude()) - rad(a.longitude())) * 0.5);
    return sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLon * sinLon;
}

// acos with the argument limited to [-1, 1]: points on one meridian put the cosines of the
// triangle's angles exactly at +-1, and rounding can carry them just past it.
double clampedAcos(double x) {
    return std::acos(std::clamp(x, -1.0, 1.0));
}

double angularDistance(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b) {
    const double h = haversine(a, b);
    // The central angle in radians: 0 for equal points, and pi for antipodes, where h is 1.
    return 2.0 * std::atan2(std::sqrt(h), std::sqrt(1.0 - h));
}

// The argument arrives by value, so the caller's point is not changed.
VekPoint3F normalized(VekPoint3F p) {
    p.normalize();
    return p;
}

} // namespace

float VekMath::orientation(const VekPoint2F& p, const VekPoint2F& a, const VekPoint2F& b) {
    // Twice the signed area of triangle p, a, b. It is positive when they turn counter-clockwise
    // with y up, negative when clockwise, and zero when collinear. Example: p (0, 0), a (1, 0), b
    // (0, 1) gives 1.
    return (a.x() - p.x()) * (b.y() - p.y()) - (a.y() - p.y()) * (b.x() - p.x());
}

bool VekMath::isInSegmentBox(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& p) {
    // The bounds are inclusive, so points on the box edge count.
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) &&
           std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y());
}

bool VekMath::segmentsIntersect(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& c,
                                const VekPoint2F& d) {
    // d1 and d2 tell which side of cd the ends a and b lie on; d3 and d4 tell which side of ab the
    // points c and d lie on.
    const float d1 = orientation(a, c, d);
    const float d2 = orientation(b, c, d);
    const float d3 = orientation(a, b, c);
    const float d4 = orientation(a, b, d);
    // A proper crossing needs strictly opposite signs in both pairs. Example: a (0, 0), b (2, 2),
    // c (0, 2), d (2, 0) give d1 -4, d2 4, d3 4, d4 -4. A zero falls to the collinear cases below,
    // where the touching end must also lie in the other segment's box.
    if (d1 * d2 < 0.0f && d3 * d4 < 0.0f)
        return true;
    return (d1 == 0.0f && isInSegmentBox(c, d, a)) || (d2 == 0.0f && isInSegmentBox(c, d, b)) ||
           (d3 == 0.0f && isInSegmentBox(a, b, c)) || (d4 == 0.0f && isInSegmentBox(a, b, d));
}

float VekMath::angleBetweenUnit2D(const VekPoint2F& a, const VekPoint2F& b) {
    return a.angleTo(b);
}

float VekMath::angleBetween2D(const VekPoint2F& a, const VekPoint2F& b) {
    return VekPoint2F::angleBetween(&a, &b);
}

// A first-order approximation: pi/4 (1 - r) for x >= 0, and 3pi/4 - (pi/4) r otherwise. It is
// exact on the axes and diagonals: x 0, y 1 gives r -1 and pi/2, while x -1, y 0 gives pi. At the
// origin r is 0/0, so the result is NaN.
float VekMath::fastAtan2(float y, float x) {
    const double quarterPi = 0.7853981633974483;
    const double threeQuarterPi = 2.356194490192345;
    const double a = std::fabs(static_cast<double>(y));
    double angle;
    if (x >= 0.0f) {
        const double r = (x - a) / (x + a);
        angle = quarterPi - quarterPi * r;
    } else {
        const double r = (x + a) / (a - x);
        angle = threeQuarterPi - quarterPi * r;
    }
    // The sign of y mirrors the angle, so results lie in [-pi, pi].
    return static_cast<float>(y < 0.0f ? -angle : angle);
}

float VekMath::fastSqrt(float x) {
    // Integer arithmetic on the float's bit pattern: shifting right roughly halves the exponent,
    // giving a coarse root with no divide or loop.
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // Unsigned subtraction wraps where a signed one would overflow; the shift must be
    // arithmetic, as on the signed bits.
    int32_t halved = static_cast<int32_t>(bits - 0x800000u) >> 1;
    halved += 0x20000000;
    float result;
    std::memcpy(&result, &halved, sizeof result);
    return result;
}

float VekMath::approxSqrt(float x) {
    if (std::isnan(x) || x == std::numeric_limits<float>::infinity())
        return x;
    if (x <= 0.0f)
        return 0.0f;
    // Finite and positive, so both loops end: a float spans fewer than 40 powers of 100.
    double v = x;
    double scale = 1.0;
    // Each factor of 100 on v is a factor of 10 on the root, so v ends in [1, 100] and scale
    // carries the root of the rest. Example: 0.04 becomes v 4 with scale 0.1; the iterations reach
    // about 2, giving about 0.2.
    while (v < 1.0) {
        v *= 100.0;
        scale *= 0.1;
    }
    while (v > 100.0) {
        v *= 0.01;
        scale *= 10.0;
    }
    // An exact power of 100 needs no iteration.
    if (v == 1.0)
        return static_cast<float>(scale);
    // One fixed starting guess for each decade of v, then three Newton steps g = (v/g + g)/2.
    float g = v > 10.0 ? 5.51f : 1.741f;
    for (int32_t i = 0; i < 3; ++i)
        g = static_cast<float>((v / g + g) * 0.5);
    return static_cast<float>(g * scale);
}

float VekMath::safeAcos(float x) {
    // Inputs at or past -1 give pi and inputs at or past 1 give 0, instead of NaN from acos.
    if (x <= -1.0f)
        return 3.1415927f;
    if (x >= 1.0f)
        return 0.0f;
    return std::acos(x);
}

float VekMath::wrapDegrees(float degrees) {
    return wrapFrom(degrees, 0.0f);
}

float VekMath::wrapDegrees180(float degrees) {
    return wrapFrom(degrees, -180.0f);
}

float VekMath::angleDifference(float a, float b) {
    // The shortest signed turn from a to b, in [-180, 180]. Example: a 350 and b 10 give d -340,
    // then 20.
    float d = b - a;
    if (std::isnan(d))
        return d;
    if (std::isinf(d))
        return 0.0f;
    d = std::fmod(d, 360.0f);
    while (d < -180.0f)
        d += 360.0f;
    while (d > 180.0f)
        d -= 360.0f;
    return d;
}

float VekMath::modFloat(float v, int32_t n) {
    // A zero n or a non-finite v gives NaN.
    if (n == 0 || !std::isfinite(v))
        return std::numeric_limits<float>::quiet_NaN();
    // In doubles rather than integers: v may lie far beyond the int32_t range.
    const double whole = std::trunc(static_cast<double>(v));
    // The fraction is kept and only the whole part is reduced; the sign follows v, as with fmod.
    // Example: 7.5 with n 3 gives 0.5 + 1, which is 1.5; -7.5 gives -1.5.
    return static_cast<float>((v - whole) + std::fmod(whole, static_cast<double>(n)));
}

bool VekMath::isNearZero(float x) {
    return -1e-8f < x && x < 1e-8f;
}

bool VekMath::isNearlyEqual(float a, float b) {
    // The bound is absolute, not scaled by the magnitudes, so for values near 1 only equal floats
    // pass.
    return std::fabs(b - a) <= 1e-8f;
}

float VekMath::mapRange(float inMin, float inMax, float v, float outMin, float outMax) {
    // Linear: mapRange(0, 10, 5, 100, 200) gives 150. A v outside the input range maps outside the
    // output range.
    return outMin + (outMax - outMin) * (v - inMin) / (inMax - inMin);
}

float VekMath::angleBetweenVectors(const VekPoint3F& a, const VekPoint3F& b) {
    // atan2 of |a x b| and a . b gives the angle in [0, pi] without normalising, since both terms
    // carry the same product of lengths.
    return std::atan2(a.cross(b).length(), a.dot(b));
}

float VekMath::signedAngleBetweenVectors(const VekPoint3F& a, const VekPoint3F& b,
                                         const VekPoint3F* reference) {
    const VekPoint3F c = a.cross(b);
    float s = c.length();
    // With a reference, the angle turns negative when a x b points away from it. A NaN dot product
    // also counts as away, through the negated test.
    if (reference && !(c.dot(*reference) >= 0.0f))
        s = -s;
    return std::atan2(s, a.dot(b));
}

void VekMath::rotateDirectionAboutAxis(const VekPoint3F& direction, const VekPoint3F& axis,
                                       VekPoint3F& out, float radians) {
    const VekPoint3F v = normalized(direction);
    const VekPoint3F k = normalized(axis);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Rodrigues' rotation of the unit direction about the unit axis, so out has unit length for
    // nonzero inputs.
    out = v * c + k.cross(v) * s + k * (k.dot(v) * (1.0f - c));
}

namespace {

// The parameter of the point of the line through the ends nearest the centre (0 at start, 1 at
// end).
float nearestParameter(const VekLine3F& line, const VekSphereF& sphere) {
    const VekPoint3F dir = line.direction();
    // Projects centre minus start onto the direction. The divisor is zero when the ends are equal.
    return (*sphere.center() - *line.start()).dot(dir) / dir.squaredLength();
}

} // namespace

bool VekMath::lineIntersectsSphere(const VekLine3F& line, const VekSphereF& sphere) {
    // The whole line counts, because t is not clamped: a sphere behind start or past end can still
    // be hit.
    const VekPoint3F nearest = *line.start() + line.direction() * nearestParameter(line, sphere);
    return sphere.containsPoint(&nearest);
}

bool VekMath::segmentIntersectsSphere(const VekLine3F& line, const VekSphereF& sphere) {
    // Clamping to [0, 1] keeps the nearest point on the segment; when the centre projects beyond
    // an end, that end is used.
    const float t = std::clamp(nearestParameter(line, sphere), 0.0f, 1.0f);
    const VekPoint3F nearest = *line.start() + line.direction() * t;
    return sphere.containsPoint(&nearest);
}

VekPoint3F VekMath::transformPoint(const VekGLMatrix4x4& matrix, const VekPoint3F& point) {
    const double* m = matrix.getData();
    const double x = point.x(), y = point.y(), z = point.z();
    // The products are taken in double from the matrix's values and rounded to float only at the
    // end; row 3 is not used.
    return VekPoint3F(static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]),
                      static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]),
                      static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]));
}

void VekMath::randomPointInTriangle(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& c,
                                    VekPoint2F& out) {
    VekRandomizer* randomizer = VekRandomizer::shared();
    // Without a shared randomizer, u and v are 0, so w is 1 and out is c.
    float u = randomizer ? randomizer->random() : 0.0f;
    float v = randomizer ? randomizer->random() : 0.0f;
    // Points of the parallelogram's far half fold back into the triangle.
    if (u + v > 1.0f) {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    // u, v and w are barycentric weights summing to 1. Example: 0.7 and 0.6 fold to 0.3 and 0.4,
    // with w 0.3.
    const float w = 1.0f - u - v;
    out.set(u * a.x() + v * b.x() + w * c.x(), u * a.y() + v * b.y() + w * c.y());
}

void VekMath::quaternionToEuler(const VekQuaternion4F& q, VekPoint3F& out) {
    q.toEuler(&out);
}

void VekMath::eulerToQuaternion(const VekPoint3F& radians, VekQuaternion4F& out) {
    out.setFromEuler(&radians);
}

void VekMath::quaternionToMatrix(const VekQuaternion4F& q, double* out) {
    q.toMatrix(out);
}

void VekMath::rotationBetweenVectors(VekQuaternion4F& out, VekPoint3F& a, VekPoint3F& b) {
    // Both arguments are normalised in place, so the caller's vectors change.
    a.normalize();
    b.normalize();
    const float d = a.dot(b);
    if (d < -0.999f) {
        // Opposite directions: any axis at right angles to a will do for the half turn.
        VekPoint3F axis = VekPoint3F(0.0f, 0.0f, 1.0f).cross(a);
        // When a lies nearly along z, z x a is too short to normalise well, so x is used instead.
        if (axis.squaredLength() < 0.01f)
            axis = VekPoint3F(1.0f, 0.0f, 0.0f).cross(a);
        axis.normalize();
        out.setFromAxisAngleDegrees(axis, 180.0f);
        return;
    }
    // Half-angle form: with s = sqrt(2(1 + d)), the components are a x b / s and s / 2. Equal
    // vectors give d 1 and s 2, a zero cross product and a last component of 1.
    const VekPoint3F c = a.cross(b);
    const float s = std::sqrt((1.0f + d) * 2.0f);
    out.set(c.x() / s, c.y() / s, c.z() / s, s * 0.5f);
}

void VekMath::sphericalToPoint(const VekSphericalCoord2F& c, VekPoint3F& out, float radius) {
    const float lon = degreesToRadians(c.longitude());
    const float lat = degreesToRadians(c.latitude());
    // y is up. Latitude 0 and longitude 0 give (radius, 0, 0), longitude 90 gives about (0, 0,
    // -radius), and the poles lie on the y axis.
    const float ring = radius * std::cos(lat);
    out.set(ring * std::cos(lon), radius * std::sin(lat), -ring * std::sin(lon));
}

void VekMath::sphericalToUnitPoint(const VekSphericalCoord2F& c, VekPoint3F& out) {
    sphericalToPoint(c, out, 1.0f);
}

void VekMath::pointToSpherical(const VekPoint3F& p, VekSphericalCoord2F& out) {
    // The inverse of sphericalToPoint: (0, 0, -1) gives atan2(0, -1), which is 180, so longitude
    // 90. The longitude is not wrapped and lies in [-270, 90]; only the direction of p matters for
    // latitude.
    out.set(radiansToDegrees(std::atan2(p.x(), p.z())) - 90.0f,
            radiansToDegrees(std::asin(p.y() / p.length())));
}

float VekMath::greatCircleDistance(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                   float radius) {
    // The haversine angle times the radius, in double until the final rounding.
    return static_cast<float>(angularDistance(a, b) * radius);
}

float VekMath::arcDistance(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                           float radius) {
    VekPoint3F pa;
    VekPoint3F pb;
    sphericalToPoint(a, pa, radius);
    sphericalToPoint(b, pb, radius);
    // The same distance computed through 3D points and the vector angle, in float.
    return radius * angleBetweenVectors(pa, pb);
}

void VekMath::intermediatePoint(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                VekSphericalCoord2F& out, float fraction) {
    const double delta = angularDistance(a, b);
    const double lat1 = rad(a.latitude());
    const double lon1 = rad(a.longitude());
    const double lat2 = rad(b.latitude());
    const double lon2 = rad(b.longitude());
    // Spherical interpolation weights: fraction 0 gives wa 1 and wb 0, and so a; fraction 1 gives
    // b.
    const double wa = std::sin((1.0 - fraction) * delta) / std::sin(delta);
    const double wb = std::sin(fraction * delta) / std::sin(delta);
    // These x, y and z are unit-sphere coordinates with z towards the north pole, used only inside
    // this function; they are not sphericalToPoint's axes.
    const double x = wa * std::cos(lat1) * std::cos(lon1) + wb * std::cos(lat2) * std::cos(lon2);
    const double y = wa * std::cos(lat1) * std::sin(lon1) + wb * std::cos(lat2) * std::sin(lon2);
    const double z = wa * std::sin(lat1) + wb * std::sin(lat2);
    out.set(wrapLongitude(radiansToDegrees(std::atan2(y, x))),
            radiansToDegrees(std::atan2(z, std::hypot(x, y))));
}

void VekMath::interpolateByVectors(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                   VekSphericalCoord2F& out, VekPoint3F* outTangent,
                                   float fraction) {
    const VekPoint3F p = a.toPoint3F();
    const VekPoint3F q = b.toPoint3F();
    // theta is the given share of the angle from p to q. t is p's direction of travel towards q,
    // at right angles to p in their common plane.
    const float theta = fraction * angleBetweenVectors(p, q);
    const VekPoint3F n = normalized(p.cross(q));
    const VekPoint3F t = n.cross(p);
    if (outTangent)
        *outTangent = t;
    pointToSpherical(p * std::cos(theta) + t * std::sin(theta), out);
}

void VekMath::midpoint(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                       VekSphericalCoord2F& out) {
    const double lat1 = rad(a.latitude());
    const double lon1 = rad(a.longitude());
    const double lat2 = rad(b.latitude());
    const double dLon = rad(b.longitude()) - lon1;
    const double bx = std::cos(lat2) * std::cos(dLon);
    const double by = std::cos(lat2) * std::sin(dLon);
    const double lat =
        std::atan2(std::sin(lat1) + std::sin(lat2),
                   std::sqrt((std::cos(lat1) + bx) * (std::cos(lat1) + bx) + by * by));
    // The longitude comes out as an offset from lon1 and is then wrapped.
    const double lon = lon1 + std::atan2(by, std::cos(lat1) + bx);
    out.set(wrapLongitude(radiansToDegrees(lon)), radiansToDegrees(lat));
}

void VekMath::midpointByVectors(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                VekSphericalCoord2F& out) {
    // The normalised sum of the two points lies halfway along the shorter arc; antipodal points
    // sum to zero.
    pointToSpherical(normalized(a.toPoint3F() + b.toPoint3F()), out);
}

float VekMath::initialBearing(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b) {
    const double lat1 = rad(a.latitude());
    const double lat2 = rad(b.latitude());
    const double dLon = rad(b.longitude()) - rad(a.longitude());
    // The forward azimuth, clockwise from north, comes from atan2 in [-pi, pi] and is then brought
    // into [0, 360).
    const double theta = std::atan2(std::sin(dLon) * std::cos(lat2),
                                    std::cos(lat1) * std::sin(lat2) -
                                        std::sin(lat1) * std::cos(lat2) * std::cos(dLon));
    return wrapBearing(radiansToDegrees(theta));
}

float VekMath::finalBearing(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b) {
    // The reverse path's start bearing turned half round: an initial bearing of 270 from b to a
    // gives 90 at b.
    return std::fmod(initialBearing(b, a) + 180.0f, 360.0f);
}

float VekMath::bearingByVectors(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b) {
    const VekPoint3F p = a.toPoint3F();
    const VekPoint3F q = b.toPoint3F();
    const VekPoint3F north(0.0f, 1.0f, 0.0f);
    // Compares the normals of the great circle through p and q and of the meridian through p,
    // signed about p. At a pole, p x north is zero.
    const float angle = signedAngleBetweenVectors(p.cross(q), p.cross(north), &p);
    return wrapBearing(radiansToDegrees(angle));
}

VekPoint3F VekMath::headingVector(const VekSphericalCoord2F& c, float bearing) {
    const float lat = degreesToRadians(c.latitude());
    const float lon = degreesToRadians(c.longitude());
    const float theta = degreesToRadians(bearing);
    const float sinLat = std::sin(lat), cosLat = std::cos(lat);
    const float sinLon = std::sin(lon), cosLon = std::cos(lon);
    const float sinT = std::sin(theta), cosT = std::cos(theta);
    // Traced: latitude and longitude 0 give (0, 0, 1) for bearing 0 and (0, 1, 0) for bearing 90.
    return VekPoint3F(sinLon * cosT - sinLat * cosLon * sinT, sinT * cosLat,
                      cosLon * cosT + sinLon * sinLat * sinT);
}

VekPoint3F VekMath::pathNormal(const VekPoint3F& point, float bearing) {
    const float theta = degreesToRadians(bearing);
    // e and d are each divided by their own length, so only the bearing sets the mix. A point on
    // the y axis makes e zero.
    const VekPoint3F e = VekPoint3F(0.0f, 1.0f, 0.0f).cross(point);
    const VekPoint3F d = point.cross(e);
    return d * (std::sin(theta) / d.length()) - e * (std::cos(theta) / e.length());
}

void VekMath::destinationPoint(const VekSphericalCoord2F& start, VekSphericalCoord2F& out,
                               float distance, float bearing, float radius) {
    // delta is the angular distance in radians, so distance and radius must share a unit.
    const double delta = static_cast<double>(distance) / radius;
    const double theta = rad(bearing);
    const double lat1 = rad(start.latitude());
    const double lon1 = rad(start.longitude());
    // Standard destination on a great circle from the start, bearing and angular distance; the
    // longitude is an offset from lon1 and is wrapped below.
    const double lat2 = std::asin(std::sin(lat1) * std::cos(delta) +
                                  std::cos(lat1) * std::sin(delta) * std::cos(theta));
    const double lon2 = lon1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(lat1),
                                          std::cos(delta) - std::sin(lat1) * std::sin(lat2));
    out.set(wrapLongitude(radiansToDegrees(lon2)), radiansToDegrees(lat2));
}

void VekMath::destinationByVectors(const VekSphericalCoord2F& start, VekSphericalCoord2F& out,
                                   VekPoint3F* outDirection, float distance, float bearing,
                                   float radius) {
    const float delta = distance / radius;
    const float theta = degreesToRadians(bearing);
    const VekPoint3F p = start.toPoint3F();
    // east and north span the tangent plane at p; north has unit length only when p does.
    const VekPoint3F east = normalized(VekPoint3F(0.0f, 1.0f, 0.0f).cross(p));
    const VekPoint3F north = p.cross(east);
    const VekPoint3F direction = east * std::sin(theta) + north * std::cos(theta);
    if (outDirection)
        *outDirection = direction;
    // Moves p by the angle delta along the great circle in that direction.
    pointToSpherical(p * std::cos(delta) + direction * std::sin(delta), out);
}

int32_t VekMath::pathIntersection(const VekSphericalCoord2F& a, const VekSphericalCoord2F& b,
                                  VekSphericalCoord2F& out, float bearingA, float bearingB) {
    const double lat1 = rad(a.latitude());
    const double lon1 = rad(a.longitude());
    const double lat2 = rad(b.latitude());
    const double lon2 = rad(b.longitude());
    const double delta12 = 2.0 * std::asin(std::sqrt(haversine(a, b)));
    // Result codes: 0 with out set, -1 for equal points, -2 when both sines are zero, -3 when they
    // have opposite signs. out changes only on 0.
    if (delta12 == 0.0)
        return -1;
    const double thetaA = clampedAcos((std::sin(lat2) - std::sin(lat1) * std::cos(delta12)) /
                                      (std::sin(delta12) * std::cos(lat1)));
    const double thetaB = clampedAcos((std::sin(lat1) - std::sin(lat2) * std::cos(delta12)) /
                                      (std::sin(delta12) * std::cos(lat2)));
    double theta12;
    double theta21;
    // The sign of the longitude difference decides which triangle angle is the bearing from a to b
    // and which is the bearing from b to a, each in [0, 2pi).
    if (std::sin(lon2 - lon1) > 0.0) {
        theta12 = thetaA;
        theta21 = kTwoPi - thetaB;
    } else {
        theta12 = kTwoPi - thetaA;
        theta21 = thetaB;
    }
    const double theta13 = rad(bearingA);
    // alpha1 and alpha2 are the angles at a and b between the path through both points and each
    // given bearing.
    const double alpha1 = theta13 - theta12;
    const double alpha2 = theta21 - rad(bearingB);
    const double sin1 = std::sin(alpha1);
    const double sin2 = std::sin(alpha2);
    if (sin1 == 0.0 && sin2 == 0.0)
        return -2;
    if (sin1 * sin2 < 0.0)
        return -3;
    const double alpha3 =
        clampedAcos(-std::cos(alpha1) * std::cos(alpha2) + sin1 * sin2 * std::cos(delta12));
    // delta13 is the angular distance from a to the crossing. A destination step from a along
    // bearingA then places the crossing.
    const double delta13 = std::atan2(std::sin(delta12) * sin1 * sin2,
                                      std::cos(alpha2) + std::cos(alpha1) * std::cos(alpha3));
    const double lat3 = std::asin(std::sin(lat1) * std::cos(delta13) +
                                  std::cos(lat1) * std::sin(delta13) * std::cos(theta13));
    const double lon3 = lon1 + std::atan2(std::sin(theta13) * std::sin(delta13) * std::cos(lat1),
                                          std::cos(delta13) - std::sin(lat1) * std::sin(lat3));
    out.set(wrapLongitude(radiansToDegrees(lon3)), radiansToDegrees(lat3));
    return 0;
}

bool VekMath::isIntegerString(const char* text) {
    if (!text)
        return false;
    for (size_t i = 0; text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A sign is allowed only as the first character. The empty string and a lone sign pass,
        // since the loop finds nothing to reject.
        if (!std::isdigit(c) && !(i == 0 && (c == '+' || c == '-')))
            return false;
    }
    return true;
}

bool VekMath::isDigitString(const char* text) {
    if (!text)
        return false;
    for (size_t i = 0; text[i]; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool VekMath::isFloatString(const char* text) {
    if (!text)
        return false;
    // The decimal point comes from the current C locale, so "1.5" fails where that point is a
    // comma.
    const char point = std::localeconv()->decimal_point[0];
    bool seenPoint = false;
    for (size_t i = 0; text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c) || (i == 0 && (c == '+' || c == '-')))
            continue;
        // At most one point is allowed, and there is no exponent, so "1e5" is rejected.
        if (c != static_cast<unsigned char>(point) || seenPoint)
            return false;
        seenPoint = true;
    }
    return true;
}

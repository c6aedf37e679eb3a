/*
 * Culls points, spheres and boxes against six planes taken from the fixed-function GL matrices.
 * extractFromGL must run first, and again whenever those matrices change: it fills planes_, and
 * every distance and test reads only that array, so a filled frustum can be copied and queried
 * without GL. Point and sphere queries funnel into sphereTest, which can report the rejecting
 * plane. Box queries reduce each shape to min and max corners for boxTest.
 */
#include "render/VekFrustum.h"

#include "core/math/VekBox3F.h"
#include "core/math/VekCuboid3F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekSphereF.h"
#include "platform/VekGL.h"
#include "scene/object/VekObject3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// (a x + b y) + c z + d, in that order, in single precision.
inline float distance(const float* plane, float x, float y, float z) {
    // Parenthesised so every caller rounds the sum the same way; another grouping can change
    // results for points lying on a plane.
    return (plane[0] * x + plane[1] * y) + plane[2] * z + plane[3];
}

} // namespace

VekFrustum::VekFrustum() = default;

VekFrustum::~VekFrustum() = default;

VekFrustum* VekFrustum::extractFromGL() {
    double p[16];
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // C = P times M in GL's column-major layout, summed in double: element (row, col) sits at c[4
    // * col + row], so the planes are in the coordinates the model-view maps from.
    double c[16];
    for (int32_t col = 0; col < 4; ++col)
        for (int32_t row = 0; row < 4; ++row)
            c[4 * col + row] = p[row] * m[4 * col] + p[4 + row] * m[4 * col + 1] +
                               p[8 + row] * m[4 * col + 2] + p[12 + row] * m[4 * col + 3];
    // Row i of C is c[i], c[4 + i], c[8 + i], c[12 + i]; every plane is row 3 plus or minus a row.
    const int32_t rows[6] = {0, 0, 1, 1, 2, 2};
    // With rows: Right is row 3 minus row 0, Left plus row 0, Bottom plus row 1, Top minus row 1,
    // Near plus row 2, Far minus row 2, in VekFrustumPlane index order.
    const double signs[6] = {-1.0, 1.0, 1.0, -1.0, 1.0, -1.0};
    for (uint32_t i = 0; i < VekFrustumPlane::Count; ++i) {
        for (int32_t k = 0; k < 4; ++k)
            planes_[i][k] = static_cast<float>(c[4 * k + 3] + signs[i] * c[4 * k + rows[i]]);
        // Normalising after the cast to float makes distances Euclidean, so a sphere radius can be
        // compared with them.
        normalizePlane(i);
    }
    return this;
}

void VekFrustum::normalizePlane(uint32_t plane) {
    if (plane >= VekFrustumPlane::Count)
        return;
    float* q = planes_[plane];
    // Only a, b and c enter the length; d is scaled too, so the plane keeps the same points.
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    for (int32_t k = 0; k < 4; ++k)
        q[k] /= length;
}

void VekFrustum::copyTo(VekFrustum* dst) const {
    if (dst)
        std::memcpy(dst->planes_, planes_, sizeof planes_);
}

float VekFrustum::planeDistance(const float* point, uint32_t plane) const {
    if (!point)
        return 0.0f;
    return planeDistance(point[0], point[1], point[2], plane);
}

float VekFrustum::planeDistance(float x, float y, float z, uint32_t plane) const {
    if (plane >= VekFrustumPlane::Count)
        return 0.0f;
    return distance(planes_[plane], x, y, z);
}

float VekFrustum::distanceToObject(const VekObject3D* object, uint32_t plane) const {
    if (!object || !object->worldMatrix() || plane >= VekFrustumPlane::Count)
        return 0.0f;
    // Reads the translation in double, so the result can differ in its last bits from
    // planeDistance at the same point. A 0 from bad input looks like a point on the plane.
    const double* t = object->worldMatrix()->getTranslationData();
    const float* q = planes_[plane];
    return static_cast<float>(q[0] * t[0] + q[1] * t[1] + q[2] * t[2] + q[3]);
}

uint8_t VekFrustum::isPointInFront(const VekPoint3F* p, uint32_t plane) const {
    if (!p)
        return 0;
    return isPointInFront(p->x(), p->y(), p->z(), plane);
}

uint8_t VekFrustum::isPointInFront(float x, float y, float z, uint32_t plane) const {
    if (plane >= VekFrustumPlane::Count)
        return 0;
    const float d = distance(planes_[plane], x, y, z);
    // Any comparison with NaN is false, so the isnan check is what makes a NaN distance count as
    // in front.
    return d > 0.0f || std::isnan(d) ? 1 : 0;
}

uint8_t VekFrustum::isPointVisible(const VekPoint3F* p) const {
    return isPointVisible(p, nullptr);
}

uint8_t VekFrustum::isPointVisible(float x, float y, float z) const {
    return isPointVisible(x, y, z, nullptr);
}

uint8_t VekFrustum::isPointVisible(const VekPoint3F* p, uint8_t* failedPlane) const {
    if (!p)
        return 0;
    return isPointVisible(p->x(), p->y(), p->z(), failedPlane);
}

uint8_t VekFrustum::isPointVisible(float x, float y, float z, uint8_t* failedPlane) const {
    // Radius 0 makes the rejection test distance <= 0, so a point exactly on a plane is not
    // visible.
    return sphereTest(x, y, z, 0.0f, failedPlane);
}

uint8_t VekFrustum::isSphereVisible(const VekPoint3F* center, float radius) const {
    return isSphereVisible(center, nullptr, radius);
}

uint8_t VekFrustum::isSphereVisible(float x, float y, float z, float radius) const {
    return sphereTest(x, y, z, radius, nullptr);
}

uint8_t VekFrustum::isSphereVisible(const VekSphereF* s) const {
    return isSphereVisible(s, nullptr);
}

uint8_t VekFrustum::isSphereVisible(const VekPoint3F* center, uint8_t* failedPlane,
                                    float radius) const {
    if (!center)
        return 0;
    return sphereTest(center->x(), center->y(), center->z(), radius, failedPlane);
}

uint8_t VekFrustum::isSphereVisible(float x, float y, float z, float radius,
                                    uint8_t* failedPlane) const {
    return sphereTest(x, y, z, radius, failedPlane);
}

uint8_t VekFrustum::isSphereVisible(const VekSphereF* s, uint8_t* failedPlane) const {
    if (!s)
        return 0;
    return sphereTest(s->centerX(), s->centerY(), s->centerZ(), s->radius(), failedPlane);
}

uint8_t VekFrustum::sphereTest(float x, float y, float z, float radius,
                               uint8_t* failedPlane) const {
    // A point is a sphere of radius 0: rejected at distance <= 0. NaN never rejects.
    for (uint32_t i = 0; i < VekFrustumPlane::Count; ++i) {
        // Example: radius 2 at distance -1.5 is kept, since the sphere crosses the plane; at -2.0
        // it only touches from outside and is rejected.
        if (distance(planes_[i], x, y, z) <= -radius) {
            if (failedPlane)
                *failedPlane = static_cast<uint8_t>(i);
            return 0;
        }
    }
    // Written on both outcomes, so the caller never reads a stale index.
    if (failedPlane)
        *failedPlane = VekFrustumPlane::None;
    return 1;
}

uint8_t VekFrustum::isBoxVisible(const VekPoint3F* min, const VekPoint3F* max) const {
    if (!min || !max)
        return 0;
    return boxTest(min->x(), min->y(), min->z(), max->x(), max->y(), max->z());
}

uint8_t VekFrustum::isBoxVisible(const VekBox3F* box) const {
    if (!box)
        return 0;
    return isBoxVisible(box->minimum(), box->maximum());
}

uint8_t VekFrustum::isBoxVisible(const VekPoint3F* offset, const VekBox3F* box) const {
    if (!offset || !box)
        return 0;
    const VekPoint3F min = *box->minimum() + *offset;
    const VekPoint3F max = *box->maximum() + *offset;
    return isBoxVisible(&min, &max);
}

uint8_t VekFrustum::isBoxVisible(const VekCuboid3F* c) const {
    if (!c)
        return 0;
    return boxTest(c->centerX() - c->halfWidth(), c->centerY() - c->halfHeight(),
                   c->centerZ() - c->halfDepth(), c->centerX() + c->halfWidth(),
                   c->centerY() + c->halfHeight(), c->centerZ() + c->halfDepth());
}

uint8_t VekFrustum::boxTest(float x0, float y0, float z0, float x1, float y1, float z1) const {
    // Per plane only the corner farthest inside matters: when even it is not inside (distance
    // above 0), no corner is and the plane hides the whole box. NaN counts as not inside.
    for (const float* q : planes_) {
        // The larger product per axis picks the corner, so x0 above x1 also works. Example: plane
        // (1, 0, 0, -5) with x from 2 to 4 gives 4 - 5 = -1, hidden; x from 2 to 6 gives 1, kept.
        const float far = (std::max(q[0] * x0, q[0] * x1) + std::max(q[1] * y0, q[1] * y1)) +
                          std::max(q[2] * z0, q[2] * z1) + q[3];
        // Passing every plane separately does not prove the box meets the volume; a box beside an
        // edge can pass each plane and still return 1.
        if (!(far > 0.0f))
            return 0;
    }
    return 1;
}

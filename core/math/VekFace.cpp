/*
 * Describes a triangle with cached normal, plane distance, centroid and bounding radius, each
 * guarded by a bit in flags_. The vertex setters call verticesChanged. normal(), planeDistance(),
 * center() and radius() recompute a value only when its bit is clear, which is why they are not
 * const. On top of the plane the class answers signed distances, line and segment intersections,
 * point-in-triangle tests and triangle overlap. Point-in-triangle tests use three edge planes,
 * each a temporary VekFace holding only a normal and a distance and lying perpendicular to the
 * face.
 */
#include "core/math/VekFace.h"

#include <algorithm>
#include <cmath>
#include <utility>

VekFace::VekFace(const VekPoint3F* a, const VekPoint3F* b, const VekPoint3F* c) {
    setVertices(a, b, c);
}

VekFace::VekFace(const VekPoint3F* a, const VekPoint3F* b, const VekPoint3F* c,
                 const VekPoint3F* normal) {
    setVertices(a, b, c);
    // The given normal is kept unnormalised and marked valid, so normal() never replaces it with
    // one from the vertices.
    if (normal) {
        normal_ = *normal;
        flags_ |= kNormalValid;
    }
}

VekFace::VekFace(const VekFace* source) {
    if (!source)
        return;
    // Everything, the plane distance included: the flags copied with it say it is valid.
    *this = *source;
    // After the copy, this computes a normal only if the source had no valid one.
    computeNormal(true);
}

void VekFace::setVertex(uint32_t index, const VekPoint3F* p) {
    if (index > 2 || !p)
        return;
    vertices_[index] = *p;
    verticesChanged();
}

void VekFace::setVertex(uint32_t index, float x, float y, float z) {
    if (index > 2)
        return;
    vertices_[index].set(x, y, z);
    verticesChanged();
}

void VekFace::setVertex(uint32_t index, float x, float y) {
    if (index > 2)
        return;
    vertices_[index].set(x, y);
    verticesChanged();
}

void VekFace::setVertices(const VekPoint3F* a, const VekPoint3F* b, const VekPoint3F* c) {
    vertices_[0] = VekPoint3F(a);
    vertices_[1] = VekPoint3F(b);
    vertices_[2] = VekPoint3F(c);
    verticesChanged();
}

void VekFace::setVertexCoordinates(float x0, float y0, float z0, float x1, float y1, float z1,
                                   float x2, float y2, float z2) {
    vertices_[0].set(x0, y0, z0);
    vertices_[1].set(x1, y1, z1);
    vertices_[2].set(x2, y2, z2);
    verticesChanged();
}

void VekFace::setVerticesFromFace(const VekFace* face) {
    // A face whose vertices were never set is ignored, and this face keeps its own.
    if (!face || !(face->flags_ & kVerticesSet))
        return;
    std::copy(face->vertices_, face->vertices_ + 3, vertices_);
    verticesChanged();
}

const VekPoint3F* VekFace::vertex(uint32_t index) const {
    // Gives null for an index above 2 or before any vertices are set, which is why vertexX and its
    // siblings fall back to 0.
    return index <= 2 && (flags_ & kVerticesSet) ? &vertices_[index] : nullptr;
}

float VekFace::vertexX(uint32_t index) const {
    const VekPoint3F* p = vertex(index);
    return p ? p->x() : 0.0f;
}

float VekFace::vertexY(uint32_t index) const {
    const VekPoint3F* p = vertex(index);
    return p ? p->y() : 0.0f;
}

float VekFace::vertexZ(uint32_t index) const {
    const VekPoint3F* p = vertex(index);
    return p ? p->z() : 0.0f;
}

void VekFace::setNormal(const VekPoint3F* normal) {
    // An equal normal that is already valid is a no-op, so the cached plane distance survives.
    if (!normal || ((flags_ & kNormalValid) && normal_.isEqual(*normal)))
        return;
    normal_ = *normal;
    // The plane distance depends on the normal and is dropped. The centre and radius depend only
    // on the vertices and are kept.
    flags_ = static_cast<uint8_t>((flags_ | kNormalValid) & ~kPlaneDistanceValid);
}

void VekFace::setNormal(float x, float y, float z) {
    const VekPoint3F n(x, y, z);
    setNormal(&n);
}

void VekFace::computeNormal(bool normalise) {
    // A valid normal is kept even when normalise is asked, so one given through setNormal stays at
    // its own length.
    if (flags_ & kNormalValid)
        return;
    // (v1−v0)×(v2−v0) follows the winding. For example, (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
    // Unnormalised, its length is twice the area.
    normal_ = (vertices_[1] - vertices_[0]).cross(vertices_[2] - vertices_[0]);
    if (normalise)
        normal_.normalize();
    flags_ = static_cast<uint8_t>((flags_ | kNormalValid) & ~kPlaneDistanceValid);
}

const VekPoint3F* VekFace::normal() {
    computeNormal(true);
    return &normal_;
}

void VekFace::setPlaneDistance(float d) {
    planeDistance_ = d;
    flags_ |= kPlaneDistanceValid;
}

void VekFace::computePlaneDistance() {
    if (flags_ & kPlaneDistanceValid)
        return;
    // d = −v0·n makes n·p + d zero on the plane. For example, with n (0,0,1) and v0 at z 2, d is
    // −2, and a point at z 5 scores 3.
    planeDistance_ = -vertices_[0].dot(*normal());
    flags_ |= kPlaneDistanceValid;
}

float VekFace::planeDistance() {
    computePlaneDistance();
    return planeDistance_;
}

void VekFace::computeCenter() {
    // Without vertices, centre_ is left as it is and stays unflagged.
    if ((flags_ & kCenterValid) || !(flags_ & kVerticesSet))
        return;
    const VekPoint3F& a = vertices_[0];
    const VekPoint3F& b = vertices_[1];
    const VekPoint3F& c = vertices_[2];
    center_.set((a.x() + b.x() + c.x()) / 3.0f, (a.y() + b.y() + c.y()) / 3.0f,
                (a.z() + b.z() + c.z()) / 3.0f);
    flags_ |= kCenterValid;
}

void VekFace::computeRadius() {
    if (flags_ & kRadiusValid)
        return;
    computeCenter();
    float farthest = 0.0f;
    // Squared distances are compared and only the largest is rooted, which saves two square roots.
    for (const VekPoint3F& v : vertices_)
        farthest = std::max(farthest, center_.squaredDistance(v));
    radius_ = std::sqrt(farthest);
    flags_ |= kRadiusValid;
}

const VekPoint3F* VekFace::center() {
    computeCenter();
    return &center_;
}

float VekFace::radius() {
    computeRadius();
    return radius_;
}

void VekFace::translate(const VekPoint3F& offset) {
    for (VekPoint3F& v : vertices_)
        v += offset;
}

void VekFace::offsetAlongNormal(float distance) {
    // The normal of the vertices as they are: a stale one would move the face sideways.
    translate(*normal() * distance);
}

void VekFace::flip() {
    // Swapping two vertices reverses the winding and so the computed normal. The normal is
    // invalidated first because computeNormal returns early on a valid one. An absent normal is
    // left to be computed lazily.
    std::swap(vertices_[1], vertices_[2]);
    if (flags_ & kNormalValid) {
        invalidateNormal();
        computeNormal(true);
    }
}

float VekFace::signedDistance(const VekPoint3F& p) {
    computePlaneDistance();
    return planeSignedDistance(p, normal_, planeDistance_);
}

float VekFace::planeSignedDistance(const VekPoint3F& p, const VekPoint3F& normal, float d) {
    return normal.dot(p) + d;
}

int32_t VekFace::intersectPlane(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out) {
    // dir is not normalised, so the 0.001 parallel threshold scales with the segment length.
    const VekPoint3F dir = a - b;
    const float denom = normal()->dot(dir);
    if (std::fabs(denom) < 0.001f)
        return 0;
    // t solves n·(b − t·dir) + d = 0. For example, on plane z = 0 with a (0,0,1) and b (0,0,−3):
    // dir (0,0,4), t = −3/4 = −0.75, and the hit is (0,0,0). t is unbounded, so this is the whole
    // line.
    const float t = signedDistance(b) / denom;
    if (out)
        *out = b - dir * t;
    return 1;
}

int32_t VekFace::intersectSegment(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out) {
    // Only a strictly positive product rejects the segment, so an endpoint lying on the plane
    // still goes on to the intersection.
    if (signedDistance(a) * signedDistance(b) > 0.0f)
        return 0;
    return intersectPlane(a, b, out);
}

int32_t VekFace::hitsInside(const VekPoint3F& point, VekPoint3F* out) {
    float d[3];
    for (uint32_t i = 0; i < 3; ++i) {
        // Each edge plane, 0–1, 1–2 and 2–0, goes into a temporary. edgePlane cannot fail here,
        // because the indices are distinct and in range.
        VekFace plane;
        edgePlane(&plane, i, (i + 1) % 3);
        d[i] = plane.signedDistance(point);
    }
    // Either winding: inside is the same strict side of all three edges.
    const bool inside =
        (d[0] < 0.0f && d[1] < 0.0f && d[2] < 0.0f) || (d[0] > 0.0f && d[1] > 0.0f && d[2] > 0.0f);
    // The edge planes contain the normal direction, so this tests the prism over the triangle.
    // Points on an edge (distance 0) count as outside, and point itself is never checked against
    // the face plane.
    if (!inside)
        return 0;
    if (out)
        *out = point;
    return 1;
}

int32_t VekFace::segmentHitsTriangle(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out) {
    VekPoint3F point;
    if (!intersectSegment(a, b, &point))
        return 0;
    return hitsInside(point, out);
}

int32_t VekFace::intersectTriangle(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out) {
    VekPoint3F point;
    // Unlike segmentHitsTriangle, this uses the infinite line through a and b.
    if (!intersectPlane(a, b, &point))
        return 0;
    return hitsInside(point, out);
}

int32_t VekFace::intersectsTriangle(const VekPoint3F* t0, const VekPoint3F* t1,
                                    const VekPoint3F* t2) {
    if (!t0 || !t1 || !t2)
        return 0;
    const float d0 = signedDistance(*t0);
    const float d1 = signedDistance(*t1);
    const float d2 = signedDistance(*t2);
    // A vertex on the plane counts with the non-negative side. Distances (1, 2, 0) are rejected
    // here, while (−1, −2, 0) go on to the edge tests.
    if (d0 < 0.0f && d1 < 0.0f && d2 < 0.0f)
        return 0;
    if (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f)
        return 0;
    // Only the other triangle's edges are tested against this face, and the || stops at the first
    // hit.
    return segmentHitsTriangle(*t0, *t1, nullptr) || segmentHitsTriangle(*t1, *t2, nullptr) ||
                   segmentHitsTriangle(*t2, *t0, nullptr)
               ? 1
               : 0;
}

VekPoint3F VekFace::edgeNormal(const VekPoint3F& a, const VekPoint3F& b) {
    // (a−b)×n is perpendicular to both the edge and the face normal. Its side depends on the edge
    // order and the winding, which hitsInside accepts either way.
    VekPoint3F n = (a - b).cross(*normal());
    n.normalize();
    return n;
}

void VekFace::storeEdgePlane(VekFace* out, const VekPoint3F& a, const VekPoint3F& b) {
    const VekPoint3F n = edgeNormal(a, b);
    // The plane distance is stored last because setNormal clears its valid bit.
    out->invalidateNormal();
    out->setNormal(&n);
    // d = −a·n puts a, and with it b, on the edge plane.
    out->setPlaneDistance(-a.dot(n));
}

int32_t VekFace::edgePlane(VekFace* out, uint32_t i, uint32_t j) {
    // Gives −1 for a null out, a repeated index or an index above 2, and 0 otherwise.
    if (!out || i == j || i > 2 || j > 2)
        return -1;
    storeEdgePlane(out, vertices_[i], vertices_[j]);
    return 0;
}

int32_t VekFace::edgePlaneThrough(VekFace* out, const VekPoint3F& a, const VekPoint3F& b) {
    // Coincident points are rejected because a−b would be the zero vector.
    if (!out || a.isEqual(b))
        return -1;
    storeEdgePlane(out, a, b);
    return 0;
}

int32_t VekFace::perpendicularPlane(VekPoint3F* outNormal, float* outDistance, const VekPoint3F& a,
                                    const VekPoint3F& b) {
    // This is the same plane as edgePlaneThrough, still built on this face's normal, but written
    // to the two outputs.
    if (!outNormal || !outDistance || a.isEqual(b))
        return -1;
    *outNormal = edgeNormal(a, b);
    *outDistance = -a.dot(*outNormal);
    return 0;
}

#pragma once

#include "core/math/VekPoint3F.h"

#include <cstdint>

// A triangle p0, p1, p2 with its plane (normal . p + planeDistance = 0), centre and radius
// cached on demand: picking, collision and clipping against edge planes. Counter-clockwise
// vertices give a normal towards the viewer. A plain value.
class VekFace {
public:
    // Bits of flags(): which cached values are valid, and whether vertices were set.
    static constexpr uint8_t kPlaneDistanceValid = 1;
    static constexpr uint8_t kNormalValid = 2;
    static constexpr uint8_t kRadiusValid = 4;
    static constexpr uint8_t kCenterValid = 8;
    static constexpr uint8_t kVerticesSet = 16;

    VekFace() = default;
    // Null vertices stay zero.
    VekFace(const VekPoint3F* a, const VekPoint3F* b, const VekPoint3F* c);
    // With a known normal, taken as it is.
    VekFace(const VekPoint3F* a, const VekPoint3F* b, const VekPoint3F* c,
            const VekPoint3F* normal);
    // A copy with the normal computed when the source has none yet; null gives the zero face.
    explicit VekFace(const VekFace* source);

    // The vertex setters ignore an index above 2 and a null point, and invalidate every cached
    // value.
    void setVertex(uint32_t index, const VekPoint3F* p);
    void setVertex(uint32_t index, float x, float y, float z);
    // z is kept.
    void setVertex(uint32_t index, float x, float y);
    void setVertices(const VekPoint3F* a, const VekPoint3F* b, const VekPoint3F* c);
    void setVertexCoordinates(float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                              float y2, float z2);
    // Ignored for null or a face without vertices.
    void setVerticesFromFace(const VekFace* face);
    // Null for an index above 2 or before any vertex was set; the coordinates are then 0.
    const VekPoint3F* vertex(uint32_t index) const;
    float vertexX(uint32_t index) const;
    float vertexY(uint32_t index) const;
    float vertexZ(uint32_t index) const;

    // Takes the normal as it is (null ignored) and invalidates the plane distance, unless it
    // equals the valid normal exactly.
    void setNormal(const VekPoint3F* normal);
    void setNormal(float x, float y, float z);
    // (p1 - p0) x (p2 - p0), normalised when asked; nothing when the normal is valid.
    void computeNormal(bool normalise);
    // Computed (normalised) first when needed.
    const VekPoint3F* normal();
    void setPlaneDistance(float d);
    void computePlaneDistance();
    float planeDistance();
    void computeCenter();
    void computeRadius();
    const VekPoint3F* center();
    // The distance from the centre to the farthest vertex.
    float radius();
    void invalidateNormal() { flags_ &= ~kNormalValid; }
    void invalidatePlaneDistance() { flags_ &= ~kPlaneDistanceValid; }
    void invalidateRadius() { flags_ &= ~kRadiusValid; }
    void invalidateCenter() { flags_ &= ~kCenterValid; }
    uint8_t flags() const { return flags_; }

    // Move the vertices only: cached values and flags are left for the caller to invalidate.
    void translate(const VekPoint3F& offset);
    void offsetAlongNormal(float distance);
    // Reverses the winding (swaps p1 and p2); a valid normal is recomputed.
    void flip();

    float signedDistance(const VekPoint3F& p);
    static float planeSignedDistance(const VekPoint3F& p, const VekPoint3F& normal, float d);

    // Where the line through a and b meets the plane: 1 with out set (when given), 0 when the
    // line is parallel to it.
    int32_t intersectPlane(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out);
    // The same for the segment: 0 as well when both ends lie strictly on one side.
    int32_t intersectSegment(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out);
    // The segment (or line) meets the triangle strictly inside its edges: 1 with out set (when
    // given), else 0.
    int32_t segmentHitsTriangle(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out);
    int32_t intersectTriangle(const VekPoint3F& a, const VekPoint3F& b, VekPoint3F* out);
    // Whether an edge of the triangle t0, t1, t2 hits this face; 0 for null corners.
    int32_t intersectsTriangle(const VekPoint3F* t0, const VekPoint3F* t1, const VekPoint3F* t2);

    // The plane through edge i-j perpendicular to this face, into out's normal and plane
    // distance: 0, or -1 for a bad index pair or a null out. The normal points into the triangle
    // of a counter-clockwise face.
    int32_t edgePlane(VekFace* out, uint32_t i, uint32_t j);
    // The same for the line through a and b; -1 when they are equal or out is null.
    int32_t edgePlaneThrough(VekFace* out, const VekPoint3F& a, const VekPoint3F& b);
    // The same into plain outputs; -1 when a equals b or an output is null.
    int32_t perpendicularPlane(VekPoint3F* outNormal, float* outDistance, const VekPoint3F& a,
                               const VekPoint3F& b);

private:
    void verticesChanged() { flags_ = kVerticesSet; }
    // The unit normal of the plane through the line a-b perpendicular to this face.
    VekPoint3F edgeNormal(const VekPoint3F& a, const VekPoint3F& b);
    // That plane into out's normal and plane distance.
    void storeEdgePlane(VekFace* out, const VekPoint3F& a, const VekPoint3F& b);
    int32_t hitsInside(const VekPoint3F& point, VekPoint3F* out);

    VekPoint3F vertices_[3];
    VekPoint3F normal_;
    VekPoint3F center_;
    float radius_ = 0.0f;
    float planeDistance_ = 0.0f;
    uint8_t flags_ = 0;
};

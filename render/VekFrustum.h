#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekBox3F;
class VekCuboid3F;
class VekObject3D;
class VekPoint3F;
class VekSphereF;

// Plane indices of a VekFrustum, and the failed plane reported when none rejects.
namespace VekFrustumPlane {
constexpr uint32_t Right = 0;
constexpr uint32_t Left = 1;
constexpr uint32_t Bottom = 2;
constexpr uint32_t Top = 3;
constexpr uint32_t Near = 4;
constexpr uint32_t Far = 5;
constexpr uint32_t Count = 6;
constexpr uint8_t None = 255;
} // namespace VekFrustumPlane

// The six clipping planes of the current view volume, for culling. Each plane is a, b, c, d
// with a x + b y + c z + d the signed distance of a point, positive inside. Planes are tested in
// index order, so a reported failed plane is the lowest that rejects. Until the first extraction
// every plane is zero, which rejects everything.
class VekFrustum : public VekObject {
public:
    VekFrustum();
    ~VekFrustum() override;

    // Planes of projection x model-view as GL holds them now, each normalised. Returns this.
    VekFrustum* extractFromGL();
    // Divides the plane by the length of its normal; an index above 5 is ignored.
    void normalizePlane(uint32_t plane);
    // Nothing for null.
    void copyTo(VekFrustum* dst) const;

    // The signed distance; 0 for a plane index above 5.
    float planeDistance(const float* point, uint32_t plane) const;
    float planeDistance(float x, float y, float z, uint32_t plane) const;
    // Of the translation of the object's world matrix; 0 for a null object.
    float distanceToObject(const VekObject3D* object, uint32_t plane) const;
    // Distance above 0, or NaN: 1. A plane index above 5 gives 0; so does a null point.
    uint8_t isPointInFront(const VekPoint3F* p, uint32_t plane) const;
    uint8_t isPointInFront(float x, float y, float z, uint32_t plane) const;

    // 0 as soon as a plane gives a distance <= 0. The failed plane (when given) receives the
    // rejecting plane, or None. Null points are not visible.
    uint8_t isPointVisible(const VekPoint3F* p) const;
    uint8_t isPointVisible(float x, float y, float z) const;
    uint8_t isPointVisible(const VekPoint3F* p, uint8_t* failedPlane) const;
    uint8_t isPointVisible(float x, float y, float z, uint8_t* failedPlane) const;

    // 0 as soon as a plane gives a distance <= -radius; 0 for a null centre or sphere.
    uint8_t isSphereVisible(const VekPoint3F* center, float radius) const;
    uint8_t isSphereVisible(float x, float y, float z, float radius) const;
    uint8_t isSphereVisible(const VekSphereF* s) const;
    uint8_t isSphereVisible(const VekPoint3F* center, uint8_t* failedPlane, float radius) const;
    uint8_t isSphereVisible(float x, float y, float z, float radius, uint8_t* failedPlane) const;
    uint8_t isSphereVisible(const VekSphereF* s, uint8_t* failedPlane) const;

    // 0 when all eight corners lie outside one same plane (none at a distance above 0), else 1:
    // never hides a box that reaches into the volume, including one that encloses it. 0 for null
    // arguments.
    uint8_t isBoxVisible(const VekPoint3F* min, const VekPoint3F* max) const;
    uint8_t isBoxVisible(const VekBox3F* box) const;
    // The box moved by offset.
    uint8_t isBoxVisible(const VekPoint3F* offset, const VekBox3F* box) const;
    uint8_t isBoxVisible(const VekCuboid3F* c) const;

private:
    uint8_t sphereTest(float x, float y, float z, float radius, uint8_t* failedPlane) const;
    uint8_t boxTest(float x0, float y0, float z0, float x1, float y1, float z1) const;

    float planes_[6][4] = {};
};

#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekFace;
class VekObject3D;
class VekPoint2F;
class VekPoint3F;

// Finds what lies under a screen point in 3D content. It captures GL's viewport, model-view and
// projection at a moment of the caller's choosing and maps between screen points (display
// pixels, y down) and 3D points through GLU, and tests the pick line through a screen point
// against triangles, a scene object's mesh or a face's plane. The flip between screen and GL
// window y uses the captured viewport (2 y + height: the display height when the viewport is
// centred vertically, as a letterbox is). Every query answers -1 until the first capture.
class VekPick : public VekObject {
public:
    VekPick();
    ~VekPick() override;

    VekPick* retain() {
        VekObject::retain();
        return this;
    }

    // Reads GL's viewport and both matrices, and marks the pick captured.
    void capture();
    void setCaptured(uint8_t captured) { captured_ = captured; }
    uint8_t isCaptured() const { return captured_; }

    // Screen position and depth (0 near, 1 far) of p: 0; -1 not captured or a null argument, -2
    // when GLU fails.
    int8_t project(const VekPoint3F* p, VekPoint3F* out) const;
    // The point at depth z (along the view's z axis of the captured object space) on the line
    // from that space's origin through the screen point on the far plane: 0; -1 not captured or a
    // null argument, -2 when GLU fails.
    int8_t unProjectToDepth(const VekPoint2F* screen, VekPoint3F* out, float z) const;
    // The pick line through a screen point: origin on the near plane, origin + dir on the far
    // plane (dir not normalised). 0; -1 not captured, a null argument or the near point failed;
    // -2 the far point failed.
    int8_t getPickRay(VekPoint3F* origin, VekPoint3F* dir, const VekPoint2F* screen) const;

    // Captures with the transform (translation, rotation in degrees about x then y then z, scale;
    // each optional) multiplied onto the model-view, so that the line is in the faces' own space.
    // 1 when the line meets one of the count faces, 0 when none; -1 null faces, -2 the line cannot
    // be built. The matrix stack brackets the transform; GL is left in model-view mode.
    int32_t pickFaces(VekFace** faces, int32_t count, const float* translate, const float* rotate,
                      const VekPoint3F* scale, const VekPoint2F* screen);
    // The same against the triangles of the object's mesh, placed by the object's own position,
    // rotation and scale. 1 hit, 0 none; -1 null object, -2 no mesh, -3 the line cannot be built,
    // -4 a triangle of the mesh cannot be read.
    int32_t pickObject(VekObject3D* object, const VekPoint2F* screen);
    // Where the pick line through the screen point (with the matrices captured before) meets the
    // face's plane: 1 with out set, 0 when the line is parallel to it; -1 null face or out, -2 the
    // line cannot be built.
    int32_t intersectFacePlane(VekFace* face, const VekPoint2F* screen, VekPoint3F* out) const;

private:
    // The flip height for window y.
    float flipHeight() const;
    // The captured transform with a transform of the caller's multiplied on, then restored.
    void captureTransformed(const float* translate, const float* rotate, const VekPoint3F* scale);

    int32_t viewport_[4] = {};
    double modelView_[16] = {};
    double projection_[16] = {};
    uint8_t captured_ = 0;
};

#pragma once

#include "anim/VekPoint3FTrans.h"
#include "core/math/VekGLMatrix4x4.h"
#include "render/VekCamera.h"

#include <cstdint>
#include <optional>

// The perspective camera of 3D scenes: an eye position and rotation in degrees (or, with
// VekCameraFlags::LookAt, a target and an up vector), a vertical field of view in degrees with
// its derived companion along the longer viewport side, near and far clip distances in world
// units, and the view matrix captured by applyProjection. Optional parts follow the feature bits
// of VekCameraFlags: two frustums for culling (one reference held each) and two owned tweens that
// glide the position and the rotation. Every view change marks the world frustum stale, every
// projection change both. A near distance of 0 makes the horizontal field of view NaN.
class VekCamera3D : public VekCamera {
public:
    VekCamera3D();
    explicit VekCamera3D(uint16_t flags);
    ~VekCamera3D() override;

    // Fields of view 0, at the origin unturned, near 1, far 100, an identity view matrix, then
    // the parts the flags name.
    void init(uint16_t flags);
    // Creates each missing part the flags name (new frustums are stale until the next projection
    // set-up refills them) and ORs the flags in. Tweens run one loop, also those that existed.
    void addFeatures(uint16_t flags);
    // Drops the parts the feature bits of flags name and clears those bits.
    void removeFeatures(uint16_t flags);
    // Every optional part gone; the view matrix back to the identity.
    void clear();
    VekCamera3D* retain() {
        VekObject::retain();
        return this;
    }

    // Ids 2/20 (VekPoint2F: x, y), 3/21 (VekPoint3F position), 17-19 (position x, y, z), 22-24
    // (rotation x, y, z), 25 (VekPoint3F rotation) and 36 (field of view), through the virtual
    // setters. Null values and other ids are ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    uint8_t is3D() const override { return 1; }
    void projectionChanged() override;
    void viewChanged() override;

    void setPosition(float x, float y, float z) override;
    void setPosition(const float* xyz) override;
    void setPositionX(float x) override;
    void setPositionY(float y) override;
    void setPositionZ(float z) override;
    void setPositionXY(float x, float y) override;
    void setPosition(const VekPoint3F* p) override;
    void addToPositionX(float dx) override;
    void addToPositionY(float dy) override;
    void addToPositionZ(float dz) override;
    void addToPositionXY(float dx, float dy) override;
    void addToPosition(const VekPoint3F* d) override;
    const VekPoint3F* getPosition() const override { return &position_; }
    float getPositionX() const override { return position_.x(); }
    float getPositionY() const override { return position_.y(); }
    float getPositionZ() const override { return position_.z(); }
    VekPoint2F getPositionXZ() const override { return VekPoint2F(position_.x(), position_.z()); }

    void setRotation(float x, float y, float z) override;
    void setRotation(const float* xyz) override;
    void setRotationX(float x) override;
    void setRotationY(float y) override;
    void setRotationZ(float z) override;
    void setRotation(const VekPoint3F* r) override;
    void addToRotationX(float dx) override;
    void addToRotationY(float dy) override;
    void addToRotationZ(float dz) override;
    void addToRotation(const VekPoint3F* d) override;
    const VekPoint3F* getRotation() const override { return &rotation_; }
    float getRotationX() const override { return rotation_.x(); }
    float getRotationY() const override { return rotation_.y(); }
    float getRotationZ() const override { return rotation_.z(); }

    // Both are created when missing; only VekCameraFlags::LookAt makes the view use them.
    void setTarget(float x, float y, float z) override;
    void setTarget(const VekPoint3F* p) override;
    const VekPoint3F* getTarget() const override { return target_ ? &*target_ : nullptr; }
    void setUpVector(float x, float y, float z) override;
    void setUpVector(const VekPoint3F* p) override;
    const VekPoint3F* getUpVector() const override { return upVector_ ? &*upVector_ : nullptr; }

    void setFieldOfView(float degrees) override;
    float getFieldOfView() const override { return fieldOfView_; }
    float getHorizontalFieldOfView() const override { return horizontalFieldOfView_; }
    void setNearAndFarPlanes(float nearDistance, float farDistance) override;
    void setNearPlane(float distance) override;
    float getNearPlane() const override { return near_; }
    void setFarPlane(float distance) override;
    float getFarPlane() const override { return far_; }
    VekFrustum* getProjectionFrustum() const override { return projectionFrustum_; }
    VekFrustum* getWorldFrustum() const override { return worldFrustum_; }

    // The three axes from the origin to the far distance in red, green and blue. Leaves the vertex
    // array on (pointing at a local array), texturing off and the colour blue.
    void drawAxes() override;
    // Multiplies the captured view matrix onto the model-view, unless the view transform is off.
    void applyViewMatrix() override;
    // Viewport, perspective projection, identity model-view; refreshes stale frustums and
    // captures the view matrix (the model-view is back to the identity afterwards when a matrix
    // stack is current). GL is left in model-view mode.
    void applyProjection() override;

    void setPositionTween(const VekPoint3F* from, const VekPoint3F* to) override;
    int32_t advancePositionTween(uint8_t byFraction, float amount) override;
    int32_t seekPositionTween(uint8_t asFraction, float value) override;
    void setRotationTween(const VekPoint3F* from, const VekPoint3F* to) override;
    int32_t advanceRotationTween(uint8_t byFraction, float amount) override;
    int32_t seekRotationTween(uint8_t asFraction, float value) override;
    uint8_t areTweensFinished() const override;

    // Multiplies the view transform onto the current matrix: the look-at, or the inverse of
    // placing an object at the position turned about y, then z, then x.
    virtual void applyView();
    // The camera's state, optional parts and tweens go to dst (parts dst lacks are created);
    // parts this camera lacks are left as dst has them. The view matrix is not copied. Nothing
    // for null.
    virtual void copyTo3D(uint8_t sameName, VekCamera3D* dst) const;
    // Recomputes the field of view along the longer viewport side from the current viewport and
    // returns it.
    float updateFieldOfView();

private:
    enum class Tween { Position, Rotation };
    std::optional<VekPoint3FTrans>& tween(Tween which) {
        return which == Tween::Position ? positionTween_ : rotationTween_;
    }
    // After a clock step: a moved tween's value goes to the position or rotation setter.
    int32_t pushTweenValue(Tween which, int32_t status);
    void releaseFrustums(uint16_t flags);

    float fieldOfView_ = 0.0f;
    float horizontalFieldOfView_ = 0.0f;
    VekPoint3F position_;
    VekPoint3F rotation_;
    std::optional<VekPoint3F> target_;
    std::optional<VekPoint3F> upVector_;
    float near_ = 1.0f;
    float far_ = 100.0f;
    std::optional<VekPoint3FTrans> positionTween_;
    std::optional<VekPoint3FTrans> rotationTween_;
    VekGLMatrix4x4 viewMatrix_;
    VekFrustum* worldFrustum_ = nullptr;
    VekFrustum* projectionFrustum_ = nullptr;
};

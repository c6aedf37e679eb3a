#pragma once

#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint2I.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekRect2F.h"
#include "core/math/VekSize2F.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VekFrustum;
class VekPropertySet;

// Bits of a camera's flag word. The feature bits say which optional parts a 3D camera keeps.
namespace VekCameraFlags {
constexpr uint16_t ProjectionFrustum = 0x1;
constexpr uint16_t WorldFrustum = 0x2;
constexpr uint16_t RotationTween = 0x4;
constexpr uint16_t PositionTween = 0x8;
constexpr uint16_t LookAt = 0x10;
constexpr uint16_t NoViewTransform = 0x20;
constexpr uint16_t AutoFit = 0x40;
constexpr uint16_t ProjectionFrustumStale = 0x80;
constexpr uint16_t WorldFrustumStale = 0x100;
// Every optional part at once.
constexpr uint16_t AllFeatures = 0x1F;
} // namespace VekCameraFlags

// The set-up a camera applied last; later 2D drawing reads it to know its coordinate system.
enum class VekCameraProjectionMode : uint8_t {
    None = 0,
    NormalizedOrtho = 1,
    PixelOrtho = 2,
    Perspective = 3,
};

// Which class VekCamera::createCurrent makes.
namespace VekCameraType {
constexpr uint8_t Plain = 0;
constexpr uint8_t Perspective = 1;
} // namespace VekCameraType

// The viewport (a rectangle of the display, in pixels, origin top left, y down) and the
// projection that maps drawing into it. By itself the engine's 2D camera: orthographic in pixels
// or in normalised units (x 0..1, y 0..height/width), optionally letterboxed to a fixed aspect.
// Base of VekCamera3D, whose position, rotation, look-at, field-of-view and tween slots are no-ops
// (or null, 0, -1) here. Owns its name and property set. Exactly one camera is current at a time;
// the current pointer holds one reference. A zero viewport side is accepted: the ratios become
// infinite or NaN and the letterbox fit falls to its side-bars branch.
class VekCamera : public VekObject {
public:
    VekCamera();
    explicit VekCamera(uint16_t flags);
    ~VekCamera() override;

    // The viewport becomes the display (VekDevice), no fixed aspect, no name or properties.
    void init(uint16_t flags);
    // Frees the name and the property set.
    void freeData();
    VekCamera* retain() {
        VekObject::retain();
        return this;
    }
    VekObjectKind kind() const override { return VekObjectKind::Camera; }

    virtual uint8_t is3D() const { return 0; }
    virtual void makeCurrent() { setCurrent(this); }
    // Hooks of the 3D camera: mark its frustums stale.
    virtual void projectionChanged() {}
    virtual void viewChanged() {}

    // Position, in world units. Array and point arguments hold three floats; null is ignored.
    virtual void setPosition(float, float, float) {}
    virtual void setPosition(const float*) {}
    virtual void setPositionX(float) {}
    virtual void setPositionY(float) {}
    virtual void setPositionZ(float) {}
    // z is kept.
    virtual void setPositionXY(float, float) {}
    virtual void setPosition(const VekPoint3F*) {}
    virtual void addToPositionX(float) {}
    virtual void addToPositionY(float) {}
    virtual void addToPositionZ(float) {}
    virtual void addToPositionXY(float, float) {}
    virtual void addToPosition(const VekPoint3F*) {}
    // Borrowed (the camera holds it); null for a camera without one.
    virtual const VekPoint3F* getPosition() const { return nullptr; }
    virtual float getPositionX() const { return 0.0f; }
    virtual float getPositionY() const { return 0.0f; }
    virtual float getPositionZ() const { return 0.0f; }
    // (x, z): the ground position.
    virtual VekPoint2F getPositionXZ() const { return VekPoint2F(); }

    // Rotation angles about x, y and z, in degrees.
    virtual void setRotation(float, float, float) {}
    virtual void setRotation(const float*) {}
    virtual void setRotationX(float) {}
    virtual void setRotationY(float) {}
    virtual void setRotationZ(float) {}
    virtual void setRotation(const VekPoint3F*) {}
    virtual void addToRotationX(float) {}
    virtual void addToRotationY(float) {}
    virtual void addToRotationZ(float) {}
    virtual void addToRotation(const VekPoint3F*) {}
    // Borrowed; null for a camera without one.
    virtual const VekPoint3F* getRotation() const { return nullptr; }
    virtual float getRotationX() const { return 0.0f; }
    virtual float getRotationY() const { return 0.0f; }
    virtual float getRotationZ() const { return 0.0f; }

    // Look-at point and up direction. Borrowed; null while the camera has none.
    virtual void setTarget(float, float, float) {}
    virtual void setTarget(const VekPoint3F*) {}
    virtual const VekPoint3F* getTarget() const { return nullptr; }
    virtual void setUpVector(float, float, float) {}
    virtual void setUpVector(const VekPoint3F*) {}
    virtual const VekPoint3F* getUpVector() const { return nullptr; }

    // Vertical field of view in degrees (it spans the shorter viewport side) and clip distances.
    virtual void setFieldOfView(float) {}
    virtual float getFieldOfView() const { return 0.0f; }
    virtual float getHorizontalFieldOfView() const { return 0.0f; }
    virtual void setNearAndFarPlanes(float, float) {}
    virtual void setNearPlane(float) {}
    virtual float getNearPlane() const { return 0.0f; }
    virtual void setFarPlane(float) {}
    virtual float getFarPlane() const { return 0.0f; }
    // Borrowed (the camera holds one reference); null without the feature.
    virtual VekFrustum* getProjectionFrustum() const { return nullptr; }
    virtual VekFrustum* getWorldFrustum() const { return nullptr; }

    virtual void drawAxes() {}
    virtual void applyViewMatrix() {}
    virtual void applyProjection() {}
    // Viewport, glOrtho(0, 1, 0, height/width, -1, 1), identity model-view, no face culling. GL
    // is left in model-view mode.
    virtual void applyOrthoNormalized();
    // The same in pixels: glOrtho(0, viewport width, 0, viewport height, -1, 1).
    virtual void applyOrtho();

    // Tweens that glide the position and the rotation: -1 without the tween, else the clock's
    // status (VekProgressStatus).
    virtual void setPositionTween(const VekPoint3F*, const VekPoint3F*) {}
    virtual int32_t advancePositionTween(uint8_t, float) { return -1; }
    virtual int32_t seekPositionTween(uint8_t, float) { return -1; }
    virtual void setRotationTween(const VekPoint3F*, const VekPoint3F*) {}
    virtual int32_t advanceRotationTween(uint8_t, float) { return -1; }
    virtual int32_t seekRotationTween(uint8_t, float) { return -1; }
    virtual uint8_t areTweensFinished() const { return 1; }

    // Viewport, fixed aspect, projection mode, name (with " copy" appended unless sameName),
    // flags and a copy of the properties go to dst; nothing for null.
    virtual void copyTo(uint8_t sameName, VekCamera* dst) const;

    // Viewport. A new size refreshes the cached ratios and drops the cached diagonal.
    void setViewport(float x, float y, float w, float h);
    void setViewportSize(float w, float h);
    void setViewportOrigin(float x, float y);
    // The largest rectangle of the fixed aspect centred in (x, y, w, h); the whole box without
    // a fixed aspect.
    void setViewportFitted(float x, float y, float w, float h);
    void fitToDisplay();
    void updateAspect();
    // Borrowed (the camera holds them).
    const VekRect2F* getViewport() const { return &viewport_; }
    const VekPoint2F* getViewportOrigin() const { return &viewport_.origin(); }
    const VekSize2F* getViewportSize() const { return &viewport_.size(); }
    float getViewportX() const { return viewport_.x(); }
    float getViewportY() const { return viewport_.y(); }
    float getViewportWidth() const { return viewport_.width(); }
    float getViewportHeight() const { return viewport_.height(); }
    float getAspect() const { return aspect_; }
    float getHeightToWidth() const { return heightToWidth_; }
    // Computed on first use after a size change.
    float getDiagonal();

    // Width/height kept by the letterbox fit; storing does not refit. Not above 0: none.
    void setFixedAspect(float aspect) { fixedAspect_ = aspect; }
    float getFixedAspect() const { return fixedAspect_; }
    void clearFixedAspect() { fixedAspect_ = -1.0f; }
    // Auto-fit: the camera fits itself to the display whenever it becomes current.
    void setAutoFit(bool on);
    uint8_t isAutoFit() const { return (flags_ & VekCameraFlags::AutoFit) ? 1 : 0; }
    void enableViewTransform() { flags_ &= uint16_t(~VekCameraFlags::NoViewTransform); }
    void disableViewTransform() { flags_ |= VekCameraFlags::NoViewTransform; }
    VekCameraProjectionMode getProjectionMode() const { return projectionMode_; }
    uint16_t getFlags() const { return flags_; }

    // Null is ignored.
    void setName(const char* name);
    // Borrowed; null until named.
    const char* getName() const { return name_ ? name_->c_str() : nullptr; }
    // 1 when the set exists, 0 when created, -1 when it cannot be allocated.
    int32_t createProperties();
    // Borrowed (the camera owns it); null until created.
    VekPropertySet* getProperties() const { return properties_.get(); }
    void deleteProperties();

    // y mirrored for the applied 2D projection (y-down drawing to GL's y-up); unchanged otherwise.
    float flipY(float y) const;
    // Between display and viewport coordinates. The integer forms compute in single precision
    // and truncate toward zero. A null point reads as (0, 0).
    VekPoint2F screenToViewport(const VekPoint2F& p) const;
    VekPoint2F screenToViewport(const VekPoint2F* p) const {
        return screenToViewport(VekPoint2F(p));
    }
    VekPoint2I screenToViewport(const VekPoint2I* p) const;
    VekPoint2F viewportToScreen(const VekPoint2F* p) const;
    VekPoint2I viewportToScreen(const VekPoint2I* p) const;
    // Through the current camera; the point unchanged when none is current. The integer forms
    // truncate the origin first.
    static VekPoint2F toCurrentViewport(const VekPoint2F* p);
    static VekPoint2I toCurrentViewport(const VekPoint2I* p);
    static VekPoint2F fromCurrentViewport(const VekPoint2F* p);
    static VekPoint2I fromCurrentViewport(const VekPoint2I* p);

    // The current camera. createCurrent does not release a camera that was current: callers pair
    // it with destroyCurrent. It returns the new camera (borrowed, the current pointer holds it),
    // or null for an unknown type (VekCameraType) or when memory runs out.
    static VekCamera* createCurrent(uint8_t type, uint16_t flags);
    // Borrowed; when none is current, one is created with the last type and flags given to
    // createCurrent (a plain camera with flags 0 before any).
    static VekCamera* getCurrent();
    // Borrowed; null when none is current. Never creates one.
    static VekCamera* current() { return currentCamera_; }
    // Retains camera and releases the one that was current; an auto-fit camera is fitted to the
    // display. Null leaves no camera current.
    static void setCurrent(VekCamera* camera);
    static void destroyCurrent();
    // 1 when a camera is current and applied an orthographic projection last.
    static uint8_t isCurrent2D();

protected:
    // glViewport of the viewport with y counted from the bottom of the display.
    void applyViewport() const;
    void setProjectionMode(VekCameraProjectionMode mode) { projectionMode_ = mode; }
    void setFlags(uint16_t flags) { flags_ = flags; }
    void addFlags(uint16_t bits) { flags_ |= bits; }
    void clearFlags(uint16_t bits) { flags_ &= uint16_t(~bits); }

private:
    void applyOrthoSetUp(double right, double top, VekCameraProjectionMode mode);

    VekRect2F viewport_;
    float diagonal_ = 0.0f;
    float fixedAspect_ = -1.0f;
    float aspect_ = 0.0f;
    float heightToWidth_ = 0.0f;
    VekCameraProjectionMode projectionMode_ = VekCameraProjectionMode::None;
    std::optional<std::string> name_;
    uint16_t flags_ = 0;
    std::unique_ptr<VekPropertySet> properties_;

    static inline VekCamera* currentCamera_ = nullptr;
    static inline uint8_t defaultType_ = VekCameraType::Plain;
    static inline uint16_t defaultFlags_ = 0;
};

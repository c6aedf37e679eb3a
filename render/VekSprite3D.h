#pragma once

#include "core/math/VekPoint3F.h"
#include "render/VekSprite.h"

#include <optional>

class VekFace;

// A sprite in the current model-view space: a 3D position (its pivot), optional rotations about
// x, y and z in degrees (applied in that order), and a pixels-per-unit factor (256 at first).
// Sizes are given in pixels and held in world units: every size setter divides by the factor.
class VekSprite3D : public VekSprite {
public:
    VekSprite3D() = default;
    ~VekSprite3D() override;

    // Position, size, rotation and scale ids, then the base's.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    uint8_t spriteType() const override { return VekSpriteType::Space3D; }
    void setSizeQuiet(float w, float h) override;
    void setSizeQuiet(const VekSize2F* size) override;
    void setWidthQuiet(float w) override;
    void setHeightQuiet(float h) override;
    // As VekSprite2D::draw, in the current model-view space.
    void draw() override;

    void setPosition(float x, float y, float z) { position_.set(x, y, z); }
    // Null is ignored.
    void setPosition(const VekPoint3F* position);
    const VekPoint3F& position() const { return position_; }

    // Unless the size is kept, the size keeps its pixels: in units it scales by old / new. A
    // factor that is not above 0 is ignored, as every size would become infinite.
    void setPixelsPerUnit(float k);
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Null removes the rotation. A new rotation made by one angle starts at 0 on the others.
    void setRotation(const VekPoint3F* rotation);
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    void setRotationZ(float degrees);
    // Borrowed (the sprite holds it); null without a rotation.
    const VekPoint3F* rotation() const { return rotation_ ? &*rotation_ : nullptr; }

    // The quad as two faces in local space (z = 0, unscaled): face 0 of corners 0, 1, 2, face 1
    // of corners 0, 2, 3. 0, or -1 when the array or either face is null.
    int32_t getFaces(VekFace* faces[2]);

private:
    VekPoint3F& rotationOrZero();

    VekPoint3F position_;
    std::optional<VekPoint3F> rotation_;
    float pixelsPerUnit_ = 256.0f;
};

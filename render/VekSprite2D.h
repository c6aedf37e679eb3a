#pragma once

#include "core/math/VekPoint2F.h"
#include "render/VekSprite.h"

class VekMargins;

// A sprite in screen coordinates: pixels (or the normalised units of the current 2D camera),
// origin at the top left, y downwards. Its position is where the pivot lies; its angle, in
// degrees, turns it about that point. Drawn under an orthographic camera, whose flipY turns the
// position into GL's y-up coordinates; without a current camera the display height does.
class VekSprite2D : public VekSprite {
public:
    VekSprite2D() = default;
    ~VekSprite2D() override;

    // Position, size, angle, scale and viewport-relative ids, then the base's.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    uint8_t spriteType() const override { return VekSpriteType::Screen2D; }
    // Client vertex arrays on, normals off; the texture-coordinate and colour arrays, the
    // texture enable, the bound texture and the current colour are left as this sprite set them.
    // Needs the model-view matrix mode; the matrix itself is restored. Blending and depth are
    // the caller's.
    void draw() override;

    // Null is ignored.
    void setPosition(float x, float y);
    void setPosition(const VekPoint2F* position);
    const VekPoint2F& position() const { return position_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float angle() const { return angle_; }

    // The scaled extent in screen coordinates, ignoring the angle.
    float minX() const;
    float maxX() const;
    float minY() const;
    float maxY() const;
    // Strictly inside the extent.
    bool containsPoint(float x, float y) const;
    // The extent widened by margins left, right, top, bottom (null: the plain test).
    bool containsPoint(float x, float y, const VekMargins* margins) const;

private:
    VekPoint2F position_;
    float angle_ = 0.0f;
};

#pragma once

#include "core/math/VekPoint2F.h"
#include "core/math/VekSize2F.h"
#include "core/object/VekObject.h"

#include <array>
#include <cstdint>
#include <optional>

class VekColor3F;
class VekColor4F;
class VekRect2F;
class VekTexture;
class VekTextureAnimFrame;

// Bits of a sprite's flags.
namespace VekSpriteFlags {
constexpr uint8_t Hidden = 1;
// The quad is rebuilt from size and pivot at the next draw.
constexpr uint8_t GeometryDirty = 2;
// What applying a texture-atlas frame leaves alone.
constexpr uint8_t KeepSize = 4;
constexpr uint8_t KeepPivot = 8;
constexpr uint8_t KeepTexture = 16;
} // namespace VekSpriteFlags

// Which sprite class an object is (VekSprite::spriteType).
namespace VekSpriteType {
constexpr uint8_t Plain = 0;
constexpr uint8_t Screen2D = 1;
constexpr uint8_t Space3D = 2;
} // namespace VekSpriteType

// Colour modes: no colour (drawn white), one colour, or one per corner.
namespace VekSpriteColorMode {
constexpr uint8_t None = 0;
constexpr uint8_t Single = 1;
constexpr uint8_t Corners = 4;
} // namespace VekSpriteColorMode

// A coloured, optionally textured quad drawn with GL client arrays: its size (16 x 16 at first),
// a pivot (the fraction of the size at which the position lies: (0, 0) the top-left corner,
// (0.5, 0.5) the centre), an optional scale applied when drawing, colours, a texture with the
// texture coordinates of its corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, and
// wrap modes. The base draws nothing: VekSprite2D draws in screen pixels, VekSprite3D in the
// current model-view space. Holds one reference to its texture; owns everything else by value,
// so changing a sprite never allocates. Without texture coordinates a texture is not drawn.
// Updaters drive sprites through setAnimatedProperty with the shared property ids.
class VekSprite : public VekObject {
public:
    VekSprite();
    ~VekSprite() override;

    // Colours, texture, alpha, visibility and atlas frames; other ids are the subclasses'.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // A VekSpriteType value.
    virtual uint8_t spriteType() const { return VekSpriteType::Plain; }
    // Set the size without marking the geometry. A 3D sprite takes pixels and holds world units.
    virtual void setSizeQuiet(float w, float h);
    virtual void setSizeQuiet(const VekSize2F* size);
    virtual void setWidthQuiet(float w);
    virtual void setHeightQuiet(float h);
    // Nothing in the base.
    virtual void draw() {}

    // Negative toggles, 0 shows, anything else hides.
    void setHidden(int32_t value);
    bool isHidden() const { return flags_ & VekSpriteFlags::Hidden; }
    uint8_t flags() const { return flags_; }

    // Through the quiet setters; the geometry is marked when the size changed. Null is ignored.
    void setSize(float w, float h);
    void setSize(const VekSize2F* size);
    void setWidth(float w);
    void setHeight(float h);
    const VekSize2F& size() const { return size_; }
    // The size times the scale (the plain size without one).
    VekSize2F scaledSize() const;
    float scaledWidth() const;
    float scaledHeight() const;

    // Mark the geometry when changed. Null is ignored.
    void setPivot(float px, float py);
    void setPivot(const VekPoint2F* pivot);
    void setPivotX(float px);
    void setPivotY(float py);
    const VekPoint2F& pivot() const { return pivot_; }

    // Applied when drawing; never marks the geometry. Null removes the scale. A new scale made by
    // one axis starts at 1 on the other.
    void setScale(const VekPoint2F* scale);
    void setScale(float uniform);
    void setScaleX(float x);
    void setScaleY(float y);
    // Borrowed (the sprite holds it); null without a scale.
    const VekPoint2F* scale() const { return scale_ ? &*scale_ : nullptr; }

    bool keepsSize() const { return flags_ & VekSpriteFlags::KeepSize; }
    // Marks the geometry when the flag changes.
    void setKeepSize(bool on);
    void setKeepPivot(bool on);
    void setKeepTexture(bool on);

    // Retains the new texture and releases the held one; nothing when it is the same.
    void setTexture(VekTexture* texture);
    // Borrowed (the sprite holds one reference); null without a texture.
    VekTexture* texture() const { return texture_; }
    // VekWrapMode codes, drawn through the GL wrap table.
    void setWrap(uint8_t s, uint8_t t);
    uint8_t wrapS() const { return wrapS_; }
    uint8_t wrapT() const { return wrapT_; }

    // Texture coordinates, created on first use as four zero points. Null removes them; corners
    // past 3 are ignored.
    void setTexCoords(const VekPoint2F* four);
    void setTexCoord(uint32_t corner, float u, float v);
    void setTexCoordU(uint32_t corner, float u);
    void setTexCoordV(uint32_t corner, float v);
    // The whole texture upright: (0, 1), (1, 1), (1, 0), (0, 0).
    void resetTexCoords();
    // Upside down: (0, 0), (1, 0), (1, 1), (0, 1).
    void resetTexCoordsFlipped();
    // Horizontal swaps u between corners 0 and 1 and between 2 and 3; vertical swaps v between 0
    // and 3 and between 1 and 2.
    void flipTexCoords(bool horizontal, bool vertical);
    // From a rectangle in pixels measured from the image's top-left corner; flip exchanges the
    // rows, resize takes the rectangle's size. 0, or -1 for a null rectangle or without a
    // texture (or one of no size).
    int32_t setTexCoordsFromPixelRect(const VekRect2F* rect, bool flip, bool resize);
    // Borrowed (the sprite holds them); null without texture coordinates.
    const VekPoint2F* texCoords() const { return texCoords_ ? texCoords_->data() : nullptr; }

    // One colour; per-corner colours are dropped. Null removes every colour.
    void setColor(float r, float g, float b, float a);
    void setColor(const VekColor4F* color);
    // Red, green and blue of the one colour. Null removes every colour.
    void setColor3(const VekColor3F* color);
    void setGrey(float grey);
    void setAlpha(float alpha);
    // One white colour.
    void resetColor();
    // Four white corner colours, which colors() then lets the caller change.
    void setCornerColorsWhite();
    void clearColor();
    uint8_t colorMode() const { return colorMode_; }
    // Owned by the sprite: RGBA floats, four in the single mode, sixteen (corners 0 to 3) in
    // the corner mode; meaningless without colour.
    float* colors() { return colors_.data(); }
    const float* colors() const { return colors_.data(); }

    // Applies an atlas frame: its pixel size, pivot and texture unless kept, then its corners
    // as texture coordinates when the sprite has a texture. Null is ignored.
    void applyFrame(const VekTextureAnimFrame* frame);

    // Borrowed (the sprite holds it): corners 0 to 3 in a local space with y up, rebuilt first
    // when the geometry is marked.
    const VekPoint2F* quad();

    VekSprite* retain() {
        VekObject::retain();
        return this;
    }

protected:
    void markGeometry() { flags_ |= VekSpriteFlags::GeometryDirty; }
    void setFlag(uint8_t bit, bool on);
    // Size, width, height and scale ids, which both drawable kinds read alike: true when handled.
    bool applyShapeProperty(uint32_t propertyId, const void* value);
    // A draw's GL state, before the caller pushes and places its matrix: false when hidden;
    // otherwise the quad is current, the vertex array on, and the texture, texture-coordinate
    // and colour state set.
    bool prepareDraw();
    // A draw's end, once the matrix is placed: the quad as a triangle fan, then the matrix
    // pushed by the caller is popped. A subclass may cover the quad's area with geometry of its
    // own.
    virtual void drawQuadAndPop();
    // The held size, in whatever unit the subclass keeps it.
    VekSize2F size_{16.0f, 16.0f};

private:
    void rebuildQuad();
    // The one colour, made white first when the sprite has none or one per corner.
    float* singleColor();

    std::array<VekPoint2F, 4> quad_{};
    std::array<float, 16> colors_{};
    uint8_t colorMode_ = VekSpriteColorMode::None;
    VekPoint2F pivot_;
    std::optional<VekPoint2F> scale_;
    uint8_t flags_ = VekSpriteFlags::GeometryDirty;
    VekTexture* texture_ = nullptr;
    std::optional<std::array<VekPoint2F, 4>> texCoords_;
    uint8_t wrapS_ = 3;
    uint8_t wrapT_ = 3;
};

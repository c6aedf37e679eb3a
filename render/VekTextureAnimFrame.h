#pragma once

#include "anim/VekAnimFrame.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint2S.h"
#include "core/math/VekSize2US.h"

#include <cstdint>

class VekTexture;

// One picture of a texture atlas: the texture, the texture coordinates (u, v) of its corners 0
// top-left, 1 top-right, 2 bottom-right, 3 bottom-left (v = 1 is the top row of the image), its
// size in pixels and its pivot, both as a fraction of that size and in pixels. Holds one
// reference to its texture.
//
// The pixel size follows the corners and the texture while there is a texture (a mirrored frame,
// whose corners run backwards, has the same size as the plain one); without a texture it keeps
// its last value. The two pivots are kept in agreement, the pivot snapping to whole pixels. Along
// an axis of pixel size 0 a pixel pivot says nothing about the fraction, which is then kept.
class VekTextureAnimFrame : public VekAnimFrame {
public:
    VekTextureAnimFrame();
    ~VekTextureAnimFrame() override;

    // Corners outside 0 to 3 are ignored. Nothing happens when the value is unchanged.
    void setTexCoord(int8_t corner, float u, float v);
    void setTexCoordU(int8_t corner, float u);
    void setTexCoordV(int8_t corner, float v);
    // u = x / texture width, v = y / texture height; nothing without a texture (or one of no
    // size).
    void setTexCoordFromPixels(uint32_t corner, float x, float y);
    void setTexCoordUFromPixels(uint32_t corner, float x);
    void setTexCoordVFromPixels(uint32_t corner, float y);
    // The whole texture.
    void resetTexCoords();
    // Borrowed (the frame holds them): the four corners, two floats each, ready for GL.
    const VekPoint2F* texCoords() const { return corners_; }
    // All eight coordinates exactly those of the whole texture.
    bool isFullTexture() const;

    // Null is ignored.
    void setPivot(float x, float y);
    void setPivot(const VekPoint2F* pivot);
    void setPivotX(float x);
    void setPivotY(float y);
    void setPixelPivot(int16_t x, int16_t y);
    void setPixelPivot(const VekPoint2S* pivot);
    void setPixelPivotX(int16_t x);
    void setPixelPivotY(int16_t y);
    float pivotX() const { return pivot_.x(); }
    float pivotY() const { return pivot_.y(); }
    const VekPoint2F& pivot() const { return pivot_; }
    const VekPoint2S& pixelPivot() const { return pixelPivot_; }
    uint32_t pixelWidth() const { return pixelSize_.width(); }
    uint32_t pixelHeight() const { return pixelSize_.height(); }

    // Retains the new texture and releases the old; the pixel size and pivots follow.
    void setTexture(VekTexture* texture);
    // Releases the texture held, then loads path through the shared texture defaults, or else
    // the same file name from the data directory's "data/textures/": 0, -1 null path, -2 found
    // neither (the frame then has no texture).
    int32_t loadTexture(const char* path);
    // Borrowed (the frame holds one reference); null without a texture.
    VekTexture* getTexture() const { return texture_; }

    // Binds the texture when there is one (GL_TEXTURE_2D stays bound to it) and returns the
    // corners (borrowed).
    const VekPoint2F* texCoordsBound();
    // The same, and sets them as the texture-coordinate array: 0.
    int32_t applyTexCoords();

private:
    void updatePixelSize();
    // The pixel pivot from the pivot, then back until neither changes.
    void pivotChanged();
    // The pivot from the pixel pivot, then back until neither changes.
    void pixelPivotChanged();
    VekPoint2S pixelPivotFromPivot() const;
    VekPoint2F pivotFromPixelPivot() const;

    VekPoint2F corners_[4];
    VekSize2US pixelSize_;
    VekPoint2F pivot_;
    VekPoint2S pixelPivot_;
    VekTexture* texture_ = nullptr;
};

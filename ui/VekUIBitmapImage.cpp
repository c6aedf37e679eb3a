/*
 * Draws a retained texture into the view's placed rectangle, either directly through VekShapes or
 * from a cached render-target picture. drawContent tries drawPicture first when no image style is
 * set. drawPicture requires an open quad batch, a pixel-ortho camera and a modelview matrix with
 * unit scale and whole-pixel edges. It then builds a PictureKey and calls renderPicture only when
 * that key differs from pictureKey_ or the picture is gone. setTexture clears pictureKey_, so a
 * picture from the old texture is redrawn before it is reused.
 */
#include "ui/VekUIBitmapImage.h"

#include "core/math/VekRect2I.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekQuadBatch.h"
#include "render/VekRenderTarget.h"
#include "render/VekShapes.h"
#include "render/VekTexture.h"
#include "ui/VekUIScissor.h"

#include <algorithm>
#include <cmath>
#include <new>

VekUIBitmapImage::VekUIBitmapImage() = default;

VekUIBitmapImage::VekUIBitmapImage(uint8_t imageFlags) : VekUIImage(imageFlags) {}

VekUIBitmapImage::VekUIBitmapImage(uint8_t imageFlags, uint32_t viewFlags)
    : VekUIImage(imageFlags, viewFlags) {}

VekUIBitmapImage::VekUIBitmapImage(const VekRect2F& frame) : VekUIImage(frame) {}

VekUIBitmapImage::VekUIBitmapImage(const VekRect2F& frame, uint32_t viewFlags)
    : VekUIImage(frame, viewFlags) {}

VekUIBitmapImage::VekUIBitmapImage(const VekRect2F& frame, uint8_t imageFlags, uint32_t viewFlags)
    : VekUIImage(frame, imageFlags, viewFlags) {}

VekUIBitmapImage::~VekUIBitmapImage() {
    // Balances the retain taken in setTexture.
    vekReleaseAndClear(texture_);
}

void VekUIBitmapImage::setTexture(VekTexture* texture) {
    if (texture == texture_)
        return;
    vekAssignRetained(texture_, texture);
    // The kept picture is drawn again: its key never names a texture this view let go.
    pictureKey_ = PictureKey();
    setNeedsLayout(1);
}

void VekUIBitmapImage::setTextureRect(const VekRect2F* rect) {
    if (!rect) {
        coords_.reset();
        return;
    }
    // Example: x 0.25, y 0.5, width 0.5, height 0.25 gives (0.25, 0.75), (0.75, 0.75), (0.75,
    // 0.5), (0.25, 0.5); a changed part reaches the kept picture through key.coords.
    coords_ = {rect->x(),    rect->maxY(), rect->maxX(), rect->maxY(),
               rect->maxX(), rect->y(),    rect->x(),    rect->y()};
}

void VekUIBitmapImage::setTextureCoords(const float* coords) {
    if (!coords) {
        coords_.reset();
        return;
    }
    coords_.emplace();
    // Exactly eight floats are read from coords.
    std::copy(coords, coords + 8, coords_->begin());
}

VekSize2F VekUIBitmapImage::pictureSize() const {
    return texture_ ? VekSize2F(float(texture_->getWidth()), float(texture_->getHeight()))
                    : VekSize2F();
}

void VekUIBitmapImage::layoutSubviews() {
    if (texture_)
        fitPicture(pictureSize());
}

int32_t VekUIBitmapImage::sizeToFit() {
    return texture_ ? fitContentTo(pictureSize()) : 0;
}

void VekUIBitmapImage::prepareContentClip() {
    // drawContent prepares the scissor itself: a picture's quad has known bounds.
}

void VekUIBitmapImage::drawContent(uint8_t state) {
    if (!texture_ || !isDrawable(pictureSize()))
        return;
    const VekRect2F rect = placedDrawingRect();
    // With an image style the picture path is skipped; a false result from drawPicture falls
    // through to the direct draws below.
    if (!imageStyle() && drawPicture(rect))
        return;
    VekUIScissor::prepare(nullptr);
    const bool screen = VekCamera::isCurrent2D() != 0;
    if (VekDrawStyle* style = imageStyle()) {
        const VekDrawStyle* sub = style->getSubStyle(state);
        // The Texture bit is added to the sub-style's fill mode, so the style's fill samples the
        // texture.
        VekShapes::drawRect(&rect, uint8_t(sub->getFillMode() | VekFillMode::Texture),
                            sub->getColor(VekDrawStyleColor::Main),
                            sub->getColor(VekDrawStyleColor::Second), texture_, textureCoords(),
                            sub->getBlendMode(), screen);
        return;
    }
    VekShapes::drawTexturedRect(&rect, texture_, textureCoords(), screen);
}

namespace {

bool whole(float v) {
    // NaN and infinities fail isfinite, so a non-finite edge is never taken as whole.
    return std::isfinite(v) && std::floor(v) == v;
}

} // namespace

bool VekUIBitmapImage::drawPicture(const VekRect2F& rect) {
    // Only worth keeping where it joins a batch.
    const VekCamera* camera = VekCamera::current();
    if (!VekQuadBatch::isOpen() || !camera ||
        camera->getProjectionMode() != VekCameraProjectionMode::PixelOrtho ||
        texture_->glName() == 0) {
        picture_.reset();
        return false;
    }
    // One unit one pixel, and the quad on whole pixels: the picture's pixels are then the ones
    // GL would sample from the texture there.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Only translation (m[12], m[13]) is allowed; any scale or rotation draws directly for this
    // frame but keeps the cached picture.
    if (m[0] != 1.0f || m[5] != 1.0f || m[1] != 0.0f || m[4] != 0.0f || m[10] != 1.0f)
        return false;
    // Example: m[12] = 10 and rect x from 5 to 37 give left 15 and right 47, a picture 32 pixels
    // wide.
    const float left = m[12] + rect.minX(), right = m[12] + rect.maxX();
    const float bottom = m[13] + camera->flipY(rect.maxY());
    const float top = m[13] + camera->flipY(rect.minY());
    // A quad 257 pixels wide, an empty or inverted one, or one with a fractional edge draws
    // directly.
    if (!whole(left) || !whole(right) || !whole(bottom) || !whole(top) || !(right > left) ||
        !(top > bottom) || right - left > float(MaxPictureSide) ||
        top - bottom > float(MaxPictureSide)) {
        picture_.reset();
        return false;
    }
    PictureKey key;
    key.texture = texture_;
    key.name = texture_->glName();
    key.uploads = texture_->uploadCount();
    // Without coords the key keeps zero coords and whole true, so switching between the whole
    // texture and a part always changes the key.
    if (coords_) {
        key.coords = *coords_;
        key.whole = false;
    }
    key.width = int32_t(right - left);
    key.height = int32_t(top - bottom);
    // The picture is rendered again when there is no target, the target reports no picture, or any
    // key field differs.
    if (!picture_ || !picture_->hasPicture() || !(key == pictureKey_)) {
        if (!renderPicture(key)) {
            picture_.reset();
            return false;
        }
    }
    // What the quad may colour, in display units (y down), for the scissor to keep its box if
    // it can.
    const VekRect2F shown(left, camera->flipY(top), right - left, top - bottom);
    VekRect2I bounds;
    // When windowBounds fails, the scissor is prepared without a box.
    VekUIScissor::prepare(VekUIScissor::windowBounds(shown, &bounds) ? &bounds : nullptr);
    // Subtracting the translation gives back rect.minX and the bottom edge in the same space as
    // rect, because the current matrix still applies the translation.
    picture_->draw(left - m[12], bottom - m[13]);
    return true;
}

bool VekUIBitmapImage::renderPicture(const PictureKey& key) {
    if (!picture_)
        picture_.reset(new (std::nothrow) VekRenderTarget);
    if (!picture_ || picture_->reserve(key.width, key.height) != 0)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    // The texture is bound before begin; a nonzero result from either stops the render without
    // storing the key.
    if (texture_->bind() != 0 || picture_->begin() != 0)
        return false;
    // The quad as VekShapes draws it on screen: the first corner at the top left.
    const float w = float(key.width), h = float(key.height);
    // These are the whole texture's (u, v) values in the vertex order below: (0, h) samples (0,
    // 1), and (w, 0) samples (1, 0).
    static const GLfloat Upright[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    const GLfloat vertices[8] = {0, h, w, h, w, 0, 0, 0};
    glBindTexture(GL_TEXTURE_2D, key.name);
    // Clamping keeps border samples from wrapping to the opposite side; this also changes the
    // texture's own wrap state.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // begin's blending keeps the colour premultiplied, as the pages hold it.
    VekRenderTarget::drawTextureFan(key.name, vertices, key.whole ? Upright : key.coords.data());
    picture_->end();
    // The key is stored only after a full render, so a failed attempt leaves the old key and
    // drawPicture tries again on the next draw.
    pictureKey_ = key;
    return true;
}

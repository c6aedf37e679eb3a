#pragma once

#include "ui/VekUIImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class VekRenderTarget;

// An image view that shows a VekTexture (retained), whole or a part of it given as texture
// coordinates (a texture-atlas frame, for one). The picture's size is the texture's in pixels,
// taken as units. With the image style the texture is drawn in the style's fill, colours and
// blending for the state; without one, plainly with alpha blending. A texture of 0 x 0 draws
// nothing.
//
// Under a pixel camera, without an image style, a texture drawn at whole pixels and no larger
// than MaxPictureSide on a side is kept as a picture in the shared render-target pages (owned),
// drawn again only when the texture object, its GL name, its upload count, its part or the drawn
// size changes: it then joins the fills and label pictures around it in one batch instead of a
// draw and a texture change of its own. The pixels are the texture's as GL draws it there
// (translucent texels within one step of rounding). Pixels changed in GL behind the texture's
// back (glTexSubImage2D on its name) are not noticed: set the texture again after setting another
// (or none).
class VekUIBitmapImage : public VekUIImage {
public:
    VekUIBitmapImage();
    explicit VekUIBitmapImage(uint8_t imageFlags);
    VekUIBitmapImage(uint8_t imageFlags, uint32_t viewFlags);
    explicit VekUIBitmapImage(const VekRect2F& frame);
    VekUIBitmapImage(const VekRect2F& frame, uint32_t viewFlags);
    VekUIBitmapImage(const VekRect2F& frame, uint8_t imageFlags, uint32_t viewFlags);
    ~VekUIBitmapImage() override;

    // The same texture again does nothing; else retained (null removes it) and a layout mark.
    void setTexture(VekTexture* texture) override;
    // Borrowed (this view holds it); null when none.
    VekTexture* texture() const override { return texture_; }

    // The part of the texture shown, in GL texture space (v up): the corners (x, maxY),
    // (maxX, maxY), (maxX, y), (x, y) in that order. Null shows the whole texture. No layout
    // mark.
    void setTextureRect(const VekRect2F* rect);
    // Eight floats, (u, v) per corner in the order above; null shows the whole texture.
    void setTextureCoords(const float* coords);
    // Owned by this view; null for the whole texture.
    const float* textureCoords() const { return coords_ ? coords_->data() : nullptr; }

    void layoutSubviews() override;
    int32_t sizeToFit() override;
    void drawContent(uint8_t state) override;
    void prepareContentClip() override;
    VekUIViewType viewType() const override { return VekUIViewType::BitmapImage; }

    // Larger images draw directly: their pictures would crowd the labels' out of the pages.
    static constexpr int32_t MaxPictureSide = 256;

    // The picture the image draws from while a batch is open; null while it draws directly.
    const VekRenderTarget* picture() const { return picture_.get(); }

private:
    // What the kept picture shows: it is drawn again when any of it changes.
    struct PictureKey {
        const VekTexture* texture = nullptr;
        uint32_t name = 0;
        uint32_t uploads = 0;
        std::array<float, 8> coords = {};
        bool whole = true;
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const PictureKey&) const = default;
    };

    VekSize2F pictureSize() const;
    // Draws the rectangle (2D camera coordinates) from the kept picture, rendering it first
    // when stale: false when the texture must be drawn directly.
    bool drawPicture(const VekRect2F& rect);
    bool renderPicture(const PictureKey& key);

    VekTexture* texture_ = nullptr;
    std::optional<std::array<float, 8>> coords_;
    std::unique_ptr<VekRenderTarget> picture_;
    PictureKey pictureKey_;
};

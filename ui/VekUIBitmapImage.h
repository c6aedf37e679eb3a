#pragma once

#include "ui/VekUIImage.h"

#include <array>
#include <cstdint>
#include <optional>

// An image view that shows a VekTexture (retained), whole or a part of it given as texture
// coordinates (a texture-atlas frame, for one). The picture's size is the texture's in pixels,
// taken as units. With the image style the texture is drawn in the style's fill, colours and
// blending for the state; without one, plainly with alpha blending. A texture of 0 x 0 draws
// nothing.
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
    VekUIViewType viewType() const override { return VekUIViewType::BitmapImage; }

private:
    VekSize2F pictureSize() const;

    VekTexture* texture_ = nullptr;
    std::optional<std::array<float, 8>> coords_;
};

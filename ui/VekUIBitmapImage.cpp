#include "ui/VekUIBitmapImage.h"

#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekShapes.h"
#include "render/VekTexture.h"

#include <algorithm>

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
    vekReleaseAndClear(texture_);
}

void VekUIBitmapImage::setTexture(VekTexture* texture) {
    if (texture == texture_)
        return;
    vekAssignRetained(texture_, texture);
    setNeedsLayout(1);
}

void VekUIBitmapImage::setTextureRect(const VekRect2F* rect) {
    if (!rect) {
        coords_.reset();
        return;
    }
    coords_ = {rect->x(),    rect->maxY(), rect->maxX(), rect->maxY(),
               rect->maxX(), rect->y(),    rect->x(),    rect->y()};
}

void VekUIBitmapImage::setTextureCoords(const float* coords) {
    if (!coords) {
        coords_.reset();
        return;
    }
    coords_.emplace();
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

void VekUIBitmapImage::drawContent(uint8_t state) {
    if (!texture_ || !isDrawable(pictureSize()))
        return;
    const VekRect2F rect = placedDrawingRect();
    const bool screen = VekCamera::isCurrent2D() != 0;
    if (VekDrawStyle* style = imageStyle()) {
        const VekDrawStyle* sub = style->getSubStyle(state);
        VekShapes::drawRect(&rect, uint8_t(sub->getFillMode() | VekFillMode::Texture),
                            sub->getColor(VekDrawStyleColor::Main),
                            sub->getColor(VekDrawStyleColor::Second), texture_, textureCoords(),
                            sub->getBlendMode(), screen);
        return;
    }
    VekShapes::drawTexturedRect(&rect, texture_, textureCoords(), screen);
}

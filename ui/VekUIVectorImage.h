#pragma once

#include "ui/VekUIImage.h"

#include <cstdint>

// An image view that shows vector art: a VekVertexArrayData (retained) drawn from its client
// arrays, scaled from its natural size (the maximum corner of its 2D bounds, in picture units
// with y down) to the drawing rectangle's size and anchored at the content box's origin. Without
// vertex colours it takes the image style's main colour for the state, or white. A picture whose
// natural size is not above 0 on either side draws nothing.
class VekUIVectorImage : public VekUIImage {
public:
    VekUIVectorImage(uint8_t imageFlags, uint32_t viewFlags);
    VekUIVectorImage(const VekRect2F& frame, uint32_t viewFlags);
    VekUIVectorImage(const VekRect2F& frame, uint8_t imageFlags, uint32_t viewFlags);
    ~VekUIVectorImage() override;

    // The same picture again does nothing; else retained (null removes it), the natural size
    // taken from its bounds (zero without bounds) and a layout mark.
    void setVectorImage(VekVertexArrayData* picture) override;
    // Borrowed (this view holds it); null when none.
    VekVertexArrayData* vectorImage() const override { return picture_; }
    const VekSize2F& naturalSize() const { return naturalSize_; }

    void layoutSubviews() override;
    int32_t sizeToFit() override;
    // Leaves the picture's client arrays on and the GL colour as drawn.
    void drawContent(uint8_t state) override;
    VekUIViewType viewType() const override { return VekUIViewType::VectorImage; }

private:
    VekSize2F naturalSize_;
    VekVertexArrayData* picture_ = nullptr;
};

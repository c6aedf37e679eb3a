/*
 * Compares float sizes after floor or round, clamps each side, scales while keeping the aspect,
 * and makes heap clones.
 */
#include "core/math/VekSize2F.h"

#include <new>

bool VekSize2F::isEqualFloored(const VekSize2F& s) const {
    return std::floor(width_) == std::floor(s.width_) &&
           std::floor(height_) == std::floor(s.height_);
}

bool VekSize2F::isEqualRounded(const VekSize2F& s) const {
    return std::round(width_) == std::round(s.width_) &&
           std::round(height_) == std::round(s.height_);
}

void VekSize2F::clamp(float minWidth, float minHeight, float maxWidth, float maxHeight) {
    if (width_ < minWidth)
        width_ = minWidth;
    else if (width_ > maxWidth)
        width_ = maxWidth;
    if (height_ < minHeight)
        height_ = minHeight;
    else if (height_ > maxHeight)
        height_ = maxHeight;
}

void VekSize2F::scaleToFit(const VekSize2F& bounds) {
    // Equal sizes return early, which skips the divisions below.
    if (isEqual(bounds))
        return;
    // The smaller factor keeps both sides inside bounds. For 100x50 into 200x200 the factors are 2
    // and 4, so 2 is used and the size becomes 200x100.
    const float byWidth = bounds.width_ / width_;
    const float byHeight = bounds.height_ / height_;
    mul(byWidth < byHeight ? byWidth : byHeight);
}

VekSize2F* VekSize2F::clone() const {
    return new (std::nothrow) VekSize2F(*this);
}

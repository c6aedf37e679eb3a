#pragma once

#include "core/math/VekSize2US.h"

#include <cstdint>
#include <string>
#include <string_view>

// One display mode: size in pixels, bits per pixel (0 = not set) and the display's mode id
// (noModeId = none chosen). A plain value.
class VekScreenMode {
public:
    static constexpr uint32_t noModeId = 0xFFFFFFFFu;

    VekScreenMode() = default;
    VekScreenMode(uint16_t width, uint16_t height, uint8_t depth, uint32_t modeId)
        : size_(width, height), depth_(depth), modeId_(modeId) {}

    void reset() { *this = VekScreenMode(); }
    void set(uint16_t width, uint16_t height, uint8_t depth, uint32_t modeId) {
        size_.set(width, height);
        depth_ = depth;
        modeId_ = modeId;
    }
    void setFromScreenMode(const VekScreenMode* mode) {
        if (mode)
            *this = *mode;
    }
    void setSize(uint16_t width, uint16_t height) { size_.set(width, height); }
    void setWidth(uint16_t width) { size_.setWidth(width); }
    void setHeight(uint16_t height) { size_.setHeight(height); }
    void setDepth(uint8_t depth) { depth_ = depth; }
    void setModeId(uint32_t modeId) { modeId_ = modeId; }

    uint16_t width() const { return static_cast<uint16_t>(size_.width()); }
    uint16_t height() const { return static_cast<uint16_t>(size_.height()); }
    const VekSize2US& size() const { return size_; }
    uint8_t depth() const { return depth_; }
    uint32_t modeId() const { return modeId_; }

    // A zero height is not guarded: the float division gives infinity or NaN.
    float aspectRatio() const {
        return static_cast<float>(size_.width()) / static_cast<float>(size_.height());
    }
    // "800 x 600 x 32" with the separator " x ", or "800 x 600" when no depth is set; cut to 63
    // characters.
    std::string toString(std::string_view separator) const;

private:
    VekSize2US size_;
    uint8_t depth_ = 0;
    uint32_t modeId_ = noModeId;
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An extent of 16-bit unsigned sides: screen and image sizes in pixels. Arguments and results
// are 32-bit unsigned; stores keep the low 16 bits (wrapping). A null pointer argument is
// ignored. Division is unsigned; dividing by zero is the caller's fault.
class VekSize2US {
public:
    VekSize2US() = default;
    VekSize2US(uint32_t width, uint32_t height) : width_(wrap(width)), height_(wrap(height)) {}
    // Null gives zero.
    explicit VekSize2US(const VekSize2US* s) {
        if (s)
            *this = *s;
    }

    void setZero() { set(0, 0); }
    void set(uint32_t width, uint32_t height) {
        width_ = wrap(width);
        height_ = wrap(height);
    }
    void setAll(uint32_t v) { set(v, v); }
    void setWidth(uint32_t width) { width_ = wrap(width); }
    void setHeight(uint32_t height) { height_ = wrap(height); }
    void setFromSize2US(const VekSize2US* s) {
        if (s)
            *this = *s;
    }
    void copyFrom(const VekSize2US& s) { *this = s; }

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }

    void addWidth(uint32_t dw) { width_ = wrap(uint64_t{width_} + dw); }
    void addHeight(uint32_t dh) { height_ = wrap(uint64_t{height_} + dh); }
    void add(uint32_t dw, uint32_t dh) {
        addWidth(dw);
        addHeight(dh);
    }
    void add(uint32_t v) { add(v, v); }
    void subWidth(uint32_t dw) { width_ = wrap(uint64_t{width_} - dw); }
    void subHeight(uint32_t dh) { height_ = wrap(uint64_t{height_} - dh); }
    void sub(uint32_t dw, uint32_t dh) {
        subWidth(dw);
        subHeight(dh);
    }
    void sub(uint32_t v) { sub(v, v); }
    void mulWidth(uint32_t fw) { width_ = wrap(uint64_t{width_} * fw); }
    void mulHeight(uint32_t fh) { height_ = wrap(uint64_t{height_} * fh); }
    void mul(uint32_t fw, uint32_t fh) {
        mulWidth(fw);
        mulHeight(fh);
    }
    void mul(uint32_t v) { mul(v, v); }
    void divWidth(uint32_t dw) { width_ = wrap(width_ / dw); }
    void divHeight(uint32_t dh) { height_ = wrap(height_ / dh); }
    void div(uint32_t dw, uint32_t dh) {
        divWidth(dw);
        divHeight(dh);
    }
    void div(uint32_t v) { div(v, v); }

    bool isEqual(const VekSize2US& s) const { return width_ == s.width_ && height_ == s.height_; }
    // False for null.
    bool isEqual(const VekSize2US* s) const { return s && isEqual(*s); }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    // Width, separator and height, e.g. "800 x 600" with " x "; cut to 31 characters.
    std::string toString(std::string_view separator) const;

private:
    // Wide intermediates keep the arithmetic free of overflow; only the low 16 bits are kept.
    static uint16_t wrap(uint64_t v) { return static_cast<uint16_t>(v); }

    uint16_t width_ = 0;
    uint16_t height_ = 0;
};

/*
 * An integer width and height with setters, per-side and both-side arithmetic, and comparisons,
 * all working on the two fields directly. The overloads taking one value apply it to both sides.
 */
#pragma once

#include <cstdint>

// An integer extent. A plain value: copy it freely. A null pointer argument is ignored.
// Division truncates towards zero; dividing by zero is the caller's fault.
class VekSize2I {
public:
    VekSize2I() = default;
    VekSize2I(int32_t width, int32_t height) : width_(width), height_(height) {}
    // Null gives zero.
    explicit VekSize2I(const VekSize2I* s) {
        // A null source leaves the member defaults, so the size is 0x0.
        if (s)
            *this = *s;
    }

    void setZero() { set(0, 0); }
    void set(int32_t width, int32_t height) {
        width_ = width;
        height_ = height;
    }
    void setAll(int32_t v) { set(v, v); }
    void setWidth(int32_t width) { width_ = width; }
    void setHeight(int32_t height) { height_ = height; }
    // Unlike the pointer constructor, a null source leaves the current size unchanged rather than
    // zeroing it.
    void setFromSize2I(const VekSize2I* s) {
        if (s)
            *this = *s;
    }
    void copyFrom(const VekSize2I& s) { *this = s; }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    void addWidth(int32_t dw) { width_ += dw; }
    void addHeight(int32_t dh) { height_ += dh; }
    void add(int32_t dw, int32_t dh) {
        width_ += dw;
        height_ += dh;
    }
    // Applies the same amount to both sides: add(5) on 10x20 gives 15x25.
    void add(int32_t v) { add(v, v); }
    void subWidth(int32_t dw) { width_ -= dw; }
    void subHeight(int32_t dh) { height_ -= dh; }
    void sub(int32_t dw, int32_t dh) {
        width_ -= dw;
        height_ -= dh;
    }
    void sub(int32_t v) { sub(v, v); }
    void mulWidth(int32_t fw) { width_ *= fw; }
    void mulHeight(int32_t fh) { height_ *= fh; }
    void mul(int32_t fw, int32_t fh) {
        width_ *= fw;
        height_ *= fh;
    }
    void mul(int32_t v) { mul(v, v); }
    void divWidth(int32_t dw) { width_ /= dw; }
    void divHeight(int32_t dh) { height_ /= dh; }
    // Each side is divided on its own: 7x-7 divided by 2 gives 3x-3.
    void div(int32_t dw, int32_t dh) {
        width_ /= dw;
        height_ /= dh;
    }
    void div(int32_t v) { div(v, v); }

    bool isEqual(const VekSize2I& s) const { return width_ == s.width_ && height_ == s.height_; }
    // False for null.
    bool isEqual(const VekSize2I* s) const { return s && isEqual(*s); }
    // Only an exact zero side counts, so a negative size such as -3x4 is not empty.
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};

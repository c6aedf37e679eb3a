#pragma once

#include <cmath>

// A float extent: sprite, texture and view sizes. A plain value: copy it freely. A null pointer
// argument is ignored.
class VekSize2F {
public:
    VekSize2F() = default;
    VekSize2F(float width, float height) : width_(width), height_(height) {}
    // Null gives zero.
    explicit VekSize2F(const VekSize2F* s) {
        if (s)
            *this = *s;
    }

    void setZero() { set(0.0f, 0.0f); }
    void set(float width, float height) {
        width_ = width;
        height_ = height;
    }
    void setAll(float v) { set(v, v); }
    void setWidth(float width) { width_ = width; }
    void setHeight(float height) { height_ = height; }
    void setFromSize2F(const VekSize2F* s) {
        if (s)
            *this = *s;
    }
    void copyFrom(const VekSize2F& s) { *this = s; }

    float width() const { return width_; }
    float height() const { return height_; }

    void addWidth(float dw) { width_ += dw; }
    void addHeight(float dh) { height_ += dh; }
    void add(float dw, float dh) {
        width_ += dw;
        height_ += dh;
    }
    void add(float v) { add(v, v); }
    void subWidth(float dw) { width_ -= dw; }
    void subHeight(float dh) { height_ -= dh; }
    void sub(float dw, float dh) {
        width_ -= dw;
        height_ -= dh;
    }
    void sub(float v) { sub(v, v); }
    void mulWidth(float fw) { width_ *= fw; }
    void mulHeight(float fh) { height_ *= fh; }
    void mul(float fw, float fh) {
        width_ *= fw;
        height_ *= fh;
    }
    void mul(float v) { mul(v, v); }
    void mul(const VekSize2F* s) {
        if (s)
            mul(s->width_, s->height_);
    }
    void divWidth(float dw) { width_ /= dw; }
    void divHeight(float dh) { height_ /= dh; }
    void div(float dw, float dh) {
        width_ /= dw;
        height_ /= dh;
    }
    void div(float v) { div(v, v); }

    // Exact comparisons; the pointer form is false for null.
    bool isEqual(const VekSize2F& s) const { return width_ == s.width_ && height_ == s.height_; }
    bool isEqual(const VekSize2F* s) const { return s && isEqual(*s); }
    bool isEqualFloored(const VekSize2F& s) const;
    // Rounds halves away from zero before comparing.
    bool isEqualRounded(const VekSize2F& s) const;
    // Nothing fits in a size with a zero side.
    bool isEmpty() const { return width_ == 0.0f || height_ == 0.0f; }

    float minSide() const { return width_ < height_ ? width_ : height_; }
    float diagonal() const { return std::hypot(width_, height_); }
    // Each side first goes up to its minimum, otherwise down to its maximum, so with
    // min > max the minimum wins.
    void clamp(float minWidth, float minHeight, float maxWidth, float maxHeight);
    // Scales both sides by one factor so the size fits bounds, keeping its aspect. A zero side
    // gives an infinite factor for that side, so the other side's factor is taken.
    void scaleToFit(const VekSize2F& bounds);
    // A heap copy the caller deletes; null when memory is exhausted.
    VekSize2F* clone() const;

private:
    float width_ = 0.0f;
    float height_ = 0.0f;
};

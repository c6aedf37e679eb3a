/*
 * A three-sided float extent with setters, per-side and all-side arithmetic, and exact
 * comparisons. Every operation works on the fields directly, and the single-value overloads apply
 * the value to all three sides.
 */
#pragma once

// A float extent in three dimensions. A plain value: copy it freely. A null pointer argument is
// ignored.
class VekSize3F {
public:
    VekSize3F() = default;
    VekSize3F(float width, float height, float depth)
        : width_(width), height_(height), depth_(depth) {}
    // Null gives zero.
    explicit VekSize3F(const VekSize3F* s) {
        // A null source leaves the member defaults, giving 0x0x0.
        if (s)
            *this = *s;
    }

    void setZero() { set(0.0f, 0.0f, 0.0f); }
    void set(float width, float height, float depth) {
        width_ = width;
        height_ = height;
        depth_ = depth;
    }
    // depth is kept.
    void set(float width, float height) {
        // Lets a caller resize the face while the depth set earlier stays: 4x4x9 set to 2x3
        // becomes 2x3x9.
        width_ = width;
        height_ = height;
    }
    void setAll(float v) { set(v, v, v); }
    void setWidth(float width) { width_ = width; }
    void setHeight(float height) { height_ = height; }
    void setDepth(float depth) { depth_ = depth; }
    // A null source leaves the current size as it is, unlike the pointer constructor.
    void setFromSize3F(const VekSize3F* s) {
        if (s)
            *this = *s;
    }
    void copyFrom(const VekSize3F& s) { *this = s; }

    float width() const { return width_; }
    float height() const { return height_; }
    float depth() const { return depth_; }

    void addWidth(float dw) { width_ += dw; }
    void addHeight(float dh) { height_ += dh; }
    void addDepth(float dd) { depth_ += dd; }
    void add(float dw, float dh, float dd) {
        width_ += dw;
        height_ += dh;
        depth_ += dd;
    }
    void add(float v) { add(v, v, v); }
    void subWidth(float dw) { width_ -= dw; }
    void subHeight(float dh) { height_ -= dh; }
    void subDepth(float dd) { depth_ -= dd; }
    void sub(float dw, float dh, float dd) {
        width_ -= dw;
        height_ -= dh;
        depth_ -= dd;
    }
    void sub(float v) { sub(v, v, v); }
    void mulWidth(float fw) { width_ *= fw; }
    void mulHeight(float fh) { height_ *= fh; }
    void mulDepth(float fd) { depth_ *= fd; }
    void mul(float fw, float fh, float fd) {
        width_ *= fw;
        height_ *= fh;
        depth_ *= fd;
    }
    // Scales all three sides alike: mul(2) on 1x2x3 gives 2x4x6.
    void mul(float v) { mul(v, v, v); }
    void divWidth(float dw) { width_ /= dw; }
    void divHeight(float dh) { height_ /= dh; }
    void divDepth(float dd) { depth_ /= dd; }
    // Under IEEE float rules, a zero divisor yields infinity or NaN rather than trapping.
    void div(float dw, float dh, float dd) {
        width_ /= dw;
        height_ /= dh;
        depth_ /= dd;
    }
    void div(float v) { div(v, v, v); }

    // Exact comparisons; the pointer form is false for null.
    bool isEqual(const VekSize3F& s) const {
        // Exact float equality, so sizes that differ only by rounding error compare unequal.
        return width_ == s.width_ && height_ == s.height_ && depth_ == s.depth_;
    }
    bool isEqual(const VekSize3F* s) const { return s && isEqual(*s); }
    // Any single zero side makes the size empty, as in 5x5x0. Negative sides do not.
    bool isEmpty() const { return width_ == 0.0f || height_ == 0.0f || depth_ == 0.0f; }

private:
    float width_ = 0.0f;
    float height_ = 0.0f;
    float depth_ = 0.0f;
};

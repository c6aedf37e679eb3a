#pragma once

class VekRect2F;

// Offsets from a rectangle's four sides. left and right lie on the low-x and high-x sides, top on
// the origin side of y (the top when y runs down) and bottom on the far y side. A plain value.
class VekInsets {
public:
    VekInsets() = default;
    VekInsets(float left, float right, float top, float bottom)
        : left_(left), right_(right), top_(top), bottom_(bottom) {}
    // Null gives zero.
    explicit VekInsets(const VekInsets* insets) {
        if (insets)
            *this = *insets;
    }

    void setZero() { set(0.0f, 0.0f, 0.0f, 0.0f); }
    void set(float left, float right, float top, float bottom) {
        left_ = left;
        right_ = right;
        top_ = top;
        bottom_ = bottom;
    }
    void copyFrom(const VekInsets& insets) { *this = insets; }
    void setLeft(float left) { left_ = left; }
    void setRight(float right) { right_ = right; }
    void setTop(float top) { top_ = top; }
    void setBottom(float bottom) { bottom_ = bottom; }

    float left() const { return left_; }
    float right() const { return right_; }
    float top() const { return top_; }
    float bottom() const { return bottom_; }

    // The offsets that take outer to inner; all zero when either is null.
    void setFromRects(const VekRect2F* outer, const VekRect2F* inner);
    // A heap copy the caller deletes; null when memory is exhausted.
    VekInsets* clone() const;

private:
    float left_ = 0.0f;
    float right_ = 0.0f;
    float top_ = 0.0f;
    float bottom_ = 0.0f;
};

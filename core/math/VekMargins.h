#pragma once

class VekRect2F;

// Space around a rectangle's four sides, laid out like VekInsets: left and right on the low-x
// and high-x sides, top on the origin side of y, bottom on the far y side. A plain value, always
// built with all four sides.
class VekMargins {
public:
    VekMargins(float left, float right, float top, float bottom)
        : left_(left), right_(right), top_(top), bottom_(bottom) {}

    void setZero() { set(0.0f, 0.0f, 0.0f, 0.0f); }
    void set(float left, float right, float top, float bottom) {
        left_ = left;
        right_ = right;
        top_ = top;
        bottom_ = bottom;
    }
    void copyFrom(const VekMargins& margins) { *this = margins; }
    void setLeft(float left) { left_ = left; }
    void setRight(float right) { right_ = right; }
    void setTop(float top) { top_ = top; }
    void setBottom(float bottom) { bottom_ = bottom; }

    float left() const { return left_; }
    float right() const { return right_; }
    float top() const { return top_; }
    float bottom() const { return bottom_; }

    // The space between inner and the outer rectangle around it; all zero when either is null.
    void setFromRects(const VekRect2F* inner, const VekRect2F* outer);
    // A heap copy the caller deletes; null when memory is exhausted.
    VekMargins* clone() const;

private:
    float left_;
    float right_;
    float top_;
    float bottom_;
};

#pragma once

#include "anim/VekPath.h"

#include <cstdint>

// The dimension-free part of a Bezier path: storage sizes and the cumulative length table, from
// which a locator finds the segment that holds a distance. The subclasses own the point records
// and keep the table in step with their capacity.
class VekBezier : public VekPath {
public:
    // Capacity and growth step of 200.
    VekBezier();
    // Sizes of the given capacity; below 2 there is no growth step.
    explicit VekBezier(uint32_t capacity);
    ~VekBezier() override;

    uint8_t pathKind() const override;
    // Only the length table here: the subclasses add their records.
    int32_t reserve(uint32_t count) override;
    int32_t grow() override;
    void clear() override;

    uint32_t capacity() const { return capacity_; }
    uint32_t pointCount() const { return pointCount_; }
    uint32_t growStep() const { return growStep_; }
    uint32_t lastIndex() const { return pointCount_ > 0 ? pointCount_ - 1 : 0; }
    const float* lengths() const { return lengths_; }
    // The length up to the last point; 0 when empty or without a table.
    float totalLength() const;
    // The index of the segment that holds a distance along the path.
    uint32_t segmentAt(float distance) const;

    // Cubic Bezier of n floats: out = p0 at t 0 and p1 at t 1, with c1 and c2 pulling in between
    // (null c1 is p0, null c2 is p1). -1 for null p0 or out or n < 1; 1 after copying p0 when
    // p1 is null; else 0.
    static int32_t cubicInterpolate(int32_t n, const float* p0, const float* c1, const float* c2,
                                    const float* p1, float* out, float t);

protected:
    // A zeroed table of count entries in place of the old one; false when memory ran out.
    bool allocateLengths(uint32_t count);
    // The table grown to count entries, keeping the existing ones.
    bool growLengths(uint32_t count);
    float lengthAt(uint32_t index) const {
        return lengths_ && index < capacity_ ? lengths_[index] : 0.0f;
    }

    uint32_t capacity_ = 0;
    uint32_t pointCount_ = 0;
    uint32_t growStep_ = 0;
    float* lengths_ = nullptr;
};

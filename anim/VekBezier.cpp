/*
 * Keeps the storage bookkeeping shared by Bezier paths: a capacity, a point count, a growth step
 * and a zeroed table of cumulative float lengths sized to the capacity. reserve replaces the table
 * and empties the path, and grow enlarges it by the step, keeping its entries. Both fall back to
 * the virtual clear when memory runs out, so a subclass drops its records too. The static cubic
 * evaluator works on any number of float components.
 */
#include "anim/VekBezier.h"

#include "anim/VekPathLengths.h"

#include <cstring>
#include <new>

VekBezier::VekBezier() : capacity_(200), growStep_(200) {}

VekBezier::VekBezier(uint32_t capacity)
    : capacity_(capacity > 1 ? capacity : 0), growStep_(capacity > 1 ? capacity : 0) {}

VekBezier::~VekBezier() {
    delete[] lengths_;
}

uint8_t VekBezier::pathKind() const {
    return VekPathKind::Bezier;
}

bool VekBezier::allocateLengths(uint32_t count) {
    delete[] lengths_;
    lengths_ = count > 0 ? new (std::nothrow) float[count]() : nullptr;
    return count == 0 || lengths_;
}

bool VekBezier::growLengths(uint32_t count) {
    float* grown = new (std::nothrow) float[count]();
    if (!grown)
        return false;
    if (lengths_)
        std::memcpy(grown, lengths_, sizeof(float) * (capacity_ < count ? capacity_ : count));
    delete[] lengths_;
    lengths_ = grown;
    return true;
}

int32_t VekBezier::reserve(uint32_t count) {
    pointCount_ = 0;
    if (!allocateLengths(count)) {
        clear();
        return -1;
    }
    capacity_ = count;
    return 0;
}

int32_t VekBezier::grow() {
    // Added in 64 bits so that a sum past UINT32_MAX is caught rather than wrapped.
    uint64_t grown = uint64_t(capacity_) + growStep_;
    if (grown > UINT32_MAX || !growLengths(uint32_t(grown))) {
        clear();
        return -1;
    }
    capacity_ = uint32_t(grown);
    return 0;
}

void VekBezier::clear() {
    delete[] lengths_;
    lengths_ = nullptr;
    capacity_ = 0;
    pointCount_ = 0;
}

float VekBezier::totalLength() const {
    return pointCount_ > 0 ? lengthAt(pointCount_ - 1) : 0.0f;
}

uint32_t VekBezier::segmentAt(float d) const {
    return VekPathLengths::segmentAt(lengths_, capacity_, pointCount_, d);
}

int32_t VekBezier::cubicInterpolate(int32_t n, const float* p0, const float* c1, const float* c2,
                                    const float* p1, float* out, float t) {
    if (!p0 || !out || n < 1)
        return -1;
    if (!p1) {
        std::memmove(out, p0, sizeof(float) * size_t(n));
        return 1;
    }
    if (!c1)
        c1 = p0;
    if (!c2)
        c2 = p1;
    // These are the Bernstein weights; at t 0.5 they are 0.125, 0.375, 0.375 and 0.125, which sum
    // to 1.
    const float u = 1.0f - t;
    const float a = 3.0f * u;
    const float w0 = u * u * u;
    const float w1 = (a * u) * t;
    const float w2 = (a * t) * t;
    const float w3 = t * t * t;
    for (int32_t i = 0; i < n; ++i) {
        float sum = w1 * c1[i];
        sum += w0 * p0[i];
        sum += w2 * c2[i];
        sum += w3 * p1[i];
        out[i] = sum;
    }
    return 0;
}

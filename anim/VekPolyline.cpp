/*
 * Keeps a polyline's cumulative lengths and angles in two parallel arrays sized to capacity_.
 * Entry i holds the distance along the path up to point i, so segment lengths and the total come
 * from differences of entries. When the arrays are full, they are enlarged by growStep_.
 */
#include "anim/VekPolyline.h"

#include "anim/VekPathLengths.h"
#include "anim/VekPathStorage.h"
#include "core/math/VekPoint2F.h"

VekPolyline::VekPolyline() : capacity_(200), growStep_(200) {}

// The step equals the capacity only when the capacity is above 1. A capacity of 0 or 1 gives a
// step of 0, so grow adds nothing.
VekPolyline::VekPolyline(uint32_t capacity)
    : capacity_(capacity), growStep_(capacity > 1 ? capacity : 0) {}

VekPolyline::~VekPolyline() = default;

uint8_t VekPolyline::pathKind() const {
    return VekPathKind::Polyline;
}

int32_t VekPolyline::reserve(uint32_t count) {
    pointCount_ = 0;
    // reserve discards all points and starts with fresh, zeroed arrays. A count of 0 leaves both
    // arrays null and the capacity 0.
    lengths_ = VekPathStorage::resizedCopy<float>(nullptr, 0, count);
    angles_ = VekPathStorage::resizedCopy<float>(nullptr, 0, count);
    if (count > 0 && (!lengths_ || !angles_)) {
        clear();
        return -2;
    }
    capacity_ = count;
    return 0;
}

int32_t VekPolyline::grow() {
    // The sum is taken in 64 bits, so 4294967000 plus 400 is caught as too large instead of
    // wrapping.
    const uint64_t grown = uint64_t(capacity_) + growStep_;
    if (grown > UINT32_MAX)
        return -2;
    auto lengths = VekPathStorage::resizedCopy(lengths_.get(), pointCount_, size_t(grown));
    auto angles = VekPathStorage::resizedCopy(angles_.get(), pointCount_, size_t(grown));
    // The old arrays are replaced only after both copies succeed, so a failed grow keeps the
    // existing points.
    if (grown > 0 && (!lengths || !angles))
        return -2;
    lengths_ = std::move(lengths);
    angles_ = std::move(angles);
    capacity_ = uint32_t(grown);
    return 0;
}

void VekPolyline::clear() {
    lengths_.reset();
    angles_.reset();
    capacity_ = 0;
    pointCount_ = 0;
}

int32_t VekPolyline::segmentVector(uint32_t, VekPoint2F*) const {
    // Returns -1 here, which segmentVectorLength turns into a length of 0.
    return -1;
}

float VekPolyline::totalLength() const {
    // The last cumulative entry is the total. For lengths [0,3,7], the total is 7.
    return pointCount_ > 0 ? lengthAt(pointCount_ - 1) : 0.0f;
}

float VekPolyline::lengthAt(uint32_t index) const {
    return lengths_ && index < pointCount_ ? lengths_[index] : 0.0f;
}

float VekPolyline::segmentLength(uint32_t index) const {
    // For lengths [0,3,7], segment 1 has length 7 - 3 = 4.
    return index < lastIndex() ? lengthAt(index + 1) - lengthAt(index) : 0.0f;
}

uint32_t VekPolyline::segmentAt(float distance) const {
    return VekPathLengths::segmentAt(lengths_.get(), pointCount_, pointCount_, distance);
}

bool VekPolyline::makeRoom() {
    if (pointCount_ < capacity_)
        return true;
    // Grows only when full, and checks again afterwards, because a step of 0 leaves no room.
    return grow() == 0 && pointCount_ < capacity_;
}

float VekPolyline::segmentVectorLength(uint32_t index) const {
    VekPoint2F delta;
    return segmentVector(index, &delta) == 0 ? delta.length() : 0.0f;
}

void VekPolyline::recomputeLengths(uint32_t first, uint32_t last) {
    // The old last value is saved before the loop overwrites it, so the later points can be
    // shifted by the difference. The arrays must exist, and last must be below pointCount_.
    const float oldLast = lengths_[last];
    for (uint32_t i = first; i <= last; ++i)
        lengths_[i] = i == 0 ? 0.0f : lengths_[i - 1] + segmentVectorLength(i - 1);
    // Example: for lengths [0,3,7,12], if segment 1 grows from 4 to 6, recomputing 2..2 gives 9.
    // The change is 2, so entry 3 becomes 14.
    const float change = lengths_[last] - oldLast;
    for (uint32_t i = last + 1; i < pointCount_; ++i)
        lengths_[i] += change;
}

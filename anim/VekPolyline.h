#pragma once

#include "anim/VekPath.h"

#include <cstdint>
#include <memory>

class VekPoint2F;

// What a polyline keeps up to date. Bounds given at construction gives the polyline a bounding
// rectangle; in updateMetrics the bits select what is recomputed.
namespace VekPolylineFlag {
constexpr uint8_t Lengths = 1;
constexpr uint8_t Angles = 2;
constexpr uint8_t Bounds = 4;
} // namespace VekPolylineFlag

// The dimension-free part of a path of straight segments: storage sizes, the cumulative length
// of every point (entry 0 is 0) and the direction of every segment in degrees [0, 360), entry i
// for the segment from point i to point i + 1. Subclasses own the points and keep both tables as
// long as their storage. Lengths are in the points' units.
class VekPolyline : public VekPath {
public:
    // Capacity and growth step of 200.
    VekPolyline();
    // That capacity and growth step; below 2 there is no growth step, and a full polyline takes
    // no more points.
    explicit VekPolyline(uint32_t capacity);
    ~VekPolyline() override;

    uint8_t pathKind() const override;
    // Only the metric tables here: drops every point and makes zeroed room for count; -2 when
    // memory runs out (the polyline is then empty).
    int32_t reserve(uint32_t count) override;
    // One growth step more, keeping every entry; -2 when memory runs out or the size would pass
    // 32 bits (nothing changes then).
    int32_t grow() override;
    void clear() override;
    // out = point index + 1 - point index: 0; -1 without points, for the last point and beyond
    // or a null out. The base has no points: -1.
    virtual int32_t segmentVector(uint32_t index, VekPoint2F* out) const;

    uint32_t capacity() const { return capacity_; }
    uint32_t pointCount() const { return pointCount_; }
    uint32_t growStep() const { return growStep_; }
    // 0 when empty.
    uint32_t lastIndex() const { return pointCount_ > 0 ? pointCount_ - 1 : 0; }
    // Borrowed (the polyline owns them); capacity entries, null without storage.
    const float* lengths() const { return lengths_.get(); }
    const float* angles() const { return angles_.get(); }
    // 0.0 when empty.
    float totalLength() const;
    // Distance from point 0 to point index; 0.0 past the last point.
    float lengthAt(uint32_t index) const;
    // Length of the segment that starts at point index; 0.0 from the last point on.
    float segmentLength(uint32_t index) const;
    // The segment that holds a distance along the polyline; 0 with fewer than three points.
    uint32_t segmentAt(float distance) const;

    VekPolyline* retain() {
        VekObject::retain();
        return this;
    }

protected:
    // Room for one more point, growing when full; false when that fails.
    bool makeRoom();
    // Recomputes the cumulative lengths of the points first to last (below the count) from the
    // segment vectors and shifts the later ones by the change of the last.
    void recomputeLengths(uint32_t first, uint32_t last);
    float segmentVectorLength(uint32_t index) const;

    uint32_t capacity_ = 0;
    uint32_t pointCount_ = 0;
    uint32_t growStep_ = 0;
    std::unique_ptr<float[]> lengths_;
    std::unique_ptr<float[]> angles_;
};

#pragma once

#include "ui/VekTouchPoint.h"

#include <cstdint>
#include <vector>

// Follows a fixed number of pointers or touch points by index (1 to 255; a count of 0 is taken
// as 1), fed with press, move and release events at integer positions. Owns its points. A plain
// class, not shared.
class VekTouchTracker {
public:
    VekTouchTracker() { init(1); }
    explicit VekTouchTracker(uint8_t count) { init(count); }

    // Replaces the points with count new ones, every field 0.
    void init(uint8_t count);
    // Drops every point; every index is then out of range until the next init.
    void destroy() { points_.clear(); }

    // -1 when index is not below the count or p is null, else 0 after the point's operation.
    int32_t press(uint32_t index, const VekPoint2I* p);
    int32_t move(uint32_t index, const VekPoint2I* p);
    int32_t release(uint32_t index, const VekPoint2I* p);

    uint32_t count() const { return uint32_t(points_.size()); }
    // Borrowed (the tracker holds it until the next init); null out of range.
    VekTouchPoint* point(uint32_t index);
    // The number of points that are down.
    uint32_t downCount() const;
    // Down and was-down become 0 on every point.
    void resetAll();

private:
    int32_t apply(uint32_t index, const VekPoint2I* p,
                  void (VekTouchPoint::*operation)(const VekPoint2I&));

    std::vector<VekTouchPoint> points_;
};

/*
 * Routes indexed press, move and release events to a vector of touch points through one helper
 * that takes a member-function pointer, checks the index and position, then calls it.
 */
#include "ui/VekTouchTracker.h"

#include <algorithm>

void VekTouchTracker::init(uint8_t count) {
    // assign replaces every existing point, so pointers returned by point() before this call must
    // not be used afterwards.
    points_.assign(std::max<size_t>(count, 1), VekTouchPoint());
}

int32_t VekTouchTracker::apply(uint32_t index, const VekPoint2I* p,
                               void (VekTouchPoint::*operation)(const VekPoint2I&)) {
    VekTouchPoint* target = point(index);
    // Nothing on the point changes when -1 is returned.
    if (!target || !p)
        return -1;
    (target->*operation)(*p);
    return 0;
}

int32_t VekTouchTracker::press(uint32_t index, const VekPoint2I* p) {
    return apply(index, p, &VekTouchPoint::press);
}

int32_t VekTouchTracker::move(uint32_t index, const VekPoint2I* p) {
    return apply(index, p, &VekTouchPoint::move);
}

int32_t VekTouchTracker::release(uint32_t index, const VekPoint2I* p) {
    return apply(index, p, &VekTouchPoint::release);
}

VekTouchPoint* VekTouchTracker::point(uint32_t index) {
    // The index is unsigned, so a negative value passed in becomes a large one and fails this
    // check.
    return index < points_.size() ? &points_[index] : nullptr;
}

uint32_t VekTouchTracker::downCount() const {
    return uint32_t(std::count_if(points_.begin(), points_.end(),
                                  [](const VekTouchPoint& p) { return p.isDown() != 0; }));
}

void VekTouchTracker::resetAll() {
    for (VekTouchPoint& p : points_)
        p.reset();
}

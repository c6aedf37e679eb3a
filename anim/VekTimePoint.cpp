/*
 * Stores a point's tag, time and weakly held listener, set together or copied from another point.
 */
#include "anim/VekTimePoint.h"

void VekTimePoint::set(uint32_t tag, VekObject* listener, double time) {
    tag_ = tag;
    time_ = time;
    listener_.set(listener);
}

void VekTimePoint::copyFrom(const VekTimePoint& other) {
    tag_ = other.tag_;
    time_ = other.time_;
    listener_ = other.listener_;
}

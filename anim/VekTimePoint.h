#pragma once

#include "core/object/VekWeakReference.h"

#include <cstdint>

class VekObject;

// One point of a time line: a tag at a time, with an optional listener of its own (held weakly).
// Owned by its time line.
class VekTimePoint {
public:
    VekTimePoint() = default;
    VekTimePoint(uint32_t tag, double time) : tag_(tag), time_(time) {}
    VekTimePoint(const VekTimePoint&) = delete;
    VekTimePoint& operator=(const VekTimePoint&) = delete;

    void set(uint32_t tag, VekObject* listener, double time);
    // Tag, time and listener.
    void copyFrom(const VekTimePoint& other);

    uint32_t tag() const { return tag_; }
    void setTag(uint32_t tag) { tag_ = tag; }
    // Seconds from the start of the time line.
    double time() const { return time_; }
    void setTime(double time) { time_ = time; }
    // The listener while it lives, else null.
    VekObject* listener() const { return listener_.peek(); }
    void setListener(VekObject* listener) { listener_.set(listener); }

private:
    uint32_t tag_ = 0;
    double time_ = 0.0;
    VekWeakHolder listener_;
};

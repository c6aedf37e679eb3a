#pragma once

#include "core/VekPoint2F.h"
#include "core/VekSize2F.h"

#include <cstdint>

class VekProgress;

// A 2D size moving from a start to an end size. The clock's duration is the length of the change
// (width and height differences as a vector).
class VekSize2FTrans : public VekSize2F {
public:
    VekSize2FTrans();
    // Null ends give the zero default.
    VekSize2FTrans(const VekSize2F* from, const VekSize2F* to, uint16_t loops, uint8_t flags);
    VekSize2FTrans(const VekSize2FTrans&) = delete;
    VekSize2FTrans& operator=(const VekSize2FTrans&) = delete;
    ~VekSize2FTrans();

    // The clock's operation; the value follows on any status above None.
    int32_t advance(float dt);
    int32_t advanceByFraction(float df);
    int32_t setPosition(float position);
    int32_t setFraction(float fraction);
    void restart();
    void toEnd();
    // Stops where it is: the position becomes the end and the value the end value.
    void endAtPosition();
    void finish();
    void apply();
    // New ends keeping the fraction; null from starts at the current value, null to keeps the end.
    void setFromTo(const VekSize2F* from, const VekSize2F* to);
    using VekSize2F::copyFrom;
    void copyFrom(const VekSize2FTrans* other);

    const VekSize2F* from() const { return &from_; }
    const VekSize2F* to() const { return &to_; }
    const VekPoint2F* delta() const { return &delta_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    void updateDelta();
    float distance() const;

    VekSize2F from_;
    VekSize2F to_;
    VekPoint2F delta_;
    VekProgress* progress_ = nullptr;
};

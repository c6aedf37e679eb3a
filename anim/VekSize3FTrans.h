#pragma once

#include "core/VekPoint3F.h"
#include "core/VekSize3F.h"

#include <cstdint>

class VekProgress;

// A 3D size moving from a start to an end size. The clock's duration is the length of the change
// (width, height and depth differences as a vector).
class VekSize3FTrans : public VekSize3F {
public:
    VekSize3FTrans();
    // Null ends give the zero default.
    VekSize3FTrans(const VekSize3F* from, const VekSize3F* to, uint16_t loops, uint8_t flags);
    VekSize3FTrans(const VekSize3FTrans&) = delete;
    VekSize3FTrans& operator=(const VekSize3FTrans&) = delete;
    ~VekSize3FTrans();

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
    void setFromTo(const VekSize3F* from, const VekSize3F* to);
    using VekSize3F::copyFrom;
    void copyFrom(const VekSize3FTrans* other);

    const VekSize3F* from() const { return &from_; }
    const VekSize3F* to() const { return &to_; }
    const VekPoint3F* delta() const { return &delta_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    void updateDelta();
    float distance() const;

    VekSize3F from_;
    VekSize3F to_;
    VekPoint3F delta_;
    VekProgress* progress_ = nullptr;
};

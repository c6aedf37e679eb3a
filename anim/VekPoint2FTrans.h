#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekPoint2F.h"

#include <cstdint>

// A 2D point moving in a straight line from a start to an end point. The clock's duration is the
// length of the way, so its owner scales seconds into distance.
class VekPoint2FTrans : public VekLinearTrans<VekPoint2F> {
public:
    VekPoint2FTrans();
    // Null ends give the zero default.
    VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops, uint8_t flags);
    // One loop, no flags.
    VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to);

    using VekLinearTrans::valueAfterAdvance;
    using VekLinearTrans::valueAtPosition;
    using VekPoint2F::copyFrom;
    void copyFrom(const VekPoint2FTrans* other);
};

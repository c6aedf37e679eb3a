#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekColor3F.h"

#include <cstdint>

// An RGB colour moving from a start to an end colour; only the channels in which the ends differ
// are written, so a channel set from outside keeps its value. The clock's duration is the largest
// channel difference.
class VekColor3FTrans : public VekLinearTrans<VekColor3F> {
public:
    VekColor3FTrans();
    // Null ends give the white default.
    VekColor3FTrans(const VekColor3F* from, const VekColor3F* to, uint16_t loops, uint8_t flags);

    // From and to arrays hold 3 floats.
    using VekColor3F::copyFrom;
    using VekLinearTrans::holdValue;
    using VekLinearTrans::restartFromTo;
    void copyFrom(const VekColor3FTrans* other);
};

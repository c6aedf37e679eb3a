#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekColor4F.h"

#include <cstdint>

// A colour with alpha moving from a start to an end colour; only the channels in which the ends
// differ are written. The clock's duration is the largest channel difference. Only the four
// channels of the ends are taken, whatever kind of colour they are.
class VekColor4FTrans : public VekLinearTrans<VekColor4F> {
public:
    VekColor4FTrans();
    // Null ends give the white default.
    VekColor4FTrans(const VekColor4F* from, const VekColor4F* to, uint16_t loops, uint8_t flags);

    // From and to arrays hold 4 floats.
    using VekColor4F::copyFrom;
    using VekLinearTrans::holdValue;
    using VekLinearTrans::restartFromTo;
    void copyFrom(const VekColor4FTrans* other);
};

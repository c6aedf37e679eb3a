#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekPoint3F.h"

#include <cstdint>

// A 3D point moving in a straight line from a start to an end point. The clock's duration is the
// length of the way, so its owner scales seconds into distance.
class VekPoint3FTrans : public VekLinearTrans<VekPoint3F> {
public:
    VekPoint3FTrans();
    // Null ends give the zero default.
    VekPoint3FTrans(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops, uint8_t flags);

    // From and to arrays hold 3 floats.
    using VekLinearTrans::holdValue;
    using VekLinearTrans::restartFromTo;
    using VekLinearTrans::valueAfterAdvance;
    using VekLinearTrans::valueAtPosition;
    using VekPoint3F::copyFrom;
    void copyFrom(const VekPoint3FTrans* other);
};

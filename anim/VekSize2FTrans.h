#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekSize2F.h"

#include <cstdint>

// A 2D size moving from a start to an end size. The clock's duration is the length of the change
// (width and height differences as a vector).
class VekSize2FTrans : public VekLinearTrans<VekSize2F, VekSize2F, VekPoint2F> {
public:
    VekSize2FTrans();
    // Null ends give the zero default.
    VekSize2FTrans(const VekSize2F* from, const VekSize2F* to, uint16_t loops, uint8_t flags);

    using VekSize2F::copyFrom;
    void copyFrom(const VekSize2FTrans* other);
};

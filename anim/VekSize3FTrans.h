#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekSize3F.h"

#include <cstdint>

// A 3D size moving from a start to an end size. The clock's duration is the length of the change
// (width, height and depth differences as a vector).
class VekSize3FTrans : public VekLinearTrans<VekSize3F, VekSize3F, VekPoint3F> {
public:
    VekSize3FTrans();
    // Null ends give the zero default.
    VekSize3FTrans(const VekSize3F* from, const VekSize3F* to, uint16_t loops, uint8_t flags);

    using VekSize3F::copyFrom;
    void copyFrom(const VekSize3FTrans* other);
};

#pragma once

#include "anim/VekLinearTrans.h"
#include "core/math/VekColor1F.h"

#include <cstdint>

// A grey level moving from a start to an end value; the tween is the colour it shows. The clock's
// duration is |to - from|. Equal ends leave the value alone, so a colour set from outside stays.
class VekColor1FTrans : public VekLinearTrans<VekColor1F, float> {
public:
    VekColor1FTrans();
    VekColor1FTrans(uint16_t loops, uint8_t flags, float from, float to);

    // New ends keeping the fraction; equal ends set the value to the start.
    void setFromTo(float from, float to);
    using VekColor1F::copyFrom;
    void copyFrom(const VekColor1FTrans* other);
};

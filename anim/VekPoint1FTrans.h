#pragma once

#include "anim/VekLinearTrans.h"

#include <cstdint>

// A float moving from a start to an end value as its clock runs. The clock's duration is the
// distance |to - from|, so its owner scales seconds into value units. No virtual table: the
// updaters and the camera own tweens by value type.
class VekPoint1FTrans : public VekLinearTrans<VekTransFloat, float> {
public:
    VekPoint1FTrans();
    VekPoint1FTrans(uint16_t loops, uint8_t flags, float from, float to);

    void copyFrom(const VekPoint1FTrans* other);
};

/*
 * Constructs linear transitions for colours with alpha, the default one with null ends, one loop
 * and no flags, and copies another transition's state through copyTrans.
 */
#include "anim/VekColor4FTrans.h"

VekColor4FTrans::VekColor4FTrans() : VekColor4FTrans(nullptr, nullptr, 1, 0) {}

VekColor4FTrans::VekColor4FTrans(const VekColor4F* from, const VekColor4F* to, uint16_t loops,
                                 uint8_t flags)
    : VekLinearTrans(from, to, loops, flags) {}

void VekColor4FTrans::copyFrom(const VekColor4FTrans* other) {
    copyTrans(other);
}

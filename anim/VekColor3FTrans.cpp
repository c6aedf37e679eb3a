/*
 * Constructs RGB linear transitions, the default one with null ends, one loop and no flags, and
 * copies another transition's state through copyTrans.
 */
#include "anim/VekColor3FTrans.h"

VekColor3FTrans::VekColor3FTrans() : VekColor3FTrans(nullptr, nullptr, 1, 0) {}

VekColor3FTrans::VekColor3FTrans(const VekColor3F* from, const VekColor3F* to, uint16_t loops,
                                 uint8_t flags)
    : VekLinearTrans(from, to, loops, flags) {}

void VekColor3FTrans::copyFrom(const VekColor3FTrans* other) {
    copyTrans(other);
}

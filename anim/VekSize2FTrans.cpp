/*
 * Binds the linear transition to 2D sizes, with a 2D point as the change vector; copying goes
 * through copyTrans.
 */
#include "anim/VekSize2FTrans.h"

VekSize2FTrans::VekSize2FTrans() : VekSize2FTrans(nullptr, nullptr, 1, 0) {}

VekSize2FTrans::VekSize2FTrans(const VekSize2F* from, const VekSize2F* to, uint16_t loops,
                               uint8_t flags)
    : VekLinearTrans(from, to, loops, flags) {}

void VekSize2FTrans::copyFrom(const VekSize2FTrans* other) {
    copyTrans(other);
}

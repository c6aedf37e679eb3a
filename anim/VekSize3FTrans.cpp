/*
 * Binds the linear transition to 3D sizes, with a 3D point as the change vector; copying goes
 * through copyTrans.
 */
#include "anim/VekSize3FTrans.h"

VekSize3FTrans::VekSize3FTrans() : VekSize3FTrans(nullptr, nullptr, 1, 0) {}

VekSize3FTrans::VekSize3FTrans(const VekSize3F* from, const VekSize3F* to, uint16_t loops,
                               uint8_t flags)
    : VekLinearTrans(from, to, loops, flags) {}

void VekSize3FTrans::copyFrom(const VekSize3FTrans* other) {
    copyTrans(other);
}

#include "anim/VekPoint3FTrans.h"

VekPoint3FTrans::VekPoint3FTrans() : VekPoint3FTrans(nullptr, nullptr, 1, 0) {}

VekPoint3FTrans::VekPoint3FTrans(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops,
                                 uint8_t flags)
    : VekLinearTrans(from, to, loops, flags) {}

void VekPoint3FTrans::copyFrom(const VekPoint3FTrans* other) {
    copyTrans(other);
}

#include "anim/VekPoint2FTrans.h"

VekPoint2FTrans::VekPoint2FTrans() : VekPoint2FTrans(nullptr, nullptr, 1, 0) {}

VekPoint2FTrans::VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops,
                                 uint8_t flags)
    : VekLinearTrans(from, to, loops, flags) {}

VekPoint2FTrans::VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to)
    : VekPoint2FTrans(from, to, 1, 0) {}

void VekPoint2FTrans::copyFrom(const VekPoint2FTrans* other) {
    copyTrans(other);
}

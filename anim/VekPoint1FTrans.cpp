/*
 * Builds a float tween from the addresses of its two ends; the default is one loop from 0 to 0,
 * and copyFrom hands over to copyTrans.
 */
#include "anim/VekPoint1FTrans.h"

VekPoint1FTrans::VekPoint1FTrans() : VekPoint1FTrans(1, 0, 0.0f, 0.0f) {}

VekPoint1FTrans::VekPoint1FTrans(uint16_t loops, uint8_t flags, float from, float to)
    : VekLinearTrans(&from, &to, loops, flags) {}

void VekPoint1FTrans::copyFrom(const VekPoint1FTrans* other) {
    copyTrans(other);
}

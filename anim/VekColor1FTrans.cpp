#include "anim/VekColor1FTrans.h"

VekColor1FTrans::VekColor1FTrans() : VekColor1FTrans(1, 0, 0.0f, 0.0f) {}

VekColor1FTrans::VekColor1FTrans(uint16_t loops, uint8_t flags, float from, float to)
    : VekLinearTrans(&from, &to, loops, flags) {}

void VekColor1FTrans::setFromTo(float from, float to) {
    VekLinearTrans::setFromTo(from, to);
    // The tween's own apply skips a channel whose ends agree.
    if (from == to)
        setGrey(from);
}

void VekColor1FTrans::copyFrom(const VekColor1FTrans* other) {
    copyTrans(other);
}

#include "ui/VekUIKit.h"

#include "app/VekDevice.h"
#include "ui/VekUIView.h"

VekUIKit::VekUIKit() {
    VekDevice* device = VekDevice::shared();
    scale_ = device ? device->displayDiagonalInUnits() * 0.005f : 0.0f;
}

VekUIKit::~VekUIKit() {
    VekUIView::dropFocusSlot();
}

uint8_t VekUIKit::horizontalAlignmentFlag(uint32_t flags, uint8_t defaultFlag) {
    for (uint8_t bit : {uint8_t(1), uint8_t(4), uint8_t(2)})
        if (flags & bit)
            return bit;
    return defaultFlag;
}

uint8_t VekUIKit::verticalAlignmentFlag(uint32_t flags, uint8_t defaultFlag) {
    for (uint8_t bit : {uint8_t(8), uint8_t(16), uint8_t(32), uint8_t(64), uint8_t(128)})
        if (flags & bit)
            return bit;
    return defaultFlag;
}

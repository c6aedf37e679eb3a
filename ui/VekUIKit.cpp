#include "ui/VekUIKit.h"

#include "app/VekDevice.h"
#include "ui/VekUIView.h"

using namespace VekUIViewFlags;

namespace {

// The first of three bits present in flags mapped to its answer; the default when none is.
uint32_t pick(uint32_t flags, const uint32_t (&bits)[3], const uint32_t (&answers)[3],
              uint32_t defaultFlag) {
    for (int i = 0; i < 3; ++i)
        if (flags & bits[i])
            return answers[i];
    return defaultFlag;
}

constexpr uint32_t OwnX[3] = {AlignLeft, AlignCenterX, AlignRight};
constexpr uint32_t OwnY[3] = {AlignTop, AlignCenterY, AlignBottom};
constexpr uint32_t ChildrenX[3] = {ChildrenLeft, ChildrenCenterX, ChildrenRight};
constexpr uint32_t ChildrenY[3] = {ChildrenTop, ChildrenCenterY, ChildrenBottom};

} // namespace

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

uint32_t VekUIKit::ownHorizontalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, OwnX, OwnX, defaultFlag);
}

uint32_t VekUIKit::ownVerticalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, OwnY, OwnY, defaultFlag);
}

uint32_t VekUIKit::childrenHorizontalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenX, ChildrenX, defaultFlag);
}

uint32_t VekUIKit::childrenVerticalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenY, ChildrenY, defaultFlag);
}

uint32_t VekUIKit::imposedHorizontalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenX, OwnX, defaultFlag);
}

uint32_t VekUIKit::imposedVerticalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenY, OwnY, defaultFlag);
}

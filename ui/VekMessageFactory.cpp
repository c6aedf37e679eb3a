/*
 * Holds the font, text style and label settings that messages share, along with how many may show
 * at once and the default duration. The font and style each hold one reference, which the
 * destructor releases. queue hands a new message to a manager and returns the manager's status.
 */
#include "ui/VekMessageFactory.h"

#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "ui/VekMessage.h"
#include "ui/VekMessageManager.h"

VekMessageFactory::VekMessageFactory() = default;

VekMessageFactory::VekMessageFactory(VekFont* font, VekDrawTextStyle* style) {
    setFont(font);
    setTextStyle(style);
}

VekMessageFactory::~VekMessageFactory() {
    vekReleaseAndClear(textStyle_);
    vekReleaseAndClear(font_);
}

void VekMessageFactory::setFont(VekFont* font) {
    vekAssignRetained(font_, font);
}

void VekMessageFactory::setTextStyle(VekDrawTextStyle* style) {
    vekAssignRetained(textStyle_, style);
}

void VekMessageFactory::setLabelSettings(uint16_t labelFlags, uint32_t viewFlags, uint8_t alignment,
                                         uint32_t lineMode) {
    labelFlags_ = labelFlags;
    viewFlags_ = viewFlags;
    textAlignment_ = alignment;
    lineMode_ = lineMode;
}

int32_t VekMessageFactory::queue(VekMessage* message, VekMessageManager* manager) {
    // A null message, such as one whose allocation failed, returns NoMemory before the manager is
    // used.
    if (!message)
        return VekMessageAddStatus::NoMemory;
    const int32_t result = manager->addMessage(message);
    vekRelease(message);
    return result;
}

/*
 * Shows a message as a single-line label whose ticker carries the text across once. show decides
 * from the mode whether the ticker eases in and pauses; in mode 2 it also compares the text's
 * width with the container's. It then sets the ticker speed to B when pausing, or A otherwise. The
 * speed setters pass a new value to a shown label only for the speed in use. update reports 2 once
 * the label says its ticker is out.
 */
#include "ui/VekMessageHScroll.h"

#include "app/VekDevice.h"
#include "core/math/VekSize2F.h"
#include "core/text/VekStringU16.h"
#include "render/VekFont.h"
#include "ui/VekMessageFactory.h"
#include "ui/VekUILabel.h"

#include <new>

VekMessageHScroll::VekMessageHScroll()
    : speedA_(VekDevice::shared()->displayDiagonalInUnits() * DefaultSpeedA),
      speedB_(VekDevice::shared()->displayDiagonalInUnits() * DefaultSpeedB) {}

VekMessageHScroll::VekMessageHScroll(const char* text, uint32_t escapes, uint32_t type,
                                     VekMessageFactory* factory, float duration)
    : VekMessage(text, escapes, type, factory, duration),
      speedA_(VekDevice::shared()->displayDiagonalInUnits() * DefaultSpeedA),
      speedB_(VekDevice::shared()->displayDiagonalInUnits() * DefaultSpeedB) {}

VekMessageHScroll::~VekMessageHScroll() = default;

// speedA_ is in use only when the text runs straight through, so a pausing label keeps its speed.
void VekMessageHScroll::setSpeedA(float unitsPerSecond) {
    speedA_ = unitsPerSecond;
    if (view_ && !pauses_)
        static_cast<VekUILabel*>(view_)->changeTickerSpeed(unitsPerSecond);
}

void VekMessageHScroll::setSpeedB(float unitsPerSecond) {
    speedB_ = unitsPerSecond;
    if (view_ && pauses_)
        static_cast<VekUILabel*>(view_)->changeTickerSpeed(unitsPerSecond);
}

VekUIView* VekMessageHScroll::show(const VekSize2F* containerSize) {
    if (view_)
        return view_;
    VekMessageFactory* maker = factory();
    // A label without text has no ticker, so it would never leave the line.
    if (!maker || !maker->font() || !text_)
        return keepShownView(nullptr);
    bool pause = mode_ == 1;
    // Mode 2 without a container size never pauses, and neither does any mode other than 1 and 2.
    // With text 300 units wide in a container 400 wide, mode 2 pauses.
    if (mode_ == 2 && containerSize)
        pause = maker->font()->getStringWidthUpTo(text_, maker->textStyle(), false, 1) <
                containerSize->width();
    const uint16_t flags = maker->labelFlags() | (pause ? VekUILabelFlags::TickerEased : 0);
    auto* label = new (std::nothrow) VekUILabel(VekRect2F(), flags, maker->viewFlags());
    if (!label)
        return keepShownView(nullptr);
    label->setTextStyle(maker->textStyle());
    label->setFont(maker->font());
    label->setTextAlignment(maker->textAlignment());
    // The pause lasts the message's duration; the factor is 0 when the text runs straight through.
    label->setTickerFactor(pause ? duration_ : 0.0f);
    label->setTickerSpeed(pause ? speedB_ : speedA_);
    label->setLineMode(maker->lineMode());
    label->setText(text_);
    // Recorded so that setSpeedA and setSpeedB know which speed the ticker is using.
    pauses_ = pause;
    return keepShownView(label);
}

int32_t VekMessageHScroll::update(VekObject* sender, double dt) {
    if (!view_)
        return VekMessage::update(sender, dt);
    return static_cast<VekUILabel*>(view_)->isTickerOut() == 1 ? 2 : 1;
}

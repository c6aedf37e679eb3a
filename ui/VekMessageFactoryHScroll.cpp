/*
 * Creates VekMessageHScroll messages and queues them into a given message manager, copying the
 * factory's current mode and speeds into each one. Both constructors go through init, which
 * derives the default speeds from the device's display diagonal and then calls configure. The
 * speeds can later be set in units per second through configure, or in font line heights through
 * the InLines setters. The addMessage overloads all end in the first one.
 */
#include "ui/VekMessageFactoryHScroll.h"

#include "app/VekDevice.h"
#include "render/VekFont.h"
#include "ui/VekMessageHScroll.h"
#include "ui/VekUILabel.h"

#include <new>

using namespace VekUIViewFlags;
using namespace VekUILabelFlags;

VekMessageFactoryHScroll::VekMessageFactoryHScroll() {
    init();
}

VekMessageFactoryHScroll::VekMessageFactoryHScroll(VekFont* font, VekDrawTextStyle* style)
    : VekMessageFactory(font, style) {
    init();
}

VekMessageFactoryHScroll::~VekMessageFactoryHScroll() = default;

void VekMessageFactoryHScroll::init() {
    // Read once per factory. For a diagonal of 1000 units, the speeds become 50 (A) and 100 (B)
    // units per second.
    const float diagonal = VekDevice::shared()->displayDiagonalInUnits();
    configure(0, diagonal * VekMessageHScroll::DefaultSpeedA,
              diagonal * VekMessageHScroll::DefaultSpeedB);
}

// Like the fade factory's configure, each call reapplies this kind's label settings along with the
// mode and speeds.
int32_t VekMessageFactoryHScroll::configure(uint8_t mode, float speedA, float speedB) {
    mode_ = mode;
    speedA_ = speedA;
    speedB_ = speedB;
    // One line entering from the right and running once, even when it fits.
    setLabelSettings(
        KeepGlyphCache | TickerAlways | TickerEntersFromOutside | TickerRunOnce | NoWordWrap,
        AlignLeft | FillParentWidth | SizeToFitHeight, 0, VekUILabelLineMode::SingleLine);
    return 0;
}

int32_t VekMessageFactoryHScroll::setSpeedAInLines(float lines) {
    if (!font())
        return -1;
    // For a line height of 20 units and 2.5 lines, this gives 50 units per second. Only messages
    // added afterwards take the new speed, because addMessage copies it.
    speedA_ = font()->getLineHeight(textStyle()) * lines;
    return 0;
}

int32_t VekMessageFactoryHScroll::setSpeedBInLines(float lines) {
    if (!font())
        return -1;
    speedB_ = font()->getLineHeight(textStyle()) * lines;
    return 0;
}

int32_t VekMessageFactoryHScroll::addMessage(const char* text, uint32_t escapes, uint32_t type,
                                             VekMessageManager* manager, float duration) {
    if (!manager)
        return VekMessageAddStatus::Refused;
    // The message's own constructor has already set speeds from the display diagonal; they are
    // overwritten here with the factory's.
    auto* message = new (std::nothrow) VekMessageHScroll(text, escapes, type, this, duration);
    // Mode and speeds must be in place before the manager shows the message, because show reads
    // the mode and picks the ticker speed once.
    if (message) {
        message->setSpeedA(speedA_);
        message->setSpeedB(speedB_);
        message->setMode(mode_);
    }
    return queue(message, manager);
}

int32_t VekMessageFactoryHScroll::addMessage(const char* text, uint32_t escapes,
                                             VekMessageManager* manager, float duration) {
    return addMessage(text, escapes, 0, manager, duration);
}

int32_t VekMessageFactoryHScroll::addMessage(const char* text, uint32_t escapes, uint32_t type,
                                             VekMessageManager* manager) {
    return addMessage(text, escapes, type, manager, defaultDuration());
}

int32_t VekMessageFactoryHScroll::addMessage(const char* text, uint32_t escapes,
                                             VekMessageManager* manager) {
    return addMessage(text, escapes, 0, manager, defaultDuration());
}

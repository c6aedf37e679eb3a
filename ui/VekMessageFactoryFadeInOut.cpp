/*
 * Creates VekMessageFadeInOut messages and hands them to a given message manager through the base
 * factory's queue. Both constructors run configure with the default fade times, which also applies
 * this kind's label settings. The four addMessage overloads all end in the first one, filling in
 * type 0 or the factory's default duration.
 */
#include "ui/VekMessageFactoryFadeInOut.h"

#include "ui/VekMessageFadeInOut.h"
#include "ui/VekUILabel.h"

#include <new>

using namespace VekUIViewFlags;

VekMessageFactoryFadeInOut::VekMessageFactoryFadeInOut() {
    configure(VekMessageFadeInOut::DefaultFadeTime, VekMessageFadeInOut::DefaultFadeTime);
}

VekMessageFactoryFadeInOut::VekMessageFactoryFadeInOut(VekFont* font, VekDrawTextStyle* style)
    : VekMessageFactory(font, style) {
    configure(VekMessageFadeInOut::DefaultFadeTime, VekMessageFadeInOut::DefaultFadeTime);
}

VekMessageFactoryFadeInOut::~VekMessageFactoryFadeInOut() = default;

// Each call reapplies the label settings below as well as the fade times, so label settings
// changed through the base after construction are replaced by a later configure.
int32_t VekMessageFactoryFadeInOut::configure(float fadeIn, float fadeOut) {
    fadeIn_ = fadeIn;
    fadeOut_ = fadeOut;
    // Centre, top; every line; a glyph cache and no ticker.
    setLabelSettings(VekUILabelFlags::KeepGlyphCache | VekUILabelFlags::TickerStopped,
                     AlignCenterX | FillParentWidth | SizeToFitHeight, 4 | 8, 5);
    return 0;
}

int32_t VekMessageFactoryFadeInOut::addMessage(const char* text, uint32_t escapes, uint32_t type,
                                               VekMessageManager* manager, float duration) {
    if (!manager)
        return VekMessageAddStatus::Refused;
    // The fade times are copied into the message here, so a configure made after this call leaves
    // messages already created unchanged.
    auto* message = new (std::nothrow)
        VekMessageFadeInOut(text, escapes, type, this, fadeIn_, fadeOut_, duration);
    return queue(message, manager);
}

int32_t VekMessageFactoryFadeInOut::addMessage(const char* text, uint32_t escapes,
                                               VekMessageManager* manager, float duration) {
    return addMessage(text, escapes, 0, manager, duration);
}

int32_t VekMessageFactoryFadeInOut::addMessage(const char* text, uint32_t escapes, uint32_t type,
                                               VekMessageManager* manager) {
    return addMessage(text, escapes, type, manager, defaultDuration());
}

int32_t VekMessageFactoryFadeInOut::addMessage(const char* text, uint32_t escapes,
                                               VekMessageManager* manager) {
    return addMessage(text, escapes, 0, manager, defaultDuration());
}

#pragma once

#include "ui/VekMessageFactory.h"

#include <cstdint>

// Makes fade-in-out messages: centred, full-width labels that fit their height, and the fade
// times each new message copies (0.5 s in, 0.5 s out by default).
class VekMessageFactoryFadeInOut : public VekMessageFactory {
public:
    VekMessageFactoryFadeInOut();
    VekMessageFactoryFadeInOut(VekFont* font, VekDrawTextStyle* style);
    ~VekMessageFactoryFadeInOut() override;

    // The fade times, and the label settings of this kind back to their defaults: 0.
    int32_t configure(float fadeIn, float fadeOut);
    float fadeInTime() const { return fadeIn_; }
    float fadeOutTime() const { return fadeOut_; }

    // A new message of this factory queued in the manager: a VekMessageAddStatus (Refused
    // without a manager or with its queue full; the message is then gone). The text is decoded
    // with the escapes. Without a type it is 0, without a duration the default duration.
    int32_t addMessage(const char* text, uint32_t escapes, uint32_t type,
                       VekMessageManager* manager, float duration);
    int32_t addMessage(const char* text, uint32_t escapes, VekMessageManager* manager,
                       float duration);
    int32_t addMessage(const char* text, uint32_t escapes, uint32_t type,
                       VekMessageManager* manager);
    int32_t addMessage(const char* text, uint32_t escapes, VekMessageManager* manager);

private:
    float fadeIn_ = 0.5f;
    float fadeOut_ = 0.5f;
};

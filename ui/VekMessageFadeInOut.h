#pragma once

#include "ui/VekMessage.h"

#include <cstdint>

class VekUpdater;

// A message that fades in, stays for its duration and fades out: fade-in + duration + fade-out
// seconds on screen (3.0 with a duration of 2.0 and the default fades of 0.5). Its view is a
// label in its factory's look whose text style is a copy of the factory's, so that the fades
// change only this message's alpha. The fades run as three chained updaters on the current
// activity's update manager; they hold the style weakly and the message as a weak listener, so
// the message may be removed while they run. show builds nothing without a factory, a font, a
// text style or a current activity.
class VekMessageFadeInOut : public VekMessage {
public:
    static constexpr float DefaultFadeTime = 0.5f;

    VekMessageFadeInOut() = default;
    VekMessageFadeInOut(const char* text, uint32_t escapes, uint32_t type,
                        VekMessageFactory* factory, float duration);
    VekMessageFadeInOut(const char* text, uint32_t escapes, uint32_t type,
                        VekMessageFactory* factory, float fadeIn, float fadeOut, float duration);
    ~VekMessageFadeInOut() override;

    // Seconds; read when the message is shown.
    void setFadeInTime(float seconds) { fadeIn_ = seconds; }
    void setFadeOutTime(float seconds) { fadeOut_ = seconds; }
    float fadeInTime() const { return fadeIn_; }
    float fadeOutTime() const { return fadeOut_; }
    bool isFinished() const { return finished_ != 0; }

    // Borrowed (the message owns it). Starts the fades.
    VekUIView* show(const VekSize2F* containerSize) override;
    // 2 once the fade-out has ended, or at once when show built nothing.
    int32_t update(VekObject* sender, double dt) override;
    // The fade-out's listener.
    void markFinished(uint32_t code, VekUpdater* updater);

private:
    float fadeIn_ = DefaultFadeTime;
    float fadeOut_ = DefaultFadeTime;
    uint8_t finished_ = 0;
};

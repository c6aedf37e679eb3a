#pragma once

#include "anim/VekUpdater.h"

#include <cstdint>

class VekProgress;

// A countdown: pushes the remaining seconds as property 15 (Time) and calls its listener when
// the time is up. Its speed stays 1, so it runs in real seconds.
class VekTimeUpdater : public VekUpdater {
public:
    // A one-second countdown.
    VekTimeUpdater();
    explicit VekTimeUpdater(float duration);
    VekTimeUpdater(uint16_t loops, uint8_t flags, float duration);
    ~VekTimeUpdater() override;

    int32_t step(float scaledDt) override;
    // Back to the full time; the loop counter stays.
    void restart() override;
    void setPaused(bool on) override;
    int32_t isPaused() const override;
    const void* value() const override;
    // Scales the clock so that it runs out in the given seconds (by its own length otherwise).
    void setDuration(float seconds) override;

    VekProgress* progress() const { return progress_; }
    VekTimeUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Registered (deferred) with the manager, or the current activity's, which then owns it;
    // null when it could not be made or registered.
    static VekTimeUpdater* create(VekObjectUpdateManager* manager, uint16_t loops, uint8_t flags,
                                  VekObject* target, VekObject* listener,
                                  VekUpdaterCallback callback, float duration);
    static VekTimeUpdater* createOnce(VekObject* target, float duration);
    static VekTimeUpdater* createTimer(VekObject* listener, VekUpdaterCallback callback,
                                       float duration);
    static VekTimeUpdater* createOnceNotify(VekObject* target, VekObject* listener,
                                            VekUpdaterCallback callback, float duration);
    static VekTimeUpdater* createRepeatNotify(uint16_t loops, uint8_t flags, VekObject* target,
                                              VekObject* listener, VekUpdaterCallback callback,
                                              float duration);

private:
    void syncValue();

    float value_ = 0.0f;
    VekProgress* progress_ = nullptr;
};

#pragma once

#include "anim/VekUpdater.h"

#include <cstdint>

class VekColor1FTrans;

// Tweens a grey level or alpha and pushes it as property 9 (Color1F) by default. The speed makes
// one pass of the tween take the requested seconds: the tween runs in value units, so speed = its
// length / seconds.
class VekColor1FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekColor1FUpdater();
    // One loop, no flags.
    VekColor1FUpdater(uint16_t propertyId, uint32_t index, float duration, float from, float to);
    VekColor1FUpdater(uint16_t propertyId, uint32_t index, uint16_t loops, uint8_t flags,
                      float duration, float from, float to);
    ~VekColor1FUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds the tween (the loop counter stays) and pushes the start value.
    void restart() override;
    void setPaused(bool on) override;
    int32_t isPaused() const override;
    void refresh() override;
    const void* value() const override;
    // Speed 1 when the tween has no length or the seconds are not above 0.
    void setDuration(float seconds) override;

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(uint16_t loops, uint8_t flags, float duration, float from, float to);
    // Owned; null only when it could not be allocated.
    VekColor1FTrans* tween() const { return tween_; }
    VekColor1FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekColor1FUpdater* create(uint16_t propertyId, uint32_t index, VekObject* target,
                                     uint16_t loops, uint8_t flags, VekObject* listener,
                                     VekUpdaterCallback callback, float duration, float from,
                                     float to);
    static VekColor1FUpdater* createOnce(uint16_t propertyId, uint32_t index, VekObject* target,
                                         float duration, float from, float to);
    static VekColor1FUpdater* createOnceNotify(uint16_t propertyId, uint32_t index,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration,
                                               float from, float to);
    static VekColor1FUpdater* createRepeat(uint16_t propertyId, uint32_t index, VekObject* target,
                                           uint16_t loops, uint8_t flags, float duration,
                                           float from, float to);

private:
    // The grey read back after every change, so that targets get a float's address.
    void syncValue();

    VekColor1FTrans* tween_ = nullptr;
    float value_ = 0.0f;
};

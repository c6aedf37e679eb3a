#pragma once

#include "anim/VekUpdater.h"

#include <cstdint>

class VekPoint1FTrans;

// Tweens one float and pushes it as property 1 (Point1F). The speed makes one pass of the tween
// take the requested seconds: the tween runs in value units, so speed = its length / seconds.
class VekPoint1FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekPoint1FUpdater();
    // One loop, no flags.
    VekPoint1FUpdater(float duration, float from, float to);
    VekPoint1FUpdater(uint16_t loops, uint8_t flags, float duration, float from, float to);
    ~VekPoint1FUpdater() override;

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
    VekPoint1FTrans* tween() const { return tween_; }
    VekPoint1FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekPoint1FUpdater* create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                     VekObject* target, uint16_t loops, uint8_t flags,
                                     VekObject* listener, VekUpdaterCallback callback,
                                     float duration, float from, float to);
    static VekPoint1FUpdater* createOnce(uint16_t propertyId, VekObject* target, float duration,
                                         float from, float to);
    static VekPoint1FUpdater* createOnceNotify(uint16_t propertyId, VekObject* target,
                                               VekObject* listener, VekUpdaterCallback callback,
                                               float duration, float from, float to);
    static VekPoint1FUpdater* createRepeat(uint16_t propertyId, VekObject* target, uint16_t loops,
                                           uint8_t flags, float duration, float from, float to);
    static VekPoint1FUpdater* createRepeatNotify(uint16_t propertyId, VekObject* target,
                                                 uint16_t loops, uint8_t flags, VekObject* listener,
                                                 VekUpdaterCallback callback, float duration,
                                                 float from, float to);

private:
    VekPoint1FTrans* tween_ = nullptr;
};

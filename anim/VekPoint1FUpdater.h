#pragma once

#include "anim/VekTweenUpdater.h"

#include <cstdint>

class VekPoint1FTrans;

// Tweens one float and pushes it as property 1 (Point1F).
class VekPoint1FUpdater : public VekTweenUpdater<VekPoint1FTrans, float> {
public:
    // A tween between two default values, speed 1.
    VekPoint1FUpdater();
    // One loop, no flags.
    VekPoint1FUpdater(float duration, float from, float to);
    VekPoint1FUpdater(uint16_t loops, uint8_t flags, float duration, float from, float to);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(uint16_t loops, uint8_t flags, float duration, float from, float to);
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
};

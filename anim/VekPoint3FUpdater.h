#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekPoint3F.h"

#include <cstdint>

class VekPoint3FTrans;

// Tweens a 3D point and pushes it as property 3 (Point3F).
class VekPoint3FUpdater : public VekTweenUpdater<VekPoint3FTrans, VekPoint3F> {
public:
    // A tween between two default values, speed 1.
    VekPoint3FUpdater();
    // One loop, no flags.
    VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, float duration);
    VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops, uint8_t flags,
                      float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops, uint8_t flags,
                       float duration);
    VekPoint3FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekPoint3FUpdater* create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                     VekPoint3F from, VekPoint3F to, VekObject* target,
                                     uint16_t loops, uint8_t flags, VekObject* listener,
                                     VekUpdaterCallback callback, float duration);
    static VekPoint3FUpdater* createOnce(uint16_t propertyId, VekPoint3F from, VekPoint3F to,
                                         VekObject* target, float duration);
    static VekPoint3FUpdater* createOnceNotify(uint16_t propertyId, VekPoint3F from, VekPoint3F to,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration);
    static VekPoint3FUpdater* createRepeat(uint16_t propertyId, VekPoint3F from, VekPoint3F to,
                                           VekObject* target, uint16_t loops, uint8_t flags,
                                           float duration);
    static VekPoint3FUpdater* createRepeatNotify(uint16_t propertyId, VekPoint3F from,
                                                 VekPoint3F to, VekObject* target, uint16_t loops,
                                                 uint8_t flags, VekObject* listener,
                                                 VekUpdaterCallback callback, float duration);
};

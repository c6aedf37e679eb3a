#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekPoint2F.h"

#include <cstdint>

class VekPoint2FTrans;

// Tweens a 2D point and pushes it as property 2 (Point2F).
class VekPoint2FUpdater : public VekTweenUpdater<VekPoint2FTrans, VekPoint2F> {
public:
    // A tween between two default values, speed 1.
    VekPoint2FUpdater();
    // One loop, no flags.
    VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, float duration);
    VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops, uint8_t flags,
                      float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops, uint8_t flags,
                       float duration);
    VekPoint2FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekPoint2FUpdater* create(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                     VekObject* target, uint16_t loops, uint8_t flags,
                                     VekObject* listener, VekUpdaterCallback callback,
                                     float duration);
    static VekPoint2FUpdater* createOnce(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                         VekObject* target, float duration);
    static VekPoint2FUpdater* createOnceNotify(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration);
    static VekPoint2FUpdater* createRepeat(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                           VekObject* target, uint16_t loops, uint8_t flags,
                                           float duration);
};

#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekColor3F.h"

#include <cstdint>

class VekColor3FTrans;

// Tweens an RGB colour and pushes it as property 10 (Color3F).
class VekColor3FUpdater : public VekTweenUpdater<VekColor3FTrans, VekColor3F> {
public:
    // A tween between two default values, speed 1.
    VekColor3FUpdater();
    // One loop, no flags.
    VekColor3FUpdater(uint32_t index, const VekColor3F* from, const VekColor3F* to, float duration);
    VekColor3FUpdater(uint32_t index, const VekColor3F* from, const VekColor3F* to, uint16_t loops,
                      uint8_t flags, float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekColor3F* from, const VekColor3F* to, uint16_t loops, uint8_t flags,
                       float duration);
    VekColor3FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekColor3FUpdater* create(uint32_t index, VekColor3F from, VekColor3F to,
                                     VekObject* target, uint16_t loops, uint8_t flags,
                                     VekObject* listener, VekUpdaterCallback callback,
                                     float duration);
    static VekColor3FUpdater* createOnce(uint32_t index, VekColor3F from, VekColor3F to,
                                         VekObject* target, float duration);
    static VekColor3FUpdater* createOnceNotify(uint32_t index, VekColor3F from, VekColor3F to,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration);
    static VekColor3FUpdater* createRepeat(uint32_t index, VekColor3F from, VekColor3F to,
                                           VekObject* target, uint16_t loops, uint8_t flags,
                                           float duration);
};

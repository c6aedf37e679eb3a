#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekColor4F.h"

#include <cstdint>

class VekColor4FTrans;

// Tweens a colour with alpha and pushes it as property 11 (Color4F).
class VekColor4FUpdater : public VekTweenUpdater<VekColor4FTrans, VekColor4F> {
public:
    // A tween between two default values, speed 1.
    VekColor4FUpdater();
    // One loop, no flags.
    VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to, float duration);
    VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to, uint16_t loops,
                      uint8_t flags, float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekColor4F* from, const VekColor4F* to, uint16_t loops, uint8_t flags,
                       float duration);
    VekColor4FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekColor4FUpdater* create(uint32_t index, VekColor4F from, VekColor4F to,
                                     VekObject* target, uint16_t loops, uint8_t flags,
                                     VekObject* listener, VekUpdaterCallback callback,
                                     float duration);
    static VekColor4FUpdater* createOnceNotify(uint32_t index, VekColor4F from, VekColor4F to,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration);
};

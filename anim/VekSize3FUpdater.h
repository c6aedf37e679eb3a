#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekSize3F.h"

#include <cstdint>

class VekSize3FTrans;

// Tweens a 3D size and pushes it as property 5 (Size3F).
class VekSize3FUpdater : public VekTweenUpdater<VekSize3FTrans, VekSize3F> {
public:
    // A tween between two default values, speed 1.
    VekSize3FUpdater();
    // One loop, no flags.
    VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, float duration);
    VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, uint16_t loops, uint8_t flags,
                     float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekSize3F* from, const VekSize3F* to, uint16_t loops, uint8_t flags,
                       float duration);
    VekSize3FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekSize3FUpdater* create(VekSize3F from, VekSize3F to, VekObject* target, uint16_t loops,
                                    uint8_t flags, VekObject* listener, VekUpdaterCallback callback,
                                    float duration);
    static VekSize3FUpdater* createOnce(VekSize3F from, VekSize3F to, VekObject* target,
                                        float duration);
    static VekSize3FUpdater* createOnceNotify(VekSize3F from, VekSize3F to, VekObject* target,
                                              VekObject* listener, VekUpdaterCallback callback,
                                              float duration);
    static VekSize3FUpdater* createRepeat(VekSize3F from, VekSize3F to, VekObject* target,
                                          uint16_t loops, uint8_t flags, float duration);
};

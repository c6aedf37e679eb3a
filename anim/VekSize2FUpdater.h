#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekSize2F.h"

#include <cstdint>

class VekSize2FTrans;

// Tweens a 2D size and pushes it as property 4 (Size2F).
class VekSize2FUpdater : public VekTweenUpdater<VekSize2FTrans, VekSize2F> {
public:
    // A tween between two default values, speed 1.
    VekSize2FUpdater();
    // One loop, no flags.
    VekSize2FUpdater(const VekSize2F* from, const VekSize2F* to, float duration);
    VekSize2FUpdater(const VekSize2F* from, const VekSize2F* to, uint16_t loops, uint8_t flags,
                     float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekSize2F* from, const VekSize2F* to, uint16_t loops, uint8_t flags,
                       float duration);
    VekSize2FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekSize2FUpdater* create(VekSize2F from, VekSize2F to, VekObject* target, uint16_t loops,
                                    uint8_t flags, VekObject* listener, VekUpdaterCallback callback,
                                    float duration);
    static VekSize2FUpdater* createOnce(VekSize2F from, VekSize2F to, VekObject* target,
                                        float duration);
    static VekSize2FUpdater* createOnceNotify(VekSize2F from, VekSize2F to, VekObject* target,
                                              VekObject* listener, VekUpdaterCallback callback,
                                              float duration);
    static VekSize2FUpdater* createRepeat(VekSize2F from, VekSize2F to, VekObject* target,
                                          uint16_t loops, uint8_t flags, float duration);
};

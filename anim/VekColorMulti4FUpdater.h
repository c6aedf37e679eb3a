#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekColorMulti4F.h"

#include <cstdint>

class VekColorMulti4FTrans;

// Tweens a multi-element colour and pushes it as property 12 (ColorMulti4F).
class VekColorMulti4FUpdater : public VekTweenUpdater<VekColorMulti4FTrans, VekColorMulti4F> {
public:
    // A tween between two default values, speed 1.
    VekColorMulti4FUpdater();
    // One loop, no flags.
    VekColorMulti4FUpdater(const VekColorMulti4F* from, const VekColorMulti4F* to, float duration);
    VekColorMulti4FUpdater(const VekColorMulti4F* from, const VekColorMulti4F* to, uint16_t loops,
                           uint8_t flags, float duration);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekColorMulti4F* from, const VekColorMulti4F* to, uint16_t loops,
                       uint8_t flags, float duration);
    VekColorMulti4FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static int32_t create(const VekColorMulti4F* from, const VekColorMulti4F* to, uint16_t loops,
                          uint8_t flags, VekObject* target, VekObject* listener,
                          VekUpdaterCallback callback, float duration);
    static int32_t createOnceNotify(const VekColorMulti4F* from, const VekColorMulti4F* to,
                                    VekObject* target, VekObject* listener,
                                    VekUpdaterCallback callback, float duration);
};

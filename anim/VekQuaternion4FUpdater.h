#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"

#include <cstdint>

class VekQuaternion4FTrans;

// Tweens a rotation about a fixed axis and pushes it as property 28 (RotationQuaternion).
class VekQuaternion4FUpdater : public VekTweenUpdater<VekQuaternion4FTrans, VekQuaternion4F> {
public:
    // A tween between two default values, speed 1.
    VekQuaternion4FUpdater();
    // One loop, no flags.
    VekQuaternion4FUpdater(const VekPoint3F* axis, float duration, float startAngle,
                           float endAngle);
    VekQuaternion4FUpdater(const VekPoint3F* axis, uint16_t loops, uint8_t flags, float duration,
                           float startAngle, float endAngle);

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(const VekPoint3F* axis, uint16_t loops, uint8_t flags, float duration,
                       float startAngle, float endAngle);
    VekQuaternion4FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekQuaternion4FUpdater* create(const VekPoint3F* axis, VekObject* target, uint16_t loops,
                                          uint8_t flags, VekObject* listener,
                                          VekUpdaterCallback callback, float duration,
                                          float startAngle, float endAngle);
    static VekQuaternion4FUpdater* createOnce(const VekPoint3F* axis, VekObject* target,
                                              float duration, float startAngle, float endAngle);
    static VekQuaternion4FUpdater* createOnceNotify(const VekPoint3F* axis, VekObject* target,
                                                    VekObject* listener,
                                                    VekUpdaterCallback callback, float duration,
                                                    float startAngle, float endAngle);
    static VekQuaternion4FUpdater* createRepeat(const VekPoint3F* axis, VekObject* target,
                                                uint16_t loops, uint8_t flags, float duration,
                                                float startAngle, float endAngle);
};

#pragma once

#include "anim/VekUpdater.h"
#include "core/VekPoint3F.h"

#include <cstdint>

class VekQuaternion4FTrans;
class VekQuaternion4F;

// Tweens a rotation about a fixed axis and pushes it as property 28 (RotationQuaternion). The speed
// makes one pass of the tween take the requested seconds: the tween runs in value units, so speed =
// its length / seconds.
class VekQuaternion4FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekQuaternion4FUpdater();
    // One loop, no flags.
    VekQuaternion4FUpdater(const VekPoint3F* axis, float duration, float startAngle,
                           float endAngle);
    VekQuaternion4FUpdater(const VekPoint3F* axis, uint16_t loops, uint8_t flags, float duration,
                           float startAngle, float endAngle);
    ~VekQuaternion4FUpdater() override;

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
    void setTransition(const VekPoint3F* axis, uint16_t loops, uint8_t flags, float duration,
                       float startAngle, float endAngle);
    // Owned; null only when it could not be allocated.
    VekQuaternion4FTrans* tween() const { return tween_; }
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

private:
    VekQuaternion4FTrans* tween_ = nullptr;
};

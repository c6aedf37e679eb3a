#pragma once

#include "anim/VekUpdater.h"
#include "core/VekSize3F.h"

#include <cstdint>

class VekSize3FTrans;

// Tweens a 3D size and pushes it as property 5 (Size3F). The speed makes one pass of the tween
// take the requested seconds: the tween runs in value units, so speed = its length / seconds.
class VekSize3FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekSize3FUpdater();
    // One loop, no flags.
    VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, float duration);
    VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, uint16_t loops, uint8_t flags,
                     float duration);
    ~VekSize3FUpdater() override;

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
    void setTransition(const VekSize3F* from, const VekSize3F* to, uint16_t loops, uint8_t flags,
                       float duration);
    // Owned; null only when it could not be allocated.
    VekSize3FTrans* tween() const { return tween_; }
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

private:
    VekSize3FTrans* tween_ = nullptr;
};

#pragma once

#include "anim/VekUpdater.h"
#include "core/VekColor4F.h"

#include <cstdint>

class VekColor4FTrans;

// Tweens a colour with alpha and pushes it as property 11 (Color4F). The speed makes one pass of
// the tween take the requested seconds: the tween runs in value units, so speed = its length /
// seconds.
class VekColor4FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekColor4FUpdater();
    // One loop, no flags.
    VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to, float duration);
    VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to, uint16_t loops,
                      uint8_t flags, float duration);
    ~VekColor4FUpdater() override;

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
    void setTransition(const VekColor4F* from, const VekColor4F* to, uint16_t loops, uint8_t flags,
                       float duration);
    // Owned; null only when it could not be allocated.
    VekColor4FTrans* tween() const { return tween_; }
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

private:
    VekColor4FTrans* tween_ = nullptr;
};

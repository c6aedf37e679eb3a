#pragma once

#include "anim/VekUpdater.h"
#include "core/VekColorMulti4F.h"

#include <cstdint>

class VekColorMulti4FTrans;

// Tweens a multi-element colour and pushes it as property 12 (ColorMulti4F). The speed makes one
// pass of the tween take the requested seconds: the tween runs in value units, so speed = its
// length / seconds.
class VekColorMulti4FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekColorMulti4FUpdater();
    // One loop, no flags.
    VekColorMulti4FUpdater(const VekColorMulti4F* from, const VekColorMulti4F* to, float duration);
    VekColorMulti4FUpdater(const VekColorMulti4F* from, const VekColorMulti4F* to, uint16_t loops,
                           uint8_t flags, float duration);
    ~VekColorMulti4FUpdater() override;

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
    void setTransition(const VekColorMulti4F* from, const VekColorMulti4F* to, uint16_t loops,
                       uint8_t flags, float duration);
    // Owned; null only when it could not be allocated.
    VekColorMulti4FTrans* tween() const { return tween_; }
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

private:
    VekColorMulti4FTrans* tween_ = nullptr;
};

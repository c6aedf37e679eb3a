#pragma once

#include "anim/VekUpdater.h"
#include "core/VekPoint2F.h"

#include <cstdint>

class VekPoint2FTrans;

// Tweens a 2D point and pushes it as property 2 (Point2F). The speed makes one pass of the tween
// take the requested seconds: the tween runs in value units, so speed = its length / seconds.
class VekPoint2FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekPoint2FUpdater();
    // One loop, no flags.
    VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, float duration);
    VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops, uint8_t flags,
                      float duration);
    ~VekPoint2FUpdater() override;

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
    void setTransition(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops, uint8_t flags,
                       float duration);
    // Owned; null only when it could not be allocated.
    VekPoint2FTrans* tween() const { return tween_; }
    VekPoint2FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekPoint2FUpdater* create(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                     VekObject* target, uint16_t loops, uint8_t flags,
                                     VekObject* listener, VekUpdaterCallback callback,
                                     float duration);
    static VekPoint2FUpdater* createOnce(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                         VekObject* target, float duration);
    static VekPoint2FUpdater* createOnceNotify(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration);
    static VekPoint2FUpdater* createRepeat(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                           VekObject* target, uint16_t loops, uint8_t flags,
                                           float duration);

private:
    VekPoint2FTrans* tween_ = nullptr;
};

#pragma once

#include "anim/VekUpdater.h"
#include "core/VekPoint3F.h"

#include <cstdint>

class VekPoint3FTrans;

// Tweens a 3D point and pushes it as property 3 (Point3F). The speed makes one pass of the tween
// take the requested seconds: the tween runs in value units, so speed = its length / seconds.
class VekPoint3FUpdater : public VekUpdater {
public:
    // A tween between two default values, speed 1.
    VekPoint3FUpdater();
    // One loop, no flags.
    VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, float duration);
    VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops, uint8_t flags,
                      float duration);
    ~VekPoint3FUpdater() override;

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
    void setTransition(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops, uint8_t flags,
                       float duration);
    // Owned; null only when it could not be allocated.
    VekPoint3FTrans* tween() const { return tween_; }
    VekPoint3FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekPoint3FUpdater* create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                     VekPoint3F from, VekPoint3F to, VekObject* target,
                                     uint16_t loops, uint8_t flags, VekObject* listener,
                                     VekUpdaterCallback callback, float duration);
    static VekPoint3FUpdater* createOnce(uint16_t propertyId, VekPoint3F from, VekPoint3F to,
                                         VekObject* target, float duration);
    static VekPoint3FUpdater* createOnceNotify(uint16_t propertyId, VekPoint3F from, VekPoint3F to,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration);
    static VekPoint3FUpdater* createRepeat(uint16_t propertyId, VekPoint3F from, VekPoint3F to,
                                           VekObject* target, uint16_t loops, uint8_t flags,
                                           float duration);
    static VekPoint3FUpdater* createRepeatNotify(uint16_t propertyId, VekPoint3F from,
                                                 VekPoint3F to, VekObject* target, uint16_t loops,
                                                 uint8_t flags, VekObject* listener,
                                                 VekUpdaterCallback callback, float duration);

private:
    VekPoint3FTrans* tween_ = nullptr;
};

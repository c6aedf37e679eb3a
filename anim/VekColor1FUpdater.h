#pragma once

#include "anim/VekTweenUpdater.h"
#include "core/math/VekColor1F.h"

#include <cstdint>

class VekColor1FTrans;

// Tweens a grey level or alpha and pushes it as property 9 (Color1F) by default.
class VekColor1FUpdater : public VekTweenUpdater<VekColor1FTrans, VekColor1F> {
public:
    // A tween between two default values, speed 1.
    VekColor1FUpdater();
    // One loop, no flags.
    VekColor1FUpdater(uint16_t propertyId, uint32_t index, float duration, float from, float to);
    VekColor1FUpdater(uint16_t propertyId, uint32_t index, uint16_t loops, uint8_t flags,
                      float duration, float from, float to);

    // These keep the pushed copy of the grey up to date.
    int32_t step(float scaledDt) override;
    void restart() override;
    void refresh() override;
    const void* value() const override;

    // A new tween in place of the current one; the speed follows the duration.
    void setTransition(uint16_t loops, uint8_t flags, float duration, float from, float to);
    VekColor1FUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // Create helpers: each registers the new updater (deferred) with the manager, or the current
    // activity's, which then owns it; null when it could not be made or registered.
    static VekColor1FUpdater* create(uint16_t propertyId, uint32_t index, VekObject* target,
                                     uint16_t loops, uint8_t flags, VekObject* listener,
                                     VekUpdaterCallback callback, float duration, float from,
                                     float to);
    static VekColor1FUpdater* createOnce(uint16_t propertyId, uint32_t index, VekObject* target,
                                         float duration, float from, float to);
    static VekColor1FUpdater* createOnceNotify(uint16_t propertyId, uint32_t index,
                                               VekObject* target, VekObject* listener,
                                               VekUpdaterCallback callback, float duration,
                                               float from, float to);
    static VekColor1FUpdater* createRepeat(uint16_t propertyId, uint32_t index, VekObject* target,
                                           uint16_t loops, uint8_t flags, float duration,
                                           float from, float to);

private:
    // The grey read back after every change, so that targets get a float's address.
    void syncValue();

    float value_ = 0.0f;
};

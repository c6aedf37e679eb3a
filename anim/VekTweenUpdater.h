#pragma once

#include "anim/VekUpdater.h"

#include <cstdint>

// The body of the tween updaters: owns one tween of type Trans, steps it and pushes the Value it
// shows (for a float tween, the float it holds). The speed makes one pass of the tween take the
// requested seconds: the tween runs in value units, so speed = its length / seconds. Instantiated
// in VekTweenUpdater.cpp for the tweens there are.
template <class Trans, class Value> class VekTweenUpdater : public VekUpdater {
public:
    ~VekTweenUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds the tween (the loop counter stays) and pushes the start value.
    void restart() override;
    void setPaused(bool on) override;
    int32_t isPaused() const override;
    void refresh() override;
    const void* value() const override;
    // Speed 1 when the tween has no length or the seconds are not above 0.
    void setDuration(float seconds) override;

    // Owned; null only when it could not be allocated.
    Trans* tween() const { return tween_; }

protected:
    // Takes the tween, which is null when it could not be allocated.
    VekTweenUpdater(uint16_t propertyId, uint32_t index, Trans* tween);

    // A new tween in place of the current one; the speed follows the duration.
    void replaceTween(Trans* tween, float duration);
    // The end of the create helpers: an updater without a tween is dropped; otherwise it gets the
    // target and the listener and is registered (deferred) with the manager, or the current
    // activity's. Null when it was not made or not registered.
    static VekUpdater* registerNew(VekTweenUpdater* updater, VekObject* target, VekObject* listener,
                                   VekUpdaterCallback callback, VekObjectUpdateManager* manager);

    Trans* tween_ = nullptr;
};

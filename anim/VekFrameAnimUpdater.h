#pragma once

#include "anim/VekUpdater.h"

#include <cstdint>

class VekFrameAnim;
class VekFrameAnimController;

// Base of the updaters that drive a value from a key-frame animation. Owns a controller (with
// its key progress switched on) that plays the animation, and routes pause and restart to it.
// The base has no value and never finishes; the typed subclasses turn keys into values.
class VekFrameAnimUpdater : public VekUpdater {
public:
    VekFrameAnimUpdater();
    explicit VekFrameAnimUpdater(uint16_t propertyId);
    VekFrameAnimUpdater(uint16_t propertyId, uint32_t index);
    ~VekFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds the controller; the subclasses then push the current key's value.
    void restart() override;
    // Off plays again, so the next step reports Started.
    void setPaused(bool on) override;
    int32_t isPaused() const override;
    // Sets the value from one key; the base has no value.
    virtual void applyKey(uint32_t keyIndex);

    void createController();
    int32_t replaceController();
    void releaseController();
    // 1 when it already is the controller; otherwise keeps a reference to it (or none), 0.
    int32_t setController(VekFrameAnimController* controller);
    VekFrameAnimController* controller() const { return controller_; }
    // Attaches the animation and shows its first key at once.
    void setFrameAnim(VekFrameAnim* anim);
    VekFrameAnim* frameAnim() const;
    VekFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

protected:
    VekFrameAnimController* controller_ = nullptr;
};

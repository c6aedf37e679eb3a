#pragma once

#include "core/object/VekObject.h"
#include "core/object/VekWeakReferenceVector.h"

#include <cstdint>
#include <vector>

class VekEvent;
class VekObjectUpdateManager;
class VekUpdater;

// The listener's operation called when an updater finishes, with code 0 and the updater. Pass a
// member of a VekObject subclass through static_cast; a virtual member runs the override.
using VekUpdaterCallback = void (VekObject::*)(uint32_t code, VekUpdater* updater);

// Base of everything that changes a value over time. Registered with an update manager, it steps
// its motion by the frame time times its speed and pushes its value to every live target through
// setAnimatedProperty (this, property id, index, value). When the motion finishes it sends its end
// event to the targets, calls its listener, starts its chained updaters and is dropped. The base
// has no motion: it finishes on its first update, which makes it a one-frame-later callback.
// Targets and the listener are held weakly; chained updaters and the end event are owned.
class VekUpdater : public VekObject {
public:
    VekUpdater() = default;
    explicit VekUpdater(uint16_t propertyId) : propertyId_(propertyId) {}
    VekUpdater(uint16_t propertyId, uint32_t index) : propertyId_(propertyId), index_(index) {}
    ~VekUpdater() override;

    // Prunes dead targets, steps, pushes on any status above 0 and ends on Finished: 2 to be
    // dropped, else 1. An updater whose targets all went away ends without stepping.
    int32_t update(VekObject* sender, double dt) override;
    VekObjectKind kind() const override;

    // Advances the motion by scaled seconds; returns a VekProgressStatus. The base finishes.
    virtual int32_t step(float scaledDt);
    // Back to the start, pushing the start value.
    virtual void restart();
    virtual void setPaused(bool on);
    virtual int32_t isPaused() const;
    // Recomputes the value for the current position without advancing.
    virtual void refresh();
    virtual uint16_t propertyId() const;
    // The current value, of the type the property id names; null in the base.
    virtual const void* value() const;
    // Sets the speed so that one pass takes the given seconds.
    virtual void setDuration(float seconds);

    // Null and objects already listed are ignored.
    void addTarget(VekObject* target);
    // -1 for null, 0 when not a live target, 1 after dropping it (the entry stays empty unless
    // erase is set).
    int32_t removeTarget(VekObject* target, bool erase);
    // 0 when there are no entries, else 1 after dropping every one.
    int32_t clearTargets(bool erase);
    int32_t indexOfTarget(const VekObject* target) const;
    VekObject* targetAt(uint32_t index) const;
    // Entries, empty ones included.
    uint32_t targetCount() const;
    // Pushes the current value to every live target, without stepping or pruning.
    void applyToTargets();

    // A weak reference to the listener (null clears it) and its operation.
    void setListener(VekObject* listener, VekUpdaterCallback callback);
    // 1 after calling a live listener, else 0.
    int32_t fireListener(uint32_t code, VekUpdater* updater);
    // Replaces the end event; the caller may give the new one a payload. Null when memory ran
    // out.
    VekEvent* setEndEvent(uint16_t type, uint32_t code);
    VekEvent* endEvent() const { return endEvent_; }
    void clearEndEvent();
    // The end event to every live target; dead and empty entries are removed on the way.
    void sendEndEvent();
    // Started when this one finishes; keeps a reference. Null is ignored.
    void addNextUpdater(VekUpdater* next);

    void setPropertyId(uint16_t propertyId) { propertyId_ = propertyId; }
    void setIndex(uint32_t index) { index_ = index; }
    uint32_t index() const { return index_; }
    void setSpeed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }
    void setUserValue(int32_t value) { userValue_ = value; }
    int32_t userValue() const { return userValue_; }
    // This updater and every chained one, chains of chains included.
    void setUserValueRecursive(int32_t value);
    VekUpdater* retain() {
        VekObject::retain();
        return this;
    }

    // A plain updater that calls the listener one pass later: registered (deferred) with the
    // current activity's manager, which then owns it. Null without a current activity, or when
    // it could not be made.
    static VekUpdater* createOneShot(VekObject* target, VekObject* listener,
                                     VekUpdaterCallback callback);
    static VekUpdater* createOneShot(VekObject* target);
    static VekUpdater* createOneShotCall(VekObject* listener, VekUpdaterCallback callback);
    // Every updater of the current activity's manager with that property id and index (or any
    // index) that drives the target loses all its targets, so it ends silently on its next update.
    static void cancelPropertyAnimations(uint32_t propertyId, uint32_t index, VekObject* target);
    static void cancelPropertyIdAnimations(uint32_t propertyId, VekObject* target);

protected:
    // The given manager, else the current activity's (created on demand); null when there is no
    // current activity.
    static VekObjectUpdateManager* managerOrCurrent(VekObjectUpdateManager* manager);
    // The last step of the create helpers: registers the new updater (deferred) and gives up
    // the creator's reference. Returns the updater, or null when it was not registered or giving
    // up the reference destroyed it.
    static VekUpdater* registerCreated(VekUpdater* updater, VekObjectUpdateManager* manager);

private:
    // Drops empty and dead entries; false when entries existed and none is left.
    bool pruneTargets();
    void startNextUpdaters();

    int32_t userValue_ = 0;
    uint16_t propertyId_ = 0;
    uint32_t index_ = 0;
    float speed_ = 1.0f;
    VekEvent* endEvent_ = nullptr;
    VekWeakHolder listener_;
    VekUpdaterCallback callback_ = nullptr;
    VekWeakReferenceVector targets_;
    std::vector<VekUpdater*> nextUpdaters_;
};

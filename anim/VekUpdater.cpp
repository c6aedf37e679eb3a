/*
 * Implements the base updater's cycle: update prunes dead targets, steps by dt times the speed,
 * pushes value() to the targets and, on Finished, sends the end event, calls the listener and
 * hands the chained updaters to a manager, returning 2 so the manager drops it. Targets and
 * listener are weak, so each use checks that they still live. The static helpers find a manager
 * (the given one or the current activity's), register new updaters with it and detach updaters
 * from a target to cancel them.
 */
#include "anim/VekUpdater.h"

#include "anim/VekProgress.h"
#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/object/VekEvent.h"

#include <new>

VekUpdater::~VekUpdater() {
    delete endEvent_;
    endEvent_ = nullptr;
    listener_.clear();
    callback_ = nullptr;
    // The chain is moved out of the member before any release, so the member is already empty
    // while the releases run.
    std::vector<VekUpdater*> chain;
    chain.swap(nextUpdaters_);
    for (VekUpdater* next : chain)
        vekRelease(next);
    targets_.clear(true);
}

VekObjectKind VekUpdater::kind() const {
    return VekObjectKind::Updater;
}

// An updater with no entries at all counts as alive, so a timer without targets keeps running.
// Example: [A, dead] becomes [A] and true; [dead] becomes [] and false; [] stays [] and true.
bool VekUpdater::pruneTargets() {
    const bool hadEntries = !targets_.isEmpty();
    for (uint32_t i = 0; i < targets_.size();) {
        if (targets_.objectAt(i))
            ++i;
        else
            targets_.erase(i);
    }
    return !(hadEntries && targets_.isEmpty());
}

int32_t VekUpdater::update(VekObject*, double dt) {
    if (!pruneTargets())
        return 2;
    // Example: speed 2 and dt 0.016 step 0.032 seconds; speed 0 steps by 0.
    const int32_t status = step(float(double(speed_) * dt));
    // A status at or below None moved nothing, so nothing is pushed and the updater stays
    // registered.
    if (status <= VekProgressStatus::None)
        return 1;
    applyToTargets();
    if (status != VekProgressStatus::Finished)
        return 1;
    // On finishing, the last value has already been pushed; then come the end event, the listener
    // and the chain, in that order.
    sendEndEvent();
    fireListener(0, this);
    startNextUpdaters();
    return 2;
}

void VekUpdater::startNextUpdaters() {
    if (nextUpdaters_.empty())
        return;
    // Without a current activity there is nowhere to run them; they stay with this updater and
    // are released with it.
    VekObjectUpdateManager* manager = managerOrCurrent(nullptr);
    if (!manager)
        return;
    // The chained updaters also stay in nextUpdaters_ with the references taken by addNextUpdater,
    // released only when this updater is destroyed.
    for (VekUpdater* next : nextUpdaters_)
        manager->addObject(next, false);
}

int32_t VekUpdater::step(float) {
    // Finishing on the first call makes the base a one-update callback.
    return VekProgressStatus::Finished;
}

void VekUpdater::restart() {}

void VekUpdater::setPaused(bool) {}

int32_t VekUpdater::isPaused() const {
    return 0;
}

void VekUpdater::refresh() {}

uint16_t VekUpdater::propertyId() const {
    return propertyId_;
}

const void* VekUpdater::value() const {
    return nullptr;
}

void VekUpdater::setDuration(float) {}

void VekUpdater::addTarget(VekObject* target) {
    // A target already listed is not appended again, so it gets one push per update.
    if (!target || targets_.indexOf(target) >= 0)
        return;
    targets_.append(target);
}

int32_t VekUpdater::removeTarget(VekObject* target, bool erase) {
    if (!target)
        return -1;
    const int32_t index = targets_.indexOf(target);
    if (index < 0)
        return 0;
    if (erase)
        targets_.erase(uint32_t(index));
    else
        targets_.clearAt(uint32_t(index));
    return 1;
}

int32_t VekUpdater::clearTargets(bool erase) {
    if (targets_.isEmpty())
        return 0;
    targets_.clear(erase);
    return 1;
}

int32_t VekUpdater::indexOfTarget(const VekObject* target) const {
    return targets_.indexOf(target);
}

VekObject* VekUpdater::targetAt(uint32_t index) const {
    return targets_.objectAt(index);
}

uint32_t VekUpdater::targetCount() const {
    return targets_.size();
}

void VekUpdater::applyToTargets() {
    // A target may add or remove targets of this updater from inside the call: the end is read
    // again on every entry.
    for (uint32_t i = 0; i < targets_.size(); ++i)
        if (VekObject* target = targets_.objectAt(i))
            target->setAnimatedProperty(this, propertyId(), index_, value());
}

void VekUpdater::setListener(VekObject* listener, VekUpdaterCallback callback) {
    // The weak reference is reset when the listener changes or is null; the callback is replaced
    // every time, so a null callback keeps the listener but fireListener then returns 0.
    if (listener != listener_.peek() || !listener)
        listener_.set(listener);
    callback_ = callback;
}

int32_t VekUpdater::fireListener(uint32_t code, VekUpdater* updater) {
    VekObject* listener = listener_.get();
    if (!listener || !callback_)
        return 0;
    (listener->*callback_)(code, updater);
    return 1;
}

VekEvent* VekUpdater::setEndEvent(uint16_t type, uint32_t code) {
    // The old event is deleted first; if allocation fails the updater is left with no end event.
    delete endEvent_;
    endEvent_ = new (std::nothrow) VekEvent(type, code);
    return endEvent_;
}

void VekUpdater::clearEndEvent() {
    delete endEvent_;
    endEvent_ = nullptr;
}

void VekUpdater::sendEndEvent() {
    if (!endEvent_)
        return;
    // The loop stops if a target's call clears the end event; erasing a dead entry does not
    // advance i, because the next entry moves into its place.
    for (uint32_t i = 0; i < targets_.size() && endEvent_;) {
        VekObject* target = targets_.objectAt(i);
        if (!target) {
            targets_.erase(i);
            continue;
        }
        target->setAnimatedProperty(this, endEvent_->type(), endEvent_->code(),
                                    endEvent_->payload());
        ++i;
    }
}

void VekUpdater::addNextUpdater(VekUpdater* next) {
    // Retained here and released in the destructor.
    if (next)
        nextUpdaters_.push_back(next->retain());
}

void VekUpdater::setUserValueRecursive(int32_t value) {
    userValue_ = value;
    // Recurses through chains of chains; the depth equals the chain's length.
    for (VekUpdater* next : nextUpdaters_)
        next->setUserValueRecursive(value);
}

VekObjectUpdateManager* VekUpdater::managerOrCurrent(VekObjectUpdateManager* manager) {
    if (manager)
        return manager;
    VekActivity* activity = VekActivity::current();
    // updateManager(true) gives the activity a manager when it has none.
    return activity ? activity->updateManager(true) : nullptr;
}

VekUpdater* VekUpdater::registerCreated(VekUpdater* updater, VekObjectUpdateManager* manager) {
    if (!updater)
        return nullptr;
    manager = managerOrCurrent(manager);
    if (!manager) {
        vekRelease(updater);
        return nullptr;
    }
    // Registration is deferred; the creator's reference is then given up, so the manager's
    // registration is what keeps the updater.
    manager->addObject(updater, false);
    if (updater->release() < 1) {
        delete updater;
        return nullptr;
    }
    return updater;
}

VekUpdater* VekUpdater::createOneShot(VekObject* target, VekObject* listener,
                                      VekUpdaterCallback callback) {
    // A plain updater: no motion, so its first update ends it and fires the listener.
    VekUpdater* updater = new (std::nothrow) VekUpdater;
    if (!updater)
        return nullptr;
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return registerCreated(updater, nullptr);
}

VekUpdater* VekUpdater::createOneShot(VekObject* target) {
    return createOneShot(target, nullptr, nullptr);
}

VekUpdater* VekUpdater::createOneShotCall(VekObject* listener, VekUpdaterCallback callback) {
    return createOneShot(nullptr, listener, callback);
}

void VekUpdater::cancelPropertyAnimations(uint32_t propertyId, uint32_t index, VekObject* target) {
    // Does nothing without a current activity.
    if (VekObjectUpdateManager* manager = managerOrCurrent(nullptr))
        manager->detachUpdatersFrom(propertyId, index, target);
}

void VekUpdater::cancelPropertyIdAnimations(uint32_t propertyId, VekObject* target) {
    if (VekObjectUpdateManager* manager = managerOrCurrent(nullptr))
        manager->detachUpdatersOfTypeFrom(propertyId, target);
}

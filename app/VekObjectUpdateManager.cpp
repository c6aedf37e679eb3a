/*
 * Runs the per-frame update list. Update applies queued removals, then queued additions, then
 * calls update on each active object in order, dropping those that return 2. Each queued entry
 * holds its own reference, taken when queued and released once the pass has applied it; each
 * active entry holds a separate one. The detach helpers walk the active list for updater objects
 * and clear or remove their targets. The list itself changes only through removals scheduled for
 * the next pass.
 */
#include "app/VekObjectUpdateManager.h"

#include "anim/VekUpdater.h"

#include <algorithm>
#include <cstddef>

VekObjectUpdateManager::~VekObjectUpdateManager() {
    releaseAll(pendingAdds_);
    releaseAll(pendingRemovals_);
    releaseAll(activeObjects_);
}

void VekObjectUpdateManager::releaseAll(std::vector<VekObject*>& list) {
    // Detach the list first: a deleted object may reach back into this manager.
    std::vector<VekObject*> entries;
    entries.swap(list);
    for (VekObject* object : entries)
        vekRelease(object);
}

int32_t VekObjectUpdateManager::update(VekObject* sender, double dt) {
    if (!pendingRemovals_.empty()) {
        std::vector<VekObject*> removals;
        removals.swap(pendingRemovals_);
        for (VekObject* entry : removals) {
            // Erases every occurrence of the entry, not only the first, and releases the list's
            // reference for each one. The index advances only when nothing was erased at it.
            for (size_t i = 0; i < activeObjects_.size();) {
                if (activeObjects_[i] == entry) {
                    activeObjects_.erase(activeObjects_.begin() + std::ptrdiff_t(i));
                    vekRelease(entry);
                } else {
                    ++i;
                }
            }
        }
        // Drops the reference each queue entry took when it was scheduled, so an object queued
        // twice is released twice here.
        for (VekObject* entry : removals)
            vekRelease(entry);
        // Keep the buffer for the next frame unless the pass queued new removals meanwhile.
        if (pendingRemovals_.empty()) {
            removals.clear();
            pendingRemovals_.swap(removals);
        }
    }
    if (!pendingAdds_.empty()) {
        std::vector<VekObject*> additions;
        additions.swap(pendingAdds_);
        for (VekObject* entry : additions) {
            // An object queued twice, or one already active, is added once. The active entry takes
            // its own reference, and the queued reference is dropped below either way.
            if (indexOf(entry) < 0) {
                entry->retain();
                activeObjects_.push_back(entry);
            }
        }
        for (VekObject* entry : additions)
            vekRelease(entry);
        if (pendingAdds_.empty()) {
            additions.clear();
            pendingAdds_.swap(additions);
        }
    }
    for (size_t i = 0; i < activeObjects_.size();) {
        VekObject* object = activeObjects_[i];
        if (object->update(sender, dt) == 2) {
            // The object may have changed the list only through the deferred forms, so the
            // index still names it.
            activeObjects_.erase(activeObjects_.begin() + std::ptrdiff_t(i));
            vekRelease(object);
        } else {
            ++i;
        }
    }
    return 1;
}

void VekObjectUpdateManager::addObject(VekObject* object, bool now) {
    if (!object)
        return;
    if (!now) {
        // Deferred adds are not checked for duplicates here; the next pass skips those already
        // active.
        pendingAdds_.push_back(object->retain());
        return;
    }
    if (indexOf(object) >= 0)
        return;
    activeObjects_.push_back(object->retain());
}

void VekObjectUpdateManager::removeObject(VekObject* object, bool now) {
    if (!object)
        return;
    if (!now) {
        scheduleRemoval(object);
        return;
    }
    // Immediate removal erases only the first occurrence, which addObject keeps as the only one.
    int32_t index = indexOf(object);
    if (index < 0)
        return;
    activeObjects_.erase(activeObjects_.begin() + index);
    vekRelease(object);
}

void VekObjectUpdateManager::scheduleRemoval(VekObject* object) {
    if (object)
        pendingRemovals_.push_back(object->retain());
}

int32_t VekObjectUpdateManager::indexOf(const VekObject* object) const {
    if (!object)
        return -1;
    auto it = std::find(activeObjects_.begin(), activeObjects_.end(), object);
    // Returns -1 when the object is absent, else its position; for example, the third entry gives
    // 2.
    return it == activeObjects_.end() ? -1 : int32_t(it - activeObjects_.begin());
}

void VekObjectUpdateManager::detachMatching(uint32_t propertyId, uint32_t index, bool anyIndex,
                                            const VekObject* target) {
    for (size_t i = 0; i < activeObjects_.size(); ++i) {
        VekObject* object = activeObjects_[i];
        if (object->kind() != VekObjectKind::Updater)
            continue;
        auto* updater = dynamic_cast<VekUpdater*>(object);
        if (!updater || updater->propertyId() != propertyId)
            continue;
        if (!anyIndex && updater->index() != index)
            continue;
        if (target && updater->indexOfTarget(target) < 0)
            continue;
        updater->clearTargets(false);
    }
}

void VekObjectUpdateManager::detachUpdaters(uint32_t propertyId, uint32_t index) {
    detachMatching(propertyId, index, false, nullptr);
}

void VekObjectUpdateManager::detachUpdatersFrom(uint32_t propertyId, uint32_t index,
                                                const VekObject* target) {
    if (target)
        detachMatching(propertyId, index, false, target);
}

void VekObjectUpdateManager::detachUpdatersOfTypeFrom(uint32_t propertyId,
                                                      const VekObject* target) {
    if (target)
        detachMatching(propertyId, 0, true, target);
}

void VekObjectUpdateManager::detachTarget(VekObject* target, bool scheduleRemoval) {
    if (!target)
        return;
    for (size_t i = 0; i < activeObjects_.size(); ++i) {
        VekObject* object = activeObjects_[i];
        if (object->kind() != VekObjectKind::Updater)
            continue;
        auto* updater = dynamic_cast<VekUpdater*>(object);
        // Only an updater whose removeTarget reports a removal (a result above 0) is considered
        // for scheduling.
        if (!updater || updater->removeTarget(target, true) <= 0)
            continue;
        if (scheduleRemoval && updater->targetCount() <= 1)
            this->scheduleRemoval(updater);
    }
}

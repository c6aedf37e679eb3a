#pragma once

#include "core/object/VekObject.h"

#include <vector>

// The per-frame update list. Every entry of the three lists holds one reference. Objects may add
// or remove others during a pass only through the deferred forms, applied at the next pass.
class VekObjectUpdateManager : public VekObject {
public:
    VekObjectUpdateManager() = default;
    ~VekObjectUpdateManager() override;

    // Applies pending removals, then additions, then updates every object in order; objects
    // whose update returns 2 are dropped. Always 1, so managers can nest.
    int32_t update(VekObject* sender, double dt) override;

    void addObject(VekObject* object, bool now);
    void removeObject(VekObject* object, bool now);
    int32_t indexOf(const VekObject* object) const;

    // Schedules an object for removal at the next pass (one reference held until then).
    void scheduleRemoval(VekObject* object);

    // Every active updater with that property id and index loses all its targets; it is not
    // removed here but ends at its own next update.
    void detachUpdaters(uint32_t propertyId, uint32_t index);
    // The same, only for updaters that drive the target.
    void detachUpdatersFrom(uint32_t propertyId, uint32_t index, const VekObject* target);
    // The same without the index test.
    void detachUpdatersOfTypeFrom(uint32_t propertyId, const VekObject* target);
    // Removes the target from every active updater. With scheduleRemoval, an updater that lost it
    // and is left with at most one target is also scheduled for removal.
    void detachTarget(VekObject* target, bool scheduleRemoval);

    VekObjectUpdateManager* retain() {
        VekObject::retain();
        return this;
    }

    const std::vector<VekObject*>& activeObjects() const { return activeObjects_; }

private:
    // Runs detach on every active updater that matches the property id (and the index, unless
    // anyIndex) and drives the target (any target when null).
    void detachMatching(uint32_t propertyId, uint32_t index, bool anyIndex,
                        const VekObject* target);
    static void releaseAll(std::vector<VekObject*>& list);

    std::vector<VekObject*> pendingAdds_;
    std::vector<VekObject*> pendingRemovals_;
    std::vector<VekObject*> activeObjects_;
};

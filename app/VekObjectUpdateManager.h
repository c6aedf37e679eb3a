#pragma once

#include "core/VekObject.h"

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

    VekObjectUpdateManager* retain() {
        VekObject::retain();
        return this;
    }

    const std::vector<VekObject*>& activeObjects() const { return activeObjects_; }

private:
    static void releaseAll(std::vector<VekObject*>& list);

    std::vector<VekObject*> pendingAdds_;
    std::vector<VekObject*> pendingRemovals_;
    std::vector<VekObject*> activeObjects_;
};

#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <vector>

class VekLight;

// The lights an object update pass shades lit objects with (only the first is used there). Holds
// one reference to each light.
class VekLightingManager : public VekObject {
public:
    VekLightingManager() = default;
    ~VekLightingManager() override;

    // Updates every light in order: 1.
    int32_t update(VekObject* sender, double dt) override;

    // Retained and appended; null is ignored.
    void addLight(VekLight* light);
    // Borrowed (the manager holds it); null for an index at or past the count, so a pass over
    // an empty manager has no light to shade with.
    VekLight* lightAt(uint32_t index) const;
    uint32_t lightCount() const { return uint32_t(lights_.size()); }

    VekLightingManager* retain() {
        VekObject::retain();
        return this;
    }

private:
    std::vector<VekLight*> lights_;
};

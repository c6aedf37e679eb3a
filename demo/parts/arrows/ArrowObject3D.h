#pragma once

#include "scene/object/VekObject3D.h"

#include <cstdint>

// One flying arrow: a scene object whose height above its path is sin(v) x its hop height for
// the float v pushed as property 1 with index HopIndex, so a plain tween of v from 0 to pi makes
// it rise and fall once. x and z are left alone; every other property goes to the base.
class ArrowObject3D : public VekObject3D {
public:
    // The updater index of the hop's float.
    static constexpr uint32_t HopIndex = 11;

    explicit ArrowObject3D(float hopHeight);
    ~ArrowObject3D() override;

    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    float hopHeight() const { return hopHeight_; }

    ArrowObject3D* retain() {
        VekObject::retain();
        return this;
    }

private:
    const float hopHeight_;
};

#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekPoint3F;

// Bits of an affector's flag byte.
namespace VekParticlesAffectorFlags {
constexpr uint8_t Disabled = 1;
} // namespace VekParticlesAffectorFlags

// A force on every live particle of the pools it is attached to (pools retain their affectors).
// Each step a pool sums the forces of its enabled affectors and adds sum x step time to every
// live velocity, so a force is an acceleration in units per second squared. The base adds none.
class VekParticlesAffector : public VekObject {
public:
    VekParticlesAffector() = default;

    // 0 here, 1 for a directional affector.
    virtual int32_t type() const { return 0; }
    // Adds this affector's force to sum.
    virtual void addForce(VekPoint3F* sum);

    void enable() { flags_ &= uint8_t(~VekParticlesAffectorFlags::Disabled); }
    void disable() { flags_ |= VekParticlesAffectorFlags::Disabled; }
    bool isEnabled() const { return !(flags_ & VekParticlesAffectorFlags::Disabled); }

private:
    uint8_t flags_ = 0;
};

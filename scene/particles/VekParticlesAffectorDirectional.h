#pragma once

#include "core/math/VekPoint3F.h"
#include "scene/particles/VekParticlesAffector.h"

// A constant force along one vector: gravity, wind.
class VekParticlesAffectorDirectional : public VekParticlesAffector {
public:
    VekParticlesAffectorDirectional() = default;
    explicit VekParticlesAffectorDirectional(const VekPoint3F& direction) : direction_(direction) {}
    // Null gives no force.
    explicit VekParticlesAffectorDirectional(const VekPoint3F* direction) : direction_(direction) {}

    int32_t type() const override { return 1; }
    void addForce(VekPoint3F* sum) override;

    // Null gives no force.
    void setDirection(const VekPoint3F* direction) { direction_ = VekPoint3F(direction); }
    const VekPoint3F& direction() const { return direction_; }

private:
    VekPoint3F direction_;
};

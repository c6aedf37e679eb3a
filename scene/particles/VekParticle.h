#pragma once

#include "core/math/VekPoint3F.h"

// One particle of a pool: a plain record its pool owns. The age is in seconds since birth, -1
// while the slot is free; the position is in the pool's space (the model-view in force when it is
// drawn) and the velocity in units per second.
class VekParticle {
public:
    VekParticle() = default;

    // Dead, at the origin, at rest.
    void reset() { *this = VekParticle(); }
    bool isAlive() const { return age_ >= 0.0f; }
    void kill() { age_ = -1.0f; }
    void birth() { age_ = 0.0f; }

    float age() const { return age_; }
    void setAge(float age) { age_ = age; }
    VekPoint3F& position() { return position_; }
    const VekPoint3F& position() const { return position_; }
    VekPoint3F& velocity() { return velocity_; }
    const VekPoint3F& velocity() const { return velocity_; }

private:
    float age_ = -1.0f;
    VekPoint3F position_;
    VekPoint3F velocity_;
};

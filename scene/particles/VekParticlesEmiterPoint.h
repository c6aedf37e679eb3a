#pragma once

#include "scene/particles/VekParticlesEmiter.h"

// An emitter at a point of the pool's space, with an optional velocity offset added to every new
// particle's random velocity. Scene actions and updaters move it through the position properties.
class VekParticlesEmiterPoint : public VekParticlesEmiter {
public:
    VekParticlesEmiterPoint() = default;
    VekParticlesEmiterPoint(uint8_t flags, float rate) : VekParticlesEmiter(flags, rate) {}

    // Property 41 as the base; then 2 and 20 set x and y from a VekPoint2F, 3 and 21 the position
    // from a VekPoint3F, 17, 18 and 19 x, y or z from a float. Null values are ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    int32_t type() const override { return 1; }
    // Adds the offset to the velocity and puts the particle at the emitter's position.
    void initParticle(VekParticle& particle) override;

    void setPosition(const VekPoint3F& position) { position_ = position; }
    void setPosition(float x, float y, float z) { position_.set(x, y, z); }
    void setPositionX(float x) { position_.setX(x); }
    void setPositionY(float y) { position_.setY(y); }
    void setPositionZ(float z) { position_.setZ(z); }
    const VekPoint3F* position() const { return &position_; }

    void setVelocity(const VekPoint3F& v) { velocityOffset_ = v; }
    // Copies v; null removes the offset.
    void setVelocityOffset(const VekPoint3F* v);
    // Null without an offset.
    const VekPoint3F* velocityOffset() const {
        return velocityOffset_ ? &*velocityOffset_ : nullptr;
    }

private:
    VekPoint3F position_;
    std::optional<VekPoint3F> velocityOffset_;
};

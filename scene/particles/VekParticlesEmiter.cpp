/*
 * spawn turns whole units of budget into newborn particles of the pool. Each gets a random
 * velocity from the shared randomizer, and the virtual initParticle then places it. setPool keeps
 * the strong pool reference and the pool's emitter list in step. When the pool has a locked
 * direction, a base direction kept in lockedState_ is added to each velocity. That base is redrawn
 * every lockTime seconds. setAnimatedProperty maps the hide property onto enable and disable.
 */
#include "scene/particles/VekParticlesEmiter.h"

#include "core/math/VekRandomizer.h"
#include "scene/particles/VekParticlesPool.h"

#include <cmath>

namespace {

// Each component within [-spread, spread] except the locked axis, drawn in x, y, z order.
VekPoint3F randomVelocity(VekRandomizer* randomizer, float spread, int8_t lockedAxis) {
    // A component stays 0 on the locked axis or when there is no randomizer.
    float c[3] = {0.0f, 0.0f, 0.0f};
    for (int8_t axis = 0; axis < 3; ++axis)
        if (axis != lockedAxis && randomizer)
            c[axis] = randomizer->random(-spread, spread);
    return VekPoint3F(c[0], c[1], c[2]);
}

} // namespace

VekParticlesEmiter::~VekParticlesEmiter() {
    vekReleaseAndClear(pool_);
}

void VekParticlesEmiter::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t,
                                             const void* value) {
    if (propertyId != uint32_t(VekAnimatedPropertyId::Hide) || !value)
        return;
    // Any non-zero byte hides the emitter.
    if (*static_cast<const uint8_t*>(value) != 0)
        disable();
    else
        enable();
}

void VekParticlesEmiter::initParticle(VekParticle& particle) {
    particle.position().setZero();
}

void VekParticlesEmiter::setPool(VekParticlesPool* pool) {
    // Returning early for the same pool matters. Otherwise it would be released before being
    // retained again, and could be destroyed in between if this emitter held its last reference.
    if (pool == pool_)
        return;
    if (pool_) {
        const int32_t index = pool_->emitters_.indexOf(this);
        if (index >= 0)
            pool_->emitters_.erase(uint32_t(index));
        vekReleaseAndClear(pool_);
    }
    if (!pool)
        return;
    // Membership is checked so that the emitter is never listed twice in the pool.
    if (pool->emitters_.indexOf(this) < 0)
        pool->emitters_.append(this);
    pool->retain();
    pool_ = pool;
}

void VekParticlesEmiter::ensureLockedState() {
    // Assigned rather than emplaced: clang 14 takes the nested type, with its member initialisers,
    // for not default-constructible inside std::optional.
    if (!lockedState_)
        lockedState_ = LockedState{};
}

int32_t VekParticlesEmiter::spawn(double dt) {
    // The negated comparison also rejects a NaN budget.
    if (!pool_ || !(budget_ >= 1.0f))
        return 1;
    VekRandomizer* randomizer = VekRandomizer::shared();
    float spread = pool_->spread();
    const int8_t axis = pool_->lockedAxis();
    const VekParticlesLockedDirection* locked = pool_->lockedDirection();
    if (locked) {
        ensureLockedState();
        // The timer is summed in double and then stored back as float.
        lockedState_->timer = float(double(lockedState_->timer) + dt);
        // For example, with lockTime 0.5 and dt 0.2 the base is redrawn on the third call, at 0.6.
        // Until the first redraw the base direction stays at its default value.
        if (lockedState_->timer >= locked->lockTime) {
            lockedState_->timer = 0.0f;
            lockedState_->direction = randomVelocity(randomizer, spread, axis);
        }
        // After the base is drawn with the pool's spread, each particle varies around it only by
        // the locked spread.
        spread = locked->spread;
    }
    // Counted in double: a huge budget ends when the pool runs out of free particles.
    const double count = std::trunc(double(budget_));
    for (double k = 0.0; k < count; k += 1.0) {
        VekParticle* particle = pool_->nextFreeParticle();
        if (!particle) {
            // When the pool is out of free particles, the rest of the budget is dropped rather
            // than carried over.
            budget_ = 0.0f;
            return -1;
        }
        budget_ -= 1.0f;
        particle->birth();
        pool_->addAlive(1);
        VekPoint3F velocity = randomVelocity(randomizer, spread, axis);
        if (locked)
            velocity.add(lockedState_->direction);
        particle->velocity() = velocity;
        // initParticle runs after the velocity is set, so a subclass can adjust it, as the point
        // emitter's offset does.
        initParticle(*particle);
    }
    return 0;
}

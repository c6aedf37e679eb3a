// Particle pool: the step, its states and the search for free particles.
#include "scene/particles/VekParticlesAffector.h"
#include "scene/particles/VekParticlesEmiter.h"
#include "scene/particles/VekParticlesPool.h"

// Steps only once the time gathered across calls reaches updateInterval_, and then with all of it:
// with an interval of 0.05 and calls of 0.02, the third call steps with a = 0.06. Always returns
// 1.
int32_t VekParticlesPool::update(VekObject*, double dt) {
    if (capacity_ == 0)
        return 1;
    accumulatedTime_ += dt;
    if (accumulatedTime_ < updateInterval_)
        return 1;
    // One step takes all the time gathered since the last one; there are no sub-steps.
    const double a = accumulatedTime_;
    // Cleared before the state check, so time spent paused is dropped rather than applied on
    // resuming.
    accumulatedTime_ = 0.0;
    if (state_ != VekParticlesPoolState::Idle && state_ != VekParticlesPoolState::Emitting)
        return 1;
    // Destroyed emitters would keep an idle pool starting and an emitting one from going idle.
    pruneEmitters();
    // An idle pool with AutoStart and an emitter starts emitting in this same step; otherwise an
    // idle pool only moves its live particles, and skips the step when none live.
    if (state_ == VekParticlesPoolState::Idle) {
        if ((flags_ & VekParticlesPoolFlags::AutoStart) && !emitters_.isEmpty())
            state_ = VekParticlesPoolState::Emitting;
        else if (aliveCount_ <= 0)
            return 1;
    }
    step(a, dt);
    return 1;
}

void VekParticlesPool::step(double a, double dt) {
    if (aliveCount_ > 0)
        moveParticles(a);
    if (state_ == VekParticlesPoolState::Emitting)
        emit(a, dt);
}

void VekParticlesPool::moveParticles(double a) {
    VekPoint3F force;
    bool forced = false;
    // Enabled affectors add into one vector, which is scaled by the step's time and added to each
    // live velocity, so it acts as an acceleration: (0, -9.8, 0) with a = 0.05 lowers every y
    // velocity by 0.49.
    for (size_t i = 0; i < affectors_.size(); ++i) {
        if (affectors_[i]->isEnabled()) {
            affectors_[i]->addForce(&force);
            forced = true;
        }
    }
    if (forced)
        force.mul(float(a));
    for (int32_t i = 0; i < capacity_; ++i) {
        VekParticle& particle = particles_[i];
        if (!particle.isAlive())
            continue;
        const float age = float(double(particle.age()) + a);
        // With a lifetime of 2, age 1.97 and a = 0.05 give 2.02: the particle dies without moving
        // and aliveCount_ drops by one.
        if (age >= lifeTime_) {
            particle.kill();
            --aliveCount_;
            continue;
        }
        particle.setAge(age);
        VekPoint3F& velocity = particle.velocity();
        if (forced)
            velocity.add(force);
        VekPoint3F& position = particle.position();
        position.set(float(double(position.x()) + double(velocity.x()) * a),
                     float(double(position.y()) + double(velocity.y()) * a),
                     float(double(position.z()) + double(velocity.z()) * a));
    }
}

void VekParticlesPool::emit(double a, double dt) {
    // By index, re-reading the size: an emitter's update may attach or detach emitters.
    for (uint32_t i = 0; i < emitters_.size();) {
        // A null emitter is erased without advancing i, so the next one slides into this index and
        // is checked next.
        VekParticlesEmiter* emitter = emitterAt(i);
        if (!emitter) {
            emitters_.erase(i);
            continue;
        }
        ++i;
        if (emitter->update(this, dt) != 1 || !emitter->isEnabled())
            continue;
        // The budget grows by rate × particlesPerSecond_ × a × creationMultiplier_: 0.5 × 100 ×
        // 0.05 × 1 adds 2.5. Emitters whose update does not return 1, or that are disabled, get
        // nothing.
        const float perSecond = emitter->rate() * particlesPerSecond_;
        emitter->setBudget(
            float(double(emitter->budget()) + double(perSecond) * a * double(creationMultiplier_)));
        // A negative spawn stops the pass: later emitters are neither updated nor credited this
        // step.
        if (emitter->spawn(dt) < 0)
            break;
    }
    if ((flags_ & VekParticlesPoolFlags::AutoIdle) && emitters_.isEmpty() && aliveCount_ <= 0)
        state_ = VekParticlesPoolState::Idle;
}

void VekParticlesPool::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t,
                                           const void* value) {
    if (propertyId != uint32_t(VekAnimatedPropertyId::Hide) || !value)
        return;
    // Reads one byte. Hiding only turns Emitting into Idle, so live particles keep aging; showing
    // sets Emitting from any state, Paused included.
    const bool hide = *static_cast<const uint8_t*>(value) != 0;
    if (hide) {
        if (state_ == VekParticlesPoolState::Emitting)
            state_ = VekParticlesPoolState::Idle;
    } else {
        state_ = VekParticlesPoolState::Emitting;
    }
}

void VekParticlesPool::killAll(bool stopEmitters) {
    for (int32_t i = 0; i < capacity_; ++i)
        particles_[i].kill();
    aliveCount_ = 0;
    // The pool's state is left unchanged, and stopped emitters stay in the list.
    if (!stopEmitters)
        return;
    for (uint32_t i = 0; i < emitters_.size(); ++i) {
        if (VekParticlesEmiter* emitter = emitterAt(i)) {
            emitter->setBudget(0.0f);
            emitter->disable();
        }
    }
}

VekParticle* VekParticlesPool::nextFreeParticle() {
    for (int32_t k = 0; k < capacity_; ++k) {
        // Searches round-robin from cursor_: with capacity 8, cursor 6 and slots 6 and 7 alive,
        // slot 0 is returned and cursor becomes 1. It only finds the slot; nothing here revives or
        // counts it.
        const int32_t index = int32_t((int64_t(cursor_) + k) % capacity_);
        if (!particles_[index].isAlive()) {
            cursor_ = index + 1;
            return &particles_[index];
        }
    }
    return nullptr;
}

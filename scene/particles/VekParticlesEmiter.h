#pragma once

#include "core/math/VekPoint3F.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <optional>

class VekParticle;
class VekParticlesPool;

// Bits of an emitter's flag byte.
namespace VekParticlesEmiterFlags {
constexpr uint8_t Disabled = 1;
} // namespace VekParticlesEmiterFlags

// Decides where and how many new particles of one pool appear. As the pool steps, an enabled
// emitter whose update returns 1 gains rate x the pool's particles per second x the step time x
// the pool's creation multiplier in budget and spends it in whole particles (spawn). The emitter
// holds a strong reference to its pool, the pool only a weak one back, so a pool lives as long as
// any emitter is attached. The base emitter puts particles at the origin.
class VekParticlesEmiter : public VekObject {
public:
    // Enabled, rate 1.
    VekParticlesEmiter() = default;
    VekParticlesEmiter(uint8_t flags, float rate) : rate_(rate), flags_(flags) {}
    // Releases the pool; its entry in the pool's list is left behind and pruned by the pool.
    ~VekParticlesEmiter() override;

    // Property 41 (hide) with a one-byte boolean: true disables, false enables. Other ids and null
    // values are ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // 0 here, 1 for a point emitter.
    virtual int32_t type() const { return 0; }
    // Places a newborn particle whose velocity is already drawn: the origin here.
    virtual void initParticle(VekParticle& particle);
    virtual bool isEnabled() const { return !(flags_ & VekParticlesEmiterFlags::Disabled); }

    // Leaves the current pool (its entry removed, the pool released) and joins p (retained, added
    // to its emitter list once). The same pool changes nothing; null only leaves.
    void setPool(VekParticlesPool* pool);
    // Borrowed (the emitter holds it), or null.
    VekParticlesPool* pool() const { return pool_; }

    void setRate(float rate) { rate_ = rate; }
    float rate() const { return rate_; }
    void setBudget(float budget) { budget_ = budget; }
    void addBudget(float amount) { budget_ += amount; }
    float budget() const { return budget_; }

    void enable() { clearFlags(VekParticlesEmiterFlags::Disabled); }
    void disable() { addFlags(VekParticlesEmiterFlags::Disabled); }
    void addFlags(uint8_t bits) { flags_ |= bits; }
    void clearFlags(uint8_t bits) { flags_ &= uint8_t(~bits); }
    bool hasFlags(uint8_t mask) const { return (flags_ & mask) == mask; }
    uint8_t flags() const { return flags_; }

    // The base direction and its timer while the pool has a locked direction.
    void ensureLockedState();
    void deleteLockedState() { lockedState_.reset(); }
    bool hasLockedState() const { return lockedState_.has_value(); }
    // Null without a locked state.
    const VekPoint3F* lockedBaseDirection() const {
        return lockedState_ ? &lockedState_->direction : nullptr;
    }
    float lockedTimer() const { return lockedState_ ? lockedState_->timer : 0.0f; }

    // Spends the whole part of the budget on new particles of the pool: 1 nothing to do (budget
    // below 1 or no pool), 0 done, -1 the pool ran out of free particles (budget set to 0).
    // Random components come from the shared randomizer; without one they are 0. dt is the frame
    // time that advances the locked direction's timer.
    int32_t spawn(double dt);

private:
    struct LockedState {
        VekPoint3F direction;
        float timer = 0.0f;
    };

    VekParticlesPool* pool_ = nullptr;
    float budget_ = 0.0f;
    float rate_ = 1.0f;
    std::optional<LockedState> lockedState_;
    uint8_t flags_ = 0;
};

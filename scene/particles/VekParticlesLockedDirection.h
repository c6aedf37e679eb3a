#pragma once

#include <algorithm>

// A pool's locked direction: its emitters redraw a base direction every lockTime seconds and give
// new particles that direction plus a random offset within spread on each free axis.
struct VekParticlesLockedDirection {
    static constexpr float DefaultSpread = 0.5f;
    static constexpr float DefaultLockTime = 0.75f;

    VekParticlesLockedDirection() = default;
    // Negative values are taken as 0.
    VekParticlesLockedDirection(float spreadValue, float lockTimeValue)
        : spread(std::max(spreadValue, 0.0f)), lockTime(std::max(lockTimeValue, 0.0f)) {}

    float spread = DefaultSpread;
    float lockTime = DefaultLockTime;
};

#pragma once

#include "Held.h"

#include "core/math/VekRandomizer.h"
#include "core/object/VekObject.h"
#include "scene/particles/VekParticlesPool.h"

#include <gtest/gtest.h>

#include <cstdint>

// Seeds the shared randomizer so that a simulation replays exactly, and drops it afterwards.
class ParticlesTest : public ::testing::Test {
protected:
    static constexpr uint32_t Seed = 20240611;

    void SetUp() override { VekRandomizer::createShared(true, Seed); }
    void TearDown() override { VekRandomizer::destroyShared(); }
    // Restarts the sequence the pool's emitters draw from.
    static VekRandomizer* reseed() { return VekRandomizer::createShared(true, Seed); }

    // An unregistered pool with one layer; the test steps it itself.
    static VekParticlesPool* newPool(int32_t capacity) {
        return new VekParticlesPool(capacity, 1, false);
    }
};

// Puts one live particle at the next free slot, at rest at the origin; null when the pool is full.
inline VekParticle* bear(VekParticlesPool* pool) {
    VekParticle* particle = pool->nextFreeParticle();
    if (particle) {
        particle->birth();
        pool->addAlive(1);
    }
    return particle;
}

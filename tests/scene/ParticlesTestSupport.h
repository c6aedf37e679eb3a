#pragma once

#include "core/math/VekRandomizer.h"
#include "core/object/VekObject.h"
#include "scene/particles/VekParticlesPool.h"

#include <gtest/gtest.h>

#include <cstdint>

// Holds the creator's reference of an engine object and releases it at the end of the scope.
template <class T> class Held {
public:
    explicit Held(T* object) : object_(object) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { vekRelease(object_); }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    // Lets go without releasing: for tests that release by hand.
    T* take() {
        T* object = object_;
        object_ = nullptr;
        return object;
    }

private:
    T* object_;
};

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

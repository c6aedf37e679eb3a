/*
 * Exercises emitters joining and leaving pools, locked direction state, point emitter animated
 * properties, the global list of registered pools, stepping by the shared particles system, and
 * the shared sort buffer. Every test builds on the ParticlesTest fixture: Held wraps an object for
 * the test's scope and, as the retain counts show, owns one reference to it, while newPool makes a
 * pool with the given capacity. Pools and emitters are linked through setPool, so the pool's
 * retain count and its emitter list change together and are checked side by side.
 */
#include "ParticlesTestSupport.h"
#include "core/math/VekPoint2F.h"
#include "core/text/VekUtils.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class VekParticlesEmitersTest : public ParticlesTest {};

TEST_F(VekParticlesEmitersTest, AnEmitterBelongsToOnePoolAtATime) {
    Held<VekParticlesPool> a(newPool(1));
    Held<VekParticlesPool> b(newPool(1));
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    Held<VekParticlesEmiter> other(new VekParticlesEmiter());

    emitter->setPool(a.get());
    // Joining the same pool again neither retains it again nor lists the emitter twice: the count
    // of 2 is the Held reference plus one from the emitter.
    emitter->setPool(a.get());
    EXPECT_EQ(a->retainCount(), 2);
    ASSERT_EQ(a->emitterCount(), 1u);
    EXPECT_EQ(a->emitterAt(0), emitter.get());

    other->setPool(a.get());
    // Moving to b releases a and drops the emitter from a's list, so a's count of 2 is now Held
    // plus other.
    emitter->setPool(b.get());
    EXPECT_EQ(a->retainCount(), 2) << "released by the emitter that left";
    ASSERT_EQ(a->emitterCount(), 1u);
    EXPECT_EQ(a->emitterAt(0), other.get());
    EXPECT_EQ(b->retainCount(), 2);
    EXPECT_EQ(emitter->pool(), b.get());

    emitter->setPool(nullptr);
    EXPECT_EQ(b->retainCount(), 1);
    EXPECT_EQ(b->emitterCount(), 0u);
    EXPECT_EQ(emitter->pool(), nullptr);
    // An index past the end yields nullptr instead of failing.
    EXPECT_EQ(b->emitterAt(0), nullptr);
}

TEST_F(VekParticlesEmitersTest, AnEmitterKeepsItsPoolAlive) {
    auto* pool = new VekParticlesPool(4, 1, false);
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool);
    // After this release the emitter holds the only reference, as the count of 1 shows.
    vekRelease(pool);
    ASSERT_EQ(emitter->pool(), pool);
    EXPECT_EQ(pool->retainCount(), 1);
    EXPECT_EQ(pool->emitterAt(0), emitter.get());
    // Releasing the emitter frees the pool; the leak checker would see it otherwise.
}

TEST_F(VekParticlesEmitersTest, LockedStatesFollowThePool) {
    Held<VekParticlesPool> pool(newPool(1));
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    EXPECT_FALSE(emitter->hasLockedState());
    EXPECT_EQ(emitter->lockedBaseDirection(), nullptr);

    // A new locked direction clamps both values: spread -1 and lock time -2 each become 0.
    pool->setLockedDirection(-1.0f, -2.0f);
    // hasLockedState reads through to the pool, so it turns true without any call on the emitter.
    EXPECT_TRUE(emitter->hasLockedState());
    EXPECT_EQ(pool->lockedDirection()->spread, 0.0f) << "a new direction is clamped";
    EXPECT_EQ(pool->lockedDirection()->lockTime, 0.0f);
    pool->setLockedDirection(-1.0f, 0.5f);
    EXPECT_EQ(pool->lockedDirection()->spread, -1.0f) << "an existing one is overwritten as given";
    EXPECT_EQ(pool->lockedDirection()->lockTime, 0.5f);

    pool->clearLockedDirection();
    EXPECT_EQ(pool->lockedDirection(), nullptr);
    EXPECT_FALSE(emitter->hasLockedState());
}

TEST_F(VekParticlesEmitersTest, PropertiesMoveAndSwitchPointEmitters) {
    VekParticlesEmiterPoint emitter;
    emitter.setPosition(1, 2, 3);
    const float five = 5.0f;
    const float six = 6.0f;
    const VekPoint2F xy(7, 8);
    const VekPoint3F xyz(9, 10, 11);
    struct Case {
        VekAnimatedPropertyId id;
        const void* value;
        VekPoint3F position;
    };
    // The cases run in order on one emitter, so each expected position builds on the one before:
    // from (1, 2, 3), PositionZ 5 gives (1, 2, 5), then PositionX 6 gives (6, 2, 5); a null value
    // and ScaleX leave the position as it is.
    const Case cases[] = {
        {VekAnimatedPropertyId::PositionZ, &five, {1, 2, 5}},
        {VekAnimatedPropertyId::PositionX, &six, {6, 2, 5}},
        {VekAnimatedPropertyId::PositionY, &five, {6, 5, 5}},
        {VekAnimatedPropertyId::Point2F, &xy, {7, 8, 5}},
        {VekAnimatedPropertyId::PositionXYZ, &xyz, {9, 10, 11}},
        {VekAnimatedPropertyId::PositionXY, &xy, {7, 8, 11}},
        {VekAnimatedPropertyId::Point3F, &xyz, {9, 10, 11}},
        {VekAnimatedPropertyId::PositionX, nullptr, {9, 10, 11}},
        {VekAnimatedPropertyId::ScaleX, &five, {9, 10, 11}},
    };
    for (const Case& c : cases) {
        emitter.setAnimatedProperty(nullptr, uint32_t(c.id), 0, c.value);
        EXPECT_TRUE(emitter.position()->isEqual(c.position)) << int(c.id);
    }

    const uint32_t hide = uint32_t(VekAnimatedPropertyId::Hide);
    const uint8_t yes = 1;
    const uint8_t no = 0;
    emitter.disable();
    emitter.setAnimatedProperty(nullptr, hide, 0, &yes);
    EXPECT_FALSE(emitter.isEnabled());
    // A Hide value of 0 enables the emitter even though disable() was called before.
    emitter.setAnimatedProperty(nullptr, hide, 0, &no);
    EXPECT_TRUE(emitter.isEnabled());
    emitter.setAnimatedProperty(nullptr, hide, 0, &yes);
    EXPECT_FALSE(emitter.isEnabled());
    // A null value leaves the current state alone, so the emitter stays disabled.
    emitter.setAnimatedProperty(nullptr, hide, 0, nullptr);
    EXPECT_FALSE(emitter.isEnabled());

    EXPECT_EQ(emitter.velocityOffset(), nullptr);
    const VekPoint3F up(0, 1, 0);
    emitter.setVelocityOffset(&up);
    ASSERT_NE(emitter.velocityOffset(), nullptr);
    EXPECT_TRUE(emitter.velocityOffset()->isEqual(up));
    // Passing nullptr clears the offset, and the getter then returns nullptr again.
    emitter.setVelocityOffset(nullptr);
    EXPECT_EQ(emitter.velocityOffset(), nullptr);
    EXPECT_EQ(emitter.type(), 1);
}

class VekParticlesSystemTest : public ParticlesTest {};

TEST_F(VekParticlesSystemTest, PoolsJoinTheListOnceAndLeaveItWhenDestroyed) {
    const size_t before = VekParticlesPool::registeredPools().size();
    // The default constructor registers the pool by itself.
    auto* pool = new VekParticlesPool();
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    // Registering a pool that is already listed returns 0 and adds no entry; a pool that was
    // unregistered returns 1, and null returns 0.
    EXPECT_EQ(VekParticlesPool::registerPool(pool), 0);
    EXPECT_EQ(VekParticlesPool::registeredPools().size(), before + 1);
    VekParticlesPool::unregisterPool(pool);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    EXPECT_EQ(VekParticlesPool::registerPool(pool), 1);
    EXPECT_EQ(VekParticlesPool::registerPool(nullptr), 0);
    // Destroying the pool takes it off the list, so the size returns to its starting value even
    // though the pool was registered a second time.
    vekRelease(pool);
    EXPECT_EQ(VekParticlesPool::registeredPools().size(), before);
}

TEST_F(VekParticlesSystemTest, TheSharedSystemStepsRegisteredPoolsOnly) {
    // shared() points at a system only while one exists; the scope below ends its lifetime.
    EXPECT_EQ(VekParticlesSystem::shared(), nullptr);
    {
        VekParticlesSystem system;
        EXPECT_EQ(VekParticlesSystem::shared(), &system);
        Held<VekParticlesPool> registered(new VekParticlesPool(10, 1, true));
        Held<VekParticlesPool> alone(new VekParticlesPool(10, 1, false));
        Held<VekParticlesEmiter> a(new VekParticlesEmiter());
        Held<VekParticlesEmiter> b(new VekParticlesEmiter());
        for (VekParticlesPool* pool : {registered.get(), alone.get()}) {
            pool->setParticlesPerSecond(25.0f);
            pool->startEmitting();
        }
        a->setPool(registered.get());
        b->setPool(alone.get());
        // At 25 particles a second, a step of 0.04 s makes exactly one particle (25 × 0.04 = 1) in
        // the pool built with true; the other pool is emitting too, but it is not stepped and
        // stays empty.
        EXPECT_EQ(system.update(nullptr, 0.04), 1);
        EXPECT_EQ(registered->aliveCount(), 1);
        EXPECT_EQ(alone->aliveCount(), 0);
    }
    EXPECT_EQ(VekParticlesSystem::shared(), nullptr);
}

TEST_F(VekParticlesSystemTest, SortBuffersFitTheLargestSortingPool) {
    VekParticlesSystem system;
    Held<VekParticlesPool> large(new VekParticlesPool(300, 1, true));
    Held<VekParticlesPool> small(new VekParticlesPool(120, 1, true));
    Held<VekParticlesPool> unsorted(new VekParticlesPool(500, 1, true));
    system.update(nullptr, 0.0);
    EXPECT_EQ(VekParticlesSystem::sortBufferSize(), 0) << "nothing sorts";

    // Turning sorting on requests a resize that the next update carries out; the buffer then fits
    // the largest sorting pool, 300, not the 500 of the pool that does not sort.
    large->setSortingType(VekParticlesSortingType::CameraDistance);
    small->setSortingType(VekParticlesSortingType::AxisY);
    EXPECT_TRUE(VekParticlesSystem::isSortBufferResizeRequested());
    system.update(nullptr, 0.0);
    EXPECT_FALSE(VekParticlesSystem::isSortBufferResizeRequested());
    EXPECT_EQ(VekParticlesSystem::sortBufferSize(), 300);

    // Switching between two sorting kinds keeps the pool sorting, so no resize is requested.
    large->setSortingType(VekParticlesSortingType::AxisX);
    EXPECT_FALSE(VekParticlesSystem::isSortBufferResizeRequested()) << "still sorting";
    // Once the 300 pool stops sorting, the next update shrinks the buffer to the remaining sorting
    // pool, 120.
    large->setSortingType(VekParticlesSortingType::Disabled);
    system.update(nullptr, 0.0);
    EXPECT_EQ(VekParticlesSystem::sortBufferSize(), 120);
    // The new capacity of a sorting pool is picked up on the next update: 200 now exceeds the 120
    // it replaces.
    small->setMaxParticles(200);
    system.update(nullptr, 0.0);
    EXPECT_EQ(VekParticlesSystem::sortBufferSize(), 200);
    // The capacity of a pool that does not sort never counts, so raising it requests nothing.
    unsorted->setMaxParticles(600);
    EXPECT_FALSE(VekParticlesSystem::isSortBufferResizeRequested());
}

TEST_F(VekParticlesSystemTest, SortingGivesTheExchangeSortsOrder) {
    VekParticlesSystem system;
    VekRandomizer* random = VekRandomizer::shared();
    // The sizes cover the empty and single-entry cases and values on both sides of 16 and 32.
    for (int32_t n : {0, 1, 2, 15, 16, 17, 33, 100, 1000}) {
        // Few distinct keys, so that most entries tie with others.
        std::vector<float> keys(static_cast<size_t>(n));
        std::vector<uint32_t> expected(static_cast<size_t>(n));
        // sortEntries(n) hands out the system's buffer for n entries, which may be null only when
        // n is 0.
        VekParticlesSortEntry* entries = VekParticlesSystem::sortEntries(n);
        ASSERT_TRUE(n == 0 || entries);
        for (int32_t i = 0; i < n; ++i) {
            keys[size_t(i)] = float(random->randomInt(-4, 5)) * 0.5f;
            expected[size_t(i)] = uint32_t(i);
            entries[i] = {keys[size_t(i)], uint32_t(i)};
        }
        // sortFloatsWithIndices reorders keys and expected together, giving the reference order
        // that sortDescending must reproduce, ties included; it is skipped when there is nothing
        // to sort.
        if (n > 0)
            VekUtils::sortFloatsWithIndices(keys.data(), expected.data(), n);
        const VekParticlesSortEntry* sorted = VekParticlesSystem::sortDescending(n);
        for (int32_t i = 0; i < n; ++i) {
            // Indices are compared, not only keys, so tied entries must land in the same positions
            // as in the reference.
            ASSERT_EQ(sorted[i].index, expected[size_t(i)]) << n << " entries, at " << i;
            ASSERT_EQ(sorted[i].key, keys[size_t(i)]);
        }
    }
}

} // namespace

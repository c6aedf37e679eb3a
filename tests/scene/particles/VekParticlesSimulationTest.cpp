/*
 * Steps particle pools without drawing and checks ageing, motion, emission and pool states. A pool
 * collects frame time and steps at fixed intervals. Each step ages and moves live particles,
 * applies enabled affectors, and lets enabled emitters earn a budget that they spend on particles
 * taken from free slots in turn. Random velocities are checked by reseeding the randomizer before
 * a spawn, then replaying the same draws in the same order. Pools move between Idle, Emitting and
 * Paused through start and stop calls, flags, the Hide property, and running out of emitters or
 * particles.
 */
#include "ParticlesTestSupport.h"
#include "scene/particles/VekParticlesAffectorDirectional.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The helpers used below, such as newPool, bear and reseed, come from the included support; this
// fixture adds no state of its own.
class VekParticlesSimulationTest : public ParticlesTest {};

// Prints the coordinates of both points only when isEqual rejects them.
void expectSamePoint(const VekPoint3F& actual, const VekPoint3F& expected, const char* what) {
    EXPECT_TRUE(actual.isEqual(expected))
        << what << ": (" << actual.x() << ", " << actual.y() << ", " << actual.z() << ") not ("
        << expected.x() << ", " << expected.y() << ", " << expected.z() << ")";
}

// The step interval is 0.04 s here. With 0.02 s frames, the first frame only banks 0.02. The
// second brings the total to 0.04 and steps once, ageing the particle by 0.04 and keeping nothing,
// and the pattern repeats. With 0.1 s frames, each frame steps once by the full 0.1 rather than by
// several 0.04 steps. update returns 1 on every frame, whether or not it stepped.
TEST_F(VekParticlesSimulationTest, StepsAtMostUpdateFreqTimesASecond) {
    struct Case {
        double frame;
        std::vector<double> ages;
        std::vector<double> kept;
    };
    const Case cases[] = {{0.02, {0.0, 0.04, 0.04, 0.08}, {0.02, 0.0, 0.02, 0.0}},
                          {0.1, {0.1, 0.2}, {0.0, 0.0}}};
    for (const Case& c : cases) {
        Held<VekParticlesPool> pool(newPool(4));
        // A life time of 100 keeps the particle alive through every frame.
        pool->setLifeTime(false, 100.0f);
        VekParticle* particle = bear(pool.get());
        for (size_t i = 0; i < c.ages.size(); ++i) {
            EXPECT_EQ(pool->update(nullptr, c.frame), 1);
            EXPECT_NEAR(particle->age(), c.ages[i], 1e-6) << c.frame << " frame " << i;
            EXPECT_NEAR(pool->accumulatedTime(), c.kept[i], 1e-9);
        }
    }
}

TEST_F(VekParticlesSimulationTest, ParticlesMoveAndDieAtTheirLifeTime) {
    Held<VekParticlesPool> pool(newPool(4));
    // Two steps a second makes each 0.5 s frame exactly one step.
    pool->setUpdateFreq(2);
    VekParticle* particle = bear(pool.get());
    particle->velocity().set(1, 2, 0);
    for (int step = 1; step <= 5; ++step) {
        pool->update(nullptr, 0.5);
        ASSERT_TRUE(particle->isAlive()) << step;
        EXPECT_EQ(particle->age(), 0.5f * float(step));
    }
    // A velocity of (1, 2, 0) over five steps of 0.5 s moves the particle by (2.5, 5, 0) from the
    // origin.
    expectSamePoint(particle->position(), VekPoint3F(2.5f, 5.0f, 0.0f), "after 2.5 s");
    // A particle dies once its age equals the life time, not only when it exceeds it, and the live
    // count follows.
    pool->update(nullptr, 0.5);
    EXPECT_FALSE(particle->isAlive()) << "age 3.0 reaches the life time";
    EXPECT_EQ(pool->aliveCount(), 0);
}

// Each 0.04 s step earns particles per second times step time times emitter rate times creation
// multiplier, and each whole unit becomes a particle. Rate 1 at 10 per second earns 0.4 a step:
// 0.8 after two steps with none born, then 1.2 after three, so one is born and 0.2 is left. Rate
// 0.5 with multiplier 3 earns 0.6, so two steps give one particle and 0.2 left. Rate 2 at 25 per
// second earns exactly 2 in one step.
TEST_F(VekParticlesSimulationTest, EmittersEarnTheirBudgetEachStep) {
    struct Case {
        float rate;
        float perSecond;
        int32_t multiplier;
        int steps;
        int32_t alive;
        float budget;
    };
    const Case cases[] = {
        {1, 10, 1, 2, 0, 0.8f},
        {1, 10, 1, 3, 1, 0.2f},
        {0.5f, 10, 3, 2, 1, 0.2f},
        {2, 25, 1, 1, 2, 0.0f},
    };
    for (const Case& c : cases) {
        Held<VekParticlesPool> pool(newPool(100));
        pool->setParticlesPerSecond(c.perSecond);
        pool->setCreationMultiplier(c.multiplier);
        Held<VekParticlesEmiter> emitter(new VekParticlesEmiter(0, c.rate));
        emitter->setPool(pool.get());
        pool->startEmitting();
        for (int i = 0; i < c.steps; ++i)
            pool->update(nullptr, 0.04);
        EXPECT_EQ(pool->aliveCount(), c.alive) << c.rate << " x " << c.multiplier;
        EXPECT_NEAR(emitter->budget(), c.budget, 1e-5) << c.rate << " x " << c.multiplier;
    }
}

// For each locked axis, a budget of 3.5 spawns three particles and keeps 0.5. Each velocity is the
// emitter's (0, 1, 0) plus one draw within the spread for every axis except the locked one, taken
// in x, y, z order. The locked component is 0 and uses no draw, so the replay below stays in step.
TEST_F(VekParticlesSimulationTest, NewParticlesReplayTheRandomVelocityWithinTheSpread) {
    for (int8_t axis :
         {VekParticlesAxis::None, VekParticlesAxis::X, VekParticlesAxis::Y, VekParticlesAxis::Z}) {
        SCOPED_TRACE(int(axis));
        Held<VekParticlesPool> pool(newPool(8));
        pool->setSpread(2.0f);
        pool->setLockedAxis(axis);
        Held<VekParticlesEmiterPoint> emitter(new VekParticlesEmiterPoint());
        emitter->setPool(pool.get());
        emitter->setPosition(1, 2, 3);
        emitter->setVelocity(VekPoint3F(0, 1, 0));
        emitter->setBudget(3.5f);
        // Reseeding just before the spawn lets a second reseed later give back the same sequence
        // of draws.
        reseed();
        ASSERT_EQ(emitter->spawn(0.0), 0);
        EXPECT_EQ(pool->aliveCount(), 3);
        EXPECT_FLOAT_EQ(emitter->budget(), 0.5f);

        VekRandomizer* replay = reseed();
        // Particles were born into slots 0 to 2 in order, so slot i holds the i-th set of draws.
        for (int32_t i = 0; i < 3; ++i) {
            float v[3] = {};
            for (int c = 0; c < 3; ++c)
                v[c] = c == axis ? 0.0f : replay->random(-2.0f, 2.0f);
            const VekParticle& particle = *pool->particleAt(i);
            EXPECT_EQ(particle.age(), 0.0f);
            expectSamePoint(particle.velocity(), VekPoint3F(v[0], v[1] + 1.0f, v[2]), "velocity");
            expectSamePoint(particle.position(), VekPoint3F(1, 2, 3), "position");
            const VekPoint3F& drawn = particle.velocity();
            // Whatever the draws, each component stays within the spread of 2 around the emitter's
            // velocity.
            EXPECT_LE(std::fabs(drawn.x()), 2.0f);
            EXPECT_LE(std::fabs(drawn.y() - 1.0f), 2.0f);
            EXPECT_LE(std::fabs(drawn.z()), 2.0f);
        }
    }
}

// With setLockedDirection(0.1, 0.75), each particle is spread 0.1 around a base direction. The
// base is redrawn with the pool spread of 2 once the lock timer reaches 0.75.
TEST_F(VekParticlesSimulationTest, ALockedDirectionIsRedrawnEveryLockTime) {
    Held<VekParticlesPool> pool(newPool(16));
    pool->setSpread(2.0f);
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    pool->setLockedDirection(0.1f, 0.75f);
    ASSERT_TRUE(emitter->hasLockedState());
    reseed();

    // spawn returns 1 when the budget buys no particle.
    emitter->setBudget(0.5f);
    EXPECT_EQ(emitter->spawn(0.5), 1);
    EXPECT_EQ(emitter->lockedTimer(), 0.0f) << "no budget, no time";
    emitter->setBudget(2.0f);
    // Two particles in 0.5 s move the timer to 0.5, still short of 0.75. The base therefore stays
    // at zero and their velocities are only the small draws.
    ASSERT_EQ(emitter->spawn(0.5), 0);
    EXPECT_EQ(emitter->lockedTimer(), 0.5f);
    expectSamePoint(*emitter->lockedBaseDirection(), VekPoint3F(), "base before the lock time");
    emitter->setBudget(1.0f);
    // Another 0.5 s takes the timer to 1.0. The base is redrawn before the third particle, and the
    // timer restarts at 0 rather than keeping the 0.25 over.
    ASSERT_EQ(emitter->spawn(0.5), 0);
    EXPECT_EQ(emitter->lockedTimer(), 0.0f);

    // The replay follows the same order: two particle draws, then the base, then the third
    // particle's draw added to the new base.
    VekRandomizer* replay = reseed();
    auto draw = [&](float spread) {
        const float x = replay->random(-spread, spread);
        const float y = replay->random(-spread, spread);
        return VekPoint3F(x, y, replay->random(-spread, spread));
    };
    const VekPoint3F first = draw(0.1f);
    const VekPoint3F second = draw(0.1f);
    const VekPoint3F base = draw(2.0f);
    const VekPoint3F third = base + draw(0.1f);
    expectSamePoint(pool->particleAt(0)->velocity(), first, "first");
    expectSamePoint(pool->particleAt(1)->velocity(), second, "second");
    expectSamePoint(*emitter->lockedBaseDirection(), base, "base");
    expectSamePoint(pool->particleAt(2)->velocity(), third, "third");
}

// Slots come from a cursor that moves on past each one used, not from the lowest free slot.
TEST_F(VekParticlesSimulationTest, FreeSlotsAreHandedOutRoundRobin) {
    Held<VekParticlesPool> pool(newPool(4));
    Held<VekParticlesEmiterPoint> emitter(new VekParticlesEmiterPoint());
    emitter->setPool(pool.get());
    emitter->setPosition(5, 0, 0);
    emitter->setBudget(2.0f);
    ASSERT_EQ(emitter->spawn(0.0), 0);
    VekParticle* first = pool->particleAt(0);
    first->position().set(9, 9, 9);
    // kill leaves the live count alone, so the test lowers it itself.
    first->kill();
    pool->addAlive(-1);

    emitter->setBudget(1.0f);
    // Slots 0 and 1 were taken first, so the cursor now gives slot 2 even though slot 0 is free.
    ASSERT_EQ(emitter->spawn(0.0), 0);
    EXPECT_FALSE(first->isAlive()) << "the cursor has not passed the freed slot yet";
    EXPECT_TRUE(pool->particleAt(2)->isAlive());
    emitter->setBudget(2.0f);
    // Two more particles take slot 3 and then wrap to slot 0, whose particle is reset to the
    // emitter's position.
    ASSERT_EQ(emitter->spawn(0.0), 0);
    EXPECT_TRUE(first->isAlive());
    expectSamePoint(first->position(), VekPoint3F(5, 0, 0), "a reused particle starts afresh");
    EXPECT_EQ(pool->aliveCount(), 4);

    emitter->setBudget(1.5f);
    // With all four slots live, spawn returns -1 and the budget is cleared to 0.
    EXPECT_EQ(emitter->spawn(0.0), -1);
    EXPECT_EQ(emitter->budget(), 0.0f);
    EXPECT_EQ(pool->nextFreeParticle(), nullptr);
}

// At 100 per second, a 0.04 s step earns each emitter 4. The first emitter fills both slots and
// its leftover is cleared. The second is never run in that step, so it earns nothing, and both
// particles sit at the first emitter's x of 1.
TEST_F(VekParticlesSimulationTest, AFullPoolStopsTheEmittersAfterTheOneThatFilledIt) {
    Held<VekParticlesPool> pool(newPool(2));
    pool->setParticlesPerSecond(100.0f);
    Held<VekParticlesEmiterPoint> first(new VekParticlesEmiterPoint());
    Held<VekParticlesEmiterPoint> second(new VekParticlesEmiterPoint());
    first->setPosition(1, 0, 0);
    second->setPosition(2, 0, 0);
    first->setPool(pool.get());
    second->setPool(pool.get());
    pool->startEmitting();
    pool->update(nullptr, 0.04);
    EXPECT_EQ(pool->aliveCount(), 2);
    EXPECT_EQ(first->budget(), 0.0f);
    EXPECT_EQ(second->budget(), 0.0f) << "never reached in that step";
    EXPECT_EQ(pool->particleAt(1)->position().x(), 1.0f);
}

// Before startEmitting, updates neither start the pool nor earn budget. AutoStart lets the next
// update start it, and 25 per second times 0.04 s yields one particle at once.
TEST_F(VekParticlesSimulationTest, APoolEmitsOnlyOnceStarted) {
    Held<VekParticlesPool> pool(newPool(10));
    pool->setParticlesPerSecond(25.0f);
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    for (int i = 0; i < 10; ++i)
        pool->update(nullptr, 0.04);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
    EXPECT_EQ(pool->aliveCount(), 0);
    EXPECT_EQ(emitter->budget(), 0.0f);

    pool->addFlags(VekParticlesPoolFlags::AutoStart);
    pool->update(nullptr, 0.04);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Emitting);
    EXPECT_EQ(pool->aliveCount(), 1);
}

// 37.5 per second earns 1.5 a step, so three steps give 4.5: four particles live and 0.5 stays
// banked.
TEST_F(VekParticlesSimulationTest, StopEmittingFreezesAndStartResumes) {
    Held<VekParticlesPool> pool(newPool(10));
    pool->setParticlesPerSecond(37.5f);
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    pool->startEmitting();
    for (int i = 0; i < 3; ++i)
        pool->update(nullptr, 0.04);
    ASSERT_EQ(pool->aliveCount(), 4);
    const float budget = emitter->budget();
    const float age = pool->particleAt(0)->age();
    const VekPoint3F position = pool->particleAt(0)->position();

    pool->stopEmitting();
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Paused);
    // While paused, time still collects and is used up by steps. The 0.01 stays below the 0.04
    // interval, and after the following frames nothing is left. Ages, positions, the live count
    // and the budget stay frozen throughout.
    pool->update(nullptr, 0.01);
    EXPECT_DOUBLE_EQ(pool->accumulatedTime(), 0.01) << "time gathers up to the interval";
    for (int i = 0; i < 5; ++i)
        pool->update(nullptr, 0.04);
    EXPECT_EQ(pool->accumulatedTime(), 0.0);
    EXPECT_EQ(pool->aliveCount(), 4);
    EXPECT_EQ(emitter->budget(), budget);
    EXPECT_EQ(pool->particleAt(0)->age(), age);
    expectSamePoint(pool->particleAt(0)->position(), position, "paused");

    // Restarting ages the particles again and lets the banked budget grow into new ones.
    pool->startEmitting();
    pool->update(nullptr, 0.04);
    EXPECT_GT(pool->particleAt(0)->age(), age);
    EXPECT_GT(pool->aliveCount(), 4);
}

// 50 per second gives two particles in the first 0.04 s step.
TEST_F(VekParticlesSimulationTest, HidingAnEmittingPoolLetsItsParticlesLiveOut) {
    Held<VekParticlesPool> pool(newPool(50));
    pool->setLifeTime(false, 0.1f);
    pool->setParticlesPerSecond(50.0f);
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    pool->startEmitting();
    pool->update(nullptr, 0.04);
    ASSERT_EQ(pool->aliveCount(), 2);

    const uint8_t hide = 1;
    // Setting Hide to 1 on an emitting pool goes straight to Idle. The live particles keep ageing,
    // and the five further steps, 0.2 s in all, outlast their 0.1 s life time.
    pool->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Hide), 0, &hide);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
    int32_t alive = pool->aliveCount();
    for (int i = 0; i < 5; ++i) {
        pool->update(nullptr, 0.04);
        EXPECT_LE(pool->aliveCount(), alive) << "nothing new is born";
        alive = pool->aliveCount();
    }
    EXPECT_EQ(pool->aliveCount(), 0);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
}

// The pool is forced into each case's starting state before Hide is applied. Hiding moves only
// Emitting to Idle, and showing moves Paused or Idle to Emitting.
TEST_F(VekParticlesSimulationTest, PropertyHideSwitchesStates) {
    using State = VekParticlesPoolState;
    struct Case {
        State from;
        uint8_t value;
        State to;
    };
    const Case cases[] = {
        {State::Emitting, 1, State::Idle}, {State::Paused, 1, State::Paused},
        {State::Idle, 1, State::Idle},     {State::Paused, 0, State::Emitting},
        {State::Idle, 0, State::Emitting}, {State::Emitting, 0, State::Emitting},
    };
    Held<VekParticlesPool> pool(newPool(1));
    const uint32_t hide = uint32_t(VekAnimatedPropertyId::Hide);
    auto setState = [&](State s) {
        if (s == State::Idle)
            pool->setIdle();
        else if (s == State::Paused)
            pool->stopEmitting();
        else
            pool->startEmitting();
    };
    for (const Case& c : cases) {
        setState(c.from);
        pool->setAnimatedProperty(nullptr, hide, 0, &c.value);
        EXPECT_EQ(pool->state(), c.to) << int(c.from) << " with " << int(c.value);
    }
    const uint8_t show = 0;
    // A property other than Hide, and Hide with no value, must both leave an Idle pool alone.
    pool->setIdle();
    pool->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Alpha), 0, &show);
    pool->setAnimatedProperty(nullptr, hide, 0, nullptr);
    EXPECT_EQ(pool->state(), State::Idle);
}

TEST_F(VekParticlesSimulationTest, AnEmitterlessPoolGoesIdleOnceItsParticlesAreGone) {
    Held<VekParticlesPool> pool(newPool(10));
    pool->setLifeTime(false, 0.1f);
    pool->setParticlesPerSecond(25.0f);
    pool->addFlags(VekParticlesPoolFlags::AutoIdle);
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    pool->startEmitting();
    pool->update(nullptr, 0.04);
    ASSERT_EQ(pool->aliveCount(), 1);

    emitter->setPool(nullptr);
    pool->update(nullptr, 0.04);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Emitting) << "a particle still lives";
    pool->update(nullptr, 0.08);
    EXPECT_EQ(pool->aliveCount(), 0);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
}

// Releasing an emitter right after attaching it leaves an empty entry in the pool's list and drops
// the emitter's reference to the pool. The next step prunes the entry. The AutoIdle pool then goes
// idle and the AutoStart pool is never started, so both end Idle.
TEST_F(VekParticlesSimulationTest, DestroyedEmittersArePrunedByTheStep) {
    Held<VekParticlesPool> emitting(newPool(10));
    emitting->addFlags(VekParticlesPoolFlags::AutoIdle);
    emitting->startEmitting();
    Held<VekParticlesPool> idle(newPool(10));
    idle->addFlags(VekParticlesPoolFlags::AutoStart);
    for (VekParticlesPool* pool : {emitting.get(), idle.get()}) {
        auto* emitter = new VekParticlesEmiter();
        emitter->setPool(pool);
        vekRelease(emitter);
        EXPECT_EQ(pool->emitterCount(), 1u);
        EXPECT_EQ(pool->emitterAt(0), nullptr);
        EXPECT_EQ(pool->retainCount(), 1) << "the emitter let go of its pool";
        pool->update(nullptr, 0.04);
        EXPECT_EQ(pool->emitterCount(), 0u);
        EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
    }
}

TEST_F(VekParticlesSimulationTest, KillingAndResizingDropTheLiveParticles) {
    Held<VekParticlesPool> pool(newPool(5));
    Held<VekParticlesEmiter> emitter(new VekParticlesEmiter());
    emitter->setPool(pool.get());
    emitter->setBudget(0.5f);
    for (int i = 0; i < 3; ++i)
        bear(pool.get());
    // killAll(false) kills every particle but leaves the emitter enabled with its budget.
    // killAll(true) also disables the emitter and clears its budget.
    pool->killAll(false);
    EXPECT_EQ(pool->aliveCount(), 0);
    EXPECT_FALSE(pool->particleAt(2)->isAlive());
    EXPECT_TRUE(emitter->isEnabled());
    EXPECT_EQ(emitter->budget(), 0.5f);
    pool->killAll(true);
    EXPECT_FALSE(emitter->isEnabled());
    EXPECT_EQ(emitter->budget(), 0.0f);

    bear(pool.get());
    // setMaxParticles returns 1 and keeps the array for an unchanged capacity, and returns 0 with
    // a fresh, empty array for a new capacity.
    EXPECT_EQ(pool->setMaxParticles(5), 1);
    EXPECT_EQ(pool->aliveCount(), 1) << "the same capacity keeps the particles";
    EXPECT_EQ(pool->setMaxParticles(8), 0);
    EXPECT_EQ(pool->maxParticles(), 8);
    EXPECT_EQ(pool->aliveCount(), 0) << "no stale count for a fresh array";
    EXPECT_NE(pool->nextFreeParticle(), nullptr);
    // A negative capacity returns -1 and changes nothing. A capacity above MaxCapacity returns -2
    // and leaves the pool with no slots at all.
    EXPECT_EQ(pool->setMaxParticles(-1), -1);
    EXPECT_EQ(pool->maxParticles(), 8);
    EXPECT_EQ(pool->setMaxParticles(VekParticlesPool::MaxCapacity + 1), -2);
    EXPECT_EQ(pool->maxParticles(), 0);
    EXPECT_EQ(pool->nextFreeParticle(), nullptr);
    // With no slots, the pool neither steps nor collects time, even while emitting.
    pool->startEmitting();
    pool->update(nullptr, 1.0);
    EXPECT_EQ(pool->accumulatedTime(), 0.0) << "a pool without particles never steps";

    Held<VekParticlesPool> neverSteps(newPool(5));
    // An update rate of 0 collects time without ever stepping.
    neverSteps->setUpdateFreq(0);
    neverSteps->update(nullptr, 1000.0);
    EXPECT_EQ(neverSteps->accumulatedTime(), 1000.0);
}

// At four steps a second, each 0.25 s frame is one step. A step adds force times 0.25 to the
// velocity, then moves the particle by the new velocity times 0.25. Gravity turns (1, 0, 0) into
// (1, -2.5, 0) and moves the particle to (0.25, -0.625, 0). With wind as well, the velocity
// becomes (1.5, -5, 0) and the position gains (0.375, -1.25, 0).
TEST_F(VekParticlesSimulationTest, EnabledAffectorsAccelerateEveryLiveParticle) {
    Held<VekParticlesPool> pool(newPool(4));
    pool->setUpdateFreq(4);
    VekParticle* particle = bear(pool.get());
    particle->velocity().set(1, 0, 0);
    Held<VekParticlesAffectorDirectional> gravity(
        new VekParticlesAffectorDirectional(VekPoint3F(0, -10, 0)));
    Held<VekParticlesAffectorDirectional> wind(
        new VekParticlesAffectorDirectional(VekPoint3F(2, 0, 0)));
    // Adding the same affector twice, or a null one, is ignored, and the pool holds one reference
    // to each affector it keeps.
    pool->addAffector(gravity.get());
    pool->addAffector(gravity.get());
    pool->addAffector(wind.get());
    pool->addAffector(nullptr);
    EXPECT_EQ(pool->affectorCount(), 2u);
    EXPECT_EQ(gravity->retainCount(), 2) << "attached once";
    wind->disable();

    pool->update(nullptr, 0.25);
    // The force times the step time is the change of velocity; the new velocity moves.
    expectSamePoint(particle->velocity(), VekPoint3F(1, -2.5f, 0), "gravity");
    expectSamePoint(particle->position(), VekPoint3F(0.25f, -0.625f, 0), "gravity");
    wind->enable();
    pool->update(nullptr, 0.25);
    expectSamePoint(particle->velocity(), VekPoint3F(1.5f, -5, 0), "gravity and wind");
    expectSamePoint(particle->position(), VekPoint3F(0.625f, -1.875f, 0), "gravity and wind");
    gravity->disable();
    wind->disable();
    const VekPoint3F velocity = particle->velocity();
    pool->update(nullptr, 0.25);
    expectSamePoint(particle->velocity(), velocity, "all affectors disabled");

    // Removing an affector releases the pool's reference and shifts later affectors down. An index
    // past the end is ignored, and affectorAt past the end returns null.
    pool->removeAffector(gravity.get());
    EXPECT_EQ(gravity->retainCount(), 1);
    EXPECT_EQ(pool->affectorAt(0), wind.get());
    pool->removeAffectorAt(3);
    EXPECT_EQ(pool->affectorCount(), 1u);
    pool->removeAllAffectors();
    EXPECT_EQ(wind->retainCount(), 1);
    EXPECT_EQ(pool->affectorAt(0), nullptr);

    // An affector built from a null direction adds no force.
    VekParticlesAffectorDirectional none(static_cast<const VekPoint3F*>(nullptr));
    VekPoint3F sum(1, 1, 1);
    none.addForce(&sum);
    expectSamePoint(sum, VekPoint3F(1, 1, 1), "no direction");
}

} // namespace

/*
 * Checks VekRandomizer's ranges, its degenerate arguments, its seeding and its shared instance.
 * The randomizers draw from one process-wide sequence, so seeding any of them affects all the
 * others. Each test tears down the shared instance so that later tests start without one. The
 * half-open range tests rely on a seed found for glibc's generator. An assertion stops early if a
 * different generator is in use.
 */
#include "core/math/VekRandomizer.h"
#include "core/math/VekRange1F.h"
#include "core/math/VekRange1I.h"
#include "core/object/VekWeakReference.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

// With glibc's generator this seed's 97th number is RAND_MAX - 46: scaled by 2^-31 it rounds to
// exactly 1.0f, and a 1-wide range starting at 1 rounds onto its upper end.
const uint32_t kSeedNearOne = 1581737;
const int32_t kDrawsBeforeNearOne = 96;

class VekRandomizerTest : public ::testing::Test {
protected:
    // Runs after every test so that no shared randomizer, or reference to one, carries over.
    void TearDown() override { VekRandomizer::destroyShared(); }

    // Positions the generator just before the number that sits next to RAND_MAX.
    static void seekNearOne(VekRandomizer& r) {
        r.setSeed(kSeedNearOne);
        for (int32_t i = 0; i < kDrawsBeforeNearOne; ++i)
            r.randomRaw();
    }
};

TEST_F(VekRandomizerTest, HalfOpenRangesNeverReachTheirUpperEnd) {
    VekRandomizer r(1);
    seekNearOne(r);
    // Guards the seed assumption before the range checks depend on it.
    ASSERT_GT(r.randomRaw(), RAND_MAX - 64)
        << "the generator is not the one the seed was found for";

    seekNearOne(r);
    // Each check reseeks, so every call consumes the near-maximum number.
    EXPECT_LT(r.random(), 1.0f);
    seekNearOne(r);
    EXPECT_LT(r.random(3.0f), 3.0f);
    seekNearOne(r);
    const float value = r.random(1.0f, 2.0f);
    EXPECT_LT(value, 2.0f);
    EXPECT_GE(value, 1.0f);
    seekNearOne(r);
    const VekRange1F range(-1.0f, 0.0f);
    EXPECT_LT(r.random(&range), 0.0f);
}

TEST_F(VekRandomizerTest, DegenerateArgumentsGiveTheLowerValue) {
    VekRandomizer r(5);
    struct Case {
        int32_t min, max, result;
    };
    // When min is not below max, the result is min, even for a reversed range like 7..3.
    const Case ints[] = {{5, 5, 5}, {7, 3, 7}, {-2, -2, -2}};
    for (const Case& c : ints)
        EXPECT_EQ(r.randomInt(c.min, c.max), c.result) << c.min << ", " << c.max;
    EXPECT_EQ(r.randomInt(0), 0);
    // A non-positive bound gives 0.
    EXPECT_EQ(r.randomInt(-4), 0);
    EXPECT_EQ(r.random(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(r.random(0.0f), 0.0f);
    EXPECT_EQ(r.random(-1.0f), 0.0f);
    EXPECT_EQ(r.random(static_cast<const VekRange1F*>(nullptr)), 0.0f);
    EXPECT_EQ(r.randomInt(static_cast<const VekRange1I*>(nullptr)), 0);
}

TEST_F(VekRandomizerTest, IntegersCoverTheRangeWithoutItsMaximum) {
    VekRandomizer r(42);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 2000; ++i) {
        const int32_t v = r.randomInt(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // -3..4 is half-open, so all seven values from -3 to 3 show up within 2000 draws, and 4 never
    // does.
    EXPECT_EQ(seen, (std::set<int32_t>{-3, -2, -1, 0, 1, 2, 3}));

    const VekRange1I range(10, 12);
    for (int32_t i = 0; i < 100; ++i) {
        const int32_t v = r.randomInt(&range);
        // A VekRange1I(10, 12) likewise excludes 12.
        EXPECT_TRUE(v == 10 || v == 11) << v;
    }
    // A span wider than an int32_t still lands inside.
    for (int32_t i = 0; i < 100; ++i) {
        const int32_t v = r.randomInt(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST_F(VekRandomizerTest, SeedsShareOneSequence) {
    VekRandomizer a(99);
    EXPECT_EQ(a.seed(), 99u);
    const int32_t first = a.randomRaw();
    const int32_t second = a.randomRaw();
    VekRandomizer b(99);
    // Constructing b with seed 99 reseeds the shared sequence, so b repeats a's first draw.
    EXPECT_EQ(b.randomRaw(), first);
    // The last seeding wins for every randomizer.
    a.setSeed(99);
    EXPECT_EQ(b.randomRaw(), first);
    EXPECT_EQ(a.randomRaw(), second);
}

TEST_F(VekRandomizerTest, SharedInstanceOwnership) {
    // When told not to create one and none exists, createShared returns null.
    EXPECT_EQ(VekRandomizer::createShared(false, 0), nullptr);
    VekRandomizer* created = VekRandomizer::createShared(true, 7);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(VekRandomizer::shared(), created);
    EXPECT_EQ(created->seed(), 7u);
    // The shared slot holds the only retain.
    EXPECT_EQ(created->retainCount(), 1);

    // Replacing it releases the old instance and retains the new one.
    VekWeakHolder oldOne(created);
    VekRandomizer* mine = new VekRandomizer(8);
    VekRandomizer::setShared(mine);
    // The weak holder going null shows that the old instance was freed when it was replaced.
    EXPECT_EQ(oldOne.get(), nullptr);
    // That is one reference from new plus one from the shared slot. Setting the same instance
    // again adds no retain.
    EXPECT_EQ(mine->retainCount(), 2);
    VekRandomizer::setShared(mine);
    EXPECT_EQ(mine->retainCount(), 2);

    VekRandomizer::destroyShared();
    EXPECT_EQ(VekRandomizer::shared(), nullptr);
    // destroyShared drops the slot's reference but leaves the caller's.
    EXPECT_EQ(mine->retainCount(), 1);

    // Creating again releases whatever was shared.
    VekRandomizer::setShared(mine);
    VekRandomizer::createShared(true, 9);
    EXPECT_EQ(mine->retainCount(), 1);
    EXPECT_EQ(VekRandomizer::shared()->seed(), 9u);
    VekRandomizer::setShared(nullptr);
    EXPECT_EQ(VekRandomizer::shared(), nullptr);
    // This balances the reference taken by new.
    vekRelease(mine);
}

} // namespace

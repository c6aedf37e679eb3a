/*
 * Checks the one-dimensional float, int and byte range types and the screen-mode record through
 * their public calls. The range tests show three rules. The two-value constructor raises an
 * inverted max to min. setValue clamps only when it is called. setFromRange copies min, max and
 * value unless it is given null. The random tests create the shared randomizer and destroy it when
 * they finish, and the last test asserts that no shared randomizer is left, so the earlier test
 * must run its destroyShared call.
 */
#include "core/math/VekRandomizer.h"
#include "core/math/VekRange1B.h"
#include "core/math/VekRange1F.h"
#include "core/math/VekRange1I.h"
#include "core/math/VekScreenMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

namespace {

// Each value type must stay trivially copyable, so the build fails if one of them gains a
// non-trivial copy, move or destructor.
static_assert(std::is_trivially_copyable_v<VekRange1F>);
static_assert(std::is_trivially_copyable_v<VekRange1I>);
static_assert(std::is_trivially_copyable_v<VekRange1B>);
static_assert(std::is_trivially_copyable_v<VekScreenMode>);

TEST(VekRangeTest, ConstructorsOrderTheBoundsOrNot) {
    // With min 5 above max 1, the two-value form raises max to 5 and starts the value at min.
    const VekRange1F raised(5.0f, 1.0f);
    EXPECT_EQ(raised.min(), 5.0f);
    EXPECT_EQ(raised.max(), 5.0f);
    EXPECT_EQ(raised.value(), 5.0f);

    // The value starts at min, 3, and length is max minus min: 10 - 3 = 7.
    const VekRange1I started(3, 10);
    EXPECT_EQ(started.value(), 3);
    EXPECT_EQ(started.length(), 7);

    // The three-value form keeps the bounds as given and limits only the value.
    const VekRange1I limited(0, 10, 15);
    // The value 15 is clamped to max 10.
    EXPECT_EQ(limited.value(), 10);
    // With min 10 above max 0, the value 5 comes out as 10, so min wins when the bounds cross.
    const VekRange1F inverted(10.0f, 0.0f, 5.0f);
    EXPECT_EQ(inverted.max(), 0.0f);
    EXPECT_EQ(inverted.value(), 10.0f);

    VekRange1I r;
    // set stores the bounds as given, so max stays 2, while setMinMax orders them and max becomes
    // 8.
    r.set(8, 2);
    EXPECT_EQ(r.max(), 2);
    r.setMinMax(8, 2);
    EXPECT_EQ(r.max(), 8);
}

TEST(VekRangeTest, ValueStaysInsideUntilABoundMoves) {
    VekRange1I r(0, 10);
    // The value 12 clamps to max 10, and -3 clamps to min 0.
    r.setValue(12);
    EXPECT_EQ(r.value(), 10);
    r.setValue(-3);
    EXPECT_EQ(r.value(), 0);
    r.setValue(7);
    // Raising min to 20 leaves the stored 7 below it; only the next setValue clamps the value up
    // to 20.
    r.setMin(20);
    EXPECT_EQ(r.value(), 7);
    r.setValue(7);
    EXPECT_EQ(r.value(), 20);

    VekRange1F f(-1.0f, 1.0f);
    f.setValue(0.25f);
    EXPECT_EQ(f.value(), 0.25f);
    f.setValue(-4.0f);
    EXPECT_EQ(f.value(), -1.0f);

    VekRange1I copy;
    // The copy takes min, max and value, all 20, 10 and 20; a null source then leaves the copy
    // unchanged, so max is still 10.
    copy.setFromRange(&r);
    EXPECT_EQ(copy.value(), 20);
    EXPECT_EQ(copy.min(), 20);
    copy.setFromRange(nullptr);
    EXPECT_EQ(copy.max(), 10);
}

TEST(VekRangeTest, ByteRangeComparesSigned) {
    // The byte bounds compare as signed values, so -128 clamps up to -100 and 127 clamps down to
    // 100.
    VekRange1B r(-100, 100);
    r.setValue(-128);
    EXPECT_EQ(r.value(), -100);
    r.setValue(127);
    EXPECT_EQ(r.value(), 100);
    EXPECT_TRUE(r.contains(-100));
    EXPECT_FALSE(r.contains(-101));
    // The length 127 - (-128) = 255 must come back as 255, which a signed byte cannot hold.
    EXPECT_EQ(VekRange1B(-128, 127).length(), 255);
    VekRange1B copy;
    copy.setFromRange(&r);
    EXPECT_EQ(copy.value(), 100);
}

TEST(VekRangeTest, FloatHelpers) {
    const VekRange1F r(2.0f, 6.0f);
    struct Case {
        float v;
        bool inside;
        float clamped;
    };
    // Both bounds count as inside, and a value past either bound clamps to the nearer one.
    const Case cases[] = {
        {2.0f, true, 2.0f}, {6.0f, true, 6.0f}, {1.9f, false, 2.0f}, {7.0f, false, 6.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.v), c.inside) << c.v;
        EXPECT_EQ(r.clamp(c.v), c.clamped) << c.v;
    }
    // NaN fails every comparison, so contains reports false.
    EXPECT_FALSE(r.contains(std::nanf("")));
    // lerp is min + t * length: 2 + 0.25 * 4 = 3. t is not limited to 0..1, so 1.5 gives 2 + 1.5 *
    // 4 = 8.
    EXPECT_FLOAT_EQ(r.lerp(0.25f), 3.0f);
    EXPECT_FLOAT_EQ(r.lerp(1.5f), 8.0f);
    EXPECT_FLOAT_EQ(r.length(), 4.0f);
}

TEST(VekScreenModeTest, DefaultsMeanNothingChosen) {
    VekScreenMode mode;
    EXPECT_EQ(mode.width(), 0);
    EXPECT_EQ(mode.depth(), 0);
    // The mode id defaults to all bits set rather than to zero.
    EXPECT_EQ(mode.modeId(), 0xFFFFFFFFu);
    mode.set(800, 600, 32, 7);
    // A null source leaves the 800 x 600 mode set just before.
    mode.setFromScreenMode(nullptr);
    EXPECT_EQ(mode.size().height(), 600u);
    EXPECT_FLOAT_EQ(mode.aspectRatio(), 800.0f / 600.0f);

    VekScreenMode copy;
    copy.setFromScreenMode(&mode);
    EXPECT_EQ(copy.modeId(), 7u);
    // reset returns height, depth and mode id to the defaults checked above.
    copy.reset();
    EXPECT_EQ(copy.height(), 0);
    EXPECT_EQ(copy.depth(), 0);
    EXPECT_EQ(copy.modeId(), 0xFFFFFFFFu);
}

TEST(VekScreenModeTest, TextShowsTheDepthOnlyWhenSet) {
    EXPECT_EQ(VekScreenMode(800, 600, 32, 1).toString(" x "), "800 x 600 x 32");
    // A depth of 0 drops the third field and its separator.
    EXPECT_EQ(VekScreenMode(640, 480, 0, 1).toString(" x "), "640 x 480");
    // A long separator is cut at the 63 characters the buffer holds.
    const std::string text = VekScreenMode(1, 2, 3, 0).toString(std::string(100, '*'));
    // "1" plus 62 separator characters fills the buffer, so the height and depth never appear.
    EXPECT_EQ(text, "1" + std::string(62, '*'));
}

TEST(VekRangeRandomTest, RandomValuesStayBelowMax) {
    VekRandomizer::createShared(true, 3);
    VekRange1I ints;
    VekRange1B bytes;
    VekRange1F floats;
    bool sawLow = false;
    for (int32_t i = 0; i < 500; ++i) {
        ints.setRandom(0, 10);
        ASSERT_GE(ints.value(), 0);
        ASSERT_LT(ints.value(), 10);
        // The range runs from -128 up to but not including -126, so only -128 and -127 can be
        // drawn.
        bytes.setRandom(-128, -126);
        ASSERT_TRUE(bytes.value() == -128 || bytes.value() == -127) << int(bytes.value());
        floats.setRandom(-1.0f, 1.0f);
        ASSERT_GE(floats.value(), -1.0f);
        ASSERT_LT(floats.value(), 1.0f);
        // sawLow shows that the float draws reach the negative half of the range and do not
        // cluster near max.
        sawLow = sawLow || floats.value() < 0.0f;
    }
    EXPECT_TRUE(sawLow);
    // setRandom stores max as given; drawn values only stay below it.
    EXPECT_EQ(ints.max(), 10);

    // Bounds are stored as given; an empty or inverted range gives min.
    floats.setRandom(4.0f, 2.0f);
    EXPECT_EQ(floats.max(), 2.0f);
    EXPECT_EQ(floats.value(), 4.0f);
    // With min equal to max the range is empty, so randomize gives min, 5.
    ints.set(5, 5);
    ints.randomize();
    EXPECT_EQ(ints.value(), 5);
    VekRandomizer::destroyShared();
}

TEST(VekRangeRandomTest, WithoutASharedRandomizerTheValueIsMin) {
    // This relies on the earlier test having called destroyShared.
    ASSERT_EQ(VekRandomizer::shared(), nullptr);
    VekRange1F floats(0.0f, 1.0f, 0.5f);
    floats.randomize();
    // Without a randomizer every draw falls back to min, which replaces the 0.5 set at
    // construction.
    EXPECT_EQ(floats.value(), 0.0f);
    VekRange1I ints;
    ints.setRandom(3, 9);
    EXPECT_EQ(ints.value(), 3);
    VekRange1B bytes;
    bytes.setRandom(-5, 5);
    EXPECT_EQ(bytes.value(), -5);
}

} // namespace

/*
 * Tests the frame-animation updaters. Each one drives a VekFrameAnimController over an animation,
 * turns the current key into a typed value (one to three floats, an int, a byte or a colour) and
 * pushes that value with its property id to every target added. step(dt) only moves the controller
 * and returns its status, while update(context, dt) also pushes. Linear and Bezier keys push on
 * every update, and Hold and integer keys push only on a start, a key change or the finish.
 * RecordingTarget keeps every push, so tests can count pushes and read the last value.
 */
#include "AnimTestSupport.h"

#include "anim/VekColor1FFrameAnimUpdater.h"
#include "anim/VekColor3FFrameAnimUpdater.h"
#include "anim/VekColor4FFrameAnimUpdater.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "anim/VekFrameAnimUpdater.h"
#include "anim/VekPoint1FFrameAnimUpdater.h"
#include "anim/VekPoint1IFrameAnimUpdater.h"
#include "anim/VekPoint1UBFrameAnimUpdater.h"
#include "anim/VekPoint2FFrameAnimUpdater.h"
#include "anim/VekPoint3FFrameAnimUpdater.h"
#include "anim/VekProgress.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace S = VekProgressStatus;

namespace {

// One float key: its values, its time in seconds and its interpolation mode.
struct KeySpec {
    std::vector<float> values;
    float time;
    uint8_t interpolation;
};

VekFrameAnim* floatAnim(std::initializer_list<KeySpec> keys) {
    auto* anim = new VekFrameAnim(uint32_t(keys.size()));
    uint32_t i = 0;
    for (const KeySpec& k : keys) {
        auto* key = new VekFrameAnimKeyFloat(k.values.data(), uint32_t(k.values.size()), k.time);
        key->setInterpolation(k.interpolation);
        anim->setKeyAt(i++, key);
    }
    return anim;
}

// An updater with its animation and a recording target.
template <class Updater> struct Rig {
    // The property id tells the target how to read the value.
    Rig(VekFrameAnim* anim, uint16_t propertyId) {
        // The updater retains the animation, so the Rig releases its own reference at once.
        updater = new Updater(propertyId);
        updater->setFrameAnim(anim);
        vekRelease(anim);
        updater->addTarget(&target);
    }
    // The body releases the updater before the target member is destroyed.
    ~Rig() { vekRelease(updater); }
    int32_t update(double dt) { return updater->update(nullptr, dt); }
    Updater* updater;
    RecordingTarget target;
};

TEST(VekFrameAnimUpdatersTest, LinearKeysPushOnEveryStep) {
    Rig<VekPoint1FFrameAnimUpdater> rig(
        floatAnim({{{0}, 2, VekKeyInterpolation::Linear}, {{10}, 1, VekKeyInterpolation::Linear}}),
        1);
    for (int i = 0; i < 5; ++i)
        rig.update(0.1);
    EXPECT_EQ(rig.target.pushes.size(), 5u);
    // Five steps of 0.1 are 0.5 s into the 2 s first key, and a quarter of the way from 0 to 10 is
    // 2.5.
    EXPECT_FLOAT_EQ(rig.target.last(), 2.5f);
}

TEST(VekFrameAnimUpdatersTest, HoldKeysPushOnlyWhenTheKeyChanges) {
    Rig<VekPoint1FFrameAnimUpdater> rig(
        floatAnim({{{0}, 2, VekKeyInterpolation::Hold}, {{10}, 1, VekKeyInterpolation::Hold}}), 1);
    rig.update(0.1); // Started
    EXPECT_EQ(rig.updater->step(0.5f), S::None);
    // The step moved time to 0.6 without a key change, so this update adds no push.
    EXPECT_EQ(rig.update(0.5), 1);
    EXPECT_EQ(rig.target.pushes.size(), 1u);
    // 0.6 + 0.5 + 1.0 = 2.1 passes the 2 s key. value() already shows the next key although
    // nothing was pushed.
    EXPECT_EQ(rig.updater->step(1.0f), S::NextKey);
    EXPECT_FLOAT_EQ(*static_cast<const float*>(rig.updater->value()), 10.0f);
}

TEST(VekFrameAnimUpdatersTest, BezierKeysFollowTheirControls) {
    for (float outgoing : {0.0f, 2.0f}) {
        Rig<VekPoint1FFrameAnimUpdater> rig(
            floatAnim({{{0, 0, outgoing}, 1, VekKeyInterpolation::Bezier},
                       {{1, 1, 1}, 1, VekKeyInterpolation::Bezier}}),
            1);
        rig.update(0.0);
        rig.update(0.5);
        // Half-way, the cubic weights are 1/8, 3/8, 3/8 and 1/8. Key 0's third value is the first
        // control and key 1 supplies 1 as the second. An outgoing value of 0 gives 3/8 + 1/8 =
        // 0.5, and 2 gives 6/8 + 3/8 + 1/8 = 1.25.
        EXPECT_FLOAT_EQ(rig.target.last(), outgoing == 0.0f ? 0.5f : 1.25f);
    }
}

TEST(VekFrameAnimUpdatersTest, IntegerKeysNeverInterpolate) {
    auto* anim = new VekFrameAnim(2);
    const int32_t five = 5, nine = 9;
    anim->setKeyAt(0, new VekFrameAnimKeyInt32(&five, 1, 1.0f));
    anim->setKeyAt(1, new VekFrameAnimKeyInt32(&nine, 1, 1.0f));
    // Linear is set on the first key, yet the pushed values never fall between 5 and 9.
    anim->keyAt(0)->setInterpolation(VekKeyInterpolation::Linear);
    Rig<VekPoint1IFrameAnimUpdater> rig(anim, 45);
    rig.update(0.5);
    rig.update(0.4);
    rig.update(0.2);
    rig.update(0.5);
    rig.update(0.5);
    std::vector<float> pushed;
    for (const Push& p : rig.target.pushes)
        pushed.push_back(p.values.at(0));
    // Elapsed times are 0.5, 0.9, 1.1, 1.6 and 2.1. Pushes come at the start, on entering key 1 at
    // 1.1, and at the finish at 2.1.
    EXPECT_EQ(pushed, (std::vector<float>{5, 9, 9}));
    EXPECT_TRUE(rig.updater->controller()->isStopped());
}

TEST(VekFrameAnimUpdatersTest, StartedJumpsForPoint2FButPoint3FInterpolates) {
    auto keys = [] {
        return floatAnim({{{1, 2, 3}, 1, VekKeyInterpolation::Linear},
                          {{5, 6, 7}, 1, VekKeyInterpolation::Linear}});
    };
    Rig<VekPoint2FFrameAnimUpdater> two(keys(), 2);
    Rig<VekPoint3FFrameAnimUpdater> three(keys(), 3);
    EXPECT_EQ(two.update(0.25), 1);
    EXPECT_EQ(three.update(0.25), 1);
    // At 0.25 of the first key, the 2-float updater pushes key 0 unchanged. The 3-float updater
    // adds a quarter of the difference of 4 to each value, giving 2, 3, 4.
    EXPECT_EQ(two.target.pushes.back().values, (std::vector<float>{1, 2}));
    EXPECT_EQ(three.target.pushes.back().values, (std::vector<float>{2, 3, 4}));
}

TEST(VekFrameAnimUpdatersTest, RestartPushesTheFirstKeyAtOnce) {
    Rig<VekColor3FFrameAnimUpdater> rig(
        floatAnim({{{0.1f, 0.2f, 0.3f}, 1, VekKeyInterpolation::Hold},
                   {{1, 1, 1}, 1, VekKeyInterpolation::Hold}}),
        10);
    rig.update(1.5);
    // Restart returns to key 0 and pushes its value without waiting for an update.
    rig.updater->restart();
    EXPECT_EQ(rig.target.pushes.back().values, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    rig.updater->setPaused(true);
    EXPECT_EQ(rig.updater->isPaused(), 1);
    EXPECT_EQ(rig.updater->step(1.0f), S::None);
    rig.updater->setPaused(false);
    // After unpausing, the next step starts the animation again from its beginning.
    EXPECT_EQ(rig.updater->step(0.1f), S::Started);
}

TEST(VekFrameAnimUpdatersTest, WithoutControllerOnlyTheColour4FPushes) {
    VekColor4FFrameAnimUpdater colour;
    VekColor1FFrameAnimUpdater grey;
    RecordingTarget target;
    colour.addTarget(&target);
    grey.addTarget(&target);
    colour.releaseController();
    grey.releaseController();
    colour.update(nullptr, 0.1);
    grey.update(nullptr, 0.1);
    ASSERT_EQ(target.pushes.size(), 1u);
    // Only the four-channel colour pushes a default value, with property id 11; the one-channel
    // updater pushes nothing.
    EXPECT_EQ(target.pushes[0].propertyId, 11u);
    EXPECT_EQ(target.pushes[0].values, (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(colour.frameAnim(), nullptr);
    colour.restart();
    colour.setFrameAnim(nullptr);
    EXPECT_EQ(colour.controller(), nullptr);
}

TEST(VekFrameAnimUpdatersTest, PlainKeyFrameUpdaterNeverFinishes) {
    VekFrameAnimUpdater plain(3, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(plain.update(nullptr, 10.0), 1);
    auto* other = new VekFrameAnimController;
    EXPECT_EQ(plain.setController(other), 0);
    // Setting the same controller again returns 1 and adds no second reference.
    EXPECT_EQ(plain.setController(other), 1);
    EXPECT_EQ(other->retainCount(), 2);
    // The old controller stays alive through the replacement so the two can be told apart.
    EXPECT_EQ(plain.replaceController(), 0);
    // The replacement has released the previous controller, leaving only the test's reference.
    EXPECT_EQ(other->retainCount(), 1);
    ASSERT_NE(plain.controller(), nullptr);
    EXPECT_NE(plain.controller(), other);
    vekRelease(other);
}

// Keys that are missing, short or past the animation leave the value alone instead of reading
// beyond an array.
TEST(VekFrameAnimUpdatersTest, MissingOrShortKeysLeaveTheValue) {
    struct Case {
        const char* name;
        VekFrameAnim* anim;
        // A nonzero lastKey narrows the range; here it is set to index 5, past the only key.
        uint32_t lastKey;
    };
    auto* holes = new VekFrameAnim(3);
    const float one = 4.0f;
    auto* linear = new VekFrameAnimKeyFloat(&one, 1, 1.0f);
    linear->setInterpolation(VekKeyInterpolation::Linear);
    holes->setKeyAt(1, linear);
    auto* bytes = new VekFrameAnim(2);
    const uint8_t b = 7;
    bytes->setKeyAt(0, new VekFrameAnimKeyUint8(&b, 1, 1.0f));
    bytes->setKeyAt(1, new VekFrameAnimKeyUint8(&b, 1, 1.0f));
    Case cases[] = {
        {"short Linear keys", floatAnim({{{1}, 1, 1}, {{2}, 1, 1}}), 0},
        {"short Bezier keys", floatAnim({{{1, 1, 1}, 1, 2}, {{2, 2, 2}, 1, 2}}), 0},
        {"empty slots around a key", holes, 0},
        {"range past the keys", floatAnim({{{1, 2, 3}, 1, 1}}), 5},
        {"no keys at all", new VekFrameAnim, 0},
        {"byte keys for a float value", bytes, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* updater = new VekPoint3FFrameAnimUpdater;
        updater->setFrameAnim(c.anim);
        vekRelease(c.anim);
        if (c.lastKey)
            updater->controller()->setLastKey(c.lastKey);
        updater->controller()->setEndless();
        const VekPoint3F before = *static_cast<const VekPoint3F*>(updater->value());
        // Twenty steps of 0.37 s, 7.4 s in all, with endless play run through every key and pass
        // many times.
        for (int i = 0; i < 20; ++i)
            updater->step(0.37f);
        const auto* after = static_cast<const VekPoint3F*>(updater->value());
        // Only the range past the keys still reaches a full key, whose three values become the
        // point.
        if (std::string(c.name) == "range past the keys")
            EXPECT_TRUE(after->isEqual(VekPoint3F(1, 2, 3)));
        else
            EXPECT_TRUE(after->isEqual(before));
        vekRelease(updater);
    }
}

TEST(VekFrameAnimUpdatersTest, ZeroLengthLinearKeyIsComplete) {
    Rig<VekPoint1FFrameAnimUpdater> rig(floatAnim({{{0}, 1, VekKeyInterpolation::Linear},
                                                   {{4}, 0, VekKeyInterpolation::Linear},
                                                   {{8}, 1, VekKeyInterpolation::Linear}}),
                                        1);
    rig.updater->controller()->setEndless();
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 0.25 s cover the 2 s pass one and a half times, crossing the zero-length
        // key each time.
        rig.updater->step(0.25f);
        ASSERT_FALSE(std::isnan(*static_cast<const float*>(rig.updater->value())));
    }
    EXPECT_GE(rig.updater->controller()->keyProgress(), 0.0f);
}

TEST(VekFrameAnimUpdatersTest, ByteUpdaterAndDefaults) {
    auto* anim = new VekFrameAnim(1);
    const uint8_t value = 200;
    anim->setKeyAt(0, new VekFrameAnimKeyUint8(&value, 1, 1.0f));
    Rig<VekPoint1UBFrameAnimUpdater> rig(anim, 41);
    // Attaching already sets the value to the first key's 200.
    EXPECT_EQ(*static_cast<const uint8_t*>(rig.updater->value()), 200);
    rig.updater->resetValue();
    EXPECT_EQ(*static_cast<const uint8_t*>(rig.updater->value()), 0);
    // 2.0 passes the single 1 s key, and the push still carries 200, as a float.
    EXPECT_EQ(rig.update(2.0), 2);
    EXPECT_EQ(rig.target.pushes.back().values.at(0), 200.0f);

    EXPECT_EQ(VekColor3FFrameAnimUpdater().propertyId(), 10);
    // For the four-channel colour, the second constructor argument is the index.
    EXPECT_EQ(VekColor4FFrameAnimUpdater(14, 2).index(), 2u);
    EXPECT_EQ(VekPoint2FFrameAnimUpdater().propertyId(), 2);
    EXPECT_EQ(*static_cast<const float*>(VekColor1FFrameAnimUpdater().value()), 1.0f);
}

} // namespace

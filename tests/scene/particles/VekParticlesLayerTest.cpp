/*
 * Checks the key tracks of a pool layer (colour, size and texture frame): their default key times,
 * which colour widths are accepted, interpolation between keys and holding at the ends, insertion
 * in time order, search and removal, the limit on track length, and how changing the pool's life
 * time trims or respreads keys. The fixture works on layer 0 of a pool from newPool(0). The
 * helpers gather a track's key times into a vector so that a whole track can be compared in one
 * expectation.
 */
#include "scene/particles/VekParticlesLayer.h"

#include "ParticlesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class VekParticlesLayerTest : public ParticlesTest {
protected:
    // Life time 3 unless a test changes it.
    Held<VekParticlesPool> pool{newPool(0)};
    // A reference into the pool's first layer; pool is declared first, so it is built before this
    // reference is taken.
    VekParticlesLayer& layer = *pool->layer(0);
};

// Collects the time of every colour key in track order.
std::vector<float> colourTimes(const VekParticlesLayer& layer) {
    std::vector<float> times;
    for (uint16_t i = 0; i < layer.colourKeyCount(); ++i)
        times.push_back(layer.colourKeyTime(i));
    return times;
}
std::vector<float> sizeTimes(const VekParticlesLayer& layer) {
    std::vector<float> times;
    for (uint16_t i = 0; i < layer.sizeKeyCount(); ++i)
        times.push_back(layer.sizeKeyTime(i));
    return times;
}
std::vector<float> textureTimes(const VekParticlesLayer& layer) {
    std::vector<float> times;
    for (uint16_t i = 0; i < layer.textureKeyCount(); ++i)
        times.push_back(layer.textureKeyTime(i));
    return times;
}

using Times = std::vector<float>;

TEST_F(VekParticlesLayerTest, NewLayerTestsDepthAddsAndHasNoTracks) {
    EXPECT_EQ(layer.flags(), VekParticlesLayerFlags::DepthTest);
    EXPECT_EQ(layer.blend(), VekParticlesLayer::DefaultBlend);
    EXPECT_EQ(layer.colourComponents(), 0);
    EXPECT_EQ(layer.colourKeyCount() + layer.sizeKeyCount() + layer.textureKeyCount(), 0);
}

// Colour keys are spread from 0 to the life in count minus 1 steps: 3 / (4 - 1) = 1 gives 0, 1, 2,
// 3, and each new key is opaque white.
TEST_F(VekParticlesLayerTest, DefaultTimesSpreadKeysOverTheLife) {
    ASSERT_EQ(layer.setColourComponents(4), 0);
    ASSERT_EQ(layer.setColourKeyCount(4), 0);
    EXPECT_EQ(colourTimes(layer), (Times{0, 1, 2, 3}));
    const float white[4] = {1, 1, 1, 1};
    for (uint16_t i = 0; i < 4; ++i) {
        float key[4] = {};
        ASSERT_EQ(layer.colourKey(i, key), 0);
        EXPECT_EQ(std::vector<float>(key, key + 4), std::vector<float>(white, white + 4));
    }
    EXPECT_EQ(layer.setColourKeyCount(4), 1) << "the same count keeps the keys";
    // Shrinking to one key leaves only the key at time 0.
    ASSERT_EQ(layer.setColourKeyCount(1), 0);
    EXPECT_EQ(colourTimes(layer), (Times{0}));

    // Frames share the life equally, so the last one starts a share before its end.
    ASSERT_EQ(layer.setTextureKeyCount(4), 0);
    // Texture keys step by life / count instead: 3 / 4 = 0.75.
    EXPECT_EQ(textureTimes(layer), (Times{0, 0.75f, 1.5f, 2.25f}));
    EXPECT_EQ(layer.textureKey(3), 0);

    // Steps of 1/6 accumulate rounding; the last key still lands on the life exactly.
    pool->setLifeTime(false, 1.0f);
    ASSERT_EQ(layer.setSizeKeyCount(7), 0);
    EXPECT_FLOAT_EQ(layer.sizeKeyTime(1), 1.0f / 6.0f);
    EXPECT_EQ(layer.sizeKeyTime(6), 1.0f);
    // A new size key has the value 1.
    EXPECT_EQ(layer.sizeKey(6), 1.0f);
}

TEST_F(VekParticlesLayerTest, ColourComponentsAcceptOnlyWidthsColourAtCanHold) {
    ASSERT_EQ(layer.setColourComponents(3), 0);
    ASSERT_EQ(layer.setColourKeyCount(2), 0);
    // Setting the width already in use returns 1 instead of 0.
    EXPECT_EQ(layer.setColourComponents(3), 1);
    EXPECT_EQ(layer.colourKeyCount(), 2) << "the same width keeps the track";

    // Width 2, width 5 and values out of range return -1 and change neither the width nor the
    // keys.
    for (int8_t bad : {int8_t(2), int8_t(5), int8_t(-1), int8_t(100)}) {
        EXPECT_EQ(layer.setColourComponents(bad), -1) << int(bad);
        EXPECT_EQ(layer.colourComponents(), 3);
        EXPECT_EQ(layer.colourKeyCount(), 2);
    }
    // colourAt writes four floats and nothing beyond.
    float out[8];
    std::fill_n(out, 8, -7.0f);
    // With 3 components the fourth output float is the alpha, which is 1.
    layer.colourAt(out, 0.5f);
    EXPECT_EQ(out[3], 1.0f);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(out[i], -7.0f);

    // Width 0 drops every colour key, and no keys can be made again until a width is set.
    EXPECT_EQ(layer.setColourComponents(0), 0);
    EXPECT_EQ(layer.colourKeyCount(), 0);
    EXPECT_EQ(layer.setColourKeyCount(2), -1) << "keys need a width";
    EXPECT_EQ(layer.addColourKeyAt(1.0f), -1);
}

TEST_F(VekParticlesLayerTest, ColourInterpolatesAndHoldsTheEnds) {
    struct Case {
        int8_t components;
        bool alphaOnly;
        std::vector<float> values;
        Times times;
        float age;
        std::vector<float> rgba;
    };
    // In the first case grey runs from 0 to 1 over times 0 to 2, so at age 0.5 it is 0.25, copied
    // into red, green and blue with alpha 1; with alphaOnly the same 0.25 goes to alpha and the
    // colour stays white; ages before the first key or after the last hold the end values.
    const Case cases[] = {
        {1, false, {0, 1}, {0, 2}, 0.5f, {0.25f, 0.25f, 0.25f, 1}},
        {1, true, {0, 1}, {0, 2}, 0.5f, {1, 1, 1, 0.25f}},
        {1, false, {0, 1}, {0, 2}, -1.0f, {0, 0, 0, 1}},
        {1, false, {0, 1}, {0, 2}, 9.0f, {1, 1, 1, 1}},
        {3, false, {1, 0, 0, 0, 0, 1}, {0, 2}, 1.0f, {0.5f, 0, 0.5f, 1}},
        {4, false, {1, 1, 1, 1, 0, 0, 0, 0}, {0, 4}, 1.0f, {0.75f, 0.75f, 0.75f, 0.75f}},
        {3, false, {0, 1, 0}, {7}, 0.0f, {0, 1, 0, 1}},
        // A key exactly at the age.
        {1, false, {0, 0.5f, 1}, {0, 1, 2}, 1.0f, {0.5f, 0.5f, 0.5f, 1}},
        // Times out of order: the age is past the last key's time, so the last key holds.
        {1, false, {0, 1, 0.5f}, {0, 2, 1}, 1.5f, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        // Resetting to 0 first drops the previous case's keys and makes the next call a real
        // change, so it returns 0 even when two cases share a width.
        layer.setColourComponents(0);
        ASSERT_EQ(layer.setColourComponents(c.components), 0);
        layer.setAlphaOnly(c.alphaOnly);
        const auto keys = uint16_t(c.times.size());
        ASSERT_EQ(layer.setColourKeyCount(keys), 0);
        for (uint16_t i = 0; i < keys; ++i) {
            // Values are read from the flat list at i × components, so each key takes one group of
            // floats.
            ASSERT_EQ(layer.setColourKey(i, c.values.data() + i * c.components), 0);
            ASSERT_EQ(layer.setColourKeyTime(i, c.times[i]), 0);
        }
        float rgba[4];
        layer.colourAt(rgba, c.age);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(rgba[i], c.rgba[i]) << int(c.components) << " age " << c.age;
    }
    // With no colour keys, colourAt writes opaque white.
    layer.clearColourKeys();
    float rgba[4] = {};
    layer.colourAt(rgba, 1.0f);
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(VekParticlesLayerTest, SizesInterpolateAndFramesHold) {
    // With no keys the size is 1 and the frame is -1.
    EXPECT_EQ(layer.sizeAt(1.0f), 1.0f) << "no keys";
    EXPECT_EQ(layer.textureFrameAt(1.0f), -1) << "no keys";

    ASSERT_EQ(layer.setSizeKeyCount(2), 0);
    layer.setSizeKey(0, 1.0f);
    layer.setSizeKey(1, 3.0f);
    layer.setSizeKeyTime(1, 2.0f);
    // Size keys 1 at time 0 and 3 at time 2 give 2 halfway, at age 1.
    EXPECT_FLOAT_EQ(layer.sizeAt(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(layer.sizeAt(2.5f), 3.0f);
    EXPECT_FLOAT_EQ(layer.sizeAt(-1.0f), 1.0f);

    // Frames do not blend: each holds from its own time until the next key's, so 1.99 still shows
    // 11 and 2.0 switches to 12; before the first key the first frame shows.
    ASSERT_EQ(layer.setTextureKeyCount(3), 0);
    for (uint16_t i = 0; i < 3; ++i) {
        layer.setTextureKey(i, uint16_t(10 + i));
        layer.setTextureKeyTime(i, float(i));
    }
    EXPECT_EQ(layer.textureFrameAt(-1.0f), 10);
    EXPECT_EQ(layer.textureFrameAt(0.5f), 10);
    EXPECT_EQ(layer.textureFrameAt(1.99f), 11);
    EXPECT_EQ(layer.textureFrameAt(2.0f), 12);
    EXPECT_EQ(layer.textureFrameAt(50.0f), 12);
}

TEST_F(VekParticlesLayerTest, KeysAreAddedInTimeOrderFoundAndRemoved) {
    EXPECT_EQ(layer.findSizeKey(0.0f), -1) << "empty track";
    ASSERT_EQ(layer.addSizeKeyAt(2.0f), 0);
    ASSERT_EQ(layer.addSizeKeyAt(0.0f), 0);
    layer.setSizeKey(0, 4.0f);
    layer.setSizeKey(1, 8.0f);
    // Inserting at 1.0, between the keys at 0 and 2, moves the 8 to index 2.
    ASSERT_EQ(layer.addSizeKeyAt(1.0f), 0);
    EXPECT_EQ(sizeTimes(layer), (Times{0, 1, 2}));
    EXPECT_EQ(layer.sizeKey(0), 4.0f);
    EXPECT_EQ(layer.sizeKey(1), 1.0f) << "a new key has value 1";
    EXPECT_EQ(layer.sizeKey(2), 8.0f);
    // A time that already has a key returns 1 and adds nothing.
    EXPECT_EQ(layer.addSizeKeyAt(1.0f), 1);
    EXPECT_EQ(layer.sizeKeyCount(), 3);
    EXPECT_EQ(layer.findSizeKey(2.0f), 2);
    // A time with no key gives -2, unlike the -1 for an empty track.
    EXPECT_EQ(layer.findSizeKey(1.5f), -2);

    EXPECT_EQ(layer.removeSizeKey(3), -1);
    EXPECT_EQ(layer.removeSizeKey(0), 0);
    EXPECT_EQ(sizeTimes(layer), (Times{1, 2}));
    EXPECT_EQ(layer.sizeKey(1), 8.0f);
    EXPECT_EQ(layer.removeSizeKey(0), 0);
    // Removing the last remaining key still empties the track, as the count of 0 shows, but
    // returns -2 instead of 0.
    EXPECT_EQ(layer.removeSizeKey(0), -2) << "the only key";
    EXPECT_EQ(layer.sizeKeyCount(), 0);

    // Colour keys keep their components together as they move.
    ASSERT_EQ(layer.setColourComponents(3), 0);
    ASSERT_EQ(layer.addColourKeyAt(2.0f), 0);
    const float red[3] = {1, 0, 0};
    layer.setColourKey(0, red);
    // The new key at 0.5 sorts before the one at 2, so the red key moves to index 1 whole.
    ASSERT_EQ(layer.addColourKeyAt(0.5f), 0);
    float key[3] = {};
    ASSERT_EQ(layer.colourKey(1, key), 0);
    EXPECT_EQ(std::vector<float>(key, key + 3), std::vector<float>(red, red + 3));
    EXPECT_EQ(layer.colourKey(2, key), -1);
    // A null output buffer is rejected with -1.
    EXPECT_EQ(layer.colourKey(0, nullptr), -1);
    EXPECT_EQ(layer.removeColourKey(0), 0);
    EXPECT_EQ(layer.removeColourKey(0), -2);
    EXPECT_EQ(layer.colourKeyCount(), 0);

    ASSERT_EQ(layer.addTextureKeyAt(0.25f), 0);
    EXPECT_EQ(layer.findTextureKey(0.25f), 0);
    EXPECT_EQ(layer.textureKey(0), 0);
}

TEST_F(VekParticlesLayerTest, AFullTrackTakesNoMoreKeys) {
    ASSERT_EQ(layer.setSizeKeyCount(VekParticlesLayer::MaxKeys), 0);
    EXPECT_EQ(layer.addSizeKeyAt(-1.0f), -1);
    EXPECT_EQ(layer.sizeKeyCount(), VekParticlesLayer::MaxKeys);
    // On a full track the answer for a duplicate time wins: 1, not the -1 given for a new time.
    EXPECT_EQ(layer.addSizeKeyAt(0.0f), 1) << "a key at that time exists";
}

TEST_F(VekParticlesLayerTest, LifeTimeRebuildsOrTrimsKeyTimes) {
    layer.setColourComponents(1);
    layer.setColourKeyCount(4);
    layer.setSizeKeyCount(3);
    layer.setTextureKeyCount(4);
    ASSERT_EQ(pool->createLayer(1), 0);
    VekParticlesLayer& second = *pool->layer(1);
    second.setColourComponents(1);
    second.setColourKeyCount(2);
    second.setColourKeyTime(0, 2.0f);

    // With false, keys later than the new life of 1.5 are dropped and the rest keep their times:
    // sizes 0, 1.5, 3 become 0, 1.5, and the texture keys 0, 0.75, 1.5, 2.25 lose the last; the
    // second layer's keys at 2 and 3 all go.
    ASSERT_EQ(pool->setLifeTime(false, 1.5f), 0);
    EXPECT_EQ(pool->lifeTime(), 1.5f);
    EXPECT_EQ(sizeTimes(layer), (Times{0, 1.5f}));
    EXPECT_EQ(textureTimes(layer), (Times{0, 0.75f, 1.5f}));
    EXPECT_EQ(colourTimes(layer), (Times{0, 1}));
    EXPECT_EQ(second.colourKeyCount(), 0) << "every key was later than the life";

    // With true, each track is respread over the new life by its own rule: two size or colour keys
    // give 0 and 3, three texture frames sit 3 / 3 = 1 apart.
    ASSERT_EQ(pool->setLifeTime(true, 3.0f), 0);
    EXPECT_EQ(sizeTimes(layer), (Times{0, 3}));
    EXPECT_EQ(textureTimes(layer), (Times{0, 1, 2}));
    EXPECT_EQ(colourTimes(layer), (Times{0, 3}));

    layer.setSizeKeyCount(3);
    // Respreading for a life of 1.5 puts three size keys 0.75 apart.
    pool->setLifeTime(true, 1.5f);
    EXPECT_EQ(sizeTimes(layer), (Times{0, 0.75f, 1.5f}));
}

} // namespace

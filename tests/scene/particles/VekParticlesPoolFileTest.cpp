/*
 * Tests reading, writing and texture lookup of pool files. The fixture clears the texture Upload
 * flag and points the data directory at a temporary folder, and restores both after each test.
 * Files are JSON: reading replaces every pool setting and the layers with file values or defaults,
 * skips fields of the wrong type, and treats out-of-range values as given in each case. Texture
 * names are looked up beside the file first, then under data/textures in the data directory. Saved
 * pools are read back into another pool and the two JSON trees are compared.
 */
#include "scene/particles/VekParticlesPool.h"

#include "../render/TGATestSupport.h"
#include "ParticlesTestSupport.h"
#include "TempDir.h"
#include "core/io/VekFileSystem.h"
#include "render/VekTexture.h"
#include "scene/particles/VekParticlesEmiterPoint.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <functional>
#include <string>

namespace {

// Reads files into pools with textures loaded but not uploaded, as the preload does, so no GL
// context is needed; the data directory points into the temporary directory.
class VekParticlesPoolFileTest : public ParticlesTest {
protected:
    void SetUp() override {
        ParticlesTest::SetUp();
        // The defaults are saved before they are changed, and TearDown puts them back so later
        // tests see them unchanged.
        savedDefaults_ = VekTexture::loadDefaults;
        // Only the Upload bit is cleared; every other load flag keeps its value.
        VekTexture::loadDefaults.loadFlags &= uint8_t(~VekTextureLoadFlags::Upload);
        savedData_ = VekFileSystem::resourcesDirectory();
        VekFileSystem::setDataDirectory(dir.path());
    }
    void TearDown() override {
        VekFileSystem::setDataDirectory(savedData_);
        VekTexture::loadDefaults = savedDefaults_;
        ParticlesTest::TearDown();
    }

    // A pool read from the text, written to a file.
    int32_t read(VekParticlesPool* pool, const std::string& text) {
        // Every call overwrites the same pool.vpr, so no case sees the text of another.
        return pool->loadFile(dir.write("pool.vpr", text).c_str());
    }
    void writeTexture(const std::string& relative) {
        // Parent folders are made first, so nested relative paths such as data/textures can be
        // written.
        std::filesystem::create_directories(
            std::filesystem::path(dir.file(relative)).parent_path());
        // A small TGA image whose width of 2 the texture tests check.
        dir.write(relative, TGATest::file(TGATest::numbered(2, 2, 3), {}));
    }

    TempDir dir;

private:
    VekTextureLoadDefaults savedDefaults_;
    std::string savedData_;
};

// A JSON array of n numbers all equal to value.
std::string repeated(size_t n, const char* value) {
    std::string text = "[";
    for (size_t i = 0; i < n; ++i) {
        text += i ? "," : "";
        text += value;
    }
    return text + "]";
}

TEST_F(VekParticlesPoolFileTest, ConstructedAndMinimalPoolsHaveTheDefaults) {
    // A pool built with false is left off the global list; it has 300 slots and one layer.
    Held<VekParticlesPool> built(new VekParticlesPool(false));
    EXPECT_FALSE(VekParticlesPool::isRegistered(built.get()));
    EXPECT_EQ(built->maxParticles(), 300);
    EXPECT_EQ(built->layerCount(), 1);
    ASSERT_NE(built->layer(0), nullptr);
    EXPECT_EQ(built->layer(1), nullptr);
    EXPECT_EQ(built->layer(7), nullptr);

    Held<VekParticlesPool> pool(new VekParticlesPool(10, 2, false));
    // Reading replaces what the constructor set: capacity 10 becomes 50, and the two layers are
    // gone because the file lists none.
    ASSERT_EQ(read(pool.get(), R"({"max_num_particles": 50})"), 0);
    EXPECT_EQ(pool->maxParticles(), 50);
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_FALSE(pool->particleAt(i)->isAlive());
    // Index 50 is one past the last slot.
    EXPECT_EQ(pool->particleAt(50), nullptr);
    EXPECT_EQ(pool->lifeTime(), 3.0f);
    EXPECT_EQ(pool->particlesPerSecond(), 10.0f);
    EXPECT_EQ(pool->updateFreq(), 25);
    // The interval is 1 / 25 of a second.
    EXPECT_FLOAT_EQ(pool->updateInterval(), 0.04f);
    EXPECT_EQ(pool->spread(), 1.0f);
    EXPECT_EQ(pool->creationMultiplier(), 1);
    EXPECT_EQ(pool->shapeType(), VekParticlesShapeType::PlaneBillboard);
    EXPECT_EQ(pool->sortingType(), VekParticlesSortingType::Disabled);
    EXPECT_EQ(pool->lockedAxis(), VekParticlesAxis::None);
    EXPECT_EQ(pool->layerCount(), 0);
    EXPECT_EQ(pool->texture(), nullptr);
    EXPECT_EQ(pool->textureFrameCount(), 0);
    EXPECT_EQ(pool->lockedDirection(), nullptr);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
}

TEST_F(VekParticlesPoolFileTest, ReadsGoodAndMalformedFiles) {
    using Check = std::function<void(VekParticlesPool&)>;
    struct Case {
        const char* name;
        std::string text;
        Check check;
    };
    // Each case reads into a fresh pool; capacities below 0 or too large read as 0, and unknown
    // names fall back: sorting to Disabled, shape to Point, axis to None.
    const Case cases[] = {
        {"no particles", R"({"max_num_particles": 0})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.maxParticles(), 0); }},
        {"negative capacity", R"({"max_num_particles": -5})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.maxParticles(), 0); }},
        {"huge capacity", R"({"max_num_particles": 1e12})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.maxParticles(), 0); }},
        {"sorting true", R"({"sorting_type": true})",
         [](VekParticlesPool& p) {
             // A boolean true selects camera-distance sorting.
             EXPECT_EQ(p.sortingType(), VekParticlesSortingType::CameraDistance);
         }},
        {"sorting by name", R"({"sorting_type": "axis_z"})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.sortingType(), VekParticlesSortingType::AxisZ); }},
        {"unknown sorting", R"({"sorting_type": "closest_first"})",
         [](VekParticlesPool& p) {
             EXPECT_EQ(p.sortingType(), VekParticlesSortingType::Disabled);
         }},
        {"unknown shape", R"({"shape_type": "cube"})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.shapeType(), VekParticlesShapeType::Point); }},
        {"shape by name", R"({"shape_type": "plane_zy"})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.shapeType(), VekParticlesShapeType::PlaneZY); }},
        {"axis false", R"({"locked_position_axis": false})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.lockedAxis(), VekParticlesAxis::None); }},
        {"unknown axis", R"({"locked_position_axis": "axis_w"})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.lockedAxis(), VekParticlesAxis::None); }},
        {"axis y", R"({"locked_position_axis": "axis_y"})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.lockedAxis(), VekParticlesAxis::Y); }},
        {"wrong types keep defaults",
         R"({"life_time": "5", "spread": [2], "particles_per_sec": null, "update_freq": "9"})",
         [](VekParticlesPool& p) {
             // Fields of the wrong JSON type are skipped, so each value keeps its default.
             EXPECT_EQ(p.lifeTime(), 3.0f);
             EXPECT_EQ(p.spread(), 1.0f);
             EXPECT_EQ(p.particlesPerSecond(), 10.0f);
             EXPECT_EQ(p.updateFreq(), 25);
         }},
        {"non-positive life", R"({"life_time": -2})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.lifeTime(), 3.0f); }},
        {"settings",
         R"({"life_time": 1.5, "spread": 0.25, "particles_per_sec": 40, "update_freq": 50,
             "num_create_particles": 3})",
         [](VekParticlesPool& p) {
             EXPECT_EQ(p.lifeTime(), 1.5f);
             EXPECT_EQ(p.spread(), 0.25f);
             EXPECT_EQ(p.particlesPerSecond(), 40.0f);
             EXPECT_EQ(p.updateFreq(), 50);
             // The interval is 1 / 50 = 0.02.
             EXPECT_FLOAT_EQ(p.updateInterval(), 0.02f);
             EXPECT_EQ(p.creationMultiplier(), 3);
         }},
        {"frames 4 x 2", R"({"texture_frames_matrix": [4, 2]})",
         [](VekParticlesPool& p) {
             // A 4 × 2 grid holds 8 frames.
             ASSERT_EQ(p.textureFrameCount(), 8);
             EXPECT_TRUE(p.textureFramesMatrix().isEqual(VekSize2US(4, 2)));
             // Frame 5: column 1 of the second row from the top.
             const VekPoint2F* c = p.textureFrame(5)->corners;
             // 5 / 4 gives row 1 and 5 % 4 gives column 1, so the frame spans u 0.25 to 0.5 and is
             // half the texture high.
             const float expected[4][2] = {{0.25f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0.25f, 0.5f}};
             for (int i = 0; i < 4; ++i) {
                 EXPECT_FLOAT_EQ(c[i].x(), expected[i][0]) << i;
                 EXPECT_FLOAT_EQ(c[i].y(), expected[i][1]) << i;
             }
             // 8 is one past the last frame.
             EXPECT_EQ(p.textureFrame(8), nullptr);
         }},
        {"frames of one number", R"({"texture_frames_matrix": [4]})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.textureFrameCount(), 0); }},
        {"frames with a zero side", R"({"texture_frames_matrix": [0, 2]})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.textureFrameCount(), 0); }},
        {"frames with a text side", R"({"texture_frames_matrix": [4, "2"]})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.textureFrameCount(), 0); }},
        {"a side too wide for 16 bits", R"({"texture_frames_matrix": [70000, 2]})",
         [](VekParticlesPool& p) {
             // A side of 70000 does not fit 16 bits, so the grid stays 1 × 1 with no frames;
             // likewise 300 × 300 = 90000 is more than the count can hold, while 65535 × 1 just
             // fits.
             EXPECT_EQ(p.textureFrameCount(), 0);
             EXPECT_TRUE(p.textureFramesMatrix().isEqual(VekSize2US(1, 1)));
         }},
        {"more frames than the count holds", R"({"texture_frames_matrix": [300, 300]})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.textureFrameCount(), 0); }},
        {"the most frames", R"({"texture_frames_matrix": [65535, 1]})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.textureFrameCount(), 65535); }},
        {"locked direction defaults", R"({"locked_direction": {}})",
         [](VekParticlesPool& p) {
             // An empty locked_direction object still makes a locked direction, with spread 0.5
             // and lock time 0.75.
             ASSERT_NE(p.lockedDirection(), nullptr);
             EXPECT_EQ(p.lockedDirection()->spread, 0.5f);
             EXPECT_EQ(p.lockedDirection()->lockTime, 0.75f);
         }},
        {"negative locked direction", R"({"locked_direction": {"spread": -1, "lock_time": 2}})",
         [](VekParticlesPool& p) {
             ASSERT_NE(p.lockedDirection(), nullptr);
             // A negative spread from a file is clamped to 0, as setLockedDirection does for a new
             // direction, while the lock time stays as given.
             EXPECT_EQ(p.lockedDirection()->spread, 0.0f);
             EXPECT_EQ(p.lockedDirection()->lockTime, 2.0f);
         }},
        {"only the second layer", R"({"layer_2": {}})",
         [](VekParticlesPool& p) {
             // layer_2 maps to index 1; index 0 stays empty, and only existing layers are counted.
             EXPECT_EQ(p.layer(0), nullptr);
             ASSERT_NE(p.layer(1), nullptr);
             EXPECT_EQ(p.layerCount(), 1);
         }},
        {"a layer that is not an object", R"({"layer_1": 5, "layer_2": [1]})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.layerCount(), 0); }},
        {"layer state",
         R"({"layer_1": {"blending": "alpha", "disabled": true, "depth_test": false,
                         "depth_mask": true},
             "layer_2": {"blending": "screen", "disabled": false}})",
         [](VekParticlesPool& p) {
             // Fields a layer leaves out keep their defaults: depth test on, depth mask off,
             // enabled.
             const VekParticlesLayer* a = p.layer(0);
             EXPECT_EQ(a->blend(), 2);
             EXPECT_TRUE(a->isDisabled());
             EXPECT_FALSE(a->depthTest());
             EXPECT_TRUE(a->depthMask());
             const VekParticlesLayer* b = p.layer(1);
             EXPECT_EQ(b->blend(), 3);
             EXPECT_FALSE(b->isDisabled());
             EXPECT_TRUE(b->depthTest());
             EXPECT_FALSE(b->depthMask());
         }},
        {"rgb values that do not fit the times",
         R"({"layer_1": {"color_keys_rgb": [1, 0, 0, 0, 1, 0], "color_key_times": [0, 1, 2]}})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.layer(0)->colourKeyCount(), 0); }},
        {"rgb keys",
         R"({"life_time": 2, "layer_1": {"color_keys_rgb": [1, 0, 0, 0, 1, 0, 0, 0, 1],
                                         "color_key_times": [0, 0.5, 2]}})",
         [](VekParticlesPool& p) {
             // Nine rgb values make three keys of width 3 for the three times, which are kept as
             // given; six values for three times, as in the case before, leave the track empty.
             const VekParticlesLayer* layer = p.layer(0);
             ASSERT_EQ(layer->colourKeyCount(), 3);
             EXPECT_EQ(layer->colourComponents(), 3);
             EXPECT_EQ(layer->colourKeyValues(1)[1], 1.0f);
             EXPECT_EQ(layer->colourKeyTime(1), 0.5f);
         }},
        {"grey wins over rgba",
         R"({"layer_1": {"color_keys_rgba": [1, 1, 1, 1], "color_keys_gray": [0.5],
                         "color_keys_alpha": [0.1], "color_key_times": [0]}})",
         [](VekParticlesPool& p) {
             // When grey keys are present they are used over rgba and alpha, giving width 1 and a
             // layer that is not alpha only.
             const VekParticlesLayer* layer = p.layer(0);
             ASSERT_EQ(layer->colourKeyCount(), 1);
             EXPECT_EQ(layer->colourComponents(), 1);
             EXPECT_FALSE(layer->isAlphaOnly());
             EXPECT_EQ(layer->colourKeyValues(0)[0], 0.5f);
         }},
        {"alpha keys",
         R"({"layer_1": {"color_keys_alpha": [0.1, 0.2], "color_key_times": [0, 3]}})",
         [](VekParticlesPool& p) {
             // Alpha keys alone make the layer alpha only.
             EXPECT_TRUE(p.layer(0)->isAlphaOnly());
             EXPECT_EQ(p.layer(0)->colourKeyCount(), 2);
         }},
        {"sizes and times of different lengths",
         R"({"layer_1": {"size_keys": [1, 2], "size_key_times": [0]}})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.layer(0)->sizeKeyCount(), 0); }},
        {"empty tracks", R"({"layer_1": {"size_keys": [], "size_key_times": []}})",
         [](VekParticlesPool& p) { EXPECT_EQ(p.layer(0)->sizeKeyCount(), 0); }},
        {"texture frames as 16-bit indices",
         R"({"layer_1": {"texture_keys": [-1, 2.7, 70000, "x"], "texture_key_times": [0, 1, 2, 3]}})",
         [](VekParticlesPool& p) {
             // Numbers are cut to 16-bit indices: -1 wraps to 65535, 2.7 truncates to 2 and 70000
             // wraps as uint16_t(70000) does; a value that is not a number becomes 0.
             const VekParticlesLayer* layer = p.layer(0);
             ASSERT_EQ(layer->textureKeyCount(), 4);
             EXPECT_EQ(layer->textureKey(0), 65535);
             EXPECT_EQ(layer->textureKey(1), 2);
             EXPECT_EQ(layer->textureKey(2), uint16_t(70000));
             EXPECT_EQ(layer->textureKey(3), 0);
             // No frame grid: a frame index names no frame, and drawing takes the whole texture.
             EXPECT_EQ(p.textureFrame(uint32_t(layer->textureFrameAt(0.0f))), nullptr);
         }},
        {"the longest track",
         "{\"layer_1\": {\"size_keys\": " + repeated(65535, "2") +
             ", \"size_key_times\": " + repeated(65535, "0") + "}}",
         [](VekParticlesPool& p) {
             // 65535 keys is the longest track that is read.
             ASSERT_EQ(p.layer(0)->sizeKeyCount(), 65535);
             EXPECT_EQ(p.layer(0)->sizeKey(65534), 2.0f);
         }},
        {"a track longer than allowed",
         "{\"layer_1\": {\"size_keys\": " + repeated(65536, "2") + ", \"size_key_times\": " +
             repeated(65536, "0") + ", \"color_keys_gray\": " + repeated(65536, "1") +
             ", \"color_key_times\": " + repeated(65536, "0") + "}}",
         [](VekParticlesPool& p) {
             // One key more leaves both tracks empty instead of cut short.
             EXPECT_EQ(p.layer(0)->sizeKeyCount(), 0);
             EXPECT_EQ(p.layer(0)->colourKeyCount(), 0);
         }},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure in this iteration.
        SCOPED_TRACE(c.name);
        Held<VekParticlesPool> pool(new VekParticlesPool(false));
        ASSERT_EQ(read(pool.get(), c.text), 0);
        c.check(*pool);
    }
}

TEST_F(VekParticlesPoolFileTest, FilesThatCannotBeReadGiveTheirCodes) {
    Held<VekParticlesPool> pool(newPool(20));
    // A null path and unparsable text both give -1, a missing file -2 and an empty file -3.
    EXPECT_EQ(pool->loadFile(nullptr), -1);
    EXPECT_EQ(pool->loadFile(dir.file("missing.vpr").c_str()), -2);
    EXPECT_EQ(pool->loadFile(dir.write("empty.vpr", "").c_str()), -3);
    EXPECT_EQ(pool->loadFile(dir.write("broken.vpr", "{\"max_num_particles\": ").c_str()), -1);
    EXPECT_EQ(pool->fromJSON(nullptr, nullptr), -1);
    EXPECT_EQ(pool->maxParticles(), 20) << "a file that was not read leaves the pool alone";
}

TEST_F(VekParticlesPoolFileTest, ReadingStopsEverythingAttached) {
    Held<VekParticlesPool> pool(newPool(10));
    pool->setSortingType(VekParticlesSortingType::AxisY);
    pool->setLockedDirection(0.2f, 0.1f);
    Held<VekParticlesEmiterPoint> first(new VekParticlesEmiterPoint());
    Held<VekParticlesEmiter> second(new VekParticlesEmiter());
    first->setPool(pool.get());
    second->setPool(pool.get());
    first->setBudget(2.5f);
    second->setBudget(0.5f);
    pool->startEmitting();
    pool->addFlags(VekParticlesPoolFlags::AutoIdle);
    bear(pool.get());

    // The file has no locked direction, so the pool loses the one set above, and neither emitter
    // reports a locked state afterwards.
    ASSERT_EQ(read(pool.get(), R"({"max_num_particles": 5})"), 0);
    // Both a point emitter and a plain one are reset the same way.
    for (VekParticlesEmiter* emitter :
         {static_cast<VekParticlesEmiter*>(first.get()), second.get()}) {
        EXPECT_FALSE(emitter->isEnabled());
        EXPECT_EQ(emitter->budget(), 0.0f);
        EXPECT_FALSE(emitter->hasLockedState());
    }
    EXPECT_EQ(pool->emitterCount(), 2u) << "emitters stay attached";
    EXPECT_EQ(pool->aliveCount(), 0);
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Idle);
    EXPECT_EQ(pool->flags(), VekParticlesPoolFlags::AutoIdle) << "flags are kept";
}

TEST_F(VekParticlesPoolFileTest, TexturesAreFoundBesideTheFileOrInTheDataFolder) {
    writeTexture("particles/smoke.tga");
    writeTexture("data/textures/spark.tga");
    const std::string file = dir.file("particles/pool.vpr");
    Held<VekParticlesPool> pool(newPool(1));

    dir.write("particles/pool.vpr", R"({"texture_file_name": "smoke"})");
    // The bare name smoke resolves to smoke.tga in the file's own folder; the width of 2 is the
    // test image's.
    ASSERT_EQ(pool->loadFile(file.c_str()), 0);
    ASSERT_NE(pool->texture(), nullptr);
    EXPECT_EQ(*pool->texture()->getName(), "smoke.tga");
    EXPECT_EQ(pool->texture()->getWidth(), 2u);

    // No spark.tga lies beside this path, so the search falls back to data/textures in the data
    // directory and returns 1 instead of 0.
    EXPECT_EQ(pool->loadTexture(dir.file("particles/spark.tga").c_str()), 1);
    ASSERT_NE(pool->texture(), nullptr);
    EXPECT_EQ(*pool->texture()->getName(), "spark.tga");

    // A name found in neither place returns -2 and drops the texture loaded before.
    EXPECT_EQ(pool->loadTexture(dir.file("particles/fog.tga").c_str()), -2);
    EXPECT_EQ(pool->texture(), nullptr);
    EXPECT_EQ(pool->loadTexture(nullptr), -1);

    // A texture that cannot be found leaves the pool without one.
    dir.write("particles/pool.vpr", R"({"max_num_particles": 3, "texture_file_name": "fog"})");
    // Reading still succeeds without the texture, and the other fields are applied.
    ASSERT_EQ(pool->loadFile(file.c_str()), 0);
    EXPECT_EQ(pool->texture(), nullptr);
    EXPECT_EQ(pool->maxParticles(), 3);
}

TEST_F(VekParticlesPoolFileTest, WrittenPoolsReadBackUnchanged) {
    writeTexture("smoke.tga");
    Held<VekParticlesPool> pool(new VekParticlesPool(40, 2, false));
    pool->setCreationMultiplier(2);
    pool->setSortingType(VekParticlesSortingType::AxisZ);
    pool->setShapeType(VekParticlesShapeType::PlaneXZ);
    pool->setLifeTime(false, 2.5f);
    pool->setParticlesPerSecond(12.5f);
    pool->setUpdateFreq(30);
    pool->setSpread(0.3f);
    pool->setLockedAxis(VekParticlesAxis::Z);
    ASSERT_EQ(pool->setTextureFramesMatrix(4, 2), 0);
    ASSERT_EQ(pool->loadTexture(dir.file("smoke.tga").c_str()), 0);
    pool->setLockedDirection(0.3f, 0.6f);

    VekParticlesLayer& first = *pool->layer(0);
    first.setBlend(VekBlendMode::Alpha);
    first.setDepthMask(true);
    first.setColourComponents(4);
    first.setColourKeyCount(3);
    const float rgba[3][4] = {{1, 0.5f, 0.25f, 1}, {0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 0}};
    for (uint16_t i = 0; i < 3; ++i)
        first.setColourKey(i, rgba[i]);
    first.setColourKeyTime(1, 0.7f);
    first.setSizeKeyCount(2);
    first.setSizeKey(1, 4.0f);
    first.setTextureKeyCount(3);
    first.setTextureKey(2, 7);
    VekParticlesLayer& second = *pool->layer(1);
    second.setBlend(VekBlendMode::Multiply);
    second.setDisabled(true);
    second.setDepthTest(false);
    second.setColourComponents(1);
    second.setAlphaOnly(true);
    second.setColourKeyCount(2);

    const std::string path = dir.file("written.vpr");
    ASSERT_EQ(pool->saveFile(path.c_str(), true), 0);
    Held<VekParticlesPool> copy(newPool(1));
    // The copy starts from different settings, so whatever it ends up with came from the file.
    ASSERT_EQ(copy->loadFile(path.c_str()), 0);

    // 3 keys × 4 components = 12 floats in the first layer.
    EXPECT_EQ(first.colourKeyCount() * first.colourComponents(), 12);
    ASSERT_NE(copy->layer(0), nullptr);
    EXPECT_EQ(copy->layer(0)->colourKeyCount(), 3);
    EXPECT_EQ(copy->layer(0)->colourKeyValues(1)[3], 0.4f);
    EXPECT_EQ(copy->layer(0)->colourKeyTime(1), 0.7f);
    EXPECT_TRUE(copy->layer(1)->isAlphaOnly());
    ASSERT_NE(copy->texture(), nullptr);
    EXPECT_EQ(*copy->texture()->getName(), "smoke.tga");
    ASSERT_NE(copy->lockedDirection(), nullptr);
    EXPECT_EQ(copy->lockedDirection()->lockTime, 0.6f);

    // Comparing both pools' JSON trees checks every written field at once; true makes the
    // comparison case-sensitive.
    cJSON* written = pool->toJSON();
    cJSON* reread = copy->toJSON();
    ASSERT_NE(written, nullptr);
    // The texture is stored by name, without its extension.
    EXPECT_STREQ(cJSON_GetObjectItem(written, "texture_file_name")->valuestring, "smoke");
    EXPECT_TRUE(cJSON_Compare(written, reread, true)) << cJSON_PrintUnformatted(written) << "\n"
                                                      << cJSON_PrintUnformatted(reread);
    // Each tree returned by toJSON is freed here with cJSON_Delete.
    cJSON_Delete(written);
    cJSON_Delete(reread);
}

TEST_F(VekParticlesPoolFileTest, SavingReportsWhatFailed) {
    Held<VekParticlesPool> pool(newPool(1));
    // A null path gives -1 and a folder that does not exist gives -2.
    EXPECT_EQ(pool->saveFile(nullptr, false), -1);
    EXPECT_EQ(pool->saveFile(dir.file("no/such/folder/pool.vpr").c_str(), false), -2);
    ASSERT_EQ(pool->saveFile(dir.file("plain.vpr").c_str(), false), 0);
    const std::string text = dir.read("plain.vpr");
    // These searches expect no space after each colon in the text saved with false.
    EXPECT_NE(text.find("\"data_type\":\"VEKPAR\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\":\"2.0\""), std::string::npos) << text;
    EXPECT_EQ(text.find("locked_position_axis"), std::string::npos) << "no axis is locked";
    EXPECT_EQ(text.find("texture_file_name"), std::string::npos) << "no texture";
}

} // namespace

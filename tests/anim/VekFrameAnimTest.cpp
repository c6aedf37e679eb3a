/*
 * Tests VekFrameAnim, a list of key slots that are each empty or hold one key of frame id, float,
 * int32 or uint8 values, together with its JSON form. Key times are held in seconds and written as
 * whole milliseconds. Reading is lenient: malformed members leave a slot empty or fall back to
 * defaults instead of failing the read. print produces compact text, so whole documents can be
 * compared as strings, and the parametrised suite pairs documents with per-slot expectations.
 */
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyId.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "core/text/VekStringU16.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Parses a document and reads it into a fresh animation.
VekFrameAnim* readText(const std::string& text) {
    // A parse failure gives a null root, which fromJSON rejects with -4, so the expectation prints
    // the text that failed.
    cJSON* root = cJSON_Parse(text.c_str());
    auto* anim = new VekFrameAnim;
    EXPECT_EQ(anim->fromJSON(root), 0) << text;
    cJSON_Delete(root);
    return anim;
}

std::string print(const VekFrameAnim* anim) {
    cJSON* root = anim->toJSON(false);
    char* text = cJSON_PrintUnformatted(root);
    std::string out(text);
    // The printed buffer and the tree are freed separately: cJSON_free for the text and
    // cJSON_Delete for the tree.
    cJSON_free(text);
    cJSON_Delete(root);
    return out;
}

TEST(VekFrameAnimTest, KeysOfEveryKindRoundTripThroughAFile) {
    TempDir dir;
    auto* anim = new VekFrameAnim(5);
    anim->setName("wave");
    anim->setKeyAt(0, new VekFrameAnimKeyId(7, 0.4f));
    const float one[1] = {0.5f};
    anim->setKeyAt(1, new VekFrameAnimKeyFloat(one, 1, 0.0004f));
    const float three[3] = {0.0f, 1.0f, 2.0f};
    auto* bezier = new VekFrameAnimKeyFloat(three, 3, 1.25f);
    bezier->setInterpolation(VekKeyInterpolation::Bezier);
    anim->setKeyAt(2, bezier);
    const int32_t ints[2] = {7, -3};
    auto* linear = new VekFrameAnimKeyInt32(ints, 2, 2.0f);
    linear->setInterpolation(VekKeyInterpolation::Linear);
    anim->setKeyAt(3, linear);
    const uint8_t bytes[2] = {0, 255};
    anim->setKeyAt(4, new VekFrameAnimKeyUint8(bytes, 2, 0.1f));

    // Times become milliseconds (0.4 → 400, 0.0004 → 0), and a single value is written as a bare
    // number. Keys left at their default interpolation carry no interpolation member.
    EXPECT_EQ(print(anim),
              "{\"name\":\"wave\",\"frame_anim_keys\":[{\"time\":400,\"frame_id\":7},"
              "{\"time\":0,\"float_values\":0.5},{\"time\":1250,\"float_values\":[0,1,"
              "2],\"interpolation\":\"bezier\"},{\"time\":2000,\"int32_values\":[7,-3],"
              "\"interpolation\":\"linear\"},{\"time\":100,\"uint8_values\":[0,255]}]}");
    std::string path = dir.file("wave.vms");
    ASSERT_EQ(anim->saveFile(path.c_str(), true), 0);
    // The saved file holds the "VEKFAN" string, which the toJSON text above lacks.
    EXPECT_NE(dir.read("wave.vms").find("\"VEKFAN\""), std::string::npos);

    VekFrameAnim* back = nullptr;
    ASSERT_EQ(VekFrameAnim::createFromFile(path.c_str(), &back), 0);
    EXPECT_EQ(print(back), print(anim));
    EXPECT_EQ(back->name()->toString(0), "wave");
    // Bezier keys count three values per channel, so three floats make one channel.
    EXPECT_EQ(back->keyAt(2)->channelCount(), 1);
    EXPECT_EQ(back->keyInt32ValueAt(3, 1), -3);
    // The 0.0004 s key came back as 0 ms, so it adds nothing to the total.
    EXPECT_FLOAT_EQ(back->totalTime(), 0.4f + 0.0f + 1.25f + 2.0f + 0.1f);
    // A non-null *out is refused with -2.
    EXPECT_EQ(VekFrameAnim::createFromFile(path.c_str(), &back), -2);
    vekRelease(back);
    vekRelease(anim);
}

TEST(VekFrameAnimTest, FileStatusCodes) {
    TempDir dir;
    VekFrameAnim anim;
    EXPECT_EQ(anim.loadFile(nullptr), -1);
    EXPECT_EQ(anim.loadFile(dir.file("missing").c_str()), -2);
    EXPECT_EQ(anim.loadFile(dir.write("empty", "").c_str()), -3);
    EXPECT_EQ(anim.loadFile(dir.write("broken", "{\"frame_anim_keys\": [").c_str()), -4);
    EXPECT_EQ(anim.saveFile(nullptr, false), -1);
    // A missing directory gives -3 here, where the Bézier path's saveFile gives -2.
    EXPECT_EQ(anim.saveFile(dir.file("no/such/dir/x").c_str(), false), -3);
    EXPECT_EQ(anim.fromJSON(nullptr), -4);
    VekFrameAnim* out = nullptr;
    EXPECT_EQ(VekFrameAnim::createFromFile(nullptr, &out), -1);
    // A missing file still yields a new animation in out, which the caller must release.
    EXPECT_EQ(VekFrameAnim::createFromFile(dir.file("missing").c_str(), &out), -4);
    ASSERT_NE(out, nullptr);
    vekRelease(out);

    // Without keys nothing is written for them, and nothing comes back.
    VekFrameAnim empty;
    EXPECT_EQ(print(&empty), "{}");
}

// name only labels a case. Test names use the index because these names contain spaces, which
// gtest test names do not allow.
struct MalformedCase {
    const char* name;
    const char* json;
    // Per slot: key type (-1 for an empty slot), time in seconds, value count.
    std::vector<std::tuple<int, float, int>> keys;
};

class VekFrameAnimMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(VekFrameAnimMalformed, ReadsWhatIsSoundAndLeavesTheRestEmpty) {
    const MalformedCase& c = GetParam();
    VekFrameAnim* anim = readText(c.json);
    // Every array element takes a slot, so bad elements still count toward keyCount.
    ASSERT_EQ(anim->keyCount(), c.keys.size());
    for (size_t i = 0; i < c.keys.size(); ++i) {
        SCOPED_TRACE(i);
        auto [type, time, count] = c.keys[i];
        VekFrameAnimKey* key = anim->keyAt(uint32_t(i));
        if (type < 0) {
            EXPECT_EQ(key, nullptr);
            continue;
        }
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->keyType(), type);
        // Times are compared in seconds, so 100 ms reads as 0.1.
        EXPECT_FLOAT_EQ(key->time(), time);
        EXPECT_EQ(key->valueCount(), count);
    }
    vekRelease(anim);
}

std::string hugeArray(int n) {
    // One key, 10 ms long, whose float array holds n ones.
    std::string text = "{\"frame_anim_keys\":[{\"time\":10,\"float_values\":[";
    for (int i = 0; i < n; ++i)
        text += i ? ",1" : "1";
    return text + "]}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Files, VekFrameAnimMalformed,
    testing::Values(
        MalformedCase{"negative time reads as 0",
                      R"({"frame_anim_keys":[{"time":-500,"float_values":1}]})",
                      {{2, 0.0f, 1}}},
        MalformedCase{"time beyond 32 bits saturates, never negative",
                      R"({"frame_anim_keys":[{"time":-1e12,"int32_values":1},
                                             {"time":"300","int32_values":2}]})",
                      {{4, 0.0f, 1}, {4, 0.0f, 1}}},
        MalformedCase{"wrong value types make no key, later members are not consulted",
                      R"({"frame_anim_keys":[{"time":100,"float_values":"1","int32_values":3},
                                             {"time":100,"uint8_values":[]},
                                             {"time":200,"int32_values":[1,2,3]}]})",
                      {{-1, 0, 0}, {-1, 0, 0}, {4, 0.2f, 3}}},
        MalformedCase{"frame id wins over values",
                      R"({"frame_anim_keys":[{"time":100,"frame_id":3,"float_values":1}]})",
                      {{1, 0.1f, 1}}},
        MalformedCase{"non-object elements leave empty slots",
                      R"({"frame_anim_keys":[7, null, {"time":50,"uint8_values":300}]})",
                      {{-1, 0, 0}, {-1, 0, 0}, {3, 0.05f, 1}}},
        MalformedCase{"missing or wrong key list", R"({"frame_anim_keys":{"time":1}})", {}},
        MalformedCase{"empty key list", R"({"frame_anim_keys":[]})", {}}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::to_string(info.index); });

TEST(VekFrameAnimTest, HugeValueArrayIsCutToTheCount) {
    VekFrameAnim* anim = readText(hugeArray(70000));
    ASSERT_EQ(anim->keyCount(), 1u);
    // 70000 values are cut to 65535, the most a key's count holds; the constructor below caps
    // 100000 the same way.
    EXPECT_EQ(anim->keyAt(0)->valueCount(), 65535);
    EXPECT_FLOAT_EQ(anim->keyFloatValueAt(0, 65534), 1.0f);
    vekRelease(anim);
}

TEST(VekFrameAnimTest, InterpolationNamesAreExact) {
    VekFrameAnim* anim = readText(R"({"frame_anim_keys":[
        {"float_values":1,"interpolation":"linear"},{"float_values":1,"interpolation":"Linear"},
        {"float_values":1,"interpolation":"bezier"},{"float_values":1,"interpolation":true},
        {"float_values":1,"interpolation":"bezier "}]})");
    // Names must match exactly: a capital letter or a trailing space falls back to Hold.
    EXPECT_EQ(anim->keyInterpolation(0), VekKeyInterpolation::Linear);
    EXPECT_EQ(anim->keyInterpolation(1), VekKeyInterpolation::Hold);
    EXPECT_EQ(anim->keyInterpolation(2), VekKeyInterpolation::Bezier);
    EXPECT_EQ(anim->keyInterpolation(3), VekKeyInterpolation::Linear);
    EXPECT_EQ(anim->keyInterpolation(4), VekKeyInterpolation::Hold);
    vekRelease(anim);
}

TEST(VekFrameAnimTest, KeyAccessorsAndSetters) {
    VekFrameAnimKeyFloat key(6u);
    key.setInterpolation(VekKeyInterpolation::Bezier);
    // Bezier with six values gives two channels, while an unknown interpolation such as 7 gives
    // none.
    EXPECT_EQ(key.channelCount(), 2);
    key.setInterpolation(7);
    EXPECT_EQ(key.channelCount(), 0);
    // Index 6 is one past the six values.
    EXPECT_EQ(key.floatValuePtr(6), nullptr);
    EXPECT_NE(key.floatValuePtr(5), nullptr);
    key.setTime(-2.0f);
    // Negative times are stored as 0, and the all-ones millisecond count also reads back as 0.
    EXPECT_EQ(key.time(), 0.0f);
    key.setTimeMilliseconds(0xFFFFFFFFu);
    EXPECT_EQ(key.time(), 0.0f);
    key.setTimeMilliseconds(1500);
    EXPECT_FLOAT_EQ(key.time(), 1.5f);
    EXPECT_EQ(key.timeMilliseconds(), 1500u);
    // Times no file can hold are written as the largest it can read back.
    key.setTime(INFINITY);
    // 2147483647 is the largest signed 32-bit value.
    EXPECT_EQ(key.timeMilliseconds(), 2147483647u);
    key.setTime(3.0e9f);
    EXPECT_EQ(key.timeMilliseconds(), 2147483647u);
    VekFrameAnimKeyInt32 big(100000u, 1.0f);
    EXPECT_EQ(big.valueCount(), 65535);

    VekFrameAnim anim(2);
    EXPECT_EQ(anim.keyAt(0), nullptr);
    EXPECT_EQ(anim.keyTime(5), 0.0f);
    EXPECT_EQ(anim.keyFloatValues(1), nullptr);
    // Setting the count the animation already has returns 0, and setting 0 removes every slot.
    EXPECT_EQ(anim.setKeyCount(2), 0);
    // Index 9 lies beyond the two slots.
    EXPECT_EQ(anim.setKeyAt(9, new VekFrameAnimKeyId(1, 1.0f)), -1);
    EXPECT_EQ(anim.setKeyCount(0), 0);
    EXPECT_EQ(anim.keyCount(), 0u);
}

} // namespace

// The shared JSON helpers against documents parsed by cJSON.
#include "core/io/VekFileHelpers.h"
#include "CoreTestSupport.h"
#include "FileSizeLimit.h"
#include "KillDuringSaves.h"
#include "TempDir.h"
#include "app/VekDevice.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Wraps cJSON_Parse so the tree is deleted at the end of the scope; text that fails to parse gives
// a null Json.
Json parse(const char* text) {
    return Json(cJSON_Parse(text), &cJSON_Delete);
}

TEST(VekFileHelpersTest, WriteJSONFileReplacesTheFileWhole) {
    TempDir dir;
    Json root = parse(R"({"name":"wave","keys":[1,2]})");
    // The old text is longer than the new document, so any leftover tail would show up when the
    // file is read back.
    const std::string path =
        dir.write("doc.json", "an older and much longer text than the new one");
    EXPECT_EQ(VekFileHelpers::writeJSONFile(path.c_str(), root.get(), false), 1);
    EXPECT_EQ(dir.read("doc.json"), R"({"name":"wave","keys":[1,2]})");
    EXPECT_EQ(VekFileHelpers::writeJSONFile(path.c_str(), root.get(), true), 1);
    // true writes cJSON's formatted text with tabs; false, above, writes the compact form.
    EXPECT_EQ(dir.read("doc.json"), "{\n\t\"name\":\t\"wave\",\n\t\"keys\":\t[1, 2]\n}");
    // Only the target is in the directory, so the write left no other file behind.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"doc.json"});

    // A null document gives -1; a null or empty path, or a path in a missing directory, gives -2,
    // and no file appears.
    EXPECT_EQ(VekFileHelpers::writeJSONFile(path.c_str(), nullptr, true), -1);
    EXPECT_EQ(VekFileHelpers::writeJSONFile(nullptr, root.get(), true), -2);
    EXPECT_EQ(VekFileHelpers::writeJSONFile("", root.get(), true), -2);
    EXPECT_EQ(VekFileHelpers::writeJSONFile(dir.file("none/doc.json").c_str(), root.get(), true),
              -2);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"doc.json"});
}

TEST(VekFileHelpersTest, ReadJSONFileTakesOnlyAWholeDocument) {
    TempDir dir;
    // Expected codes are 0 for one whole document, -4 for trailing text, a second value, a cut-off
    // object or noise, and -3 for an empty file; read is null where nothing may be returned.
    struct Case {
        std::string bytes;
        int32_t status;
        const char* read; // what was parsed, unformatted
    };
    const Case cases[] = {
        {"{\"a\":1}", 0, "{\"a\":1}"},
        {" \n[1, 2]\n\t ", 0, "[1,2]"},
        {"{\"a\":1}\n}", -4, nullptr},
        // Noise that begins like a number or a literal, with white space cJSON skips before it.
        {std::string("9\x16!;$\xef\xd1", 7), -4, nullptr},
        {std::string("\x10"
                     "2%}\x94",
                     5),
         -4, nullptr},
        {"true false", -4, nullptr},
        {"{\"a\":", -4, nullptr},
        {"", -3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = dir.write("doc.json", c.bytes);
        // Starting from a non-null marker shows that a failure sets the output to null rather than
        // leaving it as it was.
        cJSON* root = reinterpret_cast<cJSON*>(1);
        EXPECT_EQ(VekFileHelpers::readJSONFile(path.c_str(), &root), c.status);
        if (c.read)
            EXPECT_EQ(print(root), c.read);
        else
            EXPECT_EQ(root, nullptr);
        cJSON_Delete(root);
    }
    cJSON* root = nullptr;
    EXPECT_EQ(VekFileHelpers::readJSONFile(dir.file("missing.json").c_str(), &root), -2);
    EXPECT_EQ(VekFileHelpers::readJSONFile(nullptr, &root), -1);
}

TEST(VekFileHelpersTest, FailedJSONWriteLeavesTheOldFileIntact) {
    TempDir dir;
    const std::string path = dir.write("doc.json", "old contents");
    Json root(cJSON_CreateObject(), &cJSON_Delete);
    cJSON_AddStringToObject(root.get(), "text", std::string(4000, 'x').c_str());
    int32_t status = 0;
    {
        // The limit holds only inside this block, so later writes in the test are not cut short.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        status = VekFileHelpers::writeJSONFile(path.c_str(), root.get(), false);
    }
    // The 4000-character document cannot be written under the 64-byte limit; the call reports -3,
    // and the old contents and the listing are unchanged.
    EXPECT_EQ(status, -3);
    EXPECT_EQ(dir.read("doc.json"), "old contents");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"doc.json"});

    // A directory in the target's place: the rename fails and the directory stays.
    std::filesystem::create_directory(dir.file("taken.json"));
    EXPECT_EQ(VekFileHelpers::writeJSONFile(dir.file("taken.json").c_str(), root.get(), false), -3);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.json")));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"doc.json", "taken.json"}));
}

// A process killed at any moment of its saves leaves the old or the new document, whole: two
// large documents saved in turn, the child killed at spread moments.
TEST(VekFileHelpersTest, KilledSaveLeavesOneWholeDocument) {
    TempDir dir;
    Json documents[2] = {Json(cJSON_CreateObject(), &cJSON_Delete),
                         Json(cJSON_CreateObject(), &cJSON_Delete)};
    cJSON_AddStringToObject(documents[0].get(), "text", std::string(400000, 'a').c_str());
    cJSON_AddStringToObject(documents[1].get(), "text", std::string(250000, 'b').c_str());
    // Compact texts of both documents, compared against the whole file after each kill.
    const std::string texts[2] = {print(documents[0].get()), print(documents[1].get())};
    const std::string path = dir.write("doc.json", texts[0]);
    for (uint32_t round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(killDuringSaves(
            [&](uint32_t i) {
                // Save i writes documents[(i + 1) % 2], so the saves alternate, starting with the
                // document the file does not yet hold.
                VekFileHelpers::writeJSONFile(path.c_str(), documents[(i + 1) % 2].get(), false);
            },
            killDelay(round, 30000)));
        const std::string text = dir.read("doc.json");
        // A file that mixes or cuts off either text matches neither, and its size is reported.
        ASSERT_TRUE(text == texts[0] || text == texts[1])
            << "a file of " << text.size() << " bytes";
    }
}

TEST(VekFileHelpersTest, HeaderIsWrittenOnDemandAndReadByName) {
    Json root(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(VekFileHelpers::writeDataType(root.get(), "VEKPRF"), 0);
    ASSERT_EQ(VekFileHelpers::writeVersion(root.get(), "2.0"), 0);
    // Both members go into one vek_info object, which the first write creates.
    EXPECT_EQ(print(root.get()), R"({"vek_info":{"data_type":"VEKPRF","version":"2.0"}})");
    EXPECT_EQ(VekFileHelpers::writeDataType(nullptr, "X"), -1);
    // A null root, an empty data type or a null version gives -1.
    EXPECT_EQ(VekFileHelpers::writeDataType(root.get(), ""), -1);
    EXPECT_EQ(VekFileHelpers::writeVersion(root.get(), nullptr), -1);
    // A second write adds a member; the first one is what a reader finds.
    VekFileHelpers::writeDataType(root.get(), "OTHER");
    std::string magic;
    EXPECT_EQ(VekFileHelpers::readDataType(root.get(), &magic), 0);
    EXPECT_EQ(magic, "VEKPRF");
}

TEST(VekFileHelpersTest, MalformedHeadersGiveTheirCodes) {
    // Each case gives the expected code of each reader: 0 when the value is read or when there is
    // no vek_info object, -2 when the member is missing or is not a string, and -3 when it is
    // empty.
    struct Case {
        const char* document;
        int32_t dataType;
        int32_t version;
    } cases[] = {
        {R"({"VEK_INFO":{"Data_Type":"VEKSCN","version":"2.0"}})", 0, 0},
        {R"({})", 0, 0},                 // no header: nothing to read
        {R"({"vek_info":[1,2]})", 0, 0}, // not an object: absent
        {R"({"vek_info":{}})", -2, -2},
        {R"({"vek_info":{"data_type":7,"version":null}})", -2, -2},
        {R"({"vek_info":{"data_type":"","version":""}})", -3, -3},
    };
    for (const Case& c : cases) {
        Json root = parse(c.document);
        ASSERT_TRUE(root) << c.document;
        std::string out = "untouched";
        EXPECT_EQ(VekFileHelpers::readDataType(root.get(), &out), c.dataType) << c.document;
        EXPECT_EQ(VekFileHelpers::readVersion(root.get(), &out), c.version) << c.document;
        // On a nonzero code the output string keeps its old text.
        if (c.dataType != 0) {
            EXPECT_EQ(out, "untouched");
        }
    }
    Json first = parse(cases[0].document);
    std::string magic;
    VekFileHelpers::readDataType(first.get(), &magic);
    // Member names are matched regardless of case, so VEK_INFO and Data_Type are read.
    EXPECT_EQ(magic, "VEKSCN");
    // A long text is read whole, into a string of its own size.
    std::string longMagic(5000, 'M');
    Json big = parse((R"({"vek_info":{"data_type":")" + longMagic + "\"}}").c_str());
    EXPECT_EQ(VekFileHelpers::readDataType(big.get(), &magic), 0);
    EXPECT_EQ(magic, longMagic);
    EXPECT_EQ(VekFileHelpers::readDataType(nullptr, &magic), -1);
    EXPECT_EQ(VekFileHelpers::readVersion(big.get(), nullptr), -1);
}

TEST(VekFileHelpersTest, PointsAndColoursFromArrays) {
    // Array values fill red, green, blue and alpha in order, and extra values are ignored. Three
    // values also set alpha to 1, while two leave blue and alpha as they were. A #RRGGBBAA string
    // is read as hex bytes over 255. Numbers and objects give -2 and change nothing.
    struct Case {
        const char* json;
        int32_t status;
        VekColor4F expected;
    } colors[] = {
        {"[1, 0.5, 0.25]", 0, {1.0f, 0.5f, 0.25f, 1.0f}},
        {"[1, 0.5]", 0, {1.0f, 0.5f, 9.0f, 9.0f}}, // the rest unchanged
        {"[0.1, 0.2, 0.3, 0.4, 0.5]", 0, {0.1f, 0.2f, 0.3f, 0.4f}},
        {R"([1, "x", true, 0])", 0, {1.0f, 0.0f, 0.0f, 0.0f}}, // non-numbers count as 0
        {"[]", 0, {9.0f, 9.0f, 9.0f, 9.0f}},
        {R"("#FF000080")", 0, {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
        {"12", -2, {9.0f, 9.0f, 9.0f, 9.0f}},
        {"{}", -2, {9.0f, 9.0f, 9.0f, 9.0f}},
    };
    for (const Case& c : colors) {
        Json item = parse(c.json);
        // Each component starts at 9, so any component the reader leaves alone is visible.
        VekColor4F color(9.0f, 9.0f, 9.0f, 9.0f);
        EXPECT_EQ(VekFileHelpers::readColor4F(item.get(), &color), c.status) << c.json;
        EXPECT_FLOAT_EQ(color.red(), c.expected.red()) << c.json;
        EXPECT_FLOAT_EQ(color.green(), c.expected.green()) << c.json;
        EXPECT_FLOAT_EQ(color.blue(), c.expected.blue()) << c.json;
        EXPECT_FLOAT_EQ(color.alpha(), c.expected.alpha()) << c.json;
    }
    VekColor4F color;
    EXPECT_EQ(VekFileHelpers::readColor4F(nullptr, &color), -1);
    Json notArray = parse(R"("#fff")");
    // readColor4FArray takes arrays only, so a string gives -1 here.
    EXPECT_EQ(VekFileHelpers::readColor4FArray(notArray.get(), &color), -1);

    Json short2 = parse("[3]");
    VekPoint2F p2(7.0f, 7.0f);
    EXPECT_EQ(VekFileHelpers::readPoint2F(short2.get(), &p2), 0);
    EXPECT_EQ(p2.x(), 3.0f);
    // A one-value array sets x only, and y keeps 7.
    EXPECT_EQ(p2.y(), 7.0f);
    Json three = parse("[1, 2, 3, 4]");
    VekPoint3F p3;
    EXPECT_EQ(VekFileHelpers::readPoint3F(three.get(), &p3), 0);
    // A fourth value is ignored; an object is refused with -1.
    EXPECT_EQ(p3.z(), 3.0f);
    Json object = parse(R"({"x":1})");
    EXPECT_EQ(VekFileHelpers::readPoint3F(object.get(), &p3), -1);
    EXPECT_EQ(VekFileHelpers::readPoint2F(nullptr, &p2), -1);

    Json array(cJSON_CreateArray(), &cJSON_Delete);
    VekPoint3F point(1.0f, -2.5f, 0.0f);
    EXPECT_EQ(VekFileHelpers::writePoint3F(array.get(), &point), 0);
    VekColor4F half(0.5f, 0.25f, 0.0f, 1.0f);
    EXPECT_EQ(VekFileHelpers::writeColor4F(array.get(), &half), 0);
    // Each writer appends its values to the array: x, y and z, then red, green, blue and alpha.
    EXPECT_EQ(print(array.get()), "[1,-2.5,0,0.5,0.25,0,1]");
    // Writing into an object rather than an array gives -1, as does a null colour.
    EXPECT_EQ(VekFileHelpers::writePoint3F(object.get(), &point), -1);
    EXPECT_EQ(VekFileHelpers::writeColor4F(array.get(), nullptr), -1);
}

TEST(VekFileHelpersTest, PixelFormatAndFontNames) {
    struct Case {
        const char* name;
        uint8_t format;
    } formats[] = {{"alpha", 5},   {"gray", 4}, {"gray_alpha", 3}, {"rgb", 2},  {"rgba", 1},
                   {"default", 0}, {"RGB", 9},  {"", 9},           {nullptr, 9}};
    for (const Case& c : formats)
        EXPECT_EQ(VekFileHelpers::pixelFormatFromName(c.name, 9), c.format)
            << (c.name ? c.name : "null");
    EXPECT_STREQ(VekFileHelpers::pixelFormatName(3), "gray_alpha");
    // A code past the named ones comes back as "default".
    EXPECT_STREQ(VekFileHelpers::pixelFormatName(6), "default");
    Json number = parse("2");
    EXPECT_EQ(VekFileHelpers::readPixelFormat(number.get(), 7), 7);

    struct Style {
        const char* json;
        uint8_t bits;
    } styles[] = {
        {R"(["bold", "plain"])", 2},
        {R"(["monospace", "proportional"])", 33},
        {"[]", 1},
        {R"(["wobbly", 3, "italic"])", 4},
        {R"("bold")", 0},
        {"null", 0},
    };
    for (const Style& s : styles) {
        Json item = parse(s.json);
        EXPECT_EQ(VekFileHelpers::readFontStyle(item.get()), s.bits) << s.json;
    }
    Json written(VekFileHelpers::writeFontStyle(1 | 2 | 16 | 32), &cJSON_Delete);
    // Of the four bits set, only two come out as names.
    EXPECT_EQ(print(written.get()), R"(["bold","proportional"])");
}

TEST(VekFileHelpersTest, NumbersWithUnits) {
    // Blanks around each part are trimmed: text before the first number is the prefix and text
    // after it is the suffix. With no number the value is 0, "1.2.3" stops after 1.2 and drops the
    // rest, and a lone minus is not taken as a number.
    struct Case {
        const char* text;
        const char* prefix;
        float number;
        const char* suffix;
    } cases[] = {
        {"Height 12.5 pt", "Height", 12.5f, "pt"},
        {"abc", "abc", 0.0f, ""},
        {"  -3px ", "", -3.0f, "px"},
        {"1.2.3", "", 1.2f, ""},
        {"x - y", "x", 0.0f, "y"},
    };
    for (const Case& c : cases) {
        std::string prefix = "?", suffix = "?";
        float number = -1.0f;
        EXPECT_EQ(VekFileHelpers::splitNumber(c.text, &prefix, &number, &suffix), 0);
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_FLOAT_EQ(number, c.number) << c.text;
        EXPECT_EQ(suffix, c.suffix) << c.text;
    }
    std::string prefix = "?";
    float number = 5.0f;
    // A null text returns 1 after setting the prefix to empty and the number to 0; the suffix
    // output may be null.
    EXPECT_EQ(VekFileHelpers::splitNumber(nullptr, &prefix, &number, nullptr), 1);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(number, 0.0f);

    VekDevice* device = VekDevice::shared();
    ASSERT_NE(device, nullptr);
    // The device is shared, so its aspect is saved here and put back at the end.
    float saved = device->pixelAspect();
    device->setPixelAspect(2.0f);
    // With aspect 2, parsePixels doubles a "pt" value (10pt is 20) and keeps a bare number;
    // parseUnits halves a bare number and keeps a "pt" value.
    EXPECT_EQ(VekFileHelpers::parsePixels("10pt"), 20.0f);
    EXPECT_EQ(VekFileHelpers::parsePixels("10"), 10.0f);
    EXPECT_EQ(VekFileHelpers::parseUnits("10"), 5.0f);
    EXPECT_EQ(VekFileHelpers::parseUnits("10 pt"), 10.0f);
    EXPECT_EQ(VekFileHelpers::parsePixelsWithPrefix("size 4pt", &prefix), 8.0f);
    EXPECT_EQ(prefix, "size");
    EXPECT_EQ(VekFileHelpers::parsePixels(nullptr), 0.0f);
    device->setPixelAspect(0.0f);
    // Aspect 0 acts as 1, so the bare number is not divided.
    EXPECT_EQ(VekFileHelpers::parseUnits("10"), 10.0f);
    device->setPixelAspect(saved);

    float value = 1.0f;
    Json number12 = parse("12");
    Json text = parse(R"("7pt")");
    Json boolean = parse("true");
    EXPECT_EQ(VekFileHelpers::readPixels(number12.get(), &value), 0);
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(VekFileHelpers::readUnits(text.get(), &value), 0);
    EXPECT_EQ(value, 7.0f);
    // A boolean returns 0 but leaves the value at 7.
    EXPECT_EQ(VekFileHelpers::readPixels(boolean.get(), &value), 0);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(VekFileHelpers::readPixels(nullptr, &value), -1);
}

TEST(VekFileHelpersTest, FloatListsAndTrimming) {
    std::vector<float> values;
    Json list = parse(R"([1, 2.5, "x", 4])");
    VekFileHelpers::readFloatList(list.get(), &values);
    Json single = parse("3");
    VekFileHelpers::readFloatList(single.get(), &values);
    Json object = parse(R"({"a":1})");
    VekFileHelpers::readFloatList(object.get(), &values);
    // Values are appended across calls: first the array's numbers without "x", then the lone 3;
    // the object adds nothing.
    EXPECT_EQ(values, (std::vector<float>{1.0f, 2.5f, 3.0f}));

    std::string text = " \t a b \n";
    EXPECT_EQ(VekFileHelpers::trimLeft(text), "a b \n");
    // trimLeft changed text in place, which is why trimRight now yields "a b" with no leading
    // blanks.
    EXPECT_EQ(VekFileHelpers::trimRight(text), "a b");
    std::string blank = "   ";
    EXPECT_EQ(VekFileHelpers::trim(blank), "");
}

} // namespace

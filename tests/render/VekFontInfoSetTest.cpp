/*
 * Loads font-set files, which list font files by name, into a VekFontInfoSet and checks the header
 * data read for each listed font. It also checks the lookup of one font by requirements on height,
 * file name, family and attributes, and writing the set back out. The fixture writes headers of
 * heights 10, 12, 12 and 16 and a set file that lists them next to two entries that cannot be
 * used, and loads that set before each test.
 */
#include "FontTestSupport.h"

#include "app/VekDevice.h"
#include "core/io/VekFontAttributes.h"
#include "render/VekFontInfo.h"
#include "render/VekFontInfoSet.h"
#include "render/VekFontRequirements.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The index that findFont and the height lookups report when nothing matched.
constexpr uint32_t None = VekFontInfoSet::NotFound;

// A VEKFNT header with the height, family (none when empty) and attributes given.
std::string header(int height, const std::string& family, const std::string& attributes) {
    // Every header is named "h" plus its height, so both height-12 fonts are named "h12"; the
    // baseline is always two below the height.
    std::string extra = "\"name\": \"h" + std::to_string(height) + "\", ";
    if (!family.empty())
        extra += "\"family_name\": \"" + family + "\", ";
    return FontTest::document({{'a', 0, 0, 4, 4}, {'b', 4, 0, 8, 4}}, height, height - 2, "atlas",
                              "alpha", extra, attributes);
}

// Fonts of heights 10, 12, 12 and 16 in "data/fonts/", listed by a set file.
class VekFontInfoSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_.write("data/fonts/h10.vft", header(10, "", "[\"plain\"]"));
        data_.write("data/fonts/h12a.vft", header(12, "Sans", "[\"bold\"]"));
        data_.write("data/fonts/h12b.vft", header(12, "Serif", "[\"plain\"]"));
        data_.write("data/fonts/h16.vft", header(16, "Sans", "[\"plain\"]"));
        // The list also holds a number and a name with no file; the load still returns 0 and the
        // tests expect only the four real fonts in the set.
        setPath_ = data_.write(
            "data/fonts/ui.vfs",
            "{\"font_set_name\": \"ui\", \"font_file_names\": [\"h10\", \"h12a\", \"h12b\", "
            "\"h16\", 5, \"missing\"]}");
        set_.object = new VekFontInfoSet;
        ASSERT_EQ(set_->load(setPath_.c_str()), 0);
    }
    // One test doubles the shared device's pixel aspect; setting it back to 1 keeps that out of
    // later tests.
    void TearDown() override { VekDevice::shared()->setPixelAspect(1.0f); }

    DataDirectory data_;
    std::string setPath_;
    Held<VekFontInfoSet> set_;
};

TEST_F(VekFontInfoSetTest, ReadsHeadersOfTheListedFonts) {
    EXPECT_STREQ(set_->getName(), "ui");
    // Index 1 is h12a: height 12, baseline 12 - 2 = 10, bold, family Sans and the two glyphs of
    // header().
    ASSERT_EQ(set_->count(), 4u);
    const VekFontInfo* info = set_->fontInfoAt(1);
    EXPECT_EQ(info->getPath(), data_.file("data/fonts/h12a.vft"));
    EXPECT_STREQ(info->getFileName(), "h12a.vft");
    EXPECT_STREQ(info->getName(), "h12");
    EXPECT_STREQ(info->getFamilyName(), "Sans");
    EXPECT_STREQ(info->getTextureFileName(), "atlas");
    EXPECT_EQ(info->getHeight(), 12);
    EXPECT_EQ(info->getBaseline(), 10);
    EXPECT_EQ(info->getAttributes(), VekFontBold);
    EXPECT_EQ(info->getCharacterCount(), 2);
    // h10 was written without a family, which reads back as null rather than as an empty string.
    EXPECT_EQ(set_->fontInfoAt(0)->getFamilyName(), nullptr);
    EXPECT_EQ(set_->fontInfoAt(4), nullptr);

    // A second read appends.
    EXPECT_EQ(set_->load(setPath_.c_str()), 0);
    EXPECT_EQ(set_->count(), 8u);
    EXPECT_STREQ(set_->fontInfoAt(7)->getFileName(), "h16.vft");

    Held<VekFontInfo> made;
    // Codes by cause: -1 for a null path, -2 for a file that cannot be read, -3 for text that is
    // not a font document; the out slot stays empty each time.
    EXPECT_EQ(VekFontInfo::create(nullptr, made.out()), -1);
    EXPECT_EQ(VekFontInfo::create(data_.file("none.vft").c_str(), made.out()), -2);
    EXPECT_EQ(made.get(), nullptr);
    EXPECT_EQ(VekFontInfo::create(data_.write("bad.vft", "{").c_str(), made.out()), -3);
    EXPECT_EQ(made.get(), nullptr);
}

TEST_F(VekFontInfoSetTest, RequirementsPickOneFontAndThenAcceptOrRejectIt) {
    // In set order the heights are 10, 12 (Sans, bold), 12 (Serif, plain) and 16 (Sans, plain). An
    // exact "12" picks index 2, while ">=11" and "<=12" pick index 1. "~" takes the nearest
    // height, ties going to the earlier font, so "~14", 2 away from both 12 and 16, gives index 1.
    // "12pt" at pixel aspect 1 is 12, and "=" and "!" are not accepted.
    struct Case {
        const char* height;
        const char* fileName;
        const char* family;
        uint8_t attributes;
        uint32_t index;
        // found is false when the picked font fails the family or attribute check; "10" with
        // family Mono still finds h10, which has no family at all.
        bool found;
    } cases[] = {
        {"12", nullptr, nullptr, 0, 2, true},
        {">=11", nullptr, nullptr, 0, 1, true},
        {">12", nullptr, nullptr, 0, 3, true},
        {"<=12", nullptr, nullptr, 0, 1, true},
        {"<12", nullptr, nullptr, 0, 0, true},
        {"~13", nullptr, nullptr, 0, 1, true},
        {"~14", nullptr, nullptr, 0, 1, true},
        {" ~ 15 ", nullptr, nullptr, 0, 3, true},
        {"12pt", nullptr, nullptr, 0, 2, true},
        {"<9", nullptr, nullptr, 0, None, false},
        {"=12", nullptr, nullptr, 0, None, false},
        {"!12", nullptr, nullptr, 0, None, false},
        {nullptr, nullptr, nullptr, 0, None, false},
        // A file name settles it alone, compared whole.
        {"10", "h16.vft", "Serif", VekFontBold, 3, true},
        {"12", "h16", nullptr, 0, None, false},
        // The picked font is checked, no other is tried.
        {"~12", nullptr, "Sans", 0, 1, true},
        {"~12", nullptr, "Serif", 0, 1, false},
        {"10", nullptr, "Mono", 0, 0, true},
        {"16", nullptr, nullptr, VekFontBold, 3, false},
        {">=11", nullptr, "Sans", VekFontBold, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height ? c.height : "-") + " " + (c.fileName ? c.fileName : "") +
                     " " + (c.family ? c.family : ""));
        Held<VekFontRequirements> req(new VekFontRequirements);
        req->setHeight(c.height);
        req->setFileName(c.fileName);
        req->setFamilyName(c.family);
        req->setAttributes(c.attributes);
        // 77 is a value findFont must overwrite; with no match it becomes NotFound.
        uint32_t index = 77;
        const VekFontInfo* info = set_->findFont(req.get(), &index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(info, c.found ? set_->fontInfoAt(c.index) : nullptr);
    }
    uint32_t index = 77;
    EXPECT_EQ(set_->findFont(nullptr, &index), nullptr);
    EXPECT_EQ(index, None);

    // Points become pixels by the device's pixel aspect.
    VekDevice::shared()->setPixelAspect(2.0f);
    Held<VekFontRequirements> req(new VekFontRequirements);
    req->setHeight("6pt");
    EXPECT_EQ(set_->findFont(req.get(), nullptr), set_->fontInfoAt(2));
}

TEST_F(VekFontInfoSetTest, NearestDistancesCountWholePixels) {
    // A set of heights 12 and 13 built file by file rather than from a set file.
    const std::string path = data_.write("data/fonts/h13.vft", header(13, "", "[\"plain\"]"));
    Held<VekFontInfoSet> set(new VekFontInfoSet);
    ASSERT_EQ(set->addFontFile(data_.file("data/fonts/h12b.vft").c_str()), 0);
    ASSERT_EQ(set->addFontFile(path.c_str()), 0);
    uint32_t index = 77;
    // 0.9 and 0.1 both truncate to 0: the first wins.
    EXPECT_EQ(set->findHeightNearest(&index, 12.9f), set->fontInfoAt(0));
    EXPECT_EQ(index, 0u);
    // 13.2 is 1.2 from 12 and 0.2 from 13; truncated that is 1 against 0, so the 13 wins.
    EXPECT_EQ(set->findHeightNearest(&index, 13.2f), set->fontInfoAt(1));
    EXPECT_EQ(set->findHeightExact(14, &index), nullptr);
    EXPECT_EQ(index, None);
    // The failed add leaves the set at its two fonts.
    EXPECT_LT(set->addFontFile(data_.file("data/fonts/none.vft").c_str()), 0);
    EXPECT_EQ(set->count(), 2u);
}

TEST_F(VekFontInfoSetTest, WrittenSetsReadBackTheSameFonts) {
    const std::string copy = data_.file("data/fonts/copy.vfs");
    // true writes the "vek_info" block with the file's data type; toJSON(false) below leaves the
    // block out.
    ASSERT_EQ(set_->save(copy.c_str(), true), 0);
    JSONTree written(cJSON_Parse(TempDir::readPath(copy).c_str()));
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(
                     cJSON_GetObjectItem(written.root, "vek_info"), "data_type")),
                 "VEKFIS");
    Held<VekFontInfoSet> again(new VekFontInfoSet);
    ASSERT_EQ(again->load(copy.c_str()), 0);
    EXPECT_STREQ(again->getName(), "ui");
    ASSERT_EQ(again->count(), set_->count());
    for (uint32_t i = 0; i < again->count(); ++i)
        EXPECT_STREQ(again->fontInfoAt(i)->getPath(), set_->fontInfoAt(i)->getPath());

    // clear drops the set's name as well as its fonts, so the written name falls back to
    // "unnamed".
    again->clear();
    EXPECT_EQ(again->count(), 0u);
    JSONTree unnamed(again->toJSON(false));
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(unnamed.root, "font_set_name")),
                 "unnamed");
    EXPECT_FALSE(cJSON_HasObjectItem(unnamed.root, "vek_info"));

    // Save gives -1 for a null path and -2 when the file cannot be created.
    EXPECT_EQ(set_->save(nullptr, false), -1);
    EXPECT_EQ(set_->save(data_.file("no/dir/x.vfs").c_str(), false), -2);
    // Load gives -1 for a null path, -2 for a missing file, -3 for an empty file and -1 again for
    // the bare word "fonts"; fromJSON of null is -1 too.
    EXPECT_EQ(again->load(nullptr), -1);
    EXPECT_EQ(again->load(data_.file("none.vfs").c_str()), -2);
    EXPECT_EQ(again->load(data_.write("empty.vfs", "").c_str()), -3);
    EXPECT_EQ(again->load(data_.write("text.vfs", "fonts").c_str()), -1);
    EXPECT_EQ(again->fromJSON(nullptr), -1);
}

} // namespace

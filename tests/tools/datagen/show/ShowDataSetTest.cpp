// The shared base of the generated data set as the engine reads it: the resource list, the
// textures, the fonts and their set, the string table and locales, the size budget, and the
// same bytes whatever the thread count.
#include "DataGenerator.h"
#include "DataSetTestSupport.h"
#include "TempDir.h"
#include "pictures/FontGenerator.h"
#include "show/ShowResources.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/text/VekLocales.h"
#include "core/text/VekStringManager.h"
#include "render/VekFont.h"
#include "render/VekFontInfo.h"
#include "render/VekFontInfoSet.h"
#include "render/VekFontRequirements.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each id must be, as the demo's code uses it.
const char* const ExpectedKinds[36] = {
    "font",    "font",      "font",      "font",  "scene", "texture",   "font",    "scene",
    "texture", "scene",     "particles", "scene", "scene", "texture",   "texture", "particles",
    "scene",   "particles", "scene",     "scene", "scene", "particles", "scene",   "texture",
    "mesh",    "mesh",      "particles", "scene", "scene", "texture",   "texture", "scene",
    "texture", "scene",     "scene",     "music"};

// The kinds whose files this base writes; the parts' modules write the others.
bool writtenHere(const std::string& kind) {
    // Only font, texture and music entries have their files checked for existence in the
    // resource-list test; scene, mesh and particles entries are checked for kind and path only.
    return kind == "font" || kind == "texture" || kind == "music";
}

// The data folder followed by the path ShowResources gives for the id; the resource-list test
// requires the manager-style join of folder, file name and extension to equal this string.
std::string listedPath(uint32_t id) {
    return DataSetTest::dataFolder() + ShowResources::pathOf(id);
}

// Points the engine's data directory at the build's set for one test.
class DataDirectory {
public:
    // The current directory is saved before the data directory is switched, so the destructor can
    // put it back and later tests in the run see the directory they started with.
    DataDirectory() : previous_(VekFileSystem::resourcesDirectory()) {
        VekFileSystem::setDataDirectory(DataSetTest::dataDirectory());
    }
    ~DataDirectory() { VekFileSystem::setDataDirectory(previous_); }

private:
    std::string previous_;
};

// A texture read as the resource manager reads it, without upload, its pixels kept.
VekTexture* readTexture(const std::string& path, int32_t* result) {
    // The pointer is only meaningful when *result is 0; callers check the result before using it
    // and hand the pointer to Held.
    VekTexture* texture = nullptr;
    *result = VekTexture::load(path.c_str(), &texture, 0, VekTextureFlags::KeepPixels, 0);
    return texture;
}

// Reads res.vrs and requires exactly 36 entries, one per index of ExpectedKinds, so a resource's
// id is its position in the array.
TEST(ShowDataSetTest, ResourceListHasTheThirtySixKindsAndItsFilesAreThere) {
    cJSON* root = nullptr;
    ASSERT_EQ(VekFileHelpers::readJSONFile((DataSetTest::dataFolder() + "res.vrs").c_str(), &root),
              0);
    const cJSON* list = cJSON_GetObjectItem(root, "resources");
    ASSERT_TRUE(cJSON_IsArray(list));
    ASSERT_EQ(cJSON_GetArraySize(list), 36);
    for (int id = 0; id < 36; ++id) {
        // Failures inside the loop are tagged with the index, so a wrong kind or path names the
        // resource it belongs to.
        SCOPED_TRACE("resource " + std::to_string(id));
        const cJSON* item = cJSON_GetArrayItem(list, id);
        const cJSON* type = cJSON_GetObjectItem(item, "type");
        const cJSON* folder = cJSON_GetObjectItem(item, "folder");
        const cJSON* name = cJSON_GetObjectItem(item, "file_name");
        // ASSERT ends the test here, before valuestring is read from a missing or non-string
        // field.
        ASSERT_TRUE(cJSON_IsString(type) && cJSON_IsString(folder) && cJSON_IsString(name));
        EXPECT_STREQ(type->valuestring, ExpectedKinds[id]);
        const cJSON* options = cJSON_GetObjectItem(item, "options");
        // Only the arrows picture may carry options, and they must set keep_data true; every other
        // entry must have no options object at all.
        if (id == int(ShowResources::ArrowsPictureTexture))
            EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(options, "keep_data")));
        else
            EXPECT_EQ(options, nullptr);
        // Joined as the resource manager joins it.
        const char* extension = ShowResources::extensionOf(type->valuestring);
        // The extension comes from the kind, so, for example, a font entry is joined with the font
        // extension onto the data folder, its folder and its file name.
        const std::string path = VekFileSystem::joinPath(
            extension, {DataSetTest::dataFolder().c_str(), folder->valuestring, name->valuestring});
        EXPECT_EQ(path, listedPath(uint32_t(id)));
        if (writtenHere(type->valuestring)) {
            EXPECT_TRUE(fs::is_regular_file(path)) << path;
        }
    }
    cJSON_Delete(root);
}

// What each texture must look like where it is used, on its pixels as loaded (bottom row
// first, R, G, B, A or grey).
struct TextureCase {
    // Resource id of the texture being checked; TextureCases must hold one case for each texture
    // kind in ShowResources::all().
    uint32_t id;
    // Expected bytes per pixel: 4 for the RGBA textures, 1 for the grey arrows picture.
    int bytesPerPixel;
    std::function<void(VekTexture&)> check;
};

// When pixelAt's return is not above c, the function returns 0 instead of reading pixel[c], so
// asking a 1-byte grey pixel for channel 3 yields 0.
uint8_t channel(VekTexture& t, uint32_t x, uint32_t y, int c) {
    uint8_t* pixel = nullptr;
    return t.pixelAt(x, y, &pixel) > c ? pixel[c] : 0;
}

// The share of pixels for which keep says yes.
double share(VekTexture& t, const std::function<bool(uint32_t, uint32_t)>& keep) {
    // Counts every pixel the predicate accepts, row by row over the whole texture.
    size_t kept = 0;
    for (uint32_t y = 0; y < t.getHeight(); ++y)
        for (uint32_t x = 0; x < t.getWidth(); ++x)
            kept += keep(x, y);
    // For example, 1024 kept pixels of a 64×64 texture give 0.25; a 0×0 texture gives 0/0, a NaN
    // that every following comparison rejects.
    return double(kept) / double(t.getWidth() * t.getHeight());
}

// Billboards show a texture upside down, so these must read the same both ways up.
void expectSameTopToBottom(VekTexture& t) {
    // Holds the largest difference found between a pixel and the pixel in the mirrored row h-1-y,
    // over all four channels; 2 allows for rounding.
    int worst = 0;
    for (uint32_t y = 0; y < t.getHeight(); ++y)
        for (uint32_t x = 0; x < t.getWidth(); ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(
                    worst, std::abs(channel(t, x, y, c) - channel(t, x, t.getHeight() - 1 - y, c)));
    EXPECT_LE(worst, 2);
    // A fully transparent texture would pass the symmetry test trivially, so more than a fifth of
    // its pixels must also have alpha above 200.
    EXPECT_GT(share(t, [&](uint32_t x, uint32_t y) { return channel(t, x, y, 3) > 200; }), 0.2);
}

const TextureCase TextureCases[] = {
    {ShowResources::LauncherSquareTexture, 4,
     [](VekTexture& t) {
         // Added to the picture: bright in the middle, dark at the corners.
         const uint32_t w = t.getWidth(), h = t.getHeight();
         // Red is at least 240 at the centre, lower an eighth of the width in from the left edge,
         // and at most 2 in the corner.
         EXPECT_GE(channel(t, w / 2, h / 2, 0), 240);
         EXPECT_LT(channel(t, w / 8, h / 2, 0), channel(t, w / 2, h / 2, 0));
         EXPECT_LE(channel(t, 0, 0, 0), 2);
     }},
    {ShowResources::EndPictureTexture, 4,
     [](VekTexture& t) {
         // For example, 512×256 passes; a square card fails.
         EXPECT_EQ(t.getWidth(), 2 * t.getHeight());
         // A card with rounded, transparent corners.
         EXPECT_EQ(channel(t, 0, 0, 3), 0);
         EXPECT_EQ(channel(t, t.getWidth() - 1, t.getHeight() - 1, 3), 0);
         // Bottom-left and top-right alpha are 0 and the centre is fully opaque, which is what the
         // rounded transparent corners produce.
         EXPECT_EQ(channel(t, t.getWidth() / 2, t.getHeight() / 2, 3), 255);
     }},
    {ShowResources::FlowerHeadTexture, 4, expectSameTopToBottom},
    {ShowResources::BlossomTexture, 4, expectSameTopToBottom},
    {ShowResources::ArrowsPictureTexture, 1,
     [](VekTexture& t) {
         // One shape per pixel up to 232: a picture of both shapes and gaps, a butterfly the
         // same left and right.
         const double shapes =
             share(t, [&](uint32_t x, uint32_t y) { return channel(t, x, y, 0) <= 232; });
         // Between a fifth and four fifths of the pixels are shape, so a blank or a solid picture
         // fails.
         EXPECT_GT(shapes, 0.2);
         EXPECT_LT(shapes, 0.8);
         // At most 4096 pixels, for example 64×64 or 128×32.
         EXPECT_LE(t.getWidth() * t.getHeight(), 64u * 64u);
         EXPECT_GE(share(t,
                         [&](uint32_t x, uint32_t y) {
                             // A pixel counts as mirrored when it is within 2 of the pixel at the
                             // same row in column w-1-x; 98% of pixels must count.
                             return std::abs(channel(t, x, y, 0) -
                                             channel(t, t.getWidth() - 1 - x, y, 0)) <= 2;
                         }),
                   0.98);
     }},
    {ShowResources::DustTexture, 4,
     [](VekTexture& t) {
         const double clear =
             share(t, [&](uint32_t x, uint32_t y) { return channel(t, x, y, 3) == 0; });
         // More than 90% of pixels fully clear but not all of them, so some specks remain.
         EXPECT_GT(clear, 0.9);
         EXPECT_LT(clear, 1.0);
     }},
    {ShowResources::VignetteTexture, 4,
     [](VekTexture& t) {
         // Multiplied: clear in the middle and at the border, a dark band between.
         const uint32_t w = t.getWidth(), h = t.getHeight();
         // The centre pixel and two border pixels, the left edge and the top row, must be at most
         // nearly clear.
         EXPECT_EQ(channel(t, w / 2, h / 2, 3), 0);
         EXPECT_LE(channel(t, 0, h / 2, 3), 2);
         EXPECT_LE(channel(t, w / 2, h - 1, 3), 2);
         // Takes the highest alpha on the middle row from the centre to the right edge; 200 or
         // more shows the dark band between centre and border.
         uint8_t darkest = 0;
         for (uint32_t x = w / 2; x < w; ++x)
             darkest = std::max(darkest, channel(t, x, h / 2, 3));
         EXPECT_GE(darkest, 200);
     }},
    {ShowResources::PaperGrainTexture, 4,
     [](VekTexture& t) {
         // Share returns exactly 1.0 only when every pixel is accepted, so exact equality means
         // every pixel is fully opaque.
         EXPECT_EQ(share(t, [&](uint32_t x, uint32_t y) { return channel(t, x, y, 3) == 255; }),
                   1.0);
         EXPECT_GT(share(t, [&](uint32_t x, uint32_t y) { return channel(t, x, y, 0) >= 200; }),
                   0.95);
     }},
};

// Loads each case's texture, checks the common rules, runs its own check, then requires that every
// texture in the resource list had a case.
TEST(ShowDataSetTest, EveryTextureLoadsWithPowerOfTwoSidesAndLooksAsItIsUsed) {
    std::set<uint32_t> covered;
    for (const TextureCase& c : TextureCases) {
        SCOPED_TRACE(ShowResources::pathOf(c.id));
        int32_t result = 0;
        Held<VekTexture> texture(readTexture(listedPath(c.id), &result));
        ASSERT_EQ(result, 0);
        ASSERT_TRUE(texture->hasPixels());
        // has_single_bit holds only for powers of two: 256 passes, while 300 or 2048 fails this
        // line.
        EXPECT_TRUE(std::has_single_bit(texture->getWidth()) && texture->getWidth() <= 1024);
        EXPECT_TRUE(std::has_single_bit(texture->getHeight()) && texture->getHeight() <= 1024);
        EXPECT_EQ(texture->getBytesPerPixel(), c.bytesPerPixel);
        // Only alpha textures say "alpha": the upload picks the format by the name.
        EXPECT_EQ(ShowResources::pathOf(c.id).find("alpha"), std::string::npos);
        // Held owns the loaded texture; get hands the check a reference without giving up
        // ownership.
        c.check(*texture.get());
        covered.insert(c.id);
    }
    // Catches a texture added to the resource list without an entry in TextureCases.
    for (const ShowResources::Entry& entry : ShowResources::all())
        if (entry.kind == std::string("texture")) {
            EXPECT_TRUE(covered.count(entry.id)) << "no check for " << entry.fileName;
        }
}

std::string fontPath(const FontGenerator::Font& font) {
    // The font folder, the font's file name and the .vft extension under the data folder.
    return DataSetTest::dataFolder() + FontGenerator::Folder + "/" + font.fileName + ".vft";
}

// Loads every generated font by path and checks its metrics, its atlas and the cell of every code
// in FontGenerator::Codes.
TEST(ShowDataSetTest, FontsLoadWithEveryCodeInCellsOfTheirHeightOnAtlasesOfTheirOwn) {
    std::set<std::string> atlases;
    for (const FontGenerator::Font& spec : FontGenerator::fonts()) {
        SCOPED_TRACE(spec.fileName);
        Held<VekFont> font;
        ASSERT_EQ(VekFont::getOrLoad(fontPath(spec).c_str(), font.out()), 0);
        // The loaded height must equal the spec's line height exactly.
        EXPECT_EQ(font->getHeight(), float(spec.lineHeight));
        // Baseline lies between 60% and 100% of the height; a height of 20 needs a baseline above
        // 12 and below 20.
        EXPECT_GT(font->getBaseline(), font->getHeight() * 0.6f);
        EXPECT_LT(font->getBaseline(), font->getHeight());
        VekTexture* atlas = font->getTexture();
        ASSERT_TRUE(atlas && atlas->hasPixels());
        // Atlases are one byte per pixel and their names contain "alpha", the opposite of the rule
        // for ordinary textures.
        EXPECT_EQ(atlas->getBytesPerPixel(), 1);
        EXPECT_NE(atlas->getName()->find("alpha"), std::string::npos);
        EXPECT_TRUE(std::has_single_bit(atlas->getWidth()) && atlas->getWidth() <= 1024);
        EXPECT_TRUE(std::has_single_bit(atlas->getHeight()) && atlas->getHeight() <= 1024);
        // insert returns false when the name is already in the set, meaning two fonts share one
        // atlas.
        EXPECT_TRUE(atlases.insert(*atlas->getName()).second) << "atlas shared";

        const bool mono = font->isMonospace();
        for (const FontGenerator::CodeRange& range : FontGenerator::Codes)
            for (uint32_t code = range.first; code <= range.last; ++code) {
                const VekFontGlyph* glyph = font->glyphForCode(code);
                ASSERT_NE(glyph, nullptr) << "code " << code;
                // The cell's V span times the atlas height gives its height in pixels; for example
                // 0.0625 of a 256-row atlas is 16 and must match a 16-pixel font.
                EXPECT_NEAR((glyph->bottomV - glyph->topV) * float(atlas->getHeight()),
                            font->getHeight(), 0.01f)
                    << "code " << code;
                // Likewise the U span times the atlas width must equal the glyph's own width in
                // pixels.
                EXPECT_NEAR((glyph->rightU - glyph->leftU) * float(atlas->getWidth()),
                            float(glyph->width), 0.01f);
                if (mono) {
                    // In a monospace font every code must have the fixed width.
                    EXPECT_EQ(glyph->width, font->getFixedWidth()) << "code " << code;
                }
            }
        // The cells hold their own glyphs: ink in "M", none in the space. The atlas's first
        // row is the image's top row.
        auto inkIn = [&](uint32_t code) {
            const VekFontGlyph* g = font->glyphForCode(code);
            int ink = 0;
            // UV edges are turned into pixel rows and columns with +0.5 rounding and scanned
            // half-open, so the row and column at the far edge belong to the next cell.
            for (uint32_t y = uint32_t(g->topV * float(atlas->getHeight()) + 0.5f);
                 y < uint32_t(g->bottomV * float(atlas->getHeight()) + 0.5f); ++y)
                for (uint32_t x = uint32_t(g->leftU * float(atlas->getWidth()) + 0.5f);
                     x < uint32_t(g->rightU * float(atlas->getWidth()) + 0.5f); ++x)
                    ink = std::max(ink, int(channel(*atlas, x, y, 0)));
            return ink;
        };
        EXPECT_GT(inkIn('M'), 200);
        EXPECT_EQ(inkIn(' '), 0);
        // "_" lies at the bottom of its cell, "'" at the top.
        const VekFontGlyph* low = font->glyphForCode('_');
        // The rounded bottom edge is exclusive, so subtracting 1 gives the last row inside the
        // underscore's cell.
        const uint32_t bottomRow = uint32_t(low->bottomV * float(atlas->getHeight()) + 0.5f) - 1;
        const uint32_t middle =
            uint32_t((low->leftU + low->rightU) * 0.5f * float(atlas->getWidth()));
        EXPECT_EQ(
            channel(*atlas, middle, uint32_t(low->topV * float(atlas->getHeight()) + 0.5f), 0), 0);
        int lowInk = 0;
        // Scans the lowest third of the line height up to the last row; for a line height of 18
        // that is the 7 rows from bottomRow-6 to bottomRow.
        for (uint32_t y = bottomRow - uint32_t(spec.lineHeight / 3); y <= bottomRow; ++y)
            lowInk = std::max(lowInk, int(channel(*atlas, middle, y, 0)));
        EXPECT_GT(lowInk, 100);
    }
    // The sizes the code scales from: large for the fps text and the end scroller, near 1:1
    // in the launcher's window.
    const std::pair<uint32_t, std::pair<int, int>> heights[] = {
        {ShowResources::FpsFont, {60, 80}},
        {ShowResources::EndScrollerFont, {64, 80}},
        {ShowResources::LauncherVersionFont, {12, 14}},
        {ShowResources::LauncherTickerFont, {14, 16}},
        {ShowResources::LauncherControlsFont, {17, 19}}};
    for (const auto& [id, range] : heights) {
        Held<VekFont> font;
        // These fonts are reached through the resource list path rather than the font folder path
        // used above.
        ASSERT_EQ(VekFont::getOrLoad(listedPath(id).c_str(), font.out()), 0) << id;
        EXPECT_GE(font->getHeight(), float(range.first)) << id;
        EXPECT_LE(font->getHeight(), float(range.second)) << id;
    }
}

TEST(ShowDataSetTest, TheThemeRolesFindTheirFontsInTheSetAsTheListsOwnObjects) {
    // The font set and resourcesDirectory both depend on the data directory set here for this
    // test's scope.
    DataDirectory directory;
    Held<VekFontInfoSet> set(new VekFontInfoSet());
    const std::string setPath =
        DataSetTest::dataFolder() + FontGenerator::Folder + "/" + FontGenerator::FontSetFileName;
    ASSERT_EQ(set->load(setPath.c_str()), 0);
    EXPECT_STREQ(set->getName(), FontGenerator::FontSetName);
    // The generator's roles and the loaded set must both number six, so each role is checked
    // against a set of the same size.
    ASSERT_EQ(FontGenerator::themeRoles().size(), 6u);
    ASSERT_EQ(set->count(), 6u);

    for (const FontGenerator::ThemeRole& role : FontGenerator::themeRoles()) {
        SCOPED_TRACE(role.key);
        // By family and height, as the theme asks, and by file name.
        Held<VekFontRequirements> byHeight(new VekFontRequirements());
        byHeight->setFamilyName(role.family.c_str());
        byHeight->setHeight(role.height.c_str());
        Held<VekFontRequirements> byFile(new VekFontRequirements());
        byFile->setFileName(role.fileName.c_str());
        // Both lookups, by family and height or by file name, must return the same VekFontInfo
        // object.
        const VekFontInfo* info = set->findFont(byHeight.get(), nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(set->findFont(byFile.get(), nullptr), info);
        EXPECT_EQ(role.fileName, info->getFileName());
        EXPECT_EQ(role.family, info->getFamilyName());
        // Roles whose key begins with "monospace" must have the monospace attribute; every other
        // role must not have it.
        const bool monoRole = std::strncmp(role.key, "monospace", 9) == 0;
        EXPECT_EQ(monoRole, (info->getAttributes() & VekFontMonospace) != 0);

        Held<VekFont> fromSet;
        ASSERT_GE(VekFont::loadFromInfo(info, fromSet.out()), 0);
        // The same font through the resource list, where the list has it.
        for (const ShowResources::Entry& entry : ShowResources::all()) {
            // Only resource list entries whose file is this role's font are compared; roles absent
            // from the list skip this loop.
            if (ShowResources::fileOf(entry.id) != role.fileName)
                continue;
            const std::string folder = std::string(entry.folder) + "/";
            const std::string listPath =
                VekFileSystem::joinPath("vft", {VekFileSystem::resourcesDirectory().c_str(),
                                                "data/", folder.c_str(), entry.fileName});
            Held<VekFont> fromList;
            // Loading through the list path is expected to return 1 and the very object already
            // loaded from the set, not a second copy.
            EXPECT_EQ(VekFont::getOrLoad(listPath.c_str(), fromList.out()), 1);
            EXPECT_EQ(fromList.get(), fromSet.get());
        }
    }
}

// Creates the shared string manager for English, checks each listed locale can switch to its own
// table, then destroys the shared manager.
TEST(ShowDataSetTest, StringTableAndLocalesLoadThroughTheirManagers) {
    DataDirectory directory;
    ASSERT_EQ(VekStringManager::createShared("en"), 0);
    EXPECT_EQ(VekStringManager::shared()->languageCode(), "en");
    EXPECT_EQ(VekStringManager::shared()->languageName(), "English");
    Held<VekLocales> locales(new VekLocales());
    ASSERT_GE(locales->count(), 1u);
    for (uint32_t i = 0; i < locales->count(); ++i) {
        const VekLocaleEntry* entry = locales->entry(i);
        SCOPED_TRACE(entry->languageCode);
        EXPECT_FALSE(entry->languageName.empty());
        // Every listed language has its table.
        EXPECT_EQ(VekStringManager::shared()->setLanguage(entry->languageCode.c_str()), 0);
    }
    // English must be the first listed locale.
    EXPECT_EQ(locales->entry(0)->languageCode, "en");
    VekStringManager::destroyShared();
}

TEST(ShowDataSetTest, TheDataFolderStaysUnderSixtyMegabytes) {
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(DataSetTest::dataFolder()))
        if (entry.is_regular_file())
            total += entry.file_size();
    // 60 << 20 is 62,914,560 bytes; the lower bound of 1 MiB rules out an empty or failed
    // generation passing.
    EXPECT_LT(total, uintmax_t(60) << 20);
    EXPECT_GT(total, uintmax_t(1) << 20);
}

// Every file below a folder, by its path under it.
std::vector<std::pair<std::string, std::string>> contents(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(),
                               TempDir::readPath(entry.path().string()));
    // Directory iteration order is not fixed, so sorting by path lets the two runs line up by
    // index.
    std::sort(files.begin(), files.end());
    return files;
}

// Generates the data set twice, with 1 and with 4 threads, into separate folders and requires
// identical file lists and contents.
TEST(ShowDataSetTest, TheBaseIsTheSameByteForByteForAnyThreadCount) {
    // Everything but the music, whose own test covers it and which takes longest.
    std::vector<DataGenModule> modules;
    for (const DataGenModule& module : DataGenerator::allModules())
        if (std::string(module.name) != "music")
            modules.push_back(module);
    TempDir dir;
    std::vector<std::vector<std::pair<std::string, std::string>>> runs;
    for (unsigned threads : {1u, 4u}) {
        const std::string folder = dir.file("data" + std::to_string(threads));
        DataGenerator generator(folder, threads, modules);
        // failure() is streamed so a failed run reports its reason.
        ASSERT_EQ(generator.run(), 0) << generator.failure();
        runs.push_back(contents(folder));
    }
    // More than 10 files, so an almost empty generation cannot pass by matching itself.
    ASSERT_GT(runs[0].size(), 10u);
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].first, runs[1][i].first);
        // EXPECT_TRUE on == reports only the path when contents differ, instead of printing both
        // files' bytes.
        EXPECT_TRUE(runs[0][i].second == runs[1][i].second) << runs[0][i].first;
    }
}

} // namespace

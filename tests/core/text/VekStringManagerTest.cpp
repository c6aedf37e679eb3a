// The string manager and the locales list, reading tables from a temporary data directory.
#include "TempDir.h"

#include "core/io/VekFileSystem.h"
#include "core/text/VekLocales.h"
#include "core/text/VekStringManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A data directory of its own for each test.
class VekStringManagerTest : public ::testing::Test {
protected:
    // Each test gets a fresh data directory with a locale folder; the directory read here is what
    // TearDown hands back to setDataDirectory.
    void SetUp() override {
        saved = VekFileSystem::resourcesDirectory();
        VekFileSystem::setDataDirectory(dir.path());
        std::filesystem::create_directories(dir.file("data/locale"));
    }
    void TearDown() override {
        // The shared manager is destroyed before the directory is switched back, so a shared
        // instance from one test does not carry into the next.
        VekStringManager::destroyShared();
        VekFileSystem::setDataDirectory(saved);
    }
    // Writes a table at data/locale/<code>/strings.vst, the path setLanguage reads for that code.
    void table(const std::string& code, const std::string& text) {
        std::filesystem::create_directories(dir.file("data/locale/" + code));
        dir.write("data/locale/" + code + "/strings.vst", text);
    }

    TempDir dir;
    std::string saved;
};

TEST_F(VekStringManagerTest, LoadsTheLanguageOfItsTable) {
    table("pl", R"({"language_code":"pl","language_name":"Polski","strings":["a"]})");
    VekStringManager manager;
    EXPECT_EQ(manager.setLanguage("pl"), 0);
    EXPECT_EQ(manager.languageCode(), "pl");
    EXPECT_EQ(manager.languageName(), "Polski");
    // Only the code and name are read from a table, so entry lookups give 0 and null.
    EXPECT_EQ(manager.entryCount(), 0u); // entries are not read
    EXPECT_EQ(manager.entry(0), nullptr);
    EXPECT_EQ(manager.entryText(0), nullptr);
    EXPECT_EQ(manager.setLanguage("pl"), 0); // reloaded: no entries to keep
    manager.clear();
    EXPECT_EQ(manager.languageCode(), "");
}

// A table without language_code keeps the code that was passed to setLanguage.
TEST_F(VekStringManagerTest, ATableWithoutACodeKeepsTheOneAskedFor) {
    table("nl", R"({"language_name":"Nederlands"})");
    VekStringManager manager;
    EXPECT_EQ(manager.setLanguage("nl"), 0);
    EXPECT_EQ(manager.languageCode(), "nl");
    EXPECT_EQ(manager.languageName(), "Nederlands");
    EXPECT_EQ(manager.load(), 0); // the same table again
}

TEST_F(VekStringManagerTest, BadTablesGiveTheirCodesAndKeepTheManager) {
    table("en", R"({"language_code":"en","language_name":"English"})");
    table("empty", "");
    table("broken", R"({"language_name":)");
    table("escape", R"({"language_name":"\x"})");
    table("typed", R"({"language_code":"typed","language_name":12})");
    // A folder named strings.vst cannot be read as a table and gives the same -2 as a missing
    // file.
    std::filesystem::create_directories(dir.file("data/locale/folder/strings.vst"));
    struct Case {
        const char* code;
        int32_t status;
    } cases[] = {
        {"missing", -2},
        {"folder", -2},
        {"empty", -3},
        {"broken", -4},
        {"escape", -4},
        {"", -1},
        {nullptr, -1},
        // Codes that would leave the locale folder, or are not codes at all.
        {"../en", -1},
        {"en/../en", -1},
        {"/etc", -1},
        {"e n", -1},
        {"abcdefghijklmnopq", -1},
    };
    // Each case starts from a manager holding English and shows that a failing setLanguage leaves
    // the old name: -2 for no table, -3 for an empty file, -4 for unparsable text, -1 for an
    // invalid code, including dot-dot, slashes, spaces and a 17-character code.
    for (const Case& c : cases) {
        VekStringManager manager;
        ASSERT_EQ(manager.setLanguage("en"), 0);
        EXPECT_EQ(manager.setLanguage(c.code), c.status) << (c.code ? c.code : "null");
        EXPECT_EQ(manager.languageName(), "English") << (c.code ? c.code : "null");
    }
    VekStringManager manager;
    EXPECT_EQ(manager.setLanguage("typed"), 0);
    // A language_name that is not a string gives an empty name, not a failure.
    EXPECT_EQ(manager.languageName(), ""); // a number is not a name
    // Underscores and hyphens are allowed in codes.
    EXPECT_TRUE(VekStringManager::isValidLanguageCode("pt_BR"));
    EXPECT_TRUE(VekStringManager::isValidLanguageCode("zh-Hant"));

    // A table naming an unsafe code of its own: stored, but never used as a folder.
    table("odd", R"({"language_code":"../en"})");
    // A code taken from inside a table is stored as written; load() with that stored code then
    // returns -2.
    EXPECT_EQ(manager.setLanguage("odd"), 0);
    EXPECT_EQ(manager.languageCode(), "../en");
    EXPECT_EQ(manager.load(), -2);
}

TEST_F(VekStringManagerTest, SharedInstance) {
    table("en", R"({"language_code":"en"})");
    // An empty code gives -2 and creates no shared instance, while an unknown code also gives -2
    // but leaves a shared manager in place.
    EXPECT_EQ(VekStringManager::createShared(""), -2);
    EXPECT_EQ(VekStringManager::shared(), nullptr);
    EXPECT_EQ(VekStringManager::createShared("xx"), -2); // no table, still shared
    VekStringManager* first = VekStringManager::shared();
    ASSERT_NE(first, nullptr);
    // With a shared instance already present, createShared returns -1 and keeps the existing one.
    EXPECT_EQ(VekStringManager::createShared("en"), -1);
    EXPECT_EQ(VekStringManager::shared(), first);
    // Sharing the current instance again keeps it alive.
    VekStringManager::setShared(first);
    EXPECT_EQ(VekStringManager::shared(), first);
    EXPECT_EQ(first->setLanguage("en"), 0);
    auto* second = new VekStringManager;
    VekStringManager::setShared(second); // the first is deleted
    EXPECT_EQ(VekStringManager::shared(), second);
    VekStringManager::destroyShared();
    EXPECT_EQ(VekStringManager::shared(), nullptr);
}

// Loading stops at the first array element that is not an object and skips objects without a
// language_code, so only en and de remain of five entries.
TEST_F(VekStringManagerTest, LocalesListStopsAtTheFirstNonObject) {
    dir.write("data/locale/locales.vlo",
              R"({"locales":[{"language_name":"English","language_code":"en"},
                             {"language_name":"Polski"},
                             {"language_name":"Deutsch","language_code":"de"},
                             "stop",
                             {"language_name":"Never","language_code":"nv"}]})");
    // The constructor loads locales.vlo itself; the object is released with vekRelease, not
    // delete.
    auto* locales = new VekLocales;
    ASSERT_EQ(locales->count(), 2u);
    EXPECT_EQ(locales->entry(0)->languageCode, "en");
    EXPECT_EQ(locales->entry(1)->languageName, "Deutsch");
    EXPECT_EQ(locales->entry(2), nullptr);

    struct Case {
        const char* text;
        int32_t status;
        uint32_t count;
    } cases[] = {
        {"", -3, 2},
        {"{\"locales\":[", -4, 2},
        {R"({"locales":{"language_name":"x","language_code":"y"}})", 0, 0},
        {R"({"locales":[1,{"language_name":"x","language_code":"y"}]})", 0, 0},
    };
    // Each reload replaces the list: an empty or broken file returns -3 or -4 and keeps the two
    // previous entries, while a locales value that is not an array, or an array starting with a
    // number, loads with 0 and no entries.
    for (const Case& c : cases) {
        dir.write("data/locale/locales.vlo", c.text);
        EXPECT_EQ(locales->load(), c.status) << c.text;
        EXPECT_EQ(locales->count(), c.count) << c.text;
    }
    std::filesystem::remove(dir.file("data/locale/locales.vlo"));
    // With the file gone, load returns -2.
    EXPECT_EQ(locales->load(), -2);
    vekRelease(locales);
}

} // namespace

// Loading, saving and change tracking of the preferences base, on real files.
#include "FakePlatform.h"
#include "TempDir.h"

#include "core/io/VekFileSystem.h"
#include "core/io/VekPreferences.h"
#include "core/object/VekListenerManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

// Settings of one number and one text in an object "settings".
class TestPreferences : public VekPreferences {
public:
    using VekPreferences::VekPreferences;
    // The copy that saveAll writes into the preferences directory takes this name: the saveAll
    // test expects test_prefs.vpf there.
    std::string fileBaseName() const override { return "test_prefs"; }
    // Builds the document that save writes: level and name under settings. The saved text
    // therefore nests level two tabs deep, and reading it back restores both fields.
    cJSON* toJSON() const override {
        cJSON* root = cJSON_CreateObject();
        cJSON* settings = cJSON_AddObjectToObject(root, "settings");
        cJSON_AddNumberToObject(settings, "level", level);
        cJSON_AddStringToObject(settings, "name", name.c_str());
        return root;
    }
    // A settings member that is missing or not an object gives -2 and changes nothing. Inside it,
    // a member that is absent or of the wrong type keeps its value, so a partial document sets
    // only what it names.
    int32_t fromJSON(const cJSON* document) override {
        const cJSON* settings = cJSON_GetObjectItem(document, "settings");
        if (!cJSON_IsObject(settings))
            return -2;
        const cJSON* levelItem = cJSON_GetObjectItem(settings, "level");
        if (cJSON_IsNumber(levelItem))
            level = levelItem->valueint;
        const cJSON* nameItem = cJSON_GetObjectItem(settings, "name");
        if (cJSON_IsString(nameItem))
            name = nameItem->valuestring;
        return 0;
    }
    // The failure cases check for these defaults to show that a failed load left the object
    // untouched.
    int level = 1;
    std::string name = "default";
};

// Counts PreferencesChanged notifications.
class ChangeListener : public VekObject {
public:
    // Only calls whose id is 51 are counted; any other property set on the listener is ignored.
    void setAnimatedProperty(VekObject*, uint32_t id, uint32_t, const void*) override {
        if (id == 51)
            ++changes;
    }
    int changes = 0;
};

TEST(VekPreferencesTest, LoadAppliesADocumentAndClearsModified) {
    TempDir dir;
    // The document carries a vek_info object that fromJSON ignores and no name member, so name
    // must keep its default.
    std::string path =
        dir.write("p.vpf", R"({"vek_info":{"data_type":"VEKPRF"},"SETTINGS":{"Level":7}})");
    TestPreferences prefs(path.c_str());
    // setDefaults leaves the object marked modified, so the 0 after reload shows that a successful
    // load clears the flag.
    prefs.setDefaults();
    EXPECT_EQ(prefs.isModified(), 1);
    EXPECT_EQ(prefs.reload(), 0);
    EXPECT_EQ(prefs.level, 7); // member names are matched without case
    EXPECT_EQ(prefs.name, "default");
    EXPECT_EQ(prefs.isModified(), 0);
    EXPECT_EQ(prefs.saveIfModified(), 0);
    // toJSON always emits a name member, so finding none in the file proves saveIfModified
    // returned 0 without writing.
    EXPECT_EQ(dir.read("p.vpf").find("\"name\""), std::string::npos); // not rewritten
}

TEST(VekPreferencesTest, MalformedFilesGiveTheirCodesAndChangeNothing) {
    TempDir dir;
    std::string huge = dir.file("huge");
    { std::ofstream(huge, std::ios::binary); }
    // One byte past MaxReadSize, which load refuses with the same -2 as a missing file.
    std::filesystem::resize_file(huge, VekFileSystem::MaxReadSize + 1);
    // -1 is for an empty path. -2 is for a path that cannot be read, a file past MaxReadSize, or
    // JSON that fromJSON rejects. -3 is for an empty file and -4 for text that does not parse; a
    // file of only whitespace counts as unparsable, not empty.
    struct Case {
        std::string path;
        int32_t status;
    } cases[] = {
        {"", -1},
        {dir.file("missing.vpf"), -2},
        {dir.path(), -2},
        {huge, -2},
        {dir.write("empty", ""), -3},
        {dir.write("space", " \n"), -4},
        {dir.write("truncated", R"({"settings":{"level":3)"), -4},
        {dir.write("garbage", "\x01\xff{]"), -4},
        {dir.write("array", "[1,2]"), -2}, // JSON, but not ours
        {dir.write("wrongType", R"({"settings":[1]})"), -2},
        {dir.write("escape", R"({"settings":{"name":"\q"}})"), -4},
        {dir.write("shortEscape", R"({"settings":{"name":"\u12"}})"), -4},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh object set to defaults, so level 1 and a modified flag of 1
        // afterwards show that the failed load altered neither.
        TestPreferences prefs;
        prefs.setDefaults();
        EXPECT_EQ(prefs.load(c.path.c_str()), c.status) << c.path;
        EXPECT_EQ(prefs.level, 1) << c.path;
        EXPECT_EQ(prefs.isModified(), 1) << c.path;
    }
    TestPreferences prefs;
    // A null path fails like an empty one, and reload on an object built without a path has
    // nothing to read.
    EXPECT_EQ(prefs.load(nullptr), -1);
    EXPECT_EQ(prefs.reload(), -1);
    // The base class reads and writes nothing.
    VekPreferences base(dir.write("ok", R"({"settings":{}})").c_str());
    // Even this well-formed file gives -2, the same code as a document the subclass rejects.
    EXPECT_EQ(base.reload(), -2);
    EXPECT_EQ(base.save(dir.file("out").c_str()), -2);
    EXPECT_EQ(base.fileBaseName(), "");
}

TEST(VekPreferencesTest, SaveWritesFormattedJSONAndHonoursReadOnly) {
    TempDir dir;
    std::string path = dir.file("p.vpf");
    TestPreferences prefs(path.c_str());
    prefs.level = 4;
    prefs.markModified();
    // setReadOnly answers 1 when the flag changes and 0 when it already had that state; a non-zero
    // argument such as 5 sets it.
    EXPECT_EQ(prefs.setReadOnly(5), 1);
    EXPECT_EQ(prefs.setReadOnly(1), 0);
    // A read-only save returns 0, creates no file and leaves the object modified, so a later save
    // still has the change to write.
    EXPECT_EQ(prefs.save(path.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(prefs.isModified(), 1);

    prefs.setReadOnly(0);
    // Once writable, a save returns 1 and clears the modified flag.
    EXPECT_EQ(prefs.save(path.c_str()), 1);
    EXPECT_EQ(prefs.isModified(), 0);
    std::string text = dir.read("p.vpf");
    // Formatted output puts level two tabs in, inside the root and settings objects, with a tab
    // after the colon.
    EXPECT_NE(text.find("\n\t\t\"level\":\t4"), std::string::npos) << text;
    // An empty target path is rejected with -1, and the directory listing below shows nothing
    // extra was written.
    EXPECT_EQ(prefs.save(""), -1);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"p.vpf"}); // no temporary left

    TestPreferences back(path.c_str());
    EXPECT_EQ(back.reload(), 0);
    EXPECT_EQ(back.level, 4);
}

TEST(VekPreferencesTest, FailedSavesLeaveTheOldFileIntact) {
    TempDir dir;
    std::string path = dir.write("p.vpf", "old settings");
    TestPreferences prefs(path.c_str());
    // 4000 characters of name make the document far larger than the 64-byte limit set below, so
    // the write must fail part-way.
    prefs.name = std::string(4000, 'n');
    prefs.markModified();

    // A write that fails part-way: the file size limit stops it after a few bytes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    // Past the size limit the process gets SIGXFSZ, which ends it by default; with the signal
    // ignored, the write simply fails. The limit and the handler are both restored before any
    // expectation is checked.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    int32_t status = prefs.save(path.c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // A part-way write failure gives -3. The old file keeps its content, the object stays modified
    // and no temporary file remains.
    EXPECT_EQ(status, -3);
    EXPECT_EQ(dir.read("p.vpf"), "old settings");
    EXPECT_EQ(prefs.isModified(), 1);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"p.vpf"});

    // A directory that cannot exist (its parent is a regular file).
    std::string blocked = dir.write("plain", "x") + "/sub/p.vpf";
    // The target's parent cannot be created, which gives -2 rather than the -3 of a failed write.
    EXPECT_EQ(prefs.save(blocked.c_str()), -2);
    // A target that is a directory: the rename fails and the directory stays.
    std::filesystem::create_directory(dir.file("taken.vpf"));
    EXPECT_EQ(prefs.save(dir.file("taken.vpf").c_str()), -3);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.vpf")));
    // Neither failed save left a temporary file beside the three entries the test made.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"p.vpf", "plain", "taken.vpf"}));
}

TEST(VekPreferencesTest, SaveAllCopiesOnlyToAMovedPreferencesDirectory) {
    TempDir system, moved, elsewhere;
    FakePlatform platform;
    platform.preferencesPath = system.path();
    VekPlatform::setShared(&platform);
    // FakePlatform supplies the system's preferences path. The current preferences directory is
    // kept so it can be restored at the end, since both settings are shared by all tests.
    std::string savedDirectory = VekFileSystem::preferencesDirectory();

    // In the system's directory: one file, and a file named elsewhere leaves the default alone.
    VekFileSystem::setPreferencesDirectory(system.path());
    std::string defaultFile = system.write("test_prefs.vpf", "default settings");
    TestPreferences configured(elsewhere.file("mine.vpf").c_str());
    configured.markModified();
    // While the preferences directory is the system's own, saving writes only the object's own
    // path, and the default file there keeps its content.
    EXPECT_EQ(configured.saveIfModified(), 1);
    EXPECT_TRUE(std::filesystem::exists(elsewhere.file("mine.vpf")));
    EXPECT_EQ(system.read("test_prefs.vpf"), "default settings");

    // Moved away from the system's: a copy goes there too.
    VekFileSystem::setPreferencesDirectory(moved.path());
    configured.markModified();
    // With the directory moved, saveAll writes the own path plus a copy, named after fileBaseName,
    // in the moved directory.
    EXPECT_EQ(configured.saveAll(), 1);
    EXPECT_TRUE(std::filesystem::exists(moved.file("test_prefs.vpf")));

    // The own path already is the copy's: written once.
    TestPreferences inMoved(moved.file("test_prefs.vpf").c_str());
    inMoved.level = 9;
    // inMoved was never marked modified, yet saveAll returns 1, so it writes whatever the flag
    // says. Its path equals the copy's, so the directory ends up holding one file.
    EXPECT_EQ(inMoved.saveAll(), 1);
    EXPECT_EQ(filesIn(moved.path()), std::vector<std::string>{"test_prefs.vpf"});

    TestPreferences noPath;
    // An object without a path gives -1, and a read-only object writes nothing and returns 0.
    EXPECT_EQ(noPath.saveAll(), -1);
    configured.setReadOnly(1);
    EXPECT_EQ(configured.saveAll(), 0);

    // Both shared settings go back to the state they had before this test.
    VekFileSystem::setPreferencesDirectory(savedDirectory);
    VekPlatform::setShared(nullptr);
}

TEST(VekPreferencesTest, ListenersHearOfEachChangeOnce) {
    TestPreferences prefs;
    auto* listener = new ChangeListener;
    prefs.listeners()->addListener(listener);
    EXPECT_EQ(prefs.notifyChange(), 0); // nothing changed yet
    prefs.markModified();
    // notifyChange returns 1 and informs listeners only while a change is pending. That call uses
    // the change up, so the next call returns 0 and the listener has counted one.
    EXPECT_EQ(prefs.notifyChange(), 1);
    EXPECT_EQ(prefs.notifyChange(), 0);
    EXPECT_EQ(listener->changes, 1);
    prefs.setPath("a.vpf");
    // path() gives a pointer to the stored text, and null once the path is cleared with nullptr.
    EXPECT_EQ(*prefs.path(), "a.vpf");
    prefs.setPath(nullptr);
    EXPECT_EQ(prefs.path(), nullptr);
    vekRelease(listener);
}

} // namespace

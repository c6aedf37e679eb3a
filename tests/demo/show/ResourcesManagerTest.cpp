// The show's resource manager: the music's kind by the sound preference, a part's scene
// delegate and preparation step, resources that do not load, and the shared manager's start with
// unusable lists.
#include "../render/TGATestSupport.h"
#include "DemoTestSupport.h"
#include "TestAudio.h"
#include "TestGL.h"

#include "app/VekSound.h"
#include "demo/show/ResourcesManager.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Counts what the scene asks while it loads, and how many delegates live.
class CountingDelegate : public VekScene3DDelegate {
public:
    // Each delegate the part's factory builds bumps both counters, and the destructor lowers only
    // alive, so alive back at zero after a lookup shows that the manager destroyed every delegate
    // it made.
    CountingDelegate() {
        ++made;
        ++alive;
    }
    ~CountingDelegate() override { --alive; }
    // Counts each object the scene offers while it loads. The tests read this count before and
    // after an object is added by hand to tell load-time offers from later ones.
    VekObject3D* objectToAdd(VekObject3D*) override {
        ++objectsSeen;
        return nullptr;
    }
    // The counters are static so that they survive the delegate's destruction. They also carry
    // over between tests, so a test that reads them first sets them back to zero.
    static inline int made = 0;
    static inline int alive = 0;
    static inline int objectsSeen = 0;
};

// textureUploadedDuringStep starts true, so the later check for false passes only if the step
// really ran and saw the texture not yet uploaded.
struct StepLog {
    int calls = 0;
    bool textureUploadedDuringStep = true;
};
StepLog stepLog;

// Reads the first texture of the first object's mesh, so it may only be called on a scene whose
// object 0 has a mesh with a texture, as the stage scene's object "a" does with the quad.
int32_t countingStep(VekScene3D* scene) {
    ++stepLog.calls;
    VekTexture* texture = scene->objectAt(0)->mesh()->textureAt(0);
    stepLog.textureUploadedDuringStep = texture && texture->isUploaded();
    return 1;
}

// The real manager with hooks for slots 2 and 3 in place of the part table's.
class HookedManager : public ResourcesManager {
protected:
    // One static pair of hooks is shared by slots 2 and 3. Its factory builds a fresh
    // CountingDelegate on every call, so made counts calls. Every other id gets nullptr and loads
    // without hooks.
    const DemoSceneHooks* sceneHooks(uint32_t id) const override {
        static const DemoSceneHooks hooks = {
            [] { return std::unique_ptr<VekScene3DDelegate>(new CountingDelegate); }, countingStep};
        return id == 2 || id == 3 ? &hooks : nullptr;
    }
};

// Wraps each test in a data folder whose four subfolders exist before any list is read.
class ResourcesManagerTest : public DemoAppTest {
protected:
    void SetUp() override {
        DemoAppTest::SetUp();
        for (const char* sub : {"meshes", "textures", "scenes", "sounds"})
            std::filesystem::create_directories(dir.file(std::string("data/") + sub));
    }
    // Destroys the shared manager before the base fixture tears down, because the createShared
    // test leaves one behind when it succeeds.
    void TearDown() override {
        VekResourceManager::destroyShared();
        DemoAppTest::TearDown();
    }
    // Writes a list of count entries, all "{}" except slots 2, 3 and 35. With the default 36 the
    // music lands at index 35, the slot the tests reach through MusicId. A smaller count gives a
    // short list.
    void writeList(const std::string& slot2, const std::string& slot3, const std::string& music,
                   int count = 36) {
        std::string text = R"({"resources": [)";
        for (int i = 0; i < count; ++i)
            text += std::string(i ? ", " : "") + (i == 2    ? slot2
                                                  : i == 3  ? slot3
                                                  : i == 35 ? music
                                                            : "{}");
        dir.write("data/res.vrs", text + "]}");
    }
    // A mesh "quad" textured with the 2 x 2 red texture "red", for a scene to show.
    void writeRedQuad() {
        // Twelve bytes make 2 x 2 pixels at 3 bytes each.
        TGATest::Picture red{2, 2, 3, std::vector<uint8_t>(12, 0xFF)};
        dir.write("data/textures/red.tga", TGATest::file(red, {}));
        // A single triangle with one texture named "red", which resolves to the texture written
        // just above.
        dir.write("data/meshes/quad.vms", R"({"vertices_xyz": [0,0,0, 1,0,0, 0,1,0],
        "triangles": [0, 1, 2], "textures": [{"name": "red"}]})");
    }
};

TEST_F(ResourcesManagerTest, TheMusicIsLoadedAsTheSoundPreferenceSays) {
    TestAudio::writeWav(dir.file("data/sounds/tone.wav"), 0.05);
    struct Case {
        int32_t sound;
        bool loads;
        VekResourceKind kind;
    };
    // The preference alone picks the kind. Sound 0 loads nothing but still records MusicStream, 1
    // loads non-streamed Music, and 2 loads a stream, even though the list always says
    // music_stream.
    const Case cases[] = {
        {0, false, VekResourceKind::MusicStream},
        {1, true, VekResourceKind::Music},
        {2, true, VekResourceKind::MusicStream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // Set before the manager is built and the list is read, so that each case's fresh manager
        // sees that case's value.
        preferences->setSound(c.sound);
        // The list's own kind does not count.
        writeList("{}", "{}", R"({"type": "music_stream", "file_name": "tone.wav"})");
        ResourcesManager manager;
        ASSERT_EQ(manager.loadList(), 0);
        VekObject* object = manager.resource(ResourcesManager::MusicId);
        EXPECT_EQ(object != nullptr, c.loads);
        // The entry's kind is checked even in case 0, where no object exists.
        EXPECT_EQ(manager.entryAt(ResourcesManager::MusicId)->kind(), c.kind);
        // Skipped when nothing loaded. When a sound did load, only sound 2 may be streamed.
        if (auto* sound = dynamic_cast<VekSound*>(object)) {
            EXPECT_TRUE(sound->isMusic());
            EXPECT_EQ(sound->isStream(), c.sound == 2);
        }
        vekRelease(object);
    }
}

TEST_F(ResourcesManagerTest, APartsDelegateServesItsScenesLoadOnlyAndItsStepRunsOnceFirst) {
    ASSERT_TRUE(TestGL::ensure());
    writeRedQuad();
    dir.write("data/scenes/stage.vsc",
              R"({"objects": [{"name": "a", "mesh_name": "quad"}, {"name": "b"}]})");
    // Slot 3 has the hooks of a scene but names a texture: neither hook may touch it.
    writeList(R"({"type": "scene", "file_name": "stage"})",
              R"({"type": "texture", "file_name": "red"})", "{}");
    // The texture defaults are process-wide static state, so they are saved here and restored at
    // the end to keep other tests unaffected.
    const VekTextureLoadDefaults saved = VekTexture::loadDefaults;
    VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
    // The delegate counters and the step log are static, so they are reset before this test reads
    // them.
    CountingDelegate::made = CountingDelegate::alive = CountingDelegate::objectsSeen = 0;
    stepLog = {};

    HookedManager manager;
    ASSERT_EQ(manager.loadList(), 0);
    // This first lookup loads the scene. One delegate is made, sees both objects "a" and "b", and
    // is destroyed and detached before resource() returns.
    VekObject* loaded = manager.resource(2);
    auto* scene = dynamic_cast<VekScene3D*>(loaded);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(CountingDelegate::made, 1);
    EXPECT_EQ(CountingDelegate::objectsSeen, 2);
    EXPECT_EQ(CountingDelegate::alive, 0);
    EXPECT_EQ(scene->delegate(), nullptr);
    // Objects added later are not the delegate's business.
    auto* extra = new VekObject3D;
    scene->addObject(extra);
    vekRelease(extra);
    EXPECT_EQ(CountingDelegate::objectsSeen, 2);
    // The loaded scene is found again without a new delegate.
    VekObject* again = manager.resource(2);
    EXPECT_EQ(again, loaded);
    EXPECT_EQ(CountingDelegate::made, 1);

    // Two lookups run the step only once. It runs before the upload: the step saw no uploaded
    // texture, yet afterwards the texture is uploaded.
    VekObject* prepared = manager.preparedResource(2);
    VekObject* preparedAgain = manager.preparedResource(2);
    EXPECT_EQ(stepLog.calls, 1);
    EXPECT_FALSE(stepLog.textureUploadedDuringStep);
    EXPECT_TRUE(scene->objectAt(0)->mesh()->textureAt(0)->isUploaded());

    // Slot 3 holds a texture. The factory is still called, since made reaches 2, but that delegate
    // is gone again and the step does not run, so calls stays at 1.
    VekObject* texture = manager.preparedResource(3);
    EXPECT_NE(dynamic_cast<VekTexture*>(texture), nullptr);
    EXPECT_EQ(CountingDelegate::made, 2);
    EXPECT_EQ(CountingDelegate::alive, 0);
    EXPECT_EQ(stepLog.calls, 1);
    // Each of the five lookups returned a reference, and each one is released here.
    for (VekObject* object : {loaded, again, prepared, preparedAgain, texture})
        vekRelease(object);
    VekTexture::loadDefaults = saved;
}

TEST_F(ResourcesManagerTest, PreparingAGroupRunsEachLoadedScenesStepOnceAndUploadsItsTextures) {
    ASSERT_TRUE(TestGL::ensure());
    writeRedQuad();
    dir.write("data/scenes/stage.vsc", R"({"objects": [{"name": "a", "mesh_name": "quad"}]})");
    writeList(R"({"type": "scene", "file_name": "stage"})",
              R"({"type": "texture", "file_name": "red"})", "{}");
    const VekTextureLoadDefaults saved = VekTexture::loadDefaults;
    VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
    stepLog = {};

    HookedManager manager;
    ASSERT_EQ(manager.loadList(), 0);
    // The scene is in use, the texture not yet loaded; an empty slot and an id past the table.
    const int32_t group[] = {4, 2, 3, 5, 99};
    // Holds the scene loaded, so that preparing finds it. releaseResource(2) at the end balances
    // this call.
    manager.useResource(2);
    ASSERT_EQ(manager.entryAt(3)->weakObject(), nullptr);
    manager.prepareResources(group);
    // weakObject hands back no reference of its own, which is why this pointer is never released.
    VekObject* scene = manager.entryAt(2)->weakObject();
    ASSERT_NE(dynamic_cast<VekScene3D*>(scene), nullptr);
    EXPECT_TRUE(manager.entryAt(2)->isPrepared());
    EXPECT_EQ(stepLog.calls, 1);
    EXPECT_FALSE(stepLog.textureUploadedDuringStep);
    EXPECT_TRUE(static_cast<VekScene3D*>(scene)->objectAt(0)->mesh()->textureAt(0)->isUploaded());
    // What was not loaded stays unloaded: preparing loads nothing.
    EXPECT_EQ(manager.entryAt(3)->weakObject(), nullptr);
    EXPECT_FALSE(manager.entryAt(3)->isPrepared());
    // Again: nothing more runs, and the part's own lookup later finds it prepared.
    manager.prepareResources(group);
    VekObject* found = manager.preparedResource(2);
    EXPECT_EQ(found, scene);
    EXPECT_EQ(stepLog.calls, 1);
    vekRelease(found);
    manager.releaseResource(2);
    VekTexture::loadDefaults = saved;
}

TEST_F(ResourcesManagerTest, AResourceThatDoesNotLoadIsNamedAndTheRestLoads) {
    // A single "{" is not valid JSON, so the scene cannot load.
    dir.write("data/scenes/broken.vsc", "{");
    TestAudio::writeWav(dir.file("data/sounds/tone.wav"), 0.05);
    // Sound 1 loads the music entry as non-streamed Music, so it has to load for its lookup to
    // succeed.
    preferences->setSound(1);
    writeList(R"({"type": "scene", "file_name": "broken"})",
              R"({"type": "particles", "file_name": "gone"})",
              R"({"type": "music", "file_name": "tone.wav"})");
    ResourcesManager manager;
    ASSERT_EQ(manager.loadList(), 0);
    // Capture starts after loadList, so only what the three lookups print is compared.
    testing::internal::CaptureStderr();
    VekObject* broken = manager.resource(2);
    // A particle system without its file is kept empty, but the file is still named.
    VekObject* gone = manager.resource(3);
    VekObject* music = manager.resource(ResourcesManager::MusicId);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(gone, nullptr);
    EXPECT_NE(music, nullptr);
    // The particle path is built from the type's folder and extension although the list gives only
    // "gone". The music, which loads, adds nothing.
    EXPECT_EQ(errors, "flutterine: resource 2: could not load \"" + dir.path() +
                          "data/scenes/broken.vsc\"\nflutterine: resource 3: no file \"" +
                          dir.path() + "data/particles/gone.vpr\"\n");
    vekRelease(gone);
    vekRelease(music);
}

// Kinds that keep an empty object for a file that is there but does not read still name it, once;
// a file that reads says nothing.
TEST_F(ResourcesManagerTest, AKeptObjectOfABrokenFileIsNamedToo) {
    // SetUp makes no folders for these two kinds.
    for (const char* folder : {"data/particles", "data/time_lines"})
        std::filesystem::create_directories(dir.file(folder));
    // The length 8 is given explicitly so that the embedded zero byte is kept instead of ending
    // the string.
    dir.write("data/particles/noise.vpr", std::string("\x8f\x01pool\x00\xff", 8));
    // The time line's list entry names its folder itself.
    dir.write("data/time_lines/fine.vtl", R"({"time_points": [{"time": 5, "tag": 1}]})");
    writeList(R"({"type": "particles", "file_name": "noise"})",
              R"({"type": "time_line", "folder": "time_lines/", "file_name": "fine"})", "{}");
    ResourcesManager manager;
    ASSERT_EQ(manager.loadList(), 0);
    testing::internal::CaptureStderr();
    VekObject* noise = manager.resource(2);
    // Each result is read right after its own lookup, so that it belongs to that slot.
    const int32_t noiseResult = manager.lastLoadResult();
    VekObject* fine = manager.resource(3);
    const int32_t fineResult = manager.lastLoadResult();
    // A slot that failed is loaded again at its next lookup, but named only once.
    vekRelease(noise);
    noise = manager.resource(2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(noise, nullptr) << "the pool is kept, empty";
    EXPECT_LT(noiseResult, 0);
    EXPECT_NE(fine, nullptr);
    EXPECT_GE(fineResult, 0);
    // There is one line for noise despite its two failed loads, and nothing for the time line,
    // which read fine.
    EXPECT_EQ(errors, "flutterine: resource 2: could not load \"" + dir.path() +
                          "data/particles/noise.vpr\"\n");
    vekRelease(noise);
    vekRelease(fine);
}

TEST_F(ResourcesManagerTest, AnUnusableListIsNamedAndLeavesNoSharedManager) {
    const std::string path = dir.path() + "data/res.vrs";
    struct Case {
        const char* name;
        std::string list; // empty: no file
        std::string message;
    };
    // Thirty-five empty entries, one short of the 36 the manager expects.
    std::string items35 = R"({"resources": [)";
    for (int i = 0; i < 35; ++i)
        items35 += i ? ", {}" : "{}";
    const Case cases[] = {
        {"missing", "", "could not read the resource list \"" + path + "\""},
        {"broken", "{", "could not read the resource list \"" + path + "\" (not JSON)"},
        {"35 items", items35 + "]}",
         "the resource list \"" + path + "\" holds 35 resources instead of 36"},
        {"no array", R"({"resources": 7})",
         "the resource list \"" + path + "\" has no \"resources\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file. In the first case nothing is there, and the "missing"
        // case relies on the file being gone.
        std::filesystem::remove(path);
        if (!c.list.empty())
            dir.write("data/res.vrs", c.list);
        testing::internal::CaptureStderr();
        // Each unusable list makes createShared return -1 and leaves no shared manager behind.
        EXPECT_EQ(ResourcesManager::createShared(), -1);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, "flutterine: " + c.message + "\n");
        EXPECT_EQ(VekResourceManager::shared(), nullptr);
    }
    // A well-formed 36-entry list then succeeds, and TearDown destroys the manager it creates.
    writeList("{}", "{}", "{}");
    EXPECT_EQ(ResourcesManager::createShared(), 0);
    ASSERT_NE(VekResourceManager::shared(), nullptr);
    EXPECT_TRUE(VekResourceManager::shared()->hasTable());
}

} // namespace

// The resource list and its manager over real files: list reading and its faults, paths, a loader
// per kind, sharing, uses of groups and their release, texture options, and preparing over GL.
#include "../render/FontTestSupport.h"
#include "../render/TGATestSupport.h"
#include "TempDir.h"
#include "TestAudio.h"
#include "TestGL.h"

#include "anim/VekTimeLine.h"
#include "app/VekSound.h"
#include "core/io/VekFileSystem.h"
#include "render/VekFont.h"
#include "render/VekFontInfo.h"
#include "render/VekFontInfoSet.h"
#include "render/VekTexture.h"
#include "render/VekTextureAnimFrame.h"
#include "render/VekTextureAnimFramer.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshAnimFramer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Three vertices and one triangle, so a loaded copy reports vertexCount() 3; its single texture
// entry names "red", which the scene and preparing tests expect to find among the textures.
constexpr const char* QuadMesh =
    R"({"vertices_xyz": [0,0,0, 1,0,0, 0,1,0], "triangles": [0, 1, 2],
        "textures": [{"name": "red"}]})";

// A data directory of the test's own; textures are read without uploading.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The data directory and the texture load defaults are global, so both are saved before being
    // overwritten and TearDown puts them back; dir, a member, already exists when this runs, so
    // its path can serve as the data directory.
    void SetUp() override {
        savedDirectory_ = VekFileSystem::resourcesDirectory();
        savedDefaults_ = VekTexture::loadDefaults;
        VekFileSystem::setDataDirectory(dir.path());
        // Only loadFlags is changed; every other load default keeps the value captured in
        // savedDefaults_.
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
        // Each kind's default folder is created up front, plus "extra" for the folder-override
        // paths, even in tests that write nothing there.
        for (const char* sub : {"meshes", "textures", "scenes", "sounds", "particles", "fonts",
                                "anims", "others", "extra"})
            std::filesystem::create_directories(dir.file(std::string("data/") + sub));
    }
    // Restores both globals saved in SetUp, so one test's data directory or load flags cannot
    // carry into the next.
    void TearDown() override {
        VekTexture::loadDefaults = savedDefaults_;
        VekFileSystem::setDataDirectory(savedDirectory_);
    }

    // A list of count elements: slot i is entries[i] when given, else an element without a file
    // (an empty slot).
    void writeList(const std::map<int, std::string>& entries, int count = 36) {
        // The vek_info header marks the list; the replacement lists written in the first test
        // leave it out and still read as ListRead.
        std::string text = R"({"vek_info": {"data_type": "VEKRES"}, "resources": [)";
        // Example: entries {{0, X}} with count 3 gives [X, {}, {}]; the default of 36 is the one
        // length the manager accepts as a table.
        for (int i = 0; i < count; ++i) {
            auto found = entries.find(i);
            text += (i ? ", " : "") + (found == entries.end() ? "{}" : found->second);
        }
        // The list sits at data/res.vrs, the path listPath() is checked against.
        dir.write("data/res.vrs", text + "]}");
    }
    // A 2 x 2 red picture.
    void writeTexture(const std::string& relative) {
        // Two by two pixels of three bytes each gives 12 bytes, all zero to start; the loop then
        // sets the first byte of every pixel, at offsets 0, 3, 6 and 9.
        TGATest::Picture red{2, 2, 3, std::vector<uint8_t>(12, 0)};
        for (size_t i = 0; i < red.bytes.size(); i += 3)
            red.bytes[i] = 0xFF;
        // The path is relative to data/, so "textures/x.tga" lands where a texture entry named "x"
        // is looked for by default.
        dir.write("data/" + relative, TGATest::file(red, {}));
    }
    // One file of every kind, each under its kind's default folder.
    void writeEveryKind() {
        // Files that name others (scene to mesh, particles to texture, font to atlas, set to font,
        // frame lists to mesh and texture) reach them by name, so these names must stay in step
        // with one another and with the list elements the tests write.
        writeTexture("textures/red.tga");
        dir.write("data/meshes/quad.vms", QuadMesh);
        dir.write("data/scenes/stage.vsc",
                  R"({"objects": [{"name": "a", "mesh_name": "quad"}, {"name": "b"}]})");
        TestAudio::writeWav(dir.file("data/sounds/tone.wav"), 0.05);
        writeTexture("particles/spark.tga");
        // The particles file names its texture "spark", written next to it in particles/; no
        // textures/spark.tga exists, yet the loader test finds a texture on the pool.
        dir.write("data/particles/sparks.vpr", R"({"texture_file_name": "spark"})");
        // Atlas and document agree on one glyph 'A' at 0,0 sized 8 by 12; the loaded font and font
        // info report a height of 12.
        dir.write("data/fonts/small_atlas.tga", FontTest::alphaAtlas(16, 16, {{'A', 0, 0, 8, 12}}));
        dir.write("data/fonts/small.vft",
                  FontTest::document({{'A', 0, 0, 8, 12}}, 12, 10, "small_atlas"));
        dir.write("data/fonts/set.vfs", R"({"font_set_name": "ui", "font_file_names": ["small"]})");
        dir.write("data/anims/frames.vmf", R"({"mesh_anim_frames": [
            {"frame_id": 0, "mesh_name": "quad"}]})");
        dir.write("data/anims/sheet.vtf", R"({"texture_anim_frames": [
            {"frame_id": 0, "tex_name": "red"}]})");
        // Two time points, so the loaded time line's pointCount() is 2.
        dir.write("data/others/cues.vtl", R"({"time_points": [{"time": 500, "tag": 3},
            {"time": 1500, "tag": 4}]})");
    }

    TempDir dir;

private:
    // Captured in SetUp and written back in TearDown; read nowhere else.
    std::string savedDirectory_;
    VekTextureLoadDefaults savedDefaults_;
};

// Releases a looked-up object at the end of a scope.
struct HeldLookup {
    // Adopts one reference: each resource() or preparedResource() lookup hands back a retained
    // object, as the retain counts in the sharing test show, and the destructor gives it back.
    explicit HeldLookup(VekObject* p) : object(p) {}
    ~HeldLookup() { vekRelease(object); }
    // Copying is removed because two holders would release the same single reference twice.
    HeldLookup(const HeldLookup&) = delete;
    HeldLookup& operator=(const HeldLookup&) = delete;
    // dynamic_cast gives null for an object of another kind, so ASSERT_NE on as<T>() checks both
    // that the lookup found something and that the loader built the right type.
    template <class T> T* as() const { return dynamic_cast<T*>(object); }
    VekObject* object;
};

// The data directory from SetUp followed by "data/", the same prefix the manager puts in front of
// every path it builds, as listPath() and pathOf() show.
std::string inData(const TempDir& dir, const std::string& relative) {
    return dir.path() + "data/" + relative;
}

TEST_F(ResourceManagerTest, AListNotOfExactly36ResourcesLeavesNoTableAndEveryCallDoesNothing) {
    // listed is what listedCount() reports for the bad list: the element count for an array, -1
    // when resources is no array or is absent.
    struct Case {
        const char* name;
        std::string resources;
        int32_t listed;
    };
    // Both strings are built in one pass of 37; the first 35 items also go into items35.
    std::string items35 = "[";
    std::string items37 = "[";
    for (int i = 0; i < 37; ++i) {
        const std::string item = R"({"type": "texture", "file_name": "red"})";
        if (i < 35)
            items35 += (i ? "," : "") + item;
        items37 += (i ? "," : "") + item;
    }
    const Case cases[] = {
        {"35 items", items35 + "]", 35},
        {"37 items", items37 + "]", 37},
        {"an object", R"({"a": 1})", -1},
        {"missing", "", -1},
    };
    writeTexture("textures/red.tga");
    // Ids inside the 36-slot range, still expected to do nothing once no table is left.
    const int32_t group[] = {3, 0, 5, 35};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good list first: the new one replaces its table, releasing what it held.
        writeList({{0, R"({"type": "texture", "file_name": "red"})"}});
        // A fresh manager per case, so the good list is each case's first table and its release is
        // observable on its own.
        VekResourceManager manager;
        ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);
        // useResource returns the new use count, 1 here; that use is the only reference keeping
        // the texture alive.
        ASSERT_EQ(manager.useResource(0), 1);
        ASSERT_NE(manager.entryAt(0)->weakObject(), nullptr);
        // The texture container counts live textures; the one just used is among them.
        const int32_t before = int32_t(VekTexture::container().size());

        // The "missing" case writes an object with no resources key at all.
        dir.write("data/res.vrs", c.resources.empty() ? std::string("{}")
                                                      : R"({"resources": )" + c.resources + "}");
        // A list that parses still reports ListRead, even though its length rules out a table.
        EXPECT_EQ(manager.loadList(), VekResourceManager::ListRead);
        EXPECT_FALSE(manager.hasTable());
        EXPECT_EQ(manager.listedCount(), c.listed);
        // One fewer live texture: dropping the old table released the use taken above, and nothing
        // else held the texture.
        EXPECT_EQ(int32_t(VekTexture::container().size()), before - 1);
        EXPECT_EQ(manager.entryAt(0), nullptr);
        EXPECT_EQ(manager.resource(0), nullptr);
        EXPECT_EQ(manager.preparedResource(0), nullptr);
        // -1 here, against 0 for a listed entry whose lookup fails, tells an absent slot from a
        // failed load.
        EXPECT_EQ(manager.useResource(0), -1);
        EXPECT_EQ(manager.releaseResource(0), -1);
        // The group calls return nothing to check; the container size below shows they loaded
        // nothing.
        manager.useResources(group);
        manager.releaseResources(group);
        EXPECT_EQ(manager.prepareResource(0, nullptr), VekResourceManager::NotLoaded);
        EXPECT_EQ(int32_t(VekTexture::container().size()), before - 1);
    }
}

// The first call runs before any list is written, so it sees no file; the three results then go
// from absent to empty to unparsable.
TEST_F(ResourceManagerTest, AListThatCannotBeReadGivesItsCode) {
    VekResourceManager manager;
    EXPECT_EQ(manager.loadList(), VekResourceManager::ListNotRead);
    dir.write("data/res.vrs", "");
    EXPECT_EQ(manager.loadList(), VekResourceManager::ListEmpty);
    dir.write("data/res.vrs", R"({"resources": [)");
    // A list that cannot be parsed leaves no table behind.
    EXPECT_EQ(manager.loadList(), VekResourceManager::ListNotJSON);
    EXPECT_FALSE(manager.hasTable());
    // listPath() is static and depends only on the data directory, not on whether a list was read.
    EXPECT_EQ(VekResourceManager::listPath(), inData(dir, "res.vrs"));
}

TEST_F(ResourceManagerTest, PathsFollowTheFolderAndTheKindsExtension) {
    struct Case {
        const char* element;
        VekResourceKind kind;
        std::string path; // under "data/"; empty: no path
    };
    // Read from the cases: a mesh gets its extension appended even when file_name already ends in
    // it (rock.vms becomes rock.vms.vms), while sound, music_stream and font_info take file_name
    // unchanged. A string folder replaces the kind's folder and gains a "/" unless it ends in "/"
    // or ":" or is empty; a non-string folder is ignored. "type" is case-sensitive, and a missing
    // or non-string type still gives an entry, of kind Unknown with an empty path.
    const Case cases[] = {
        {R"({"type": "mesh", "file_name": "rock"})", VekResourceKind::Mesh, "meshes/rock.vms"},
        {R"({"type": "mesh", "file_name": "rock.vms"})", VekResourceKind::Mesh,
         "meshes/rock.vms.vms"},
        {R"({"type": "mesh", "file_name": "rock", "folder": "extra"})", VekResourceKind::Mesh,
         "extra/rock.vms"},
        {R"({"type": "mesh", "file_name": "rock", "folder": "extra/"})", VekResourceKind::Mesh,
         "extra/rock.vms"},
        {R"({"type": "mesh", "file_name": "rock", "folder": "vol:"})", VekResourceKind::Mesh,
         "vol:rock.vms"},
        {R"({"type": "mesh", "file_name": "rock", "folder": ""})", VekResourceKind::Mesh,
         "rock.vms"},
        {R"({"type": "mesh", "file_name": "rock", "folder": 5})", VekResourceKind::Mesh,
         "meshes/rock.vms"},
        {R"({"type": "scene", "file_name": "s"})", VekResourceKind::Scene, "scenes/s.vsc"},
        {R"({"type": "sound", "file_name": "tone.wav"})", VekResourceKind::Sound,
         "sounds/tone.wav"},
        {R"({"type": "music_stream", "file_name": "song.ogg"})", VekResourceKind::MusicStream,
         "sounds/song.ogg"},
        {R"({"type": "font_info", "file_name": "small.vft"})", VekResourceKind::FontInfo,
         "fonts/small.vft"},
        {R"({"type": "font_info_set", "file_name": "set"})", VekResourceKind::FontInfoSet,
         "fonts/set.vfs"},
        {R"({"type": "texture_anim_frames", "file_name": "t"})", VekResourceKind::TextureAnimFrames,
         "anims/t.vtf"},
        {R"({"type": "time_line", "file_name": "cues"})", VekResourceKind::TimeLine,
         "others/cues.vtl"},
        {R"({"type": "Mesh", "file_name": "rock"})", VekResourceKind::Unknown, ""},
        {R"({"type": 0, "file_name": "rock"})", VekResourceKind::Unknown, ""},
        {R"({"file_name": "rock"})", VekResourceKind::Unknown, ""},
    };
    // Slot i holds case i, so case 14, the capitalised "Mesh", is slot 14.
    std::map<int, std::string> entries;
    for (size_t i = 0; i < std::size(cases); ++i)
        entries[int(i)] = cases[i].element;
    // Slot 17, right after the 17 cases: a numeric file_name gives no usable name.
    entries[int(std::size(cases))] = R"({"type": "mesh", "file_name": 3})";
    writeList(entries);
    // rock.vms exists, so a null from slot 14 comes from its unknown kind rather than a missing
    // file.
    dir.write("data/meshes/rock.vms", QuadMesh);

    VekResourceManager manager;
    ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);
    ASSERT_TRUE(manager.hasTable());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].element);
        const VekResourceEntry* entry = manager.entryAt(uint32_t(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind(), cases[i].kind);
        // pathOf is static: it builds the path from the entry alone, and gives an empty string for
        // an unknown kind.
        EXPECT_EQ(VekResourceManager::pathOf(entry),
                  cases[i].path.empty() ? "" : inData(dir, cases[i].path));
    }
    // An unknown kind never loads, whatever file it names.
    EXPECT_EQ(manager.resource(14), nullptr);
    // 0, not -1: the entry exists, but a use whose lookup fails is not counted.
    EXPECT_EQ(manager.useResource(14), 0);
    // An element without a usable file name leaves its slot empty.
    EXPECT_EQ(manager.entryAt(uint32_t(std::size(cases))), nullptr);
    EXPECT_EQ(manager.useResource(uint32_t(std::size(cases))), -1);
    // 36 is one past the last slot of the table.
    EXPECT_EQ(manager.entryAt(36), nullptr);
    EXPECT_EQ(manager.resource(36), nullptr);
    // A null name is accepted and maps to Unknown.
    EXPECT_EQ(VekResourceManager::kindForName(nullptr), VekResourceKind::Unknown);
    EXPECT_EQ(VekResourceManager::kindForName("time_line"), VekResourceKind::TimeLine);
}

TEST_F(ResourceManagerTest, EveryKindLoadsThroughItsOwnLoader) {
    writeEveryKind();
    // Listed in the order of VekResourceKind, slot i holding kind i; the loop over missing files
    // casts the index to the kind and relies on this order.
    const char* const elements[] = {
        R"({"type": "mesh", "file_name": "quad"})",
        R"({"type": "texture", "file_name": "red"})",
        R"({"type": "scene", "file_name": "stage"})",
        R"({"type": "sound", "file_name": "tone.wav"})",
        R"({"type": "music", "file_name": "tone.wav"})",
        R"({"type": "music_stream", "file_name": "tone.wav"})",
        R"({"type": "particles", "file_name": "sparks"})",
        R"({"type": "font", "file_name": "small"})",
        R"({"type": "font_info", "file_name": "small.vft"})",
        R"({"type": "font_info_set", "file_name": "set"})",
        R"({"type": "mesh_anim_frames", "file_name": "frames"})",
        R"({"type": "texture_anim_frames", "file_name": "sheet"})",
        R"({"type": "time_line", "file_name": "cues"})",
    };
    std::map<int, std::string> entries;
    for (size_t i = 0; i < std::size(elements); ++i) {
        entries[int(i)] = elements[i];
        // The same kinds again, naming files that are not there.
        std::string missing = elements[i];
        // 13 is the length of file_name": ", so the insertion lands at the start of the name:
        // "quad" becomes "missing_quad", "tone.wav" becomes "missing_tone.wav".
        missing.replace(missing.find("file_name\": \"") + 13, 0, "missing_");
        // The copies go to slots 20 to 32, clear of the first 13.
        entries[int(i + 20)] = missing;
    }
    writeList(entries);
    VekResourceManager manager;
    ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);

    {
        // Every lookup in this block is held until its closing brace, so the frame lists read
        // later share the mesh and texture still alive from slots 0 and 1.
        HeldLookup mesh(manager.resource(0));
        ASSERT_NE(mesh.as<VekMesh>(), nullptr);
        EXPECT_EQ(mesh.as<VekMesh>()->vertexCount(), 3u);
        HeldLookup texture(manager.resource(1));
        ASSERT_NE(texture.as<VekTexture>(), nullptr);
        EXPECT_EQ(texture.as<VekTexture>()->getWidth(), 2u);
        // Loaded without an upload: the preload's defaults are in force.
        EXPECT_FALSE(texture.as<VekTexture>()->isUploaded());
        HeldLookup scene(manager.resource(2));
        ASSERT_NE(scene.as<VekScene3D>(), nullptr);
        EXPECT_EQ(scene.as<VekScene3D>()->objectCount(), 2u);
        // Slots 3, 4 and 5 read the same wav file as sound, music and music_stream.
        for (uint32_t id : {3u, 4u, 5u}) {
            SCOPED_TRACE(id);
            HeldLookup sound(manager.resource(id));
            ASSERT_NE(sound.as<VekSound>(), nullptr);
            EXPECT_EQ(sound.as<VekSound>()->isMusic(), id != 3);
            EXPECT_EQ(sound.as<VekSound>()->isStream(), id == 5);
            // Music in memory is read whole, never decoded before it plays.
            EXPECT_EQ(sound.as<VekSound>()->size() > 0, id != 5);
            // Only the stream keeps a path to open later; the other two carry their data in
            // memory.
            EXPECT_EQ(sound.as<VekSound>()->path() != nullptr, id == 5);
        }
        HeldLookup pool(manager.resource(6));
        ASSERT_NE(pool.as<VekParticlesPool>(), nullptr);
        EXPECT_NE(pool.as<VekParticlesPool>()->texture(), nullptr);
        HeldLookup font(manager.resource(7));
        ASSERT_NE(font.as<VekFont>(), nullptr);
        EXPECT_EQ(font.as<VekFont>()->getHeight(), 12.0f);
        HeldLookup info(manager.resource(8));
        ASSERT_NE(info.as<VekFontInfo>(), nullptr);
        EXPECT_EQ(info.as<VekFontInfo>()->getHeight(), 12);
        HeldLookup set(manager.resource(9));
        ASSERT_NE(set.as<VekFontInfoSet>(), nullptr);
        EXPECT_EQ(set.as<VekFontInfoSet>()->count(), 1u);
        HeldLookup meshFrames(manager.resource(10));
        ASSERT_NE(meshFrames.as<VekMeshAnimFramer>(), nullptr);
        // The frame list names "quad", and because slot 0's mesh is still held the lookup returns
        // that very object.
        EXPECT_EQ(meshFrames.as<VekMeshAnimFramer>()->meshAt(0), mesh.object);
        HeldLookup textureFrames(manager.resource(11));
        ASSERT_NE(textureFrames.as<VekTextureAnimFramer>(), nullptr);
        ASSERT_NE(textureFrames.as<VekTextureAnimFramer>()->textureFrameAt(0), nullptr);
        // Likewise the texture frame names "red" and gets the texture still held from slot 1.
        EXPECT_EQ(textureFrames.as<VekTextureAnimFramer>()->textureFrameAt(0)->getTexture(),
                  texture.object);
        HeldLookup timeLine(manager.resource(12));
        ASSERT_NE(timeLine.as<VekTimeLine>(), nullptr);
        EXPECT_EQ(timeLine.as<VekTimeLine>()->pointCount(), 2u);
    }

    // Missing files: the kinds that fill a new object keep it empty; the others give nothing,
    // except the texture loader, which leaves a texture without pixels, and a stream, which
    // opens its file only when it plays.
    for (uint32_t i = 0; i < std::size(elements); ++i) {
        SCOPED_TRACE(elements[i]);
        HeldLookup object(manager.resource(i + 20));
        const VekResourceKind kind = VekResourceKind(i);
        // Six of the thirteen kinds give an object for a missing file; the other seven (mesh,
        // scene, sound, music, font, font_info, mesh_anim_frames) give null.
        const bool kept =
            kind == VekResourceKind::Particles || kind == VekResourceKind::FontInfoSet ||
            kind == VekResourceKind::TextureAnimFrames || kind == VekResourceKind::TimeLine ||
            kind == VekResourceKind::Texture || kind == VekResourceKind::MusicStream;
        EXPECT_EQ(object.object != nullptr, kept);
        if (kind == VekResourceKind::Texture && object.object) {
            EXPECT_FALSE(object.as<VekTexture>()->hasPixels());
        }
    }
}

TEST_F(ResourceManagerTest, LookupsShareTheLiveObjectAndGroupUsesKeepItUntilReleased) {
    writeTexture("textures/a.tga");
    writeTexture("textures/b.tga");
    // Slots 5 and 7 reach the same file, 5 through the default folder and 7 through an explicit
    // "textures" folder; slot 9 is a second file.
    writeList({{5, R"({"type": "texture", "file_name": "a"})"},
               {7, R"({"type": "texture", "file_name": "a", "folder": "textures"})"},
               {9, R"({"type": "texture", "file_name": "b"})"}});
    VekResourceManager manager;
    ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);

    // Each lookup returns the object with one reference for the caller; the entry's weak pointer
    // adds none, so the first lookup shows 1.
    VekObject* first = manager.resource(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->retainCount(), 1);
    // A lookup while the object is live returns it again rather than reading the file.
    VekObject* second = manager.resource(5);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->retainCount(), 2);
    vekRelease(second);
    vekRelease(first);
    // Nobody held it: the next lookup reads the file again.
    EXPECT_EQ(manager.entryAt(5)->weakObject(), nullptr);

    // Three uses: 7 twice, 9 once. Each use holds one reference of the entry's object.
    const int32_t group[] = {3, 7, 7, 9};
    manager.useResources(group);
    EXPECT_EQ(manager.entryAt(7)->useCount(), 2);
    EXPECT_EQ(manager.entryAt(9)->useCount(), 1);
    // strongObject is the entry's counted hold, present while its use count is above 0.
    VekObject* seven = manager.entryAt(7)->strongObject();
    ASSERT_NE(seven, nullptr);
    // Two: the two uses of slot 7 hold one reference each, and the weak pointer adds none.
    EXPECT_EQ(seven->retainCount(), 2);
    // Slot 5 names the same file by the same path: the live texture is shared.
    {
        // Three while this lookup is held, back to 2 when it is released at the brace.
        HeldLookup five(manager.resource(5));
        EXPECT_EQ(five.object, seven);
        EXPECT_EQ(seven->retainCount(), 3);
    }
    // releaseResource returns the use count left; at 1 the object stays live and the weak pointer
    // still names it.
    EXPECT_EQ(manager.releaseResource(7), 1);
    EXPECT_EQ(manager.entryAt(7)->weakObject(), seven);

    const std::vector<int32_t> rest = {7, 9};
    // Both slots stood at 1, so this release takes each to 0; with the strong holds dropped and no
    // lookup holding them, both weak pointers clear too.
    manager.releaseResources(rest);
    EXPECT_EQ(manager.entryAt(7)->useCount(), 0);
    EXPECT_EQ(manager.entryAt(9)->useCount(), 0);
    EXPECT_EQ(manager.entryAt(7)->strongObject(), nullptr);
    EXPECT_EQ(manager.entryAt(7)->weakObject(), nullptr);
    EXPECT_EQ(manager.entryAt(9)->weakObject(), nullptr);
    // A release at a count of 0 changes nothing.
    EXPECT_EQ(manager.releaseResource(7), 0);
    EXPECT_EQ(manager.entryAt(7)->useCount(), 0);

    // Uses of a slot whose lookup fails count nothing; groups with odd ids are skipped.
    writeList({{1, R"({"type": "texture", "file_name": "a"})"},
               {2, R"({"type": "mesh", "file_name": "none"})"}});
    // Loading a list on the same manager replaces the table, so slot 1 starts again at a use count
    // of 0.
    ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);
    // The mesh file "none" does not exist, so the use is not counted.
    EXPECT_EQ(manager.useResource(2), 0);
    const int32_t odd[] = {4, -1, 36, 1, 1000};
    // Only slot 1 is counted from this group; the other values are negative, past the table or not
    // listed.
    manager.useResources(odd);
    EXPECT_EQ(manager.entryAt(1)->useCount(), 1);
    // The same group released takes slot 1 back to 0.
    manager.releaseResources(odd);
    EXPECT_EQ(manager.entryAt(1)->useCount(), 0);
    // A null group is accepted and changes nothing.
    manager.useResources(nullptr);
    const int32_t none[] = {0, 1};
    // Although it contains 1, this group leaves slot 1 at 0.
    manager.useResources(none);
    EXPECT_EQ(manager.entryAt(1)->useCount(), 0);
}

TEST_F(ResourceManagerTest, TextureOptionsChangeOnlyTheirFlagsAndThePixelFormat) {
    // flags by case: 5 = 1 | 4, the defaults; "mipmap": false with "keep_data": true gives 9 = 1 |
    // 8, clearing mipmaps and setting bit 8 for keep_data; 13 = 1 | 4 | 8. Non-boolean option
    // values and an unknown pixel format leave the defaults.
    struct Case {
        const char* options;
        uint8_t flags;
        uint8_t pixelFormat;
    };
    // The load defaults give shareable (1) and mipmaps (4).
    const Case cases[] = {
        {"", 5, VekPixelFormatDefault},
        {R"(, "options": {"mipmap": false, "keep_data": true})", 9, VekPixelFormatDefault},
        {R"(, "options": {"mipmap": 1, "keep_data": "yes"})", 5, VekPixelFormatDefault},
        {R"(, "options": {"pixel_format": "rgb"})", 5, VekPixelFormatRGB},
        {R"(, "options": {"pixel_format": "sepia"})", 5, VekPixelFormatDefault},
        {R"(, "options": {"keep_data": true, "pixel_format": "rgba"})", 13, VekPixelFormatRGBA},
    };
    std::map<int, std::string> entries;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Textures are shared by path: each case has a file of its own.
        const std::string name = "t" + std::to_string(i);
        writeTexture("textures/" + name + ".tga");
        // Example, case 3: {"type": "texture", "file_name": "t3", "options": {"pixel_format":
        // "rgb"}}; each options string begins with a comma so it follows file_name directly.
        entries[int(i)] =
            R"({"type": "texture", "file_name": ")" + name + "\"" + cases[i].options + "}";
    }
    writeList(entries);
    VekResourceManager manager;
    ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(entries[int(i)]);
        // Each slot has its own file, so no case can be handed a texture already shaped by another
        // case's options.
        HeldLookup texture(manager.resource(uint32_t(i)));
        ASSERT_NE(texture.as<VekTexture>(), nullptr);
        EXPECT_EQ(texture.as<VekTexture>()->flags(), cases[i].flags);
        EXPECT_EQ(texture.as<VekTexture>()->getPixelFormat(), cases[i].pixelFormat);
    }
}

TEST_F(ResourceManagerTest, PreparingUploadsTheTexturesOfALoadedObjectOnce) {
    // Uploading needs a GL context; the test stops here without one.
    ASSERT_TRUE(TestGL::ensure());
    writeEveryKind();
    // Textures for the objects built in code below and for the frame list at the end.
    writeTexture("textures/child.tga");
    writeTexture("textures/sub.tga");
    writeTexture("textures/frame.tga");
    writeList({{1, R"({"type": "texture", "file_name": "red"})"},
               {2, R"({"type": "scene", "file_name": "stage"})"},
               {6, R"({"type": "particles", "file_name": "sparks"})"},
               {7, R"({"type": "font", "file_name": "small"})"},
               {12, R"({"type": "time_line", "file_name": "cues"})"}});
    VekResourceManager manager;
    ASSERT_EQ(manager.loadList(), VekResourceManager::ListRead);
    // Nothing has been looked up yet, so slot 1 has no object and preparing gives NotLoaded.
    EXPECT_EQ(manager.prepareResource(1, manager.entryAt(1)), VekResourceManager::NotLoaded);

    HeldLookup scene(manager.resource(2));
    auto* stage = scene.as<VekScene3D>();
    ASSERT_NE(stage, nullptr);
    // The first object's quad mesh names "red"; loading alone has not uploaded it.
    VekTexture* red = stage->objectAt(0)->mesh()->textureAt(0);
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->isUploaded());
    // A child object built in code and a sub-mesh of its mesh are reached too.
    auto* child = new VekObject3D;
    // A mesh with one texture whose sub-mesh has another, hung under a child of the scene's second
    // object, so preparing must go through children and sub-meshes to reach them.
    auto* childMesh = new VekMesh;
    auto* subMesh = new VekMesh;
    VekTexture* childTexture = nullptr;
    VekTexture* subTexture = nullptr;
    // Loaded directly, outside the manager; each load hands back one reference, released at the
    // end of the test after the uploads are checked.
    ASSERT_GE(VekTexture::load(inData(dir, "textures/child.tga").c_str(), &childTexture), 0);
    ASSERT_GE(VekTexture::load(inData(dir, "textures/sub.tga").c_str(), &subTexture), 0);
    childMesh->allocateTextures(1);
    childMesh->setTextureAt(0, childTexture);
    subMesh->allocateTextures(1);
    subMesh->setTextureAt(0, subTexture);
    childMesh->addSubMesh(subMesh);
    child->setMesh(childMesh);
    stage->objectAt(1)->addChild(child);
    // The local references go; the child, its mesh and the sub-mesh stay reachable through the
    // scene, which the held lookup keeps alive.
    vekRelease(subMesh);
    vekRelease(childMesh);
    vekRelease(child);

    // 0 means the walk succeeded, and the entry is marked prepared.
    EXPECT_EQ(manager.prepareResource(2, manager.entryAt(2)), 0);
    EXPECT_TRUE(manager.entryAt(2)->isPrepared());
    EXPECT_TRUE(red->isUploaded());
    EXPECT_TRUE(childTexture->isUploaded());
    EXPECT_TRUE(subTexture->isUploaded());
    // A second call on a prepared entry returns AlreadyPrepared without walking again.
    EXPECT_EQ(manager.prepareResource(2, manager.entryAt(2)), VekResourceManager::AlreadyPrepared);

    for (uint32_t id : {6u, 7u}) {
        // preparedResource loads and prepares in one step; the particles pool's texture and the
        // font's atlas come back uploaded.
        HeldLookup object(manager.preparedResource(id));
        VekTexture* texture =
            id == 6 ? object.as<VekParticlesPool>()->texture() : object.as<VekFont>()->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isUploaded()) << id;
    }
    // Kinds without textures are prepared by doing nothing.
    HeldLookup cues(manager.preparedResource(12));
    // The time line has no textures, yet its entry is still marked prepared.
    EXPECT_TRUE(manager.entryAt(12)->isPrepared());

    // The frame lists' steps, which prepareResource does not call.
    VekTexture* frameTexture = nullptr;
    ASSERT_GE(VekTexture::load(inData(dir, "textures/frame.tga").c_str(), &frameTexture), 0);
    // Two frame slots, of which only slot 1 is created; frame 0 stays empty and preparing still
    // returns 0.
    VekTextureAnimFramer framer(2);
    ASSERT_EQ(framer.createFrameAt(1), 0);
    framer.textureFrameAt(1)->setTexture(frameTexture);
    EXPECT_EQ(VekResourceManager::prepareTextureAnimFramer(&framer), 0);
    EXPECT_TRUE(frameTexture->isUploaded());
    // The three textures loaded by hand give back their references here, after their uploads were
    // checked.
    vekRelease(frameTexture);
    vekRelease(childTexture);
    vekRelease(subTexture);
    // Each static prepare step rejects null with -1.
    EXPECT_EQ(VekResourceManager::prepareMesh(nullptr), -1);
    EXPECT_EQ(VekResourceManager::prepareObject3D(nullptr), -1);
    EXPECT_EQ(VekResourceManager::prepareMeshAnimFramer(nullptr), -1);
}

} // namespace

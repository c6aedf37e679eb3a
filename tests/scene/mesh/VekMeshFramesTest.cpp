// Mesh frame lists (VEKMFR) and the updater that plays them.
#include "SceneTestSupport.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKeyId.h"
#include "anim/VekProgress.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshAnimFrame.h"
#include "scene/mesh/VekMeshAnimFramer.h"
#include "scene/mesh/VekMeshFrameAnimUpdater.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using SceneTest::stripMesh;

// Fixture for frame lists. Each test starts with three mesh files, a, b and c, so list entries can
// name them; any other name fails to load.
class VekMeshFramesTest : public SceneDataTest {
protected:
    // Each of a, b and c gets the same one-vertex mesh, so the assertions tell them apart only by
    // name.
    void SetUp() override {
        SceneDataTest::SetUp();
        for (const char* name : {"a", "b", "c"})
            writeMesh(name, R"({"vertices_xyz": [0, 0, 0]})");
    }
    // Parses text into a new framer that the caller must hold and release. A parse failure or a
    // non-zero fromJSON only fails the expectation: the framer is still returned.
    VekMeshAnimFramer* parse(const std::string& text) {
        cJSON* root = cJSON_Parse(text.c_str());
        EXPECT_NE(root, nullptr) << text;
        auto* framer = new VekMeshAnimFramer;
        // Every list in these tests is expected to give 0 here, including empty lists, lists with
        // bad entries and documents without a list. The damage shows only in the slots.
        EXPECT_EQ(framer->fromJSON(root), 0);
        cJSON_Delete(root);
        return framer;
    }
};

// Ids 0, 5, 2, 1, 1, "3" and 4 test sizing, later duplicates, a mesh that fails to load, a string
// id and an entry without a mesh name.
TEST_F(VekMeshFramesTest, FrameIdsNameTheSlots) {
    Held<VekMeshAnimFramer> framer(parse(R"({"mesh_anim_frames": [
        {"frame_id": 0, "mesh_name": "a"}, {"frame_id": 5, "mesh_name": "b"},
        {"frame_id": 2, "mesh_name": "missing"}, {"frame_id": 1, "mesh_name": "a"},
        {"frame_id": 1, "mesh_name": "c"}, {"frame_id": "3", "mesh_name": "a"},
        {"frame_id": 4}]})"));
    // Six slots: the largest numeric id, 5, plus one. The string "3" does not count as an id.
    ASSERT_EQ(framer->frameCount(), 6u);
    ASSERT_NE(framer->meshAt(0), nullptr);
    // Loaded meshes are named by their file, so "a" reads back as a.vms.
    EXPECT_STREQ(framer->meshAt(0)->name(), "a.vms");
    EXPECT_STREQ(framer->meshAt(1)->name(), "c.vms") << "the later entry wins";
    // Slot 2 still gets a frame although "missing" has no file, so frameAt and meshAt answer
    // differently there.
    EXPECT_NE(framer->frameAt(2), nullptr) << "a mesh that does not load leaves its frame empty";
    EXPECT_EQ(framer->meshAt(2), nullptr);
    // Slot 3 was named only by a string id, which is skipped, so no frame is made.
    EXPECT_EQ(framer->frameAt(3), nullptr);
    // An entry without a mesh name makes no frame, unlike a name that fails to load.
    EXPECT_EQ(framer->frameAt(4), nullptr);
    EXPECT_STREQ(framer->meshAt(5)->name(), "b.vms");
    // Index 6 equals frameCount, one past the last slot, and reads as null.
    EXPECT_EQ(framer->meshAt(6), nullptr);
    // Loaded for this list only: not offered to shared loads.
    EXPECT_FALSE(framer->meshAt(0)->isShareable());
}

// Ids past 65535 are dropped: 65536 beside id 2 leaves 3 slots. Id 65535 itself makes 65536 slots,
// and a huge or a negative id ends with a single slot.
TEST_F(VekMeshFramesTest, FrameListsThatCannotFit) {
    struct Case {
        const char* what;
        const char* json;
        uint32_t slots;
    };
    // In the last case 7 and null are not objects and the third entry's mesh name is a number, yet
    // its id 1 still sizes the list to 2.
    const Case cases[] = {
        {"empty list", R"({"mesh_anim_frames": []})", 0},
        {"no list", R"({"frames": [{"frame_id": 0, "mesh_name": "a"}]})", 0},
        {"list of another type", R"({"mesh_anim_frames": {"frame_id": 0}})", 0},
        {"huge id", R"({"mesh_anim_frames": [{"frame_id": 4e9, "mesh_name": "a"}]})", 1},
        {"negative id", R"({"mesh_anim_frames": [{"frame_id": -1, "mesh_name": "a"}]})", 1},
        {"id past the largest slot", R"({"mesh_anim_frames": [{"frame_id": 65536,
         "mesh_name": "a"}, {"frame_id": 2, "mesh_name": "a"}]})",
         3},
        {"largest slot", R"({"mesh_anim_frames": [{"frame_id": 65535, "mesh_name": "a"}]})", 65536},
        {"not an object", R"({"mesh_anim_frames": [7, null, {"frame_id": 1, "mesh_name": 2}]})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held<VekMeshAnimFramer> framer(parse(c.json));
        EXPECT_EQ(framer->frameCount(), c.slots);
        // Every slot but the last must be without a mesh. The last is left out because in some
        // cases (slot 2 of three, slot 65535) it holds a. Writing i + 1 < slots keeps a count of 0
        // from wrapping round to a huge bound.
        for (uint32_t i = 0; i + 1 < c.slots; ++i)
            EXPECT_EQ(framer->meshAt(i), nullptr) << i;
    }
    // Built with two slots, so the check below shows that a failed fromJSON keeps the existing
    // size.
    Held<VekMeshAnimFramer> framer(new VekMeshAnimFramer(2));
    EXPECT_EQ(framer->fromJSON(nullptr), -1);
    EXPECT_EQ(framer->frameCount(), 2u) << "a null document changes nothing";
}

// A mesh first loaded through loadShared is handed to the framer rather than loaded again, and the
// framer takes its own retain on it.
TEST_F(VekMeshFramesTest, SharedMeshesAreReused) {
    Held<VekMesh> shared;
    ASSERT_EQ(VekMesh::loadShared(meshPath("a").c_str(), shared.out()), 0);
    Held<VekMeshAnimFramer> framer(parse(R"({"mesh_anim_frames": [{"frame_id": 0,
                                             "mesh_name": "a"}]})"));
    EXPECT_EQ(framer->meshAt(0), shared.get());
    // One retain is the test's, the other the frame's.
    EXPECT_EQ(shared->retainCount(), 2);
    // Releasing the framer drops its retain on the shared mesh, leaving only the test's.
    vekReleaseAndClear(framer.object);
    EXPECT_EQ(shared->retainCount(), 1);
}

// The two entry points use different codes. loadFile gives -1 for a null path, -2 for a missing
// file, -3 for an empty one and -4 for text that does not parse. The static load reports a missing
// file as -4 and leaves out empty.
TEST_F(VekMeshFramesTest, FilesAndWrittenListsReadBack) {
    Held<VekMeshAnimFramer> framer(new VekMeshAnimFramer);
    EXPECT_EQ(framer->loadFile(nullptr), -1);
    EXPECT_EQ(framer->loadFile(dir.file("absent.vmf").c_str()), -2);
    EXPECT_EQ(framer->loadFile(dir.write("empty.vmf", "").c_str()), -3);
    EXPECT_EQ(framer->loadFile(dir.write("bad.vmf", "[1,").c_str()), -4);
    Held<VekMeshAnimFramer> loaded;
    EXPECT_EQ(VekMeshAnimFramer::load(nullptr, loaded.out()), -1);
    EXPECT_EQ(VekMeshAnimFramer::load(dir.file("absent.vmf").c_str(), loaded.out()), -4);
    EXPECT_EQ(loaded.get(), nullptr);

    // Slots 0 and 3 with meshes, 1 empty, 2 with a mesh without a name.
    Held<VekMeshAnimFramer> source(new VekMeshAnimFramer(4));
    // createMeshFrameAt gives 0 for a new frame, 1 when the slot already has one and -1 for an
    // index at or past frameCount.
    ASSERT_EQ(source->createMeshFrameAt(0), 0);
    EXPECT_EQ(source->createMeshFrameAt(0), 1);
    EXPECT_EQ(source->createMeshFrameAt(4), -1);
    auto* first = static_cast<VekMeshAnimFrame*>(source->frameAt(0));
    EXPECT_EQ(first->loadMesh(meshPath("b").c_str(), 1), 0);
    // A null path is refused with -1, and the frame keeps b, as the read-back below shows.
    EXPECT_EQ(first->loadMesh(nullptr, 1), -1);
    source->createMeshFrameAt(2);
    // A mesh made in memory has no name, so slot 2 holds a mesh the file cannot refer to.
    Held<VekMesh> unnamed(new VekMesh());
    static_cast<VekMeshAnimFrame*>(source->frameAt(2))->setMesh(unnamed.get());
    source->createMeshFrameAt(3);
    static_cast<VekMeshAnimFrame*>(source->frameAt(3))->loadMesh(meshPath("c").c_str(), 1);

    const std::string path = dir.file("data/anims/walk.vmf");
    // saveFile gives -1 for a null path and -2 when the directory is absent and the second
    // argument is false. With that argument true, the save into data/anims succeeds.
    EXPECT_EQ(source->saveFile(nullptr, false), -1);
    EXPECT_EQ(source->saveFile(dir.file("no/dir/walk.vmf").c_str(), false), -2);
    ASSERT_EQ(source->saveFile(path.c_str(), true), 0);
    const std::string text = TempDir::readPath(path);
    // Names are written without the .vms suffix, and the unnamed mesh leaves no quoted "-" in the
    // text.
    EXPECT_EQ(text.find(".vms"), std::string::npos);
    EXPECT_EQ(text.find("\"-\""), std::string::npos);

    ASSERT_EQ(VekMeshAnimFramer::load(path.c_str(), loaded.out()), 0);
    // A second load into an out that already holds a framer returns -2 and keeps the first.
    EXPECT_EQ(VekMeshAnimFramer::load(path.c_str(), loaded.out()), -2) << "out is taken";
    // Four slots come back because the saved ids reach 3.
    ASSERT_EQ(loaded->frameCount(), 4u);
    EXPECT_STREQ(loaded->meshAt(0)->name(), "b.vms");
    EXPECT_EQ(loaded->frameAt(1), nullptr);
    EXPECT_EQ(loaded->frameAt(2), nullptr) << "an unnamed mesh cannot be named in a file";
    EXPECT_STREQ(loaded->meshAt(3)->name(), "c.vms");
}

// A key-frame animation whose keys show the given frame ids, one second each.
VekFrameAnim* frameIds(std::initializer_list<uint32_t> ids) {
    auto* anim = new VekFrameAnim(uint32_t(ids.size()));
    uint32_t i = 0;
    // Key i shows ids[i], so frameIds({0, 3, 2}) spends its second second on frame 3.
    for (uint32_t id : ids)
        anim->setKeyAt(i++, new VekFrameAnimKeyId(id, 1.0f));
    return anim;
}

// Records the meshes pushed as MeshFrame.
class MeshTarget : public VekObject {
public:
    // Records only MeshFrame pushes, null ones included. Other property ids and the first and
    // third arguments are ignored.
    void setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t,
                             const void* value) override {
        if (propertyId == uint32_t(VekAnimatedPropertyId::MeshFrame))
            pushed.push_back(static_cast<const VekMesh*>(value));
    }
    std::vector<const VekMesh*> pushed;
};

// Keys show frames 0, 3 and 2 for one second each. The framer has slots 0 to 2, with meshes only
// in 0 and 2, so the updates at total times 0.1, 0.6, 1.6 and 2.6 show a, a, nothing and b.
TEST_F(VekMeshFramesTest, TheUpdaterPushesTheMeshOfTheCurrentFrame) {
    Held<VekMeshAnimFramer> framer(parse(R"({"mesh_anim_frames": [
        {"frame_id": 0, "mesh_name": "a"}, {"frame_id": 2, "mesh_name": "b"}]})"));
    const VekMesh* a = framer->meshAt(0);
    const VekMesh* b = framer->meshAt(2);
    Held<VekMeshFrameAnimUpdater> updater(new VekMeshFrameAnimUpdater);
    EXPECT_EQ(updater->propertyId(), 16);
    MeshTarget target;
    updater->addTarget(&target);
    Held<VekFrameAnim> anim(frameIds({0, 3, 2}));
    updater->setFrameAnim(anim.get());
    // Without a framer the step reports None and pushes nothing.
    EXPECT_EQ(updater->step(0.1f), VekProgressStatus::None) << "no framer yet";
    // setFramer gives 0 when it takes a new framer and 1 when the same one is already set.
    EXPECT_EQ(updater->setFramer(framer.get()), 0);
    EXPECT_EQ(updater->setFramer(framer.get()), 1);

    updater->update(nullptr, 0.1);
    ASSERT_EQ(target.pushed.size(), 1u);
    EXPECT_EQ(target.pushed.back(), a);
    EXPECT_EQ(updater->currentMesh(), a);
    // The updater retains the mesh it shows and releases it when the shown frame changes, as the
    // count of 1 further down confirms.
    EXPECT_EQ(a->retainCount(), 2) << "the frame's and the updater's";
    // Inside the key the same mesh is pushed again.
    updater->update(nullptr, 0.5);
    ASSERT_EQ(target.pushed.size(), 2u);
    EXPECT_EQ(target.pushed.back(), a);
    // Frame 3 has no mesh: the current mesh empties and the target is given null to ignore.
    updater->update(nullptr, 1.0);
    EXPECT_EQ(updater->currentMesh(), nullptr);
    EXPECT_EQ(target.pushed.back(), nullptr);
    EXPECT_EQ(updater->value(), nullptr);
    EXPECT_EQ(a->retainCount(), 1);
    // Time reaches 2.6, inside the third key, which shows frame 2.
    updater->update(nullptr, 1.0);
    EXPECT_EQ(updater->currentMesh(), b);
    EXPECT_EQ(target.pushed.back(), b);

    // Restarting shows the first frame at once.
    updater->restart();
    EXPECT_EQ(target.pushed.back(), a);
    // Key 2 shows frame id 2, so b becomes current.
    updater->applyKey(2);
    EXPECT_EQ(updater->currentMesh(), b);

    // clear releases both the framer and the current mesh, leaving the framer with only the test's
    // retain.
    updater->clear();
    EXPECT_EQ(updater->framer(), nullptr);
    EXPECT_EQ(updater->currentMesh(), nullptr);
    EXPECT_EQ(framer->retainCount(), 1);
    // createFramer gives the updater a new framer with no slots and returns 0.
    EXPECT_EQ(updater->createFramer(), 0);
    EXPECT_EQ(updater->framer()->frameCount(), 0u);
}

} // namespace

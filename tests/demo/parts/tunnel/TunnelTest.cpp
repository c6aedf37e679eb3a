// The tunnel part through the show's application over a small data folder: the clock set late,
// the walls streaming at the track's speed, the gradient read back, the sparks switched by the
// placeholder's hide track, black butterflies, leaving, and every missing item named once.
#include "ScenePartTestSupport.h"

#include "anim/VekProgress.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3F.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/tunnel/Tunnel.h"
#include "demo/parts/tunnel/TunnelSceneDelegate.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace PartFixture;

// What the fixture's scene holds; each switch leaves one item out.
struct TunnelData {
    bool sceneFile = true;
    bool camera = true;
    bool tube = true;
    bool tubeTexture = true;
    bool placeholder = true;
    bool placeholderPosition = true;
    bool hideAction = true;
    bool speedAction = true;
    // The pool's slot: its file, emptied, or naming a texture instead.
    enum class Slot { Pool, Empty, Texture } pool = Slot::Pool;
    bool butterflies = false;
    // The track's value from 1.5 s of scene time on.
    float trackSpeed = 3.0f;
};

class TunnelTest : public ScenePartTest {
protected:
    void writeTunnel(const TunnelData& d) {
        // Three rows of vertices facing the camera from y = -4 to 4, filling the view's height:
        // the tube's bottom, middle and top.
        std::string tube =
            R"({"vertices_xyz": [-6,-4,-2, 6,-4,-2, -6,0,-2, 6,0,-2, -6,4,-2, 6,4,-2],
            "triangles": [0,1,3, 0,3,2, 2,3,5, 2,5,4])";
        if (d.tubeTexture)
            tube += R"(, "texture_layers": [{"tex_coords_uv": [0,0, 1,0, 0,0.5, 1,0.5, 0,1, 1,1],
                "tex_index": 0}], "textures": [{"name": "wall"}])";
        writeMesh("tube", tube + "}");
        writeTexture("wall", texture(255, 255, 255, 255));
        writeMesh("piece", R"({"vertices_xyz": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
        writeResource(Tunnel::SparksId,
                      R"({"max_num_particles": 80, "life_time": 1.0, "particles_per_sec": 40,
                          "update_freq": 30, "layer_1": {"blending": "additive"}})");
        // A particle file that does not read still gives a pool: the slot is emptied instead.
        if (d.pool == TunnelData::Slot::Empty)
            replaceSlot(Tunnel::SparksId, "{}");
        if (d.pool == TunnelData::Slot::Texture)
            replaceSlot(Tunnel::SparksId, R"({"type": "texture", "file_name": "wall"})");
        if (!d.sceneFile)
            return;

        std::vector<std::string> objects;
        if (d.tube)
            objects.push_back(object("tube", TunnelScene::TubeTag, "tube"));
        if (d.placeholder)
            objects.push_back(object("sparks", TunnelScene::SparksPlaceholderTag, nullptr,
                                     d.placeholderPosition
                                         ? R"("hide": true, "position": [0.5, -1, -2])"
                                         : R"("hide": true)"));
        if (d.butterflies) {
            objects.push_back(
                object("torso", ButterflyObject3D::TorsoTemplateTag, "piece", R"("hide": true)"));
            objects.push_back(
                object("left", ButterflyObject3D::LeftWingTemplateTag, "piece", R"("hide": true)"));
            objects.push_back(object("right", ButterflyObject3D::RightWingTemplateTag, "piece",
                                     R"("hide": true)"));
            objects.push_back(object("moth", TunnelScene::ButterflyTag, nullptr,
                                     R"("hide": true, "position": [0,-1,-1])"));
        }
        std::vector<std::string> actions;
        if (d.hideAction)
            actions.push_back(action(nullptr, "hide", "sparks",
                                     {{0, R"("uint8_values": 1)", false},
                                      {1000, R"("uint8_values": 0)", false},
                                      {2000, R"("uint8_values": 1)", false}}));
        if (d.speedAction) {
            const std::string v = R"("float_values": )" + number(d.trackSpeed);
            actions.push_back(
                action("tunnel_speed", "property_float", "tunnel", {{0, v}, {500, v}}, 1500));
        }
        const std::string cam = d.camera ? R"({"name": "camera_1", "position": [0, 0, 5],
            "fov_y": 60, "near_clip_plane": 0.1, "far_clip_plane": 50})"
                                         : camera("camera_2");
        // Named so that the speed track's listener finds the scene itself.
        writeResource(Tunnel::SceneId,
                      R"({"name": "tunnel", )" + scene({cam}, objects, actions, 30.0f).substr(1));
    }
    // The list's slot of the id holds the element given instead.
    void replaceSlot(int id, const std::string& element) {
        std::string list = TempDir::readPath(dir.file("data/res.vrs"));
        const std::string item = std::string(R"({"type": ")") + kindOf(id) + R"(", "folder": ")" +
                                 folderOf(kindOf(id)) + R"(", "file_name": "r)" +
                                 std::to_string(id) + "\"}";
        list.replace(list.find(item), item.size(), element);
        dir.write("data/res.vrs", list);
    }
    // Plays the show to the tunnel, its switch late seconds after its event; the part's first
    // frame has no length.
    void showTunnel(double late = 0.03) {
        startShow();
        runToPart(Tunnel::ActivityId, late);
        frame(0.0);
    }
    // Ends a run, so that another can start.
    void endRun() {
        stderrText();
        stop();
        VekResourceManager::destroyShared();
    }

    Tunnel* tunnel() { return dynamic_cast<Tunnel*>(application->activityAt(Tunnel::ActivityId)); }
    float sceneTime() {
        VekProgress* clock = tunnel()->scene()->clock();
        return clock ? clock->position() : -1.0f;
    }
    // The first vertex's v on the tube's texture layer.
    float tubeV() { return tunnel()->tunnel()->mesh()->textureLayerAt(0)->texCoords()[0].y(); }
    // Frames of dt until the scene time has passed seconds.
    void playUntil(float seconds, double dt = 1.0 / 60.0) {
        for (int i = 0; i < 2000 && sceneTime() < seconds; ++i)
            frame(dt);
    }
    // The red of the pixel at a fraction of the display, from its bottom.
    int redAt(float fx, float fromBottom) {
        return channel(pixelAt(int(fx * Width), int((1.0f - fromBottom) * Height)), 0);
    }
};

TEST_F(TunnelTest, TheWallsStreamAtTheTracksSpeedFromAClockSetLate) {
    for (float trackSpeed : {3.0f, 0.0f, -2.0f}) {
        SCOPED_TRACE(trackSpeed);
        TunnelData data;
        data.trackSpeed = trackSpeed;
        writeTunnel(data);
        showTunnel(0.03);
        ASSERT_NE(tunnel(), nullptr);
        ASSERT_NE(tunnel()->scene(), nullptr);
        // The switch came 0.03 s after the event, 0.029 s after the fade that follows it.
        EXPECT_NEAR(sceneTime(), 0.029f, 1e-3f);

        // Before the track starts the walls stream at 1.4 units a second.
        const double dt = 0.02;
        EXPECT_FLOAT_EQ(tunnel()->speed(), 1.4f);
        float before = tubeV();
        frame(dt);
        EXPECT_NEAR(tubeV() - before, -dt * 1.4, 1e-5);

        playUntil(1.6f);
        EXPECT_FLOAT_EQ(tunnel()->speed(), trackSpeed);
        before = tubeV();
        frame(dt);
        EXPECT_NEAR(tubeV() - before, -dt * trackSpeed, 1e-5);
        EXPECT_TRUE(linesOf(Tunnel::ReportName).empty()) << stderrText();
        endRun();
    }
}

TEST_F(TunnelTest, TheTubeIsBrightBelowAndFadesToBlackAtTheTop) {
    writeTunnel(TunnelData());
    showTunnel();
    // Past the fade from black.
    play(1.0);
    // The lower half is one flat full white; the upper half darkens linearly to the top.
    for (float fromBottom : {0.1f, 0.3f, 0.45f})
        EXPECT_TRUE(near(pixelAt(Width / 2, int((1.0f - fromBottom) * Height)), 255, 255, 255))
            << fromBottom;
    EXPECT_NEAR(redAt(0.5f, 0.75f), 126, 6);
    EXPECT_LT(redAt(0.5f, 0.99f), 12);
}

TEST_F(TunnelTest, TheSparksFollowThePlaceholdersHideTrack) {
    for (bool positioned : {true, false}) {
        SCOPED_TRACE(positioned);
        TunnelData data;
        data.placeholderPosition = positioned;
        writeTunnel(data);
        showTunnel();
        ASSERT_NE(tunnel(), nullptr);
        VekParticlesEmiterPoint* emitter = tunnel()->emitter();
        ASSERT_NE(emitter, nullptr);
        const VekPoint3F expected =
            positioned ? VekPoint3F(0.5f, -1.0f, -2.0f) : VekPoint3F(0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(emitter->position()->isEqual(expected));
        // The placeholder made way for the emitter.
        EXPECT_EQ(tunnel()->scene()->findObjectByTag(TunnelScene::SparksPlaceholderTag), nullptr);
        EXPECT_TRUE(VekParticlesPool::isRegistered(tunnel()->pool()));

        EXPECT_FALSE(emitter->isEnabled());
        playUntil(1.05f);
        EXPECT_TRUE(emitter->isEnabled());
        playUntil(1.6f);
        EXPECT_GT(tunnel()->pool()->aliveCount(), 0);
        playUntil(2.05f);
        EXPECT_FALSE(emitter->isEnabled());
        endRun();
    }
}

TEST_F(TunnelTest, PlaceholdersBecomeBlackButterfliesWithTheTemplatesMeshes) {
    TunnelData data;
    data.butterflies = true;
    writeTunnel(data);
    showTunnel();
    ASSERT_NE(tunnel(), nullptr);
    VekScene3D* scene = tunnel()->scene();
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag})
        EXPECT_EQ(scene->findObjectByTag(tag), nullptr) << tag;
    auto* butterfly =
        dynamic_cast<ButterflyObject3D*>(scene->findObjectByTag(TunnelScene::ButterflyTag));
    ASSERT_NE(butterfly, nullptr);
    ASSERT_NE(butterfly->mesh(), nullptr);
    ASSERT_NE(butterfly->mesh()->material(), nullptr);
    EXPECT_TRUE(butterfly->mesh()->material()->isEqualRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    for (uint32_t wingTag : {ButterflyObject3D::LeftWingTag, ButterflyObject3D::RightWingTag}) {
        VekObject3D* wing = butterfly->childWithTag(wingTag);
        ASSERT_NE(wing, nullptr);
        ASSERT_NE(wing->mesh(), nullptr);
        ASSERT_NE(wing->mesh()->material(), nullptr);
        EXPECT_TRUE(wing->mesh()->material()->isEqualRGBA(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(wing->isFrontVisible() && wing->isBackVisible());
    }
    EXPECT_TRUE(butterfly->hasWander());
}

TEST_F(TunnelTest, LeavingReleasesThePartAndItsPool) {
    writeTunnel(TunnelData());
    showTunnel();
    ASSERT_NE(tunnel(), nullptr);
    // Held here so that it can be asked about once the part is gone.
    VekParticlesPool* pool = tunnel()->pool();
    ASSERT_NE(pool, nullptr);
    pool->retain();
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    play(0.5);
    // The next part's event: the tunnel goes, its pool with it.
    runToPart(DemoActivityId::Train, 0.01);
    frame(0.0);
    EXPECT_EQ(application->activityAt(Tunnel::ActivityId), nullptr);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    vekRelease(pool);
}

TEST_F(TunnelTest, EachMissingItemIsNamedOnceAndThePartRunsOn) {
    struct Case {
        const char* item;
        void (*change)(TunnelData&);
    };
    const Case cases[] = {
        {"scene 19", [](TunnelData& d) { d.sceneFile = false; }},
        {"camera \"camera_1\"", [](TunnelData& d) { d.camera = false; }},
        {"tag 150", [](TunnelData& d) { d.tube = false; }},
        {"the texture layer of tag 150", [](TunnelData& d) { d.tubeTexture = false; }},
        {"tag 151", [](TunnelData& d) { d.placeholder = false; }},
        {"the hide action of tag 151", [](TunnelData& d) { d.hideAction = false; }},
        {"action \"tunnel_speed\"", [](TunnelData& d) { d.speedAction = false; }},
        {"particles 26", [](TunnelData& d) { d.pool = TunnelData::Slot::Empty; }},
        // The texture's reference is let go: the sanitizer's leak check sees it otherwise.
        {"particles 26", [](TunnelData& d) { d.pool = TunnelData::Slot::Texture; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::filesystem::remove(dir.file(resourceFile(Tunnel::SceneId)));
        writeList();
        TunnelData data;
        c.change(data);
        writeTunnel(data);
        showTunnel();
        play(3.0, 0.02);
        const std::vector<std::string> lines = linesOf(Tunnel::ReportName);
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_EQ(lines[0], std::string("flutterine: part 10 (tunnel): missing ") + c.item);
        endRun();
    }
}

} // namespace

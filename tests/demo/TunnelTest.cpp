// The tunnel part through the show's application over a small data folder: the clock set late,
// the walls streaming at the track's speed, the gradient read back, the sparks switched by the
// placeholder's hide track, black butterflies, leaving, and every missing item named once.
#include "TunnelTrainFixture.h"

#include "anim/VekProgress.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3F.h"
#include "demo/ButterflyObject3D.h"
#include "demo/Tunnel.h"
#include "demo/TunnelSceneDelegate.h"
#include "scene/VekMesh.h"
#include "scene/VekMeshTextureLayer.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesEmiterPoint.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekScene3D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tag that playFrom and partStart are given to reach the tunnel part.
constexpr uint32_t TunnelTag = 11;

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
    bool pool = true;
    // Off by default, so only the butterfly test adds the four hidden pieces.
    bool butterflies = false;
    // The track's value from 1.5 s of scene time on.
    float trackSpeed = 3.0f;
};

class TunnelTest : public TunnelTrainFixture {
protected:
    // Writes the list (slot 19 the scene, slot 26 the sparks), the tube, a one-triangle mesh, a
    // white wall texture and the particle file, then the scene from the switches. With sceneFile
    // off it stops after the files the scene would use.
    void writeTunnel(const TunnelData& d) {
        std::map<int, std::string> list = {
            {19, R"({"type": "scene", "folder": "scenes/", "file_name": "tunnel"})"}};
        // A particle file that does not read still gives a pool: the slot is left empty.
        if (d.pool)
            list[26] = R"({"type": "particles", "folder": "particles/", "file_name": "sparks"})";
        writeList(list);
        // Three rows of vertices facing the camera from y = -4 to 4, filling the view's height:
        // the tube's bottom, middle and top.
        std::string tube =
            R"({"vertices_xyz": [-6,-4,-2, 6,-4,-2, -6,0,-2, 6,0,-2, -6,4,-2, 6,4,-2],
            "triangles": [0,1,3, 0,3,2, 2,3,5, 2,5,4])";
        // The texture's v runs 0, 0.5 and 1 over the bottom, middle and top rows. tubeV reads the
        // first vertex's v, which starts at 0 and shifts as the walls stream.
        if (d.tubeTexture)
            tube += R"(, "texture_layers": [{"tex_coords_uv": [0,0, 1,0, 0,0.5, 1,0.5, 0,1, 1,1],
                "tex_index": 0}], "textures": [{"name": "wall"}])";
        writeData("meshes/tube.vms", tube + "}");
        // A texture of 255 in every channel, the colour the lower half reads back.
        writeTexture("wall", 255, 255, 255, 255);
        writeData("meshes/piece.vms",
                  R"({"vertices_xyz": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
        writeData("particles/sparks.vpr",
                  R"({"max_num_particles": 80, "life_time": 1.0, "particles_per_sec": 40,
                          "update_freq": 30, "layer_1": {"blending": "additive"}})");
        if (!d.sceneFile)
            return;

        std::string objects;
        // Joins the items with commas, so the objects array never starts with a comma, whichever
        // switches are off.
        const auto add = [&](const std::string& item) {
            objects += (objects.empty() ? "" : ",") + item;
        };
        if (d.tube)
            add(R"({"name": "tube", "tag": 150, "mesh_name": "tube"})");
        // The sparks placeholder starts hidden. With placeholderPosition off it has no position,
        // and the emitter is expected at the origin.
        if (d.placeholder)
            add(std::string(R"({"name": "sparks", "tag": 151, "hide": true)") +
                (d.placeholderPosition ? R"(, "position": [0.5, -1, -2]})" : "}"));
        // Four hidden pieces: three carry the one-triangle mesh, and the fourth has only a
        // position.
        if (d.butterflies) {
            add(R"({"name": "torso", "tag": 153, "hide": true, "mesh_name": "piece"})");
            add(R"({"name": "left", "tag": 154, "hide": true, "mesh_name": "piece"})");
            add(R"({"name": "right", "tag": 155, "hide": true, "mesh_name": "piece"})");
            add(R"({"name": "moth", "tag": 152, "hide": true, "position": [0, -1, -1]})");
        }
        std::string actions;
        // Each key's time is how long it holds before the next key: hidden from 0 to 1 s, shown
        // from 1 to 2 s, then hidden with a last key of 0. The emitter follows: off, on, off.
        if (d.hideAction)
            actions += R"({"type": "hide", "listeners": [{"name": "sparks"}], "frame_anim":
                {"frame_anim_keys": [{"time": 1000, "uint8_values": 1},
                {"time": 1000, "uint8_values": 0}, {"time": 0, "uint8_values": 1}]}})";
        // From 1.5 s the track holds v for 500 ms and then keeps v, so the speed equals trackSpeed
        // from 1.5 s on.
        if (d.speedAction) {
            const std::string v = std::to_string(d.trackSpeed);
            actions += std::string(actions.empty() ? "" : ",") +
                       R"({"type": "property_float", "name": "tunnel_speed", "start_time": 1500,
                "listeners": [{"name": "tunnel"}], "frame_anim": {"frame_anim_keys": [
                {"time": 500, "float_values": )" +
                       v + R"(}, {"time": 0, "float_values": )" + v + "}]}}";
        }
        // Without the camera switch the only camera is camera_2, so camera_1 alone is reported
        // missing.
        const std::string camera = d.camera
                                       ? R"({"name": "camera_1", "position": [0, 0, 5], "fov_y": 60,
                "near_clip_plane": 0.1, "far_clip_plane": 50})"
                                       : R"({"name": "camera_2", "position": [0, 0, 5]})";
        // The scene runs 30000 ms once.
        writeData("scenes/tunnel.vsc", R"({"name": "tunnel", "time": 30000, "loops": 1,
            "cameras": [)" + camera + R"(], "objects": [)" +
                                           objects + R"(], "actions": [)" + actions + "]}");
    }

    // Null when no Tunnel stands at Tunnel::ActivityId; the tests assert it before use.
    Tunnel* tunnel() { return dynamic_cast<Tunnel*>(application->activityAt(Tunnel::ActivityId)); }
    // Returns -1 without a clock, which keeps playUntil stepping up to its cap of 2000 frames.
    float sceneTime() {
        VekProgress* clock = tunnel()->scene()->clock();
        return clock ? clock->position() : -1.0f;
    }
    // The first vertex's v on the tube's texture layer.
    float tubeV() { return tunnel()->tunnel()->mesh()->textureLayerAt(0)->texCoords()[0].y(); }
    // Frames of dt until the scene time has passed seconds.
    void playUntil(float seconds, double dt = 1.0 / 60.0) {
        for (int i = 0; i < 2000 && sceneTime() < seconds; ++i)
            advance(dt);
    }
};

TEST_F(TunnelTest, TheWallsStreamAtTheTracksSpeedFromAClockSetLate) {
    // Positive, zero and negative speeds; each pass rewrites the data and starts the show again.
    for (float trackSpeed : {3.0f, 0.0f, -2.0f}) {
        SCOPED_TRACE(trackSpeed);
        TunnelData data;
        data.trackSpeed = trackSpeed;
        writeTunnel(data);
        playFrom(TunnelTag, 0.03);
        ASSERT_NE(tunnel(), nullptr);
        ASSERT_NE(tunnel()->scene(), nullptr);
        // The switch came 0.03 s after the event, 0.029 s after the fade that follows it.
        EXPECT_NEAR(sceneTime(), 0.029f, 1e-3f);

        // Before the track starts the walls stream at 1.4 units a second.
        const double dt = 0.02;
        // 1.4 is the part's own speed before the track begins; the data holds no such value.
        EXPECT_FLOAT_EQ(tunnel()->speed(), 1.4f);
        float before = tubeV();
        advance(dt);
        // One 0.02 s step at 1.4 lowers v by 0.028.
        EXPECT_NEAR(tubeV() - before, -dt * 1.4, 1e-5);

        // 1.6 s is past the track's start at 1.5 s.
        playUntil(1.6f);
        EXPECT_FLOAT_EQ(tunnel()->speed(), trackSpeed);
        before = tubeV();
        advance(dt);
        // For 3, v drops by 0.06 per step; for -2 it rises by 0.04; for 0 it stays put.
        EXPECT_NEAR(tubeV() - before, -dt * trackSpeed, 1e-5);
        stop();
        // Each pass must print nothing.
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(TunnelTest, TheTubeIsBrightBelowAndFadesToBlackAtTheTop) {
    writeTunnel(TunnelData());
    playFrom(TunnelTag);
    // Past the fade from black.
    frames(60);
    // The lower half is one flat full white; the upper half darkens linearly to the top.
    for (float fy : {0.1f, 0.3f, 0.45f}) {
        // Fractions of the display: 0.5 across, and fy counted up from the bottom.
        const uint32_t p = pixelAt(0.5f, fy);
        EXPECT_NEAR(red(p), 255, 2) << fy;
        EXPECT_NEAR(blue(p), 255, 2) << fy;
    }
    // 0.75 is halfway up the darkening half, so the linear fade gives about half of 255: 126,
    // within 6.
    EXPECT_NEAR(red(pixelAt(0.5f, 0.75f)), 126, 6);
    // Just below the top edge the wall is nearly black.
    EXPECT_LT(red(pixelAt(0.5f, 0.99f)), 12);
}

TEST_F(TunnelTest, TheSparksFollowThePlaceholdersHideTrack) {
    // Runs once with the placeholder positioned and once without.
    for (bool positioned : {true, false}) {
        SCOPED_TRACE(positioned);
        TunnelData data;
        data.placeholderPosition = positioned;
        writeTunnel(data);
        playFrom(TunnelTag);
        ASSERT_NE(tunnel(), nullptr);
        VekParticlesEmiterPoint* emitter = tunnel()->emitter();
        ASSERT_NE(emitter, nullptr);
        // An unpositioned placeholder leaves the emitter at the origin.
        const VekPoint3F expected =
            positioned ? VekPoint3F(0.5f, -1.0f, -2.0f) : VekPoint3F(0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(emitter->position()->isEqual(expected));
        // The placeholder made way for the emitter.
        EXPECT_EQ(tunnel()->scene()->findObjectByTag(TunnelScene::SparksPlaceholderTag), nullptr);
        // The pool made from slot 26 is registered while the part runs.
        EXPECT_TRUE(VekParticlesPool::isRegistered(tunnel()->pool()));

        // At about 0.03 s the hide track still hides the placeholder, so the emitter is off.
        EXPECT_FALSE(emitter->isEnabled());
        // Just past 1 s the track shows the placeholder and the emitter turns on.
        playUntil(1.05f);
        EXPECT_TRUE(emitter->isEnabled());
        playUntil(1.6f);
        // Over half a second of emitting at 40 a second has left live particles.
        EXPECT_GT(tunnel()->pool()->aliveCount(), 0);
        playUntil(2.05f);
        // Past 2 s the track hides the placeholder again and the emitter goes off.
        EXPECT_FALSE(emitter->isEnabled());
        stop();
    }
}

TEST_F(TunnelTest, PlaceholdersBecomeBlackButterfliesWithTheTemplatesMeshes) {
    TunnelData data;
    data.butterflies = true;
    writeTunnel(data);
    playFrom(TunnelTag);
    ASSERT_NE(tunnel(), nullptr);
    VekScene3D* scene = tunnel()->scene();
    // None of the three hidden mesh pieces is found by its tag once the part has started.
    for (uint32_t tag : {153u, 154u, 155u})
        EXPECT_EQ(scene->findObjectByTag(tag), nullptr) << tag;
    auto* butterfly =
        dynamic_cast<ButterflyObject3D*>(scene->findObjectByTag(TunnelScene::ButterflyTag));
    ASSERT_NE(butterfly, nullptr);
    ASSERT_NE(butterfly->mesh(), nullptr);
    ASSERT_NE(butterfly->mesh()->material(), nullptr);
    // The body is drawn in opaque black, whatever the pieces' meshes held.
    EXPECT_TRUE(butterfly->mesh()->material()->isEqualRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    // The wings are reached as the butterfly's children by their tags.
    for (uint32_t wingTag : {ButterflyObject3D::LeftWingTag, ButterflyObject3D::RightWingTag}) {
        VekObject3D* wing = butterfly->childWithTag(wingTag);
        ASSERT_NE(wing, nullptr);
        ASSERT_NE(wing->mesh(), nullptr);
        ASSERT_NE(wing->mesh()->material(), nullptr);
        EXPECT_TRUE(wing->mesh()->material()->isEqualRGBA(0.0f, 0.0f, 0.0f, 1.0f));
        // Both faces of each wing are drawn.
        EXPECT_TRUE(wing->isFrontVisible() && wing->isBackVisible());
    }
    EXPECT_TRUE(butterfly->hasWander());
}

TEST_F(TunnelTest, LeavingReleasesThePartAndItsPool) {
    writeTunnel(TunnelData());
    playFrom(TunnelTag);
    ASSERT_NE(tunnel(), nullptr);
    frames(10);
    // The next part's event: the tunnel goes, its pool with it.
    advance(partStart(1) - partStart(TunnelTag));
    advance(0.0);
    EXPECT_EQ(application->activityAt(Tunnel::ActivityId), nullptr);
    // The tunnel's pool goes with the part, so no pool stays registered.
    EXPECT_TRUE(VekParticlesPool::registeredPools().empty());
}

TEST_F(TunnelTest, EachMissingItemIsNamedOnceAndThePartRunsOn) {
    struct Case {
        const char* item;
        void (*change)(TunnelData&);
    };
    // One case per switch. The texture-layer case keeps the tube but drops its layer, so only the
    // layer is named.
    const Case cases[] = {
        {"scene 19", [](TunnelData& d) { d.sceneFile = false; }},
        {"camera \"camera_1\"", [](TunnelData& d) { d.camera = false; }},
        {"object tag 150", [](TunnelData& d) { d.tube = false; }},
        {"the texture layer of object tag 150", [](TunnelData& d) { d.tubeTexture = false; }},
        {"object tag 151", [](TunnelData& d) { d.placeholder = false; }},
        {"the hide action of object tag 151", [](TunnelData& d) { d.hideAction = false; }},
        {"action \"tunnel_speed\"", [](TunnelData& d) { d.speedAction = false; }},
        {"particles 26", [](TunnelData& d) { d.pool = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared first so files from an earlier case, such as tunnel.vsc when sceneFile is off,
        // cannot hide the missing item.
        std::filesystem::remove_all(dir.file("data"));
        TunnelData data;
        c.change(data);
        writeTunnel(data);
        playFrom(TunnelTag);
        // 3 s of frames, past the hide track's changes at 1 and 2 s and the speed track at 1.5 s,
        // shows that a part lacking an item still runs through them.
        frames(150, 0.02);
        stop();
        const std::string printed = errors();
        const std::string line = std::string("flutterine: part 10 (tunnel) is missing: ") + c.item;
        // The whole of stderr must equal this one line, so the item is named once and nothing else
        // is printed.
        EXPECT_EQ(printed, line + "\n");
    }
}

} // namespace

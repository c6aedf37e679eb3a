// Technicolor: the overlay leaves the scene, is fitted to the 2D frame and drawn last over the
// whole picture, flickering between 85 % and 100 %; without it the scene shows plain.
#include "ScenePartTestSupport.h"

#include "core/math/VekColor4F.h"
#include "demo/parts/technicolor/Technicolor.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace PartFixture;

// Each value but Nothing drops one piece of the overlay: the whole object, its mesh, or the
// texture file its mesh names.
enum class TechnicolorLacks { Nothing, Overlay, OverlayMesh, OverlayTexture };

class TechnicolorTest : public ScenePartTest {
protected:
    // A blue sheet filling the view and the overlay: a centred 1 x 0.5625 quad, off the x-y
    // plane, showing an opaque red picture.
    void writeTechnicolorScene(TechnicolorLacks lacks = TechnicolorLacks::Nothing) {
        writeMesh("sheet", quadMesh(0, 0, 40, 40, 0, Blue));
        // The overlay quad sits at z 0.3 and is placed at z 2, so it is not flat on the x-y plane;
        // the fitting checked below must flatten it.
        writeMesh("film", quadMesh(0, 0, 1, 0.5625f, 0.3f, nullptr, "film"));
        if (lacks != TechnicolorLacks::OverlayTexture)
            writeTexture("film", texture(255, 0, 0, 255));
        std::vector<std::string> objects = {object("sheet", 0, "sheet")};
        if (lacks != TechnicolorLacks::Overlay)
            objects.push_back(
                object("film", Technicolor::OverlayTag,
                       lacks == TechnicolorLacks::OverlayMesh ? nullptr : "film",
                       R"("position": [0.2, 0.1, 2], "properties": {"depth_test": false,)"
                       R"( "depth_mask": false})"));
        writeResource(Technicolor::SceneId, scene({camera()}, objects));
    }
    Technicolor* technicolor() const {
        return dynamic_cast<Technicolor*>(application->activityAt(DemoActivityId::Technicolor));
    }
};

TEST_F(TechnicolorTest, TheOverlayCoversTheFrameLastAndFlickers) {
    writeTechnicolorScene();
    startShow();
    // Starting just past the part's start, then playing 0.6 s, lets the overlay's flicker run
    // before anything is read.
    runToPart(DemoActivityId::Technicolor, 0.01);
    play(0.6);
    ASSERT_NE(technicolor(), nullptr);
    VekObject3D* overlay = technicolor()->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(technicolor()->scene()->findObjectByTag(Technicolor::OverlayTag), nullptr);
    // Once fitted, the overlay keeps no placement of its own.
    EXPECT_EQ(overlay->position(), nullptr);
    VekPoint3F low, high;
    // The quad's corners move to the origin, it is scaled by 1.002 and z drops to 0. For example,
    // height 0.5625 becomes 0.5625 x 1.002 = 0.563625.
    overlay->mesh()->vertexBounds(&low, &high);
    EXPECT_NEAR(low.x(), 0.0f, 1e-5f);
    EXPECT_NEAR(low.y(), 0.0f, 1e-5f);
    EXPECT_NEAR(high.x(), 1.002f, 1e-5f);
    EXPECT_NEAR(high.y(), 0.5625f * 1.002f, 1e-5f);
    EXPECT_EQ(low.z(), 0.0f);
    EXPECT_EQ(high.z(), 0.0f);
    // Stretched over the frame, its picture is never drawn smaller: no mipmap lookups.
    ASSERT_NE(overlay->mesh()->textureAt(0), nullptr);
    EXPECT_FALSE(overlay->mesh()->textureAt(0)->buildsMipmaps());

    // Inverted starting bounds, so the first frame's alpha sets both.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        frame(0.013);
        const VekColor4F* colour = overlay->color();
        ASSERT_NE(colour, nullptr);
        // All four components, alpha included, stay between FlickerLow and 1, allowing a little
        // rounding.
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(colour->component(k), Technicolor::FlickerLow - 1e-4f);
            ASSERT_LE(colour->component(k), 1.0f + 1e-4f);
        }
        lowest = std::fmin(lowest, colour->component(3));
        highest = std::fmax(highest, colour->component(3));
        // Red at the colour's strength over the blue: red c x c, blue 1 - c.
        for (const auto& [x, y] : {std::pair{160, 90}, std::pair{3, 3}, std::pair{316, 176}}) {
            const uint32_t p = pixelAt(x, y);
            EXPECT_GE(channel(p, 0), 180) << x << "," << y;
            EXPECT_LE(channel(p, 1), 3);
            EXPECT_LE(channel(p, 2), 40);
        }
    }
    // Twelve frames 13 ms apart must show alpha moving by more than 0.05.
    EXPECT_GT(highest - lowest, 0.05f) << "the overlay flickers";
    EXPECT_TRUE(linesOf(Technicolor::ReportName).empty()) << stderrText();
}

TEST_F(TechnicolorTest, WithoutAUsableOverlayTheSceneShowsPlainAndSaysSo) {
    struct Case {
        TechnicolorLacks lacks;
        const char* named;
    };
    const Case cases[] = {
        {TechnicolorLacks::Overlay, "missing tag 55"},
        {TechnicolorLacks::OverlayMesh, "missing the mesh of tag 55"},
        {TechnicolorLacks::OverlayTexture, "missing the texture of tag 55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        writeTechnicolorScene(c.lacks);
        startShow();
        runToPart(DemoActivityId::Technicolor, 0.01);
        play(0.8);
        ASSERT_NE(technicolor(), nullptr);
        EXPECT_EQ(technicolor()->overlay(), nullptr);
        // Where the overlay would be, only the blue sheet shows.
        EXPECT_TRUE(near(pixelAt(160, 90), 0, 0, 255));
        const std::vector<std::string> lines = linesOf(Technicolor::ReportName);
        // Each lack is reported exactly once.
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        stop();
        // An earlier case wrote the texture file, so it is removed; otherwise the last case, which
        // lacks the texture, would still find it.
        std::filesystem::remove(dir.file("data/textures/film.tga"));
    }
}

} // namespace

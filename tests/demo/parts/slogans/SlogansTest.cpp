// Part 12 through the show: the scene painted in file order without depth, the flicker layer
// over the whole band and the multiply layer centred on it, pulsing within their ranges, and
// missing data named once.
#include "ScenePartTestSupport.h"

#include "demo/parts/slogans/Slogans.h"
#include "demo/parts/slogans/SparseSprite.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace PartFixture;

// A 16 x 16 picture, 32-bit, as a TGA file's bytes: clear but for one texel of the colour (x
// from the left, y from the bottom).
std::string speckTexture(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::string bytes = tgaHeader(16);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            bytes += row == y && column == x ? std::string{char(b), char(g), char(r), char(a)}
                                             : std::string(4, '\0');
    return bytes;
}

class SlogansTest : public ScenePartTest {
protected:
    // Both layers' textures: clear ones leave the scene's pixels as they are.
    void writeLayerTextures(const std::string& flicker, const std::string& multiply) {
        writeResource(Slogans::FlickerTextureId, flicker);
        writeResource(Slogans::MultiplyTextureId, multiply);
    }
    Slogans* slogans() const {
        return dynamic_cast<Slogans*>(application->activityAt(DemoActivityId::Slogans));
    }
};

TEST_F(SlogansTest, ALaterObjectCoversANearerOneAndNoObjectUsesDepth) {
    // The file asks for depth on both; the green sheet lies nearer the camera but comes first.
    const std::string depth = R"("properties": {"depth_test": true, "depth_mask": true})";
    writeMesh("near", quadMesh(0, 0, 4, 4, 1, Green));
    writeMesh("far", quadMesh(0, 0, 4, 4, -1, Red));
    writeResource(Slogans::SceneId, scene({camera()}, {object("near", 0, "near", depth),
                                                       object("far", 0, "far", depth)}));
    writeLayerTextures(texture(0, 0, 0, 0), texture(0, 0, 0, 0));
    startShow();
    runToPart(DemoActivityId::Slogans, 0.0);
    play(1.0);
    ASSERT_NE(slogans(), nullptr);
    for (VekObject3D* object : slogans()->scene()->objects())
        EXPECT_TRUE(
            object->hasFlags(VekObject3DFlags::NoDepthTest | VekObject3DFlags::NoDepthWrite))
            << object->name();
    EXPECT_TRUE(near(pixelAt(160, 90), 255, 0, 0));
    EXPECT_TRUE(linesOf(Slogans::ReportName).empty()) << stderrText();
}

TEST_F(SlogansTest, TheLayersCoverTheBandCentredAndPulseWithinTheirRanges) {
    writeMesh("sheet", quadMesh(0, 0, 40, 40, 0, Black));
    writeResource(Slogans::SceneId, scene({camera()}, {object("sheet", 0, "sheet")}));
    // A white flicker layer shows its own opacity over the black; the black multiply layer
    // darkens what lies under it by its alpha.
    writeLayerTextures(texture(255, 255, 255, 255), texture(0, 0, 0, 255));
    startShow();
    runToPart(DemoActivityId::Slogans, 0.0);
    play(0.1);
    ASSERT_NE(slogans(), nullptr);
    VekSprite2D* flicker = slogans()->flickerLayer();
    VekSprite2D* multiply = slogans()->multiplyLayer();
    ASSERT_NE(flicker, nullptr);
    ASSERT_NE(multiply, nullptr);
    // Both are drawn larger than their pictures: no mipmap lookups.
    EXPECT_FALSE(flicker->texture()->buildsMipmaps());
    EXPECT_FALSE(multiply->texture()->buildsMipmaps());
    EXPECT_FLOAT_EQ(flicker->size().width(), 1.0f);
    EXPECT_NEAR(flicker->size().height(), 0.5625f, 1e-4);
    EXPECT_FLOAT_EQ(flicker->position().x(), 0.0f);
    EXPECT_FLOAT_EQ(flicker->position().y(), 0.0f);
    EXPECT_FLOAT_EQ(multiply->position().x(), 0.5f);
    EXPECT_NEAR(multiply->position().y(), 0.28125f, 1e-4);
    EXPECT_FLOAT_EQ(multiply->pivot().x(), 0.5f);
    EXPECT_FLOAT_EQ(multiply->pivot().y(), 0.5f);

    float alphaLow = 1.0f, alphaHigh = 0.0f, greyLow = 1.0f, greyHigh = 0.0f;
    float widthLow = 1.0f, widthHigh = 0.0f;
    for (int i = 0; i < 80; ++i) {
        frame(0.05);
        alphaLow = std::min(alphaLow, flicker->colors()[3]);
        alphaHigh = std::max(alphaHigh, flicker->colors()[3]);
        for (int k = 0; k < 4; ++k) {
            greyLow = std::min(greyLow, multiply->colors()[k]);
            greyHigh = std::max(greyHigh, multiply->colors()[k]);
        }
        widthLow = std::min(widthLow, multiply->size().width());
        widthHigh = std::max(widthHigh, multiply->size().width());
        EXPECT_NEAR(multiply->size().height() / multiply->size().width(), 0.723f, 1e-3);
    }
    EXPECT_GE(alphaLow, Slogans::FlickerLow - 1e-4f);
    EXPECT_LE(alphaHigh, Slogans::FlickerHigh + 1e-4f);
    EXPECT_GT(alphaHigh - alphaLow, 0.05f);
    EXPECT_GE(greyLow, Slogans::MultiplyLow - 1e-4f);
    EXPECT_LE(greyHigh, Slogans::MultiplyHigh + 1e-4f);
    EXPECT_GT(greyHigh - greyLow, 0.08f);
    EXPECT_GE(widthLow, Slogans::MultiplyWidth * Slogans::MultiplyShrink - 1e-4f);
    EXPECT_LE(widthHigh, Slogans::MultiplyWidth + 1e-4f);
    EXPECT_GT(widthHigh - widthLow, 0.1f);

    // The flicker covers the corner too; only the centre lies under the multiply layer.
    const int corner = channel(pixelAt(4, 4), 0);
    const int centre = channel(pixelAt(160, 90), 0);
    EXPECT_GE(corner, 153);
    EXPECT_LE(corner, 179);
    EXPECT_LE(centre, corner * 0.92);
    EXPECT_GE(centre, corner * 0.78);
    EXPECT_TRUE(linesOf(Slogans::ReportName).empty()) << stderrText();
}

TEST_F(SlogansTest, ThePreloadMakesTheLayersWithTheirCellsAndTheActivationKeepsThem) {
    writeMesh("sheet", quadMesh(0, 0, 40, 40, 0, Black));
    writeResource(Slogans::SceneId, scene({camera()}, {object("sheet", 0, "sheet")}));
    writeLayerTextures(speckTexture(12, 4, 255, 255, 255, 255), speckTexture(0, 0, 0, 0, 0, 0));
    startShow();
    // Made in the preload, long before its turn: the read-backs are done.
    ASSERT_NE(slogans(), nullptr);
    SparseSprite* flicker = slogans()->flickerLayer();
    SparseSprite* multiply = slogans()->multiplyLayer();
    ASSERT_NE(flicker, nullptr);
    ASSERT_NE(multiply, nullptr);
    EXPECT_EQ(flicker->quadCount(), 1);
    EXPECT_EQ(multiply->quadCount(), 0);
    runToPart(DemoActivityId::Slogans, 0.0);
    play(0.5);
    // The part shows the layers it was made with, placed for the frame.
    EXPECT_EQ(slogans()->flickerLayer(), flicker);
    EXPECT_EQ(slogans()->multiplyLayer(), multiply);
    EXPECT_EQ(flicker->quadCount(), 1);
    EXPECT_GT(channel(pixelAt(250, 129), 0), 100);
    EXPECT_TRUE(linesOf(Slogans::ReportName).empty()) << stderrText();
}

TEST_F(SlogansTest, TheLayersDrawOnlyWhereTheirPicturesAreNotClear) {
    writeMesh("sheet", quadMesh(0, 0, 40, 40, 0, Black));
    writeResource(Slogans::SceneId, scene({camera()}, {object("sheet", 0, "sheet")}));
    // One white speck in the flicker's picture, a multiply picture clear everywhere.
    writeLayerTextures(speckTexture(12, 4, 255, 255, 255, 255), speckTexture(0, 0, 0, 0, 0, 0));
    startShow();
    runToPart(DemoActivityId::Slogans, 0.0);
    play(0.5);
    ASSERT_NE(slogans(), nullptr);
    ASSERT_NE(slogans()->flickerLayer(), nullptr);
    ASSERT_NE(slogans()->multiplyLayer(), nullptr);
    // The speck and the texels filtering reaches around it: one block. Nothing to multiply.
    EXPECT_EQ(slogans()->flickerLayer()->quadCount(), 1);
    EXPECT_EQ(slogans()->multiplyLayer()->quadCount(), 0);
    // The speck's middle on the 320 x 180 frame, at its flickering opacity; the sheet elsewhere.
    const int speck = channel(pixelAt(250, 129), 0);
    EXPECT_GE(speck, 150);
    EXPECT_LE(speck, 180);
    EXPECT_TRUE(near(pixelAt(40, 40), 0, 0, 0));
    EXPECT_TRUE(near(pixelAt(160, 90), 0, 0, 0));
    EXPECT_TRUE(linesOf(Slogans::ReportName).empty()) << stderrText();
}

TEST_F(SlogansTest, MissingDataRunsCleanAndIsNamedOnce) {
    enum class Lacks { SceneFile, Camera, FlickerTexture, MultiplyTexture };
    struct Case {
        Lacks lacks;
        const char* named;
    };
    const Case cases[] = {
        {Lacks::SceneFile, "missing scene 28"},
        {Lacks::Camera, "missing camera \"camera_1\""},
        {Lacks::FlickerTexture, "missing texture 29"},
        {Lacks::MultiplyTexture, "missing texture 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        for (int id : {Slogans::SceneId, Slogans::FlickerTextureId, Slogans::MultiplyTextureId})
            std::filesystem::remove(dir.file(resourceFile(id)));
        writeMesh("sheet", quadMesh(0, 0, 40, 40, 0, Red));
        if (c.lacks != Lacks::SceneFile)
            writeResource(Slogans::SceneId,
                          scene({camera(c.lacks == Lacks::Camera ? "camera_2" : "camera_1")},
                                {object("sheet", 0, "sheet")}));
        if (c.lacks != Lacks::FlickerTexture)
            writeResource(Slogans::FlickerTextureId, texture(0, 0, 0, 0));
        if (c.lacks != Lacks::MultiplyTexture)
            writeResource(Slogans::MultiplyTextureId, texture(0, 0, 0, 0));
        startShow();
        runToPart(DemoActivityId::Slogans, 0.0);
        play(0.5);
        const std::vector<std::string> lines = linesOf(Slogans::ReportName);
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        stop();
    }
}

} // namespace

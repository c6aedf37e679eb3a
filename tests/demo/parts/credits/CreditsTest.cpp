// The credits part through the real application: the grey page where the scene is empty, the
// paper multiplied over the frame as destination x (texel + 1 - alpha), its pulsing opacity,
// depth back on after the flat passes, the part released when the show moves on, and a missing
// scene, camera or paper each named once while the frames run on.
#include "ScenePartTestSupport.h"

#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/credits/Credits.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "scene/object/VekObject3D.h"
#include "scene/resources/VekResourceEntry.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace PartFixture;

int byte(float v) {
    return int(std::lround(std::min(v, 1.0f) * 255.0f));
}

class CreditsTest : public ScenePartTest {
protected:
    // A red card in the middle of the view, and the camera unless told otherwise.
    void writeCredits(bool withCamera = true) {
        writeMesh("card", quadMesh(0, 0, 1, 1, 0, Red));
        writeResource(Credits::SceneId, scene({camera(withCamera ? "camera_1" : "camera_2")},
                                              {object("card", 0, "card")}));
    }
    void writePaper(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        writeResource(Credits::PaperTextureId, texture(r, g, b, a));
    }
    // The part on screen, past its fade from black.
    Credits* play() {
        startShow();
        runToPart(DemoActivityId::Credits, 0.01);
        ScenePartTest::play(0.3);
        return credits();
    }
    Credits* credits() const {
        return dynamic_cast<Credits*>(application->activityAt(DemoActivityId::Credits));
    }
    // A corner of the page and the card's middle.
    uint32_t page() const { return pixelAt(8, 8); }
    uint32_t card() const { return pixelAt(Width / 2, Height / 2); }
};

TEST_F(CreditsTest, TheSceneLiesOnAGreyPageUnderAClearPaper) {
    writeCredits();
    // A paper of no alpha and no colour multiplies by one: the page shows as it is.
    writePaper(0, 0, 0, 0);
    ASSERT_NE(play(), nullptr);
    const int grey = byte(Credits::PageGrey);
    EXPECT_TRUE(near(page(), grey, grey, grey));
    EXPECT_TRUE(near(pixelAt(Width - 8, Height - 8), grey, grey, grey));
    EXPECT_TRUE(near(card(), 255, 0, 0));
    // The flat passes leave depth on for the scene and for whatever comes next.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    EXPECT_TRUE(linesOf(Credits::ReportName).empty()) << stderrText();
}

TEST_F(CreditsTest, ThePaperMultipliesThePictureByTexelPlusOneMinusItsPulsingAlpha) {
    writeCredits();
    writePaper(128, 128, 128, 255);
    ASSERT_NE(play(), nullptr);
    ASSERT_NE(credits()->paper(), nullptr);
    // Stretched over the frame, the paper is never drawn smaller: no mipmap lookups.
    ASSERT_NE(credits()->paper()->texture(), nullptr);
    EXPECT_FALSE(credits()->paper()->texture()->buildsMipmaps());
    const float texel = 128.0f / 255.0f;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frame(0.05);
        const float alpha = credits()->paper()->colors()[3];
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
        EXPECT_GE(alpha, Credits::PulseLow - 1e-4f);
        EXPECT_LE(alpha, Credits::PulseHigh + 1e-4f);
        const float factor = texel + 1.0f - alpha;
        const int grey = byte(Credits::PageGrey * factor);
        EXPECT_TRUE(near(page(), grey, grey, grey)) << "alpha " << alpha;
        // Red is multiplied the same way, channel by channel (and held at full).
        EXPECT_TRUE(near(card(), byte(factor), 0, 0)) << "alpha " << alpha;
    }
    // Two seconds swing the pulse across its whole range.
    EXPECT_LT(lowest, 0.55f);
    EXPECT_GT(highest, 0.75f);
    EXPECT_TRUE(linesOf(Credits::ReportName).empty()) << stderrText();
}

TEST_F(CreditsTest, ThePartIsReleasedWhenTheShowMovesOn) {
    writeCredits();
    writePaper(128, 128, 128, 255);
    ASSERT_NE(play(), nullptr);
    VekResourceManager* manager = VekResourceManager::shared();
    ASSERT_NE(manager, nullptr);
    EXPECT_GT(manager->entryAt(Credits::SceneId)->useCount(), 0);
    runToPart(DemoActivityId::ScaryHouse, 0.01);
    frame(0.02);
    EXPECT_EQ(application->activityAt(DemoActivityId::Credits), nullptr);
    EXPECT_EQ(manager->entryAt(Credits::SceneId)->useCount(), 0);
    EXPECT_EQ(manager->entryAt(Credits::PaperTextureId)->useCount(), 0);
}

// The cards fade to nothing: while one is clear and blends over the page without writing depth,
// it is not drawn at all; whatever could still leave a trace is drawn as ever.
TEST_F(CreditsTest, AClearCardIsLeftOutOfTheDrawAndComesBackWhenSeen) {
    writeMesh("card", quadMesh(0, 0, 1, 1, 0, nullptr));
    const std::string blended = R"("properties": {"depth_mask": false})";
    writeResource(Credits::SceneId,
                  scene({camera("camera_1")},
                        {object("card", 0, "card", blended), object("writes_depth", 0, "card"),
                         object("additive", 0, "card",
                                R"("properties": {"depth_mask": false, "blending": "additive"})"),
                         object("faded", 0, "card", blended)}));
    writePaper(0, 0, 0, 0);
    ASSERT_NE(play(), nullptr);
    VekScene3D* cards = credits()->scene();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->objectCount(), 4u);
    VekObject3D* card = cards->objectAt(0);
    VekObject3D* writesDepth = cards->objectAt(1);
    VekObject3D* additive = cards->objectAt(2);
    VekObject3D* faded = cards->objectAt(3);
    // The others stay behind the card, out of its middle, while it is drawn.
    writesDepth->setColorRGBA(0, 0, 1, 0);
    additive->setColorRGBA(0, 0, 1, 0);
    faded->setColorRGBA(1, 0, 0, 1);
    faded->setOpacity(0.0f);
    const int grey = byte(Credits::PageGrey);
    struct Step {
        float alpha;
        bool hidden;
        int red, green, blue;
    } steps[] = {
        {0.0f, true, grey, grey, grey}, {1.0f, false, 255, 0, 0}, {0.0f, true, grey, grey, grey}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.alpha);
        card->setColorRGBA(1, 0, 0, step.alpha);
        frame(0.02);
        EXPECT_EQ(card->isHidden(), step.hidden);
        EXPECT_TRUE(near(this->card(), step.red, step.green, step.blue));
        // A clear object that writes depth, or does not blend by alpha, is still drawn; no
        // opacity is clear too.
        EXPECT_FALSE(writesDepth->isHidden());
        EXPECT_FALSE(additive->isHidden());
        EXPECT_TRUE(faded->isHidden());
        EXPECT_TRUE(Credits::isClearCard(*faded));
    }
}

// The show's black overlay, drawn last, covers an object nearer than itself and leaves the
// depth the frame wrote: no clear of the whole frame in its middle.
TEST_F(CreditsTest, TheOverlayCoversTheSceneWithoutClearingItsDepth) {
    writeMesh("card", quadMesh(0, 0, 1, 1, 0, Red));
    writeResource(Credits::SceneId, scene({camera("camera_1")}, {object("near", 0, "card")}));
    writePaper(0, 0, 0, 0);
    ASSERT_NE(play(), nullptr);
    // Past the fade from black, which would otherwise keep setting the overlay's alpha.
    ScenePartTest::play(1.0);
    ASSERT_TRUE(near(card(), 255, 0, 0));
    auto depthAtCard = [] {
        GLfloat depth = 0.0f;
        glReadPixels(Width / 2, Height / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    };
    const GLfloat sceneDepth = depthAtCard();
    ASSERT_LT(sceneDepth, 0.99f);

    application->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::TimeLineEvent),
                                     DemoTimeLineTag::Black, nullptr);
    frame(0.02);
    EXPECT_TRUE(near(card(), 0, 0, 0));
    EXPECT_FLOAT_EQ(depthAtCard(), sceneDepth);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
}

// Each case lacks one thing the part needs.
struct CreditsMissingCase {
    const char* missing;
    bool scene, camera, paper;
    // Whether the page shows; without a scene to draw the frame stays black.
    bool page;
};

class CreditsMissingTest : public CreditsTest,
                           public testing::WithParamInterface<CreditsMissingCase> {};

TEST_P(CreditsMissingTest, IsNamedOnceAndTheShowGoesOn) {
    const CreditsMissingCase& c = GetParam();
    if (c.scene)
        writeCredits(c.camera);
    if (c.paper)
        writePaper(0, 0, 0, 0);
    play();
    ScenePartTest::play(0.5);
    const int grey = c.page ? byte(Credits::PageGrey) : 0;
    EXPECT_TRUE(near(page(), grey, grey, grey));
    const std::vector<std::string> lines = linesOf(Credits::ReportName);
    ASSERT_EQ(lines.size(), 1u) << stderrText();
    EXPECT_EQ(lines[0], std::string("flutterine: part 6 (credits): missing ") + c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreditsMissingTest,
    testing::Values(CreditsMissingCase{"scene 31", false, true, true, false},
                    CreditsMissingCase{"camera \"camera_1\"", true, false, true, false},
                    CreditsMissingCase{"texture 32", true, true, false, true}));

} // namespace

// The scene-part form through the title, the part that is nothing else: the scene clock in step
// with the time line, the 16:9 band on any display, and missing data shown as black with one
// line saying what is missing.
#include "ScenePartTestSupport.h"

#include "anim/VekProgress.h"
#include "demo/parts/title/Title.h"
#include "render/VekCamera3D.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

namespace {

using namespace PartFixture;

class TitleTest : public ScenePartTest {
protected:
    // A red sheet far larger than the view, filling the whole picture.
    void writeTitleScene(const char* cameraName = "camera_1") {
        writeMesh("sheet", quadMesh(0, 0, 40, 40, 0, Red));
        writeResource(Title::SceneId, scene({camera(cameraName)}, {object("sheet", 0, "sheet")}));
    }
    Title* title() const {
        return dynamic_cast<Title*>(application->activityAt(DemoActivityId::Title));
    }
};

TEST_F(TitleTest, ASwitchAppliedLateStartsTheSceneClockLateAndOnlyOnce) {
    writeTitleScene();
    startShow();
    runToPart(DemoActivityId::Title, 0.03);
    frame(0.02);
    ASSERT_NE(title(), nullptr);
    VekScene3D* scene = title()->scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(title()->camera(), nullptr);
    // The last point passed is the fade 0.001 s after the switch: the clock started about
    // 0.03 s in and ran on with the frame.
    const double sinceStart = showTime() - 10.0 - DemoTimeLine::FadeGap;
    EXPECT_NEAR(scene->clock()->position(), sinceStart, 1e-3);
    EXPECT_NEAR(sinceStart, 0.049, 1e-3);
    EXPECT_FALSE(scene->clock()->isPaused());

    play(0.2);
    const float before = scene->clock()->position();
    EXPECT_EQ(title()->deactivate(), 0);
    EXPECT_EQ(title()->activate(false), 0);
    EXPECT_EQ(title()->scene(), scene);
    EXPECT_FLOAT_EQ(scene->clock()->position(), before) << "no second alignment";
    EXPECT_TRUE(linesOf(Title::ReportName).empty()) << stderrText();
}

TEST_F(TitleTest, ThePictureKeepsItsSixteenNineBandOnAnyDisplay) {
    struct Case {
        int width;
        int height;
        // A point inside the band and one in a bar.
        int inX, inY, barX, barY;
    };
    const Case cases[] = {
        {320, 240, 160, 32, 160, 27}, // 4:3: bars of 30 above and below
        {400, 180, 42, 90, 37, 90},   // wider: bars of 40 left and right
        {320, 180, 1, 1, 0, 0},       // 16:9 itself: no bar (both points inside)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useDisplay(c.width, c.height);
        writeTitleScene();
        startShow();
        runToPart(DemoActivityId::Title, 0.0);
        play(1.2);
        EXPECT_TRUE(near(pixelAt(c.width / 2, c.height / 2), 255, 0, 0));
        EXPECT_TRUE(near(pixelAt(c.inX, c.inY), 255, 0, 0));
        if (c.width * 9 != c.height * 16) {
            EXPECT_TRUE(near(pixelAt(c.barX, c.barY), 0, 0, 0));
        }
        stderrText();
        stop();
    }
}

TEST_F(TitleTest, MissingDataDrawsBlackAndIsNamedOnce) {
    enum class Lacks { SceneFile, Camera, List };
    struct Case {
        Lacks lacks;
        const char* named;
    };
    const Case cases[] = {
        {Lacks::SceneFile, "missing scene 27"},
        {Lacks::Camera, "missing camera \"camera_1\""},
        {Lacks::List, "missing the resources"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        writeList();
        if (c.lacks == Lacks::Camera)
            writeTitleScene("camera_2");
        if (c.lacks == Lacks::List)
            std::filesystem::remove(dir.file("data/res.vrs"));
        startShow();
        runToPart(DemoActivityId::Title, 0.0);
        play(1.5);
        EXPECT_TRUE(near(pixelAt(160, 90), 0, 0, 0));
        const std::vector<std::string> lines = linesOf(Title::ReportName);
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        stop();
        std::filesystem::remove(dir.file(resourceFile(Title::SceneId)));
    }
}

} // namespace

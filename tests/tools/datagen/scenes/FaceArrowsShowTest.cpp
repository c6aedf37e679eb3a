// The face and arrows parts played over the data set the build generated, through the show's
// application: at two moments of each part the picture is no flat colour, the two pictures
// differ, and the part finds everything it looks up.
#include "../demo/ScenePartTestSupport.h"

#include "demo/parts/arrows/Arrows.h"
#include "demo/parts/arrows/PatternObject3D.h"
#include "demo/parts/face/Face.h"
#include "scene/particles/VekParticlesPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

class FaceArrowsShowTest : public ScenePartTest {
protected:
    void SetUp() override {
        ScenePartTest::SetUp();
        // The generated set beside the program.
        const char* binary = std::getenv("VEK_TEST_BINARY");
        ASSERT_NE(binary, nullptr);
        VekFileSystem::setDataDirectory(std::filesystem::path(binary).parent_path().string());
    }

    std::vector<uint32_t> readFrame() const {
        std::vector<uint32_t> pixels(size_t(displayWidth) * displayHeight);
        glReadPixels(0, 0, displayWidth, displayHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // More than 10 of 255 apart in a channel.
    static bool differ(uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16}) {
            const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d > 10 || d < -10)
                return true;
        }
        return false;
    }
    // The share of pixels off the commonest colour.
    static double variety(const std::vector<uint32_t>& pixels) {
        std::map<uint32_t, size_t> counts;
        for (uint32_t p : pixels)
            ++counts[p & 0xFFFFFF];
        uint32_t commonest = 0;
        size_t most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most) {
                most = count;
                commonest = colour;
            }
        size_t off = 0;
        for (uint32_t p : pixels)
            off += differ(p, commonest) ? 1 : 0;
        return double(off) / double(pixels.size());
    }
    static double changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t off = 0;
        for (size_t i = 0; i < a.size(); ++i)
            off += differ(a[i], b[i]) ? 1 : 0;
        return double(off) / double(a.size());
    }

    // The part played from its start; frames taken at the two moments (seconds into it).
    void playAndLook(int32_t activityId, const char* reportName, double first, double second) {
        startShow();
        runToPart(activityId, 0.02);
        play(first, 0.1);
        const std::vector<uint32_t> early = readFrame();
        play(second - first, 0.1);
        const std::vector<uint32_t> late = readFrame();
        EXPECT_EQ(application->currentActivityId(), activityId);
        EXPECT_GT(variety(early), 0.01);
        EXPECT_GT(variety(late), 0.01);
        EXPECT_GT(changed(early, late), 0.01);
        EXPECT_TRUE(linesOf(reportName).empty()) << stderrText();
    }
};

TEST_F(FaceArrowsShowTest, TheFaceTurnsAndSparks) {
    playAndLook(DemoActivityId::Face, Face::ReportName, 2.0, 6.0);
    auto* face = dynamic_cast<Face*>(application->activityAt(DemoActivityId::Face));
    ASSERT_NE(face, nullptr);
    for (int n = 1; n <= Face::EmitterCount; ++n)
        EXPECT_NE(face->emitter(n), nullptr) << n;
    EXPECT_GT(face->pool()->aliveCount(), 0);
}

TEST_F(FaceArrowsShowTest, TheArrowsBuildThePicture) {
    playAndLook(DemoActivityId::Arrows, Arrows::ReportName, 4.0, 12.0);
    auto* arrows = dynamic_cast<Arrows*>(application->activityAt(DemoActivityId::Arrows));
    ASSERT_NE(arrows, nullptr);
    EXPECT_GT(arrows->total(), 500.0f);
    EXPECT_GT(arrows->released(), 0);
    EXPECT_GT(arrows->patternObject()->copyCount(), 0u);
}

} // namespace

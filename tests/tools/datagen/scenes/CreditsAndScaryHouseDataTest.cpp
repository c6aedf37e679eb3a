// The credits and the scary house over the generated data set, as the show plays them: each
// part at two moments of its time shows a picture (not one flat colour) that changes between
// them, and nothing is reported missing.
#include "../demo/ScenePartTestSupport.h"

#include "core/io/VekFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The folder beside the program that holds the data set the build generated.
std::string programDirectory() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    return binary ? std::filesystem::path(binary).parent_path().string() + "/" : "./";
}

// The whole frame, 0xRRGGBB per pixel.
std::vector<uint32_t> readFrame(int width, int height) {
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < rgba.size(); i += 4)
        pixels.push_back(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return pixels;
}

// The share of pixels more than 10/255 away from the frame's commonest colour in a channel.
double shareUnlikeCommonest(const std::vector<uint32_t>& pixels) {
    std::map<uint32_t, size_t> counts;
    for (uint32_t p : pixels)
        ++counts[p];
    uint32_t commonest = 0;
    size_t most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            commonest = colour;
        }
    size_t unlike = 0;
    for (uint32_t p : pixels)
        for (int shift : {16, 8, 0})
            if (std::abs(int(p >> shift & 0xFF) - int(commonest >> shift & 0xFF)) > 10) {
                ++unlike;
                break;
            }
    return double(unlike) / double(pixels.size());
}

struct PartCase {
    int32_t activityId;
    const char* reportName;
};

class PartsOverDataSetTest : public ScenePartTest, public testing::WithParamInterface<PartCase> {
protected:
    void SetUp() override {
        ScenePartTest::SetUp();
        // The program's folder in place of the test's own.
        VekFileSystem::setDataDirectory(programDirectory());
    }
};

TEST_P(PartsOverDataSetTest, ShowsAChangingPictureWithNothingMissing) {
    const PartCase& part = GetParam();
    ASSERT_TRUE(std::filesystem::exists(programDirectory() + "data/res.vrs"));
    double length = 0.0;
    const auto events = DemoTimeLine::events();
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (int32_t(events[i].event) + DemoActivityId::PartTagOffset == part.activityId)
            length = events[i + 1].time - events[i].time;
    ASSERT_GT(length, 0.0);
    startShow();
    runToPart(part.activityId, 0.01);
    std::vector<uint32_t> shots[2];
    for (int k = 0; k < 2; ++k) {
        // A third and two thirds of the way, in steps of a tenth of a second.
        play(length / 3.0, 0.1);
        shots[k] = readFrame(Width, Height);
        EXPECT_GE(shareUnlikeCommonest(shots[k]), 0.01) << "moment " << k;
    }
    size_t changed = 0;
    for (size_t i = 0; i < shots[0].size(); ++i)
        changed += shots[0][i] != shots[1][i];
    EXPECT_GT(changed, shots[0].size() / 100);
    EXPECT_TRUE(linesOf(part.reportName).empty()) << stderrText();
}

INSTANTIATE_TEST_SUITE_P(Parts, PartsOverDataSetTest,
                         testing::Values(PartCase{DemoActivityId::Credits, "part 6 (credits)"},
                                         PartCase{DemoActivityId::ScaryHouse,
                                                  "part 7 (scary house)"}));

} // namespace

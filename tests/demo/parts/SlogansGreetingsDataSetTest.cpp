// Parts 12 and 13 played over the data set the build generated: at two moments of each part
// the picture is more than one flat colour and changes between them, and nothing is missing.
#include "ScenePartTestSupport.h"

#include "demo/parts/airplanes/Airplanes.h"
#include "demo/parts/slogans/Slogans.h"

#include "core/io/VekFileSystem.h"
#include "platform/VekGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// Fixture that points the file system at the data folder beside the test binary, so these parts
// play over the real data set and not over small fixtures.
class SlogansGreetingsDataSetTest : public ScenePartTest {
protected:
    void SetUp() override {
        ScenePartTest::SetUp();
        // The binary's path comes from the environment. Without it the test stops here.
        const char* binary = std::getenv("VEK_TEST_BINARY");
        ASSERT_NE(binary, nullptr);
        const std::string folder = std::filesystem::path(binary).parent_path().string() + "/";
        // The resource list must already sit beside the binary; on failure the message prints the
        // folder that was looked in.
        ASSERT_TRUE(std::filesystem::exists(folder + "data/res.vrs")) << folder;
        VekFileSystem::setDataDirectory(folder);
    }

    // One packed 32-bit value per pixel, read from the bottom-left corner, with bytes in R, G, B,
    // A order in memory.
    std::vector<uint32_t> readFrame() const {
        std::vector<uint32_t> pixels(size_t(displayWidth) * size_t(displayHeight));
        glReadPixels(0, 0, displayWidth, displayHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // The share of pixels further than 10/255 in some channel from the commonest colour.
    static double unlikeCommonest(const std::vector<uint32_t>& pixels) {
        // The top byte is forced to 0xFF before counting, so two pixels that differ only in that
        // byte count as one colour.
        std::map<uint32_t, size_t> counts;
        for (uint32_t p : pixels)
            ++counts[p | 0xFF000000u];
        uint32_t commonest = 0;
        size_t most = 0;
        // Only a strictly larger count replaces the leader, so on a tie the colour first in map
        // order (the lowest value) stays the commonest.
        for (const auto& [colour, count] : counts)
            if (count > most) {
                most = count;
                commonest = colour;
            }
        size_t unlike = 0;
        for (uint32_t p : pixels)
            if (differs(p, commonest))
                ++unlike;
        // For example, 30 unlike pixels out of 1000 give 0.03, which passes the 0.01 bound below.
        return double(unlike) / double(pixels.size());
    }
    // Only the low three bytes are compared, each allowed up to 10 apart: 100 against 110 is
    // alike, 100 against 111 differs.
    static bool differs(uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 10)
                return true;
        return false;
    }
    // Both frames come from readFrame, so they have the same length and are compared pixel by
    // pixel.
    static double changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (differs(a[i], b[i]))
                ++n;
        return double(n) / double(a.size());
    }
};

TEST_F(SlogansGreetingsDataSetTest, EachPartShowsAMovingPictureWithNothingMissing) {
    struct Case {
        int32_t id;
        const char* name;
        double first;
        double second;
    };
    // Each case gives an activity id, the name the part reports under, and two play times in
    // seconds.
    const Case cases[] = {{6, Slogans::ReportName, 3.0, 11.0},
                          {12, Airplanes::ReportName, 4.0, 15.0}};
    // The show starts once, and both cases play in that same run, one after the other.
    startShow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runToPart(c.id, 0.0);
        play(c.first, 0.1);
        const std::vector<uint32_t> early = readFrame();
        // Playing the difference puts the second frame at c.second, counted the same way as
        // c.first.
        play(c.second - c.first, 0.1);
        const std::vector<uint32_t> late = readFrame();
        // Each frame must have over 1% of its pixels away from its commonest colour, and over 2%
        // of pixels must change between the two frames.
        EXPECT_GT(unlikeCommonest(early), 0.01);
        EXPECT_GT(unlikeCommonest(late), 0.01);
        EXPECT_GT(changed(early, late), 0.02);
    }
    // Stderr is read once after both parts. Any line that carries a part's report name fails that
    // case.
    const std::string errors = stderrText();
    for (const Case& c : cases)
        EXPECT_EQ(errors.find(c.name), std::string::npos) << errors;
}

} // namespace

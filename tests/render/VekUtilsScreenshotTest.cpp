/*
 * Checks VekUtils::screenshot and VekUtils::saveScreenshot against a real 64 x 64 GL context whose
 * framebuffer SetUp paints with two clears. The screenshot comes back as an image of B, G, R bytes
 * whose first row is the display's bottom row. saveScreenshot writes that image as an uncompressed
 * 24-bit TGA without the top-left origin bit, and reports and prints its path. The fixture sets
 * the pack alignment to 4 so the first test can see that screenshot puts it back.
 */
#include "TempDir.h"
#include "TestGL.h"

#include "app/VekDevice.h"
#include "core/text/VekUtils.h"
#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekImage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class VekUtilsScreenshotTest : public ::testing::Test {
protected:
    // The display's top half red, its bottom half blue.
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(64, 64));
        VekDevice::shared()->setDisplaySize(64, 64);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // GL window rows count up from the bottom, so rows 32 to 63 are the top half.
        glScissor(0, 32, 64, 32);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    void TearDown() override {
        // The last test sets a null platform and a 0 x 0 display; both are put back for the next
        // test.
        VekPlatform::setShared(nullptr);
        VekDevice::shared()->setDisplaySize(64, 64);
    }
};

TEST_F(VekUtilsScreenshotTest, ImageHoldsBlueGreenRedRowsBottomFirst) {
    // An odd width: rows of 3 x 5 bytes are not a multiple of 4, so a missing pack alignment of 1
    // would shear the image.
    VekImage* image = VekUtils::screenshot(10, 0, 5, 64);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 5u);
    EXPECT_EQ(image->getHeight(), 64u);
    EXPECT_EQ(image->getBytesPerPixel(), 3);
    uint8_t* pixel = nullptr;
    // Rows 0 to 31 are the display's bottom half, which is blue, so in B, G, R order they read
    // 255, 0, 0.
    for (uint32_t y : {0u, 31u}) {
        ASSERT_EQ(image->pixelAt(4, y, &pixel), 3);
        EXPECT_EQ((std::array{pixel[0], pixel[1], pixel[2]}), (std::array<uint8_t, 3>{255, 0, 0}))
            << y;
    }
    // Rows 32 to 63 are the top half, red: 0, 0, 255.
    for (uint32_t y : {32u, 63u}) {
        ASSERT_EQ(image->pixelAt(4, y, &pixel), 3);
        EXPECT_EQ((std::array{pixel[0], pixel[1], pixel[2]}), (std::array<uint8_t, 3>{0, 0, 255}))
            << y;
    }
    vekRelease(image);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // screenshot leaves the caller's alignment of 4 as it found it.
    EXPECT_EQ(alignment, 4);
    // A zero-width region gives no image.
    EXPECT_EQ(VekUtils::screenshot(0, 0, 0, 10), nullptr);
}

TEST_F(VekUtilsScreenshotTest, SavedFileShowsUpright) {
    TempDir dir;
    // Without a shared platform saveScreenshot returns -2, as the last test shows.
    VekPlatform::setShared(TestGL::platform());
    std::string path;
    testing::internal::CaptureStdout();
    const int32_t result = VekUtils::saveScreenshot(dir.path().c_str(), "shot.tga", &path);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    EXPECT_EQ(path, dir.file("shot.tga"));
    EXPECT_NE(printed.find(path), std::string::npos) << printed;

    const std::string file = dir.read("shot.tga");
    // An 18-byte header, then 64 x 64 pixels of 3 bytes each: 18 + 12288 = 12306 bytes.
    ASSERT_EQ(file.size(), 18u + 64u * 64u * 3u);
    // Image type 2 is uncompressed true colour; byte 16 holds the bits per pixel.
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[16], 24);
    // No top-left bit: the first stored row is the bottom one, which is blue (stored B, G, R).
    EXPECT_EQ(file[17] & 0x20, 0);
    EXPECT_EQ(file.substr(18, 3), std::string("\xFF\x00\x00", 3));
    // The last pixel stored is the right end of the top row: red, in B, G, R order.
    EXPECT_EQ(file.substr(file.size() - 3), std::string("\x00\x00\xFF", 3));

    // Read as a viewer would, top row first: red on top.
    VekImage shown;
    ASSERT_EQ(shown.load(path.c_str(), 0), 0);
    uint8_t* pixel = nullptr;
    ASSERT_EQ(shown.pixelAt(0, 0, &pixel), 3);
    EXPECT_EQ((std::array{pixel[0], pixel[1], pixel[2]}), (std::array<uint8_t, 3>{255, 0, 0}));
}

TEST_F(VekUtilsScreenshotTest, NoDisplaySizeOrNoPathSavesNothing) {
    TempDir dir;
    VekPlatform::setShared(nullptr);
    std::string path = "stale";
    // With no platform the call returns -2 and empties the out path rather than leaving it stale.
    EXPECT_EQ(VekUtils::saveScreenshot(dir.path().c_str(), "shot.tga", &path), -2);
    EXPECT_EQ(path, "");
    VekDevice::shared()->setDisplaySize(0, 0);
    // A 0 x 0 display gives -1; the out pointer may be null here.
    EXPECT_EQ(VekUtils::saveScreenshot(dir.path().c_str(), "shot.tga", nullptr), -1);
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

} // namespace

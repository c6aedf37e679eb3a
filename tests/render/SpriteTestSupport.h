#pragma once

#include "Held.h"
#include "TGATestSupport.h"
#include "TempDir.h"
#include "TestGL.h"

#include "app/VekDevice.h"
#include "core/math/VekPoint2F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace SpriteTest {

constexpr int32_t Size = 64;
using TGATest::Black;
using TGATest::Blue;
using TGATest::Green;
using TGATest::Red;
using TGATest::White;

// The pixel at screen (x, y), origin top left, as 0xRRGGBB.
inline uint32_t screenPixel(int32_t x, int32_t y) {
    return TestGL::pixel(x, Size - 1 - y) >> 8;
}

inline bool near(uint32_t rgb, uint32_t expected) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(rgb >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 2)
            return false;
    return true;
}

// Each point of the list lit in the colour, within the tolerance.
#define EXPECT_SCREEN(x, y, rgb)                                                                   \
    EXPECT_PRED2(SpriteTest::near, SpriteTest::screenPixel(x, y), rgb)                             \
        << "at screen (" << (x) << ", " << (y) << ")"

// Four corners as u, v pairs; empty for null.
inline std::vector<float> coords(const VekPoint2F* corners) {
    std::vector<float> out;
    for (int i = 0; corners && i < 4; ++i) {
        out.push_back(corners[i].x());
        out.push_back(corners[i].y());
    }
    return out;
}

// A 16 x 16 picture of four quadrants: red top left, green top right, blue bottom left, white
// bottom right.
inline TGATest::Picture quadrants() {
    TGATest::Picture p{16, 16, 3, {}};
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const uint32_t c = y < 8 ? (x < 8 ? Red : Green) : (x < 8 ? Blue : White);
            p.bytes.insert(p.bytes.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return p;
}

// A real GL context the device reports as the display, a current 2D camera fitted to it with
// its pixel projection applied, and a black frame. Every texture must be gone at the end.
class SpriteGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(Size, Size));
        VekDevice::shared()->setDisplaySize(float(Size), float(Size));
        resetGL();
        camera_ = VekCamera::createCurrent(VekCameraType::Plain, 0);
        ASSERT_NE(camera_, nullptr);
        camera_->fitToDisplay();
        camera_->applyOrtho();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        VekCamera::destroyCurrent();
        resetGL();
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
    }
    static void resetGL() {
        glViewport(0, 0, Size, Size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    // A TGA file of the picture, bottom row first, in the test's directory.
    std::string writeTGA(const std::string& name, const TGATest::Picture& picture) {
        TGATest::Header h;
        h.type = 2;
        return dir_.write(name, TGATest::file(picture, h));
    }

    TempDir dir_;
    VekCamera* camera_ = nullptr;
};

} // namespace SpriteTest

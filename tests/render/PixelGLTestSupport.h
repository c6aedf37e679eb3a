#pragma once

#include "TestGL.h"

#include "platform/VekGL.h"
#include "render/VekRenderTarget.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace PixelGLTest {

constexpr int32_t Size = 64;

// A Size x Size context whose units are pixels, origin bottom left; the tear-down leaves the GL
// state and the pictures' budget as the next test expects them.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(Size, Size));
        glViewport(0, 0, Size, Size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, Size, 0, Size, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        VekRenderTarget::setBudget(VekRenderTarget::DefaultBudget);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

} // namespace PixelGLTest

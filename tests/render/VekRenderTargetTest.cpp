// Offscreen pictures in a real GL context: sizes, the shared budget, and premultiplied drawing.
#include "TestGL.h"

#include "platform/VekGL.h"
#include "render/VekRenderTarget.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int32_t Size = 64;

class VekRenderTargetTest : public ::testing::Test {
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
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    static void rectangle(float x, float y, float w, float h) {
        glBegin(GL_QUADS);
        glVertex2f(x, y);
        glVertex2f(x + w, y);
        glVertex2f(x + w, y + h);
        glVertex2f(x, y + h);
        glEnd();
    }
    static void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static bool near(uint32_t a, uint32_t b) {
        for (int shift : {24, 16, 8}) {
            const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
            if (d > 2 || d < -2)
                return false;
        }
        return true;
    }
};

TEST_F(VekRenderTargetTest, SizesOutsideWhatGLOrTheBudgetAllowAreRefused) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    VekRenderTarget target;
    struct Case {
        int32_t width, height;
        int32_t result;
    } cases[] = {{0, 5, -1}, {5, -1, -1}, {limit + 1, 4, -1}, {4, 4, 0}, {100, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(target.reserve(c.width, c.height), c.result) << c.width << " x " << c.height;
        EXPECT_EQ(target.textureName() != 0, c.result == 0) << c.width << " x " << c.height;
    }
    target.release();
    VekRenderTarget::setBudget(64 * 64 * 4);
    EXPECT_EQ(target.reserve(65, 10), -1); // two blocks wide: beyond the whole budget
    EXPECT_EQ(target.textureName(), 0u);
    EXPECT_EQ(target.begin(), -1);
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
}

TEST_F(VekRenderTargetTest, ATextureIsKeptWhileTheUsedAreaFitsIt) {
    VekRenderTarget target;
    ASSERT_EQ(target.reserve(10, 10), 0);
    const uint32_t name = target.textureName();
    const size_t bytes = target.bytes();
    EXPECT_EQ(VekRenderTarget::bytesInUse(), bytes);
    ASSERT_EQ(target.reserve(60, 20), 0);
    EXPECT_EQ(target.textureName(), name);
    EXPECT_EQ(target.width(), 60);
    ASSERT_EQ(target.reserve(70, 20), 0);
    EXPECT_GT(target.bytes(), bytes);
    EXPECT_EQ(VekRenderTarget::bytesInUse(), target.bytes());
    EXPECT_FALSE(glIsTexture(name));
    target.release();
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
}

TEST_F(VekRenderTargetTest, TheLeastRecentlyDrawnPictureMakesRoom) {
    VekRenderTarget a, b, c;
    for (VekRenderTarget* t : {&a, &b}) {
        ASSERT_EQ(t->reserve(8, 8), 0);
        ASSERT_EQ(t->begin(), 0);
        t->end();
    }
    VekRenderTarget::setBudget(a.bytes() * 2);
    // a drawn after b: b is the oldest now.
    a.draw(0, 0);
    ASSERT_EQ(c.reserve(8, 8), 0);
    EXPECT_TRUE(a.hasPicture());
    EXPECT_FALSE(b.hasPicture());
    EXPECT_EQ(b.textureName(), 0u);
    EXPECT_EQ(VekRenderTarget::bytesInUse(), a.bytes() * 2);
    VekRenderTarget::releaseAll();
    EXPECT_EQ(a.textureName(), 0u);
    EXPECT_EQ(c.textureName(), 0u);
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
}

TEST_F(VekRenderTargetTest, APictureBlendsAsItsContentDrawnDirectly) {
    // Two overlapping translucent quads, drawn straight onto blue and through a picture.
    auto content = [] {
        glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
        rectangle(4, 4, 16, 16);
        glColor4f(0.0f, 1.0f, 0.0f, 0.25f);
        rectangle(12, 12, 16, 16);
    };
    clear(0, 0, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    content();
    const uint32_t direct[] = {TestGL::pixel(8, 8), TestGL::pixel(16, 16), TestGL::pixel(24, 24),
                               TestGL::pixel(40, 40)};

    VekRenderTarget target;
    ASSERT_EQ(target.reserve(32, 32), 0);
    clear(0, 0, 1);
    ASSERT_EQ(target.begin(), 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    content();
    target.end();
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], Size);
    // The clear of the picture did not reach the window.
    EXPECT_TRUE(near(TestGL::pixel(8, 8), 0x0000FFFF));
    target.draw(0, 0);
    EXPECT_TRUE(near(TestGL::pixel(8, 8), direct[0]));
    EXPECT_TRUE(near(TestGL::pixel(16, 16), direct[1]));
    EXPECT_TRUE(near(TestGL::pixel(24, 24), direct[2]));
    EXPECT_TRUE(near(TestGL::pixel(40, 40), direct[3]));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace

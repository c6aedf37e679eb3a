// The show's end-of-frame fence: each frame's end leaves that frame fenced in the real driver,
// its drawing in the buffer and the GL state as it was; release lets the fence go.
#include "TestGL.h"

#include "demo/show/FrameFence.h"
#include "platform/VekGL.h"

#include <gtest/gtest.h>

namespace {

// True when a wait for the fence ends with it signalled (without a flush of its own).
bool waitEnds(GLsync fence) {
    const GLenum status = glClientWaitSync(fence, 0, FrameFence::WaitNanoseconds);
    return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
}

TEST(FrameFenceTest, EachFrameEndFencesTheFrameAndLeavesItsDrawingAndState) {
    ASSERT_TRUE(TestGL::ensure());
    const GLuint texture = [] {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }();
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);

    FrameFence fence;
    EXPECT_EQ(fence.pending(), nullptr);
    const GLfloat greens[] = {0.0f, 1.0f, 0.5f};
    for (GLfloat green : greens) {
        SCOPED_TRACE(green);
        glClearColor(0.0f, green, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        fence.endFrame();
        ASSERT_NE(fence.pending(), nullptr);
        EXPECT_TRUE(glIsSync(fence.pending()));
        // The fence follows the frame's drawing and is already in the driver's queue: waiting
        // needs no flush and ends.
        EXPECT_TRUE(waitEnds(fence.pending()));
        const uint32_t pixel = TestGL::pixel(10, 10);
        EXPECT_NEAR(double((pixel >> 16) & 0xFF), double(green) * 255.0, 2.0);
        EXPECT_EQ(pixel & 0xFF00FFFFu, 0x000000FFu);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), texture);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(source, GL_ONE);

    fence.release();
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

TEST(FrameFenceTest, ReleaseLetsTheFenceGoAndTheNextFrameStartsAgain) {
    ASSERT_TRUE(TestGL::ensure());
    FrameFence fence;
    // Nothing to let go yet, and twice in a row: both harmless.
    fence.release();
    fence.endFrame();
    fence.release();
    EXPECT_EQ(fence.pending(), nullptr);
    fence.release();
    EXPECT_EQ(fence.pending(), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    fence.endFrame();
    ASSERT_NE(fence.pending(), nullptr);
    EXPECT_TRUE(glIsSync(fence.pending()));
    fence.endFrame();
    EXPECT_TRUE(glIsSync(fence.pending()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    fence.release();
}

} // namespace

// The driver's warm-up run in the preload: it must leave the GL state (the framebuffer bound
// included) and the frame as they were (apart from its corner, back to black) and upload none of
// the show's textures.
#include "FakePlatform.h"
#include "TestGL.h"

#include "demo/show/Application.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The state a part or the application could have left when the preload runs.
struct GLSnapshot {
    std::vector<GLint> integers;
    std::vector<GLboolean> enabled;
    std::vector<GLfloat> floats;
    std::vector<const void*> pointers;

    static GLSnapshot take() {
        GLSnapshot s;
        for (GLenum name :
             {GL_BLEND_SRC, GL_BLEND_DST, GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK, GL_SHADE_MODEL,
              GL_MATRIX_MODE, GL_TEXTURE_BINDING_2D, GL_ACTIVE_TEXTURE, GL_CLIENT_ACTIVE_TEXTURE,
              GL_COLOR_ARRAY_SIZE, GL_VERTEX_ARRAY_SIZE, GL_CULL_FACE_MODE, GL_UNPACK_ALIGNMENT,
              GL_FRAMEBUFFER_BINDING, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA}) {
            GLint value = -1;
            glGetIntegerv(name, &value);
            s.integers.push_back(value);
        }
        std::array<GLint, 4> box{};
        glGetIntegerv(GL_VIEWPORT, box.data());
        s.integers.insert(s.integers.end(), box.begin(), box.end());
        glGetIntegerv(GL_SCISSOR_BOX, box.data());
        s.integers.insert(s.integers.end(), box.begin(), box.end());
        GLint env = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        s.integers.push_back(env);
        for (GLenum name : {GL_TEXTURE_WRAP_S, GL_TEXTURE_MIN_FILTER}) {
            GLint value = -1;
            glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
            s.integers.push_back(value);
        }
        for (GLenum name : {GL_BLEND, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_CULL_FACE, GL_SCISSOR_TEST,
                            GL_TEXTURE_GEN_S, GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY,
                            GL_TEXTURE_COORD_ARRAY})
            s.enabled.push_back(glIsEnabled(name));
        for (GLenum name : {GL_CURRENT_COLOR, GL_COLOR_CLEAR_VALUE}) {
            std::array<GLfloat, 4> value{};
            glGetFloatv(name, value.data());
            s.floats.insert(s.floats.end(), value.begin(), value.end());
        }
        for (GLenum name : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX, GL_TEXTURE_MATRIX}) {
            std::array<GLfloat, 16> value{};
            glGetFloatv(name, value.data());
            s.floats.insert(s.floats.end(), value.begin(), value.end());
        }
        for (GLenum name : {GL_VERTEX_ARRAY_POINTER, GL_COLOR_ARRAY_POINTER}) {
            void* value = nullptr;
            glGetPointerv(name, &value);
            s.pointers.push_back(value);
        }
        return s;
    }
};

TEST(ApplicationWarmUpTest, LeavesStateFrameAndTexturesAsTheyWere) {
    ASSERT_TRUE(TestGL::ensure(64, 64));
    // A show texture loaded by the preload: pixels, no texture object.
    VekTexture* shown = nullptr;
    ASSERT_EQ(VekTexture::createEmpty("part_texture", &shown, 0,
                                      VekTextureFlags::Shareable | VekTextureFlags::Mipmaps, 8, 8,
                                      VekPixelFormatRGBA),
              0);
    const size_t textures = VekTexture::container().size();

    // Everything away from its default, so that a state put back to a default shows.
    GLuint bound = 0;
    glGenTextures(1, &bound);
    glBindTexture(GL_TEXTURE_2D, bound);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GEQUAL);
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_TEXTURE_GEN_S);
    glViewport(3, 4, 50, 40);
    glScissor(1, 2, 60, 50);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const float colours[] = {0.5f, 0.5f, 0.5f};
    const float vertices[] = {0.0f, 0.0f, 0.0f, 0.0f};
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, 0, colours);
    glVertexPointer(4, GL_FLOAT, 0, vertices);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 3.0, -4.0, 5.0, -1.0, 7.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(2.0f, 2.0f, 1.0f);
    // A frame with something on it, then the scissor on as a part may leave it.
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glFinish();
    const uint32_t frame = TestGL::pixel(20, 20);
    const GLSnapshot before = GLSnapshot::take();

    Application::warmUpDriver();

    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const GLSnapshot after = GLSnapshot::take();
    EXPECT_EQ(after.integers, before.integers);
    EXPECT_EQ(after.enabled, before.enabled);
    EXPECT_EQ(after.floats, before.floats);
    EXPECT_EQ(after.pointers, before.pointers);
    // The corner it drew into is black again; the rest of the frame is untouched.
    EXPECT_EQ(TestGL::pixel(0, 0), 0x000000FFu);
    EXPECT_EQ(TestGL::pixel(1, 1), 0x000000FFu);
    EXPECT_EQ(TestGL::pixel(2, 2), frame);
    EXPECT_EQ(TestGL::pixel(20, 20), frame);
    // No texture of the show was made or uploaded, and the bound one is still a texture.
    EXPECT_EQ(VekTexture::container().size(), textures);
    EXPECT_FALSE(shown->isUploaded());
    EXPECT_TRUE(shown->hasPixels());
    EXPECT_TRUE(glIsTexture(bound));

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glDisableClientState(GL_COLOR_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glViewport(0, 0, 64, 64);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &bound);
    vekRelease(shown);
}

} // namespace

TEST(ApplicationWarmUpTest, TheBlackFramePresentsOnceAndLeavesTheBackBufferBlack) {
    ASSERT_TRUE(TestGL::ensure(64, 64));
    // Counts the swap; the test's GL context stays current.
    FakePlatform counting;
    VekPlatform* shared = VekPlatform::shared();
    VekPlatform::setShared(&counting);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A part may leave the scissor on, writes masked and another clear colour.
    glScissor(1, 2, 3, 4);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    const GLSnapshot before = GLSnapshot::take();

    Application::presentBlackFrame();

    VekPlatform::setShared(shared);
    EXPECT_EQ(counting.swapTimes.size(), 1u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const GLSnapshot after = GLSnapshot::take();
    EXPECT_EQ(after.integers, before.integers);
    EXPECT_EQ(after.enabled, before.enabled);
    EXPECT_EQ(after.floats, before.floats);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[1], GLboolean(GL_FALSE));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // Black all over, the scissor's box included, and the depth cleared to the far plane.
    for (int xy : {0, 2, 20, 63})
        EXPECT_EQ(TestGL::pixel(xy, xy), 0x000000FFu) << xy;
    float depth = 0.0f;
    glReadPixels(20, 20, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f);
}

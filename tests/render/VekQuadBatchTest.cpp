// Fills and render-target pictures gathered into one draw, read back against what they draw
// alone, in a real GL context.
#include "PixelGLTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekRect2F.h"
#include "platform/VekGL.h"
#include "render/VekDrawStyle.h"
#include "render/VekQuadBatch.h"
#include "render/VekRenderTarget.h"
#include "render/VekShapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using PixelGLTest::Size;

class VekQuadBatchTest : public PixelGLTest::Fixture {
protected:
    void SetUp() override {
        PixelGLTest::Fixture::SetUp();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        VekQuadBatch::end();
        PixelGLTest::Fixture::TearDown();
    }
    // A picture of size x size pixels in one colour.
    static void paint(VekRenderTarget* target, int size, float r, float g, float b) {
        ASSERT_EQ(target->reserve(size, size), 0);
        ASSERT_EQ(target->begin(), 0);
        glDisable(GL_TEXTURE_2D);
        glColor4f(r, g, b, 1);
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(float(size), 0);
        glVertex2f(float(size), float(size));
        glVertex2f(0, float(size));
        glEnd();
        target->end();
    }
    static void fill(float x, float y, float w, float h, const VekColor4F& colour) {
        const VekRect2F rect(x, y, w, h);
        VekShapes::drawRect(&rect, VekFillMode::FlatColor, &colour, nullptr, nullptr, nullptr,
                            VekBlendMode::Alpha, false);
    }
    static std::string hex(uint32_t v) {
        char text[16];
        std::snprintf(text, sizeof(text), "%08X", v);
        return text;
    }
    // The pixels the scene leaves, top bytes only (alpha ignored).
    static void expectPixels(const char* where, const int points[][2], const uint32_t* want,
                             int count) {
        for (int i = 0; i < count; ++i) {
            const uint32_t got = TestGL::pixel(points[i][0], points[i][1]);
            for (int shift : {24, 16, 8}) {
                const int d = int(got >> shift & 0xFF) - int(want[i] >> shift & 0xFF);
                EXPECT_LE(d * d, 4) << where << " at " << points[i][0] << ", " << points[i][1]
                                    << ": " << hex(got) << " against " << hex(want[i]);
            }
        }
    }
};

TEST_F(VekQuadBatchTest, GatheredQuadsDrawLaterAsTheyWouldAloneAndInOrder) {
    const VekColor4F red(1, 0, 0, 1), halfWhite(1, 1, 1, 0.5f);
    VekRenderTarget green;
    paint(&green, 16, 0, 1, 0);
    // A red fill, the green picture over part of it, a translucent white fill over both, and a
    // fill under a translation.
    auto scene = [&] {
        fill(4, 4, 24, 24, red);
        green.draw(16, 16);
        fill(12, 12, 24, 8, halfWhite);
        glPushMatrix();
        glTranslatef(40, 40, 0);
        fill(0, 0, 8, 8, red);
        glPopMatrix();
    };
    const int points[][2] = {{6, 6}, {20, 24}, {14, 14}, {24, 16}, {34, 16}, {44, 44}, {52, 52}};
    const uint32_t want[] = {0xFF0000FF, 0x00FF00FF, 0xFF8080FF, 0x80FF80FF,
                             0x8080FFFF, 0xFF0000FF, 0x0000FFFF};
    scene();
    expectPixels("alone", points, want, 7);

    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(VekQuadBatch::begin());
    EXPECT_FALSE(VekQuadBatch::begin());
    scene();
    // Gathered, not drawn yet.
    EXPECT_EQ(TestGL::pixel(6, 6) >> 8, 0x0000FFu);
    VekQuadBatch::end();
    expectPixels("gathered", points, want, 7);
    EXPECT_FALSE(VekQuadBatch::isOpen());
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekQuadBatchTest, APictureDrawnIntoItsPageMeanwhileLeavesWhatWasGatheredAsItWas) {
    const VekColor4F white(1, 1, 1, 1);
    // The keeper keeps the page when the first picture gives its area back.
    VekRenderTarget keeper, first, second;
    paint(&keeper, 8, 1, 1, 1);
    paint(&first, 16, 1, 0, 0);
    ASSERT_TRUE(VekQuadBatch::begin());
    fill(0, 0, 8, 8, white);
    first.draw(8, 8);
    // Rendering a new picture into the page (the area the first gave back) while both are
    // gathered: they draw first, from the page as it was.
    first.release();
    paint(&second, 16, 0, 1, 0);
    EXPECT_EQ(second.textureName(), keeper.textureName());
    // A fill from the page's white texel after the rendering, and the new picture.
    fill(32, 0, 8, 8, white);
    second.draw(32, 32);
    VekQuadBatch::end();
    const int points[][2] = {{4, 4}, {16, 16}, {36, 4}, {40, 40}};
    const uint32_t want[] = {0xFFFFFFFF, 0xFF0000FF, 0xFFFFFFFF, 0x00FF00FF};
    expectPixels("after rendering", points, want, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekQuadBatchTest, EndingLeavesAPageBoundWhateverDrewLastAndNoPixelChanged) {
    const VekColor4F red(1, 0, 0, 1);
    VekRenderTarget picture;
    paint(&picture, 8, 0, 1, 0);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    const GLubyte grey[4] = {128, 128, 128, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Something drawn with its own texture after the batch's last draw, as a label drawing
    // through its font does; and the batch ending with quads of its own.
    auto foreign = [other] {
        VekQuadBatch::flush();
        glBindTexture(GL_TEXTURE_2D, other);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0.5f, 0.5f);
        glVertex2f(32, 32);
        glVertex2f(40, 32);
        glVertex2f(40, 40);
        glVertex2f(32, 40);
        glEnd();
    };
    for (bool othersLast : {true, false}) {
        SCOPED_TRACE(othersLast ? "other drawing last" : "the batch's quads last");
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(VekQuadBatch::begin());
        fill(8, 8, 8, 8, red);
        foreign();
        if (!othersLast)
            fill(16, 16, 8, 8, red);
        VekQuadBatch::end();
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), picture.textureName());
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        // The origin, where the quad of no area lies, keeps the clear colour.
        const int points[][2] = {{0, 0}, {1, 1}, {12, 12}, {36, 36}, {20, 20}};
        const uint32_t want[] = {0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0x808080FF,
                                 othersLast ? 0x0000FFFFu : 0xFF0000FFu};
        expectPixels("after end", points, want, 5);
    }
    glDeleteTextures(1, &other);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekQuadBatchTest, WhatTheBatchCannotDrawTheSameWayIsLeftToTheCaller) {
    const VekColor4F red(1, 0, 0, 1);
    VekRenderTarget picture;
    paint(&picture, 8, 0, 1, 0);
    const float uv[4] = {0, 0, 1, 1};
    const VekColor4F* colours[4] = {&red, &red, &red, &red};
    // Closed.
    EXPECT_FALSE(VekQuadBatch::addFill(0, 0, 8, 8, colours, false));
    ASSERT_TRUE(VekQuadBatch::begin());
    EXPECT_TRUE(VekQuadBatch::addFill(0, 0, 8, 8, colours, false));
    EXPECT_FALSE(VekQuadBatch::addPicture(0, uv, 0, 0, 8, 8));
    // A scaled model-view.
    glPushMatrix();
    glScalef(2, 2, 1);
    EXPECT_FALSE(VekQuadBatch::addFill(0, 0, 8, 8, colours, false));
    glPopMatrix();
    // Blending other than alpha draws straight away, after what was gathered.
    const VekColor4F green(0, 1, 0, 1);
    const VekRect2F rect(4, 4, 8, 8);
    VekShapes::drawRect(&rect, VekFillMode::FlatColor, &green, nullptr, nullptr, nullptr,
                        VekBlendMode::None, false);
    EXPECT_EQ(TestGL::pixel(2, 2) >> 8, 0xFF0000u);
    EXPECT_EQ(TestGL::pixel(6, 6) >> 8, 0x00FF00u);
    VekQuadBatch::end();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace

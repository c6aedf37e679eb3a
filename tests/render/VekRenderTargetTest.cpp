// Offscreen pictures in a real GL context: areas of shared pages, the budget, and premultiplied
// drawing.
#include "PixelGLTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekRect2F.h"
#include "platform/VekGL.h"
#include "render/VekDrawStyle.h"
#include "render/VekRenderTarget.h"
#include "render/VekShapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using PixelGLTest::Size;

// Adds immediate-mode drawing and pixel comparison helpers to the GL fixture, so each test can
// draw the same content straight to the window and through a picture.
class VekRenderTargetTest : public PixelGLTest::Fixture {
protected:
    // Draws an axis-aligned quad with corners (x, y) and (x + w, y + h) in the current colour,
    // using immediate mode so the content does not depend on any VekShapes state.
    static void rectangle(float x, float y, float w, float h) {
        glBegin(GL_QUADS);
        glVertex2f(x, y);
        glVertex2f(x + w, y);
        glVertex2f(x + w, y + h);
        glVertex2f(x, y + h);
        glEnd();
    }
    // Clears the colour buffer of the bound framebuffer to an opaque colour; when the scissor test
    // is on, only the box is cleared.
    static void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Compares red, green and blue, the top three bytes of two 0xRRGGBBAA pixels, and ignores
    // alpha; 0x7F007FFF and 0x80007EFF are near, differing by 1 in red and in blue.
    static bool near(uint32_t a, uint32_t b) {
        for (int shift : {24, 16, 8}) {
            const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
            // A difference of up to 2 per channel allows for rounding between blending directly
            // and blending through a page.
            if (d > 2 || d < -2)
                return false;
        }
        return true;
    }
};

TEST_F(VekRenderTargetTest, SizesOutsideAPageOrTheBudgetAreRefused) {
    const int32_t side = VekRenderTarget::PageSide;
    VekRenderTarget target;
    // Each row is a requested size and the result reserve must return: 0 to accept, -1 to refuse.
    struct Case {
        int32_t width, height;
        int32_t result;
    } cases[] = {{0, 5, -1}, {5, -1, -1}, {side + 1, 4, -1}, {4, side + 1, -1},
                 {4, 4, 0},  {100, 3, 0}, {side, 60, 0}};
    for (const Case& c : cases) {
        // The same target is reused for every row, so a refusal must also leave it without a
        // texture, even after an earlier success.
        EXPECT_EQ(target.reserve(c.width, c.height), c.result) << c.width << " x " << c.height;
        EXPECT_EQ(target.textureName() != 0, c.result == 0) << c.width << " x " << c.height;
    }
    // bytesInUse is a count shared by all targets, so it returns to 0 only once this last target
    // lets its page go.
    target.release();
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
    // A page of one cell would hold only its white texel; one of four holds three cells.
    VekRenderTarget::setBudget(64 * 64 * 4);
    // A budget the size of one 64 x 64 cell cannot hold a page with room for a picture, so the
    // reserve fails and leaves no texture.
    EXPECT_EQ(target.reserve(4, 4), -1);
    EXPECT_EQ(target.textureName(), 0u);
    // begin without a reserved area is refused.
    EXPECT_EQ(target.begin(), -1);
    VekRenderTarget::setBudget(128 * 128 * 4);
    // 65 wide needs two 64-pixel cells side by side; with the white texel's cell that is three of
    // the four cells the budget allows.
    EXPECT_EQ(target.reserve(65, 10), 0);
    EXPECT_EQ(target.reserve(65, 65), -1); // four cells: the white texel has one
    // The refused reserve also gave back the 65 x 10 area, and with it the page, because no other
    // target held it.
    EXPECT_EQ(target.textureName(), 0u);
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
}

TEST_F(VekRenderTargetTest, AnAreaIsKeptWhileTheUsedAreaFitsIt) {
    const size_t page = size_t(VekRenderTarget::PageSide) * VekRenderTarget::PageSide * 4;
    VekRenderTarget target, other;
    ASSERT_EQ(target.reserve(10, 10), 0);
    const uint32_t name = target.textureName();
    float uv[4], after[4];
    target.textureCoords(uv);
    // Even a 10 x 10 area occupies a whole 64 x 64 cell: bytes counts cells, 64 * 64 * 4 = 16384.
    EXPECT_EQ(target.bytes(), size_t(64 * 64 * 4));
    // bytesInUse counts whole pages, not the cells handed out from them.
    EXPECT_EQ(VekRenderTarget::bytesInUse(), page);
    // 60 x 20 still fits the 64 x 64 cell, so the area stays where it was and its top-left
    // coordinates are unchanged.
    ASSERT_EQ(target.reserve(60, 20), 0);
    target.textureCoords(after);
    EXPECT_EQ(after[0], uv[0]);
    EXPECT_EQ(after[1], uv[1]);
    EXPECT_EQ(target.width(), 60);
    // Texture coordinates are fractions of the page side, so a 60-pixel-wide picture spans 60 /
    // PageSide in u.
    EXPECT_EQ(after[2] - after[0], 60.0f / float(VekRenderTarget::PageSide));
    // 70 wide no longer fits one cell; the area grows to two cells, doubling bytes.
    ASSERT_EQ(target.reserve(70, 20), 0);
    EXPECT_EQ(target.bytes(), size_t(2 * 64 * 64 * 4));
    // Pictures share their page and never overlap.
    ASSERT_EQ(other.reserve(64, 64), 0);
    EXPECT_EQ(target.textureName(), name);
    EXPECT_EQ(other.textureName(), name);
    target.textureCoords(uv);
    other.textureCoords(after);
    // Each coordinate array is {u0, v0, u1, v1}; the areas are disjoint when one lies wholly right
    // of, left of, above or below the other.
    EXPECT_TRUE(after[0] >= uv[2] || after[2] <= uv[0] || after[1] >= uv[3] || after[3] <= uv[1]);
    EXPECT_EQ(VekRenderTarget::bytesInUse(), page);
    // The page goes with its last picture.
    target.release();
    // The page texture survives while another picture still holds an area in it.
    EXPECT_TRUE(glIsTexture(name));
    other.release();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(VekRenderTarget::bytesInUse(), 0u);
}

TEST_F(VekRenderTargetTest, TheLeastRecentlyDrawnPictureMakesRoom) {
    // One page of four cells, the white texel's among them.
    VekRenderTarget::setBudget(128 * 128 * 4);
    VekRenderTarget a, b, c, d;
    for (VekRenderTarget* t : {&a, &b, &c}) {
        // Three 8 x 8 pictures take the three free cells, so the page is full.
        ASSERT_EQ(t->reserve(8, 8), 0);
        ASSERT_EQ(t->begin(), 0);
        t->end();
    }
    // a drawn after b and c: b is the oldest now.
    a.draw(0, 0);
    // d's reserve succeeds by taking the cell of b, the least recently used, so the total stays at
    // one page.
    ASSERT_EQ(d.reserve(8, 8), 0);
    EXPECT_TRUE(a.hasPicture());
    EXPECT_FALSE(b.hasPicture());
    EXPECT_TRUE(c.hasPicture());
    EXPECT_EQ(b.textureName(), 0u);
    EXPECT_EQ(d.textureName(), a.textureName());
    EXPECT_EQ(VekRenderTarget::bytesInUse(), size_t(128 * 128 * 4));
    const uint32_t name = a.textureName();
    // releaseAll empties every target, including a and d, and deletes the page texture.
    VekRenderTarget::releaseAll();
    EXPECT_EQ(a.textureName(), 0u);
    EXPECT_EQ(d.textureName(), 0u);
    EXPECT_FALSE(glIsTexture(name));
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
    // Sample points: red only, red under green, green only, and plain blue outside both quads.
    const uint32_t direct[] = {TestGL::pixel(8, 8), TestGL::pixel(16, 16), TestGL::pixel(24, 24),
                               TestGL::pixel(40, 40)};

    VekRenderTarget target;
    ASSERT_EQ(target.reserve(32, 32), 0);
    // The direct result is cleared away, so only drawing the picture can bring those colours back.
    clear(0, 0, 1);
    // begin binds the page's framebuffer and sets the viewport to the 32 x 32 picture.
    ASSERT_EQ(target.begin(), 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    // Cut to the picture's area: the rest of the page belongs to others.
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // Scissor and viewport start at the same x: both sit on the picture's own area in the page.
    EXPECT_EQ(scissor[0], viewport[0]);
    EXPECT_EQ(scissor[2], 32);
    content();
    // end has to restore the window framebuffer (binding 0), the full viewport of Size and no
    // scissor test, or later drawing would land in the page.
    target.end();
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], Size);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // The clear of the picture did not reach the window.
    EXPECT_TRUE(near(TestGL::pixel(8, 8), 0x0000FFFF));
    // Composited over the same blue, the picture has to give the direct pixels within 2 per
    // channel; (40, 40) lies outside the 32 x 32 picture and stays blue.
    target.draw(0, 0);
    EXPECT_TRUE(near(TestGL::pixel(8, 8), direct[0]));
    EXPECT_TRUE(near(TestGL::pixel(16, 16), direct[1]));
    EXPECT_TRUE(near(TestGL::pixel(24, 24), direct[2]));
    EXPECT_TRUE(near(TestGL::pixel(40, 40), direct[3]));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekRenderTargetTest, FillsSampleThePagesWhiteTexelOnceAPictureIsDrawnIntoIt) {
    clear(0, 0, 0);
    const VekColor4F green(0, 1, 0, 1), yellow(1, 1, 0, 1);
    const VekRect2F left(4, 4, 24, 24), right(36, 36, 24, 24);
    VekRenderTarget target;
    ASSERT_EQ(target.reserve(16, 16), 0);
    ASSERT_EQ(target.begin(), 0);
    glColor4f(1, 0, 0, 1);
    // Red fills the whole 16 x 16 picture.
    rectangle(0, 0, 16, 16);
    // Inside a picture the page is the framebuffer: a fill there (the right half) does not
    // sample it.
    const VekRect2F half(8, 0, 8, 16);
    VekShapes::drawRect(&half, VekFillMode::FlatColor, &yellow, nullptr, nullptr, nullptr,
                        VekBlendMode::Alpha, false);
    // Inside begin/end the page is the render target, so the fill draws untextured rather than
    // reading the framebuffer it is writing.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    target.end();
    // Drawn after the picture, in the page the picture went to.
    VekShapes::drawRect(&right, VekFillMode::FlatColor, &green, nullptr, nullptr, nullptr,
                        VekBlendMode::Alpha, false);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(uint32_t(bound), target.textureName());
    // (48, 48) lies inside right, which covers 36..60.
    EXPECT_TRUE(near(TestGL::pixel(48, 48), 0x00FF00FF));
    // The picture then the fill again, as a view tree alternates them.
    target.draw(36, 4);
    VekShapes::drawRect(&left, VekFillMode::FlatColor, &yellow, nullptr, nullptr, nullptr,
                        VekBlendMode::Alpha, false);
    // (40, 12) and (48, 12) read the picture; (16, 16) reads the yellow left fill that follows it.
    EXPECT_TRUE(near(TestGL::pixel(40, 12), 0xFF0000FF));
    EXPECT_TRUE(near(TestGL::pixel(48, 12), 0xFFFF00FF));
    EXPECT_TRUE(near(TestGL::pixel(16, 16), 0xFFFF00FF));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekRenderTargetTest, TranslucentFillsBlendTheSameWithAndWithoutAPage) {
    const VekColor4F red(1, 0, 0, 0.5f), clearGreen(0, 1, 0, 0.25f), white(1, 1, 1, 1);
    const VekRect2F rect(8, 8, 48, 48);
    struct Case {
        const char* name;
        uint8_t fill;
        const VekColor4F *first, *second;
        uint8_t blend;
        // Half red over blue gives 0.5 * 255 red and 0.5 blue, 0x80 and 0x7F; green at 0.25 gives
        // 0x40 green and 0xBF blue; with no blending the red's alpha is ignored.
        uint32_t expected; // over blue
    } cases[] = {
        {"opaque", VekFillMode::FlatColor, &white, nullptr, VekBlendMode::Alpha, 0xFFFFFFFF},
        {"half red", VekFillMode::FlatColor, &red, nullptr, VekBlendMode::Alpha, 0x80007FFF},
        // A vertical gradient of one colour twice: flat in the middle.
        {"gradient", VekFillMode::VerticalGradient, &clearGreen, &clearGreen, VekBlendMode::Alpha,
         0x0040BFFF},
        {"no blending", VekFillMode::FlatColor, &red, nullptr, VekBlendMode::None, 0xFF0000FF},
    };
    VekRenderTarget target;
    // In the first pass no page has been drawn into yet and fills stay untextured; in the second
    // they sample the page, and both passes must give the same pixels.
    for (bool page : {false, true}) {
        if (page) {
            // Reserving and drawing one picture gives fills a page whose white texel they can
            // sample.
            ASSERT_EQ(target.reserve(8, 8), 0);
            ASSERT_EQ(target.begin(), 0);
            target.end();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (page ? ", page" : ", no page"));
            clear(0, 0, 1);
            VekShapes::drawRect(&rect, c.fill, c.first, c.second, nullptr, nullptr, c.blend, false);
            EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), page);
            EXPECT_TRUE(near(TestGL::pixel(32, 32), c.expected))
                << std::hex << TestGL::pixel(32, 32);
            if (c.blend == VekBlendMode::Alpha) {
                GLint source = 0;
                glGetIntegerv(GL_BLEND_SRC_RGB, &source);
                // A source factor of one means the fill's colour is already scaled by its alpha
                // before blending, which is how half red comes out as 0x80 and not 0xFF.
                EXPECT_EQ(source, GL_ONE);
            }
        }
    }
    // The fills leave blending enabled; it is switched off before the error check.
    glDisable(GL_BLEND);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace

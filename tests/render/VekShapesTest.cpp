/*
 * Checks VekShapes rectangle, textured-rectangle and line drawing by reading back pixels and
 * comparing red, green and blue within 2 of expected colours, interpolated along the rectangle for
 * gradients. After each draw the tests also query the GL state it left behind: blend factors,
 * texture wrap modes, and which client arrays and texturing are enabled. Screen rectangles count
 * rows down from the top, so screenPixel flips y before reading. TearDown clears the arrays,
 * binding and blend function the draws may leave, then requires that every texture a test loaded
 * has been released.
 */
#include "CameraTestSupport.h"
#include "StyleTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekRect2F.h"
#include "render/VekDrawStyle.h"
#include "render/VekShapes.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Channels of a read-back pixel within 2 of the expected bytes.
void expectPixel(uint32_t rgba, RGB expected, const char* where) {
    // Red, green and blue are the top three bytes of a 0xRRGGBBAA pixel; alpha is not compared.
    const float got[3] = {float(rgba >> 24 & 0xFF), float(rgba >> 16 & 0xFF),
                          float(rgba >> 8 & 0xFF)};
    const float want[3] = {expected.r, expected.g, expected.b};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 2.0f) << where << ", channel " << i;
}

// Mixes per channel from a at t = 0 to b at t = 1; red to blue at t = 0.5 gives (127.5, 0, 127.5).
RGB lerp(RGB a, RGB b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A pixel orthographic 2D camera over the 64 x 64 test context, cleared to black.
class VekShapesTest : public CameraGLTest {
protected:
    void SetUp() override {
        CameraGLTest::SetUp();
        // Each test gets a fresh current camera, and the black clear gives the outside checks
        // their colour.
        VekCamera::createCurrent(VekCameraType::Plain, 0)->applyOrtho();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        // Restores the state the draws may leave behind, including the blend function GL starts
        // with, so the next test begins from defaults.
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBlendFunc(GL_ONE, GL_ZERO);
        CameraGLTest::TearDown();
        // Checked after the base TearDown, once every Held texture of the test has gone.
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
    }
    // The pixel at (x, y) counted from the top of the context, as screen rectangles are.
    static uint32_t screenPixel(int x, int y) { return TestGL::pixel(x, Size - 1 - y); }
    // A texture of the file, drawn in modulate mode.
    void load(const std::string& path, Held<VekTexture>* texture) {
        // loadDefault returns 0 on success and fills the Held handle.
        ASSERT_EQ(VekTexture::loadDefault(path.c_str(), texture->out()), 0);
        // In modulate mode the texel is multiplied by the current colour, which is what lets a
        // fill colour tint a texture.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    DataDirectory data_;
    // Spans x 8..56 and y 8..40.
    const VekRect2F rect_{8, 8, 48, 32};
};

TEST_F(VekShapesTest, GradientsPutColourTwoOnTheirOwnEdge) {
    const VekColor4F red(1, 0, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        const char* name;
        uint8_t fill;
        bool screen;
    } cases[] = {
        {"flat", VekFillMode::FlatColor, true},
        {"horizontal", VekFillMode::HorizontalGradient, true},
        {"vertical, screen", VekFillMode::VerticalGradient, true},
        {"vertical, GL", VekFillMode::VerticalGradient, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        // No blending, so each pass overwrites the previous one; the last argument chooses screen
        // rows or GL rows.
        VekShapes::drawRect(&rect_, c.fill, &red, &blue, nullptr, nullptr, VekBlendMode::None,
                            c.screen);
        // Screen rows run down from the rectangle's minY; GL rows up from it.
        const auto at = [&](int x, int y) {
            return c.screen ? screenPixel(x, y) : TestGL::pixel(x, y);
        };
        for (int x : {8, 31, 55})
            for (int y : {8, 23, 39}) {
                // Samples pixel centres: x = 31 gives (31.5 - 8) / 48, about 0.49, across the
                // 48-pixel width.
                const float across = (float(x) + 0.5f - 8.0f) / 48.0f;
                const float down = (float(y) + 0.5f - 8.0f) / 32.0f;
                // Horizontal runs from the second colour (blue) at the left edge to red at the
                // right; vertical runs from red at the rectangle's minY to blue at its far edge.
                const RGB expected = c.fill == VekFillMode::FlatColor ? RGB::Red
                                     : c.fill == VekFillMode::HorizontalGradient
                                         ? lerp(RGB::Blue, RGB::Red, across)
                                         : lerp(RGB::Red, RGB::Blue, down);
                expectPixel(at(x, y), expected,
                            (std::to_string(x) + "," + std::to_string(y)).c_str());
            }
        // Points outside the rectangle keep the black clear.
        expectPixel(at(4, 4), RGB::Black, "outside");
        expectPixel(at(60, 44), RGB::Black, "outside");
    }
}

TEST_F(VekShapesTest, TexturedRectanglesShowTheImageUprightAndClamped) {
    Held<VekTexture> texture;
    load(data_.writeTGA("data/textures/halves.tga", 0xFF0000, 0x0000FF), &texture);
    // Set to repeat first, so the following check shows that drawTexturedRect itself switches to
    // clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // With its default coordinates the image shows red on top and blue below in screen rows.
    VekShapes::drawTexturedRect(&rect_, texture.get(), true);
    expectPixel(screenPixel(30, 12), RGB::Red, "top half");
    expectPixel(screenPixel(30, 36), RGB::Blue, "bottom half");
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    // The textured draw leaves standard alpha blending enabled.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

    // Given coordinates are used as they are: these turn the image over.
    const float flipped[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    VekShapes::drawTexturedRect(&rect_, texture.get(), flipped, true);
    expectPixel(screenPixel(30, 12), RGB::Blue, "top half, flipped");
    expectPixel(screenPixel(30, 36), RGB::Red, "bottom half, flipped");
}

TEST_F(VekShapesTest, ColoursTintTexturesAndStylesDrawTheirFill) {
    Held<VekTexture> white;
    load(data_.writeTGA("data/textures/white.tga", 0xFFFFFF, 0xFFFFFF), &white);
    const VekColor4F orange(1, 0.5f, 0, 1);
    // A white texture modulated by orange gives orange; 0.5 * 255 = 127.5 green.
    VekShapes::drawRect(&rect_, VekFillMode::FlatColor | VekFillMode::Texture, &orange, nullptr,
                        white.get(), nullptr, VekBlendMode::None, true);
    expectPixel(screenPixel(30, 20), {255, 127.5f, 0}, "tinted");
    // No texture to draw: a white quad.
    VekShapes::drawRect(&rect_, VekFillMode::Texture, nullptr, nullptr, nullptr, nullptr,
                        VekBlendMode::None, true);
    expectPixel(screenPixel(30, 20), RGB::White, "untextured");
    // With no texture, texturing is left off.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // The style's fill, colour and blend mode: green added to red.
    Held<VekDrawStyle> style(new VekDrawStyle(VekFillMode::FlatColor, VekColor4F(0, 1, 0, 1)));
    style->setBlendMode(VekBlendMode::Additive);
    glClear(GL_COLOR_BUFFER_BIT);
    const VekColor4F red(1, 0, 0, 1);
    // A red base, so additive green makes it (255, 255, 0).
    VekShapes::drawRect(&rect_, VekFillMode::FlatColor, &red, nullptr, nullptr, nullptr,
                        VekBlendMode::None, true);
    VekShapes::drawRectWithStyle(&rect_, style.get(), true);
    expectPixel(screenPixel(30, 20), {255, 255, 0}, "additive style");
    // A style with a texture given: the texture is added to its fill.
    VekShapes::drawTexturedRectWithStyle(&rect_, white.get(), nullptr, style.get(), true);
    // With a texture given, the styled draw turns texturing on.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    style->setBlendMode(VekBlendMode::None);
    // Without blending, the white texture modulated by the green fill overwrites the yellow with
    // pure green.
    VekShapes::drawTexturedRectWithStyle(&rect_, white.get(), nullptr, style.get(), true);
    expectPixel(screenPixel(30, 20), {0, 255, 0}, "textured style");
}

TEST_F(VekShapesTest, EachFillLeavesTheStateItsCommentNames) {
    Held<VekTexture> texture;
    load(data_.writeTGA("data/textures/grey.tga", 0x808080, 0x808080), &texture);
    const VekColor4F red(1, 0, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        const char* name;
        uint8_t fill;
        const VekColor4F* second;
        bool colourArray, textured;
    } cases[] = {
        {"textured", VekFillMode::Texture, nullptr, false, true},
        {"flat", VekFillMode::FlatColor, nullptr, false, false},
        {"gradient", VekFillMode::VerticalGradient, &blue, true, false},
        {"gradient missing a colour", VekFillMode::VerticalGradient, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The normal array is enabled before each draw so the check shows drawRect switching off
        // arrays it does not use.
        glEnableClientState(GL_NORMAL_ARRAY);
        // Green is the current colour, so a fill that sets no colour of its own draws green.
        glColor4f(0, 1, 0, 1);
        VekShapes::drawRect(&rect_, c.fill, &red, c.second, texture.get(), nullptr,
                            VekBlendMode::None, true);
        // Only a gradient with both colours uses a colour array; without its second colour it
        // draws like a fill with no colour.
        EXPECT_EQ(bool(glIsEnabled(GL_COLOR_ARRAY)), c.colourArray);
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), c.textured);
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_COORD_ARRAY)), c.textured);
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    }
    // The gradient without its second colour drew in the current colour.
    expectPixel(screenPixel(30, 20), {0, 255, 0}, "current colour");
}

TEST_F(VekShapesTest, LinesRunFromGreenToRed) {
    // y = 10.5 runs the line through the centre of row 10, from x 4 to 60.
    const VekPoint2F from2(4, 10.5f), delta2(56, 0);
    const VekPoint3F from3(4, 30.5f, 0), delta3(56, 0, 0);
    // Enabled beforehand to show drawLine2D turning the texture coordinate array off.
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    VekShapes::drawLine2D(&from2, &delta2);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    VekShapes::drawLine3D(&from3, &delta3);
    for (int y : {10, 30}) {
        const uint32_t start = TestGL::pixel(5, y), end = TestGL::pixel(58, y);
        // Near the start green outweighs red; near the end red outweighs green.
        EXPECT_GT(start >> 16 & 0xFF, start >> 24 & 0xFF) << "row " << y;
        EXPECT_GT(end >> 24 & 0xFF, end >> 16 & 0xFF) << "row " << y;
    }
    expectPixel(TestGL::pixel(30, 20), RGB::Black, "between the lines");
}

} // namespace

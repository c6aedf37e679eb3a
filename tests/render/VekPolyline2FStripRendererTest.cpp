/*
 * Tests VekPolyline2FStripRenderer, which turns a VekPolyline2F into a strip of two vertices per
 * point, offset half the width to either side, with texture coordinates and per-vertex colours
 * added by flags. The first two tests read the built arrays directly, along with the return codes
 * of setPath, update, updateAppended, build, setCapacity and the colour setters. The GL fixture
 * draws a horizontal 20-pixel strip in a 64 by 64 orthographic view. Its tests check the centre
 * pixel, one pixel outside, and the GL state that draw leaves.
 */
#include "render/VekPolyline2FStripRenderer.h"
#include "anim/VekBezier3F.h"
#include "anim/VekPolyline2F.h"
#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include "TestGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// These are short names for the flag bits passed to setFlags, hasFlags and clearFlags.
constexpr uint8_t TexCoords = VekPathRendererFlag::TexCoords;
constexpr uint8_t VertexColors = VekPathRendererFlag::VertexColors;

// Points are added in order; the caller owns the returned reference and releases it with
// vekRelease.
VekPolyline2F* polyline(std::initializer_list<VekPoint2F> points, uint32_t capacity = 4) {
    auto* line = new VekPolyline2F(capacity, 0);
    for (const VekPoint2F& p : points)
        line->addPoint(&p);
    return line;
}

void expectPoint2F(const VekPoint2F& p, float x, float y) {
    EXPECT_NEAR(p.x(), x, 1e-4f);
    EXPECT_NEAR(p.y(), y, 1e-4f);
}

// Exact equality, so stored components must be the given floats unchanged.
void expectRGBA(const VekColorRGBA4F& c, float r, float g, float b, float a) {
    EXPECT_EQ(c.red, r);
    EXPECT_EQ(c.green, g);
    EXPECT_EQ(c.blue, b);
    EXPECT_EQ(c.alpha, a);
}

TEST(VekPolyline2FStripRendererTest, BuildsTwoVerticesAcrossEachPoint) {
    VekPolyline2F* line = polyline({{0, 0}, {10, 0}});
    VekPolyline2FStripRenderer strip;
    strip.setFlags(TexCoords);
    strip.setWidth(2.0f);
    EXPECT_EQ(strip.setPath(line), 0);
    EXPECT_EQ(strip.dimensions(), 2);
    EXPECT_EQ(strip.vertexPairCount(), 2u);
    EXPECT_EQ(strip.capacity(), line->capacity());
    ASSERT_NE(strip.vertices(), nullptr);
    ASSERT_NE(strip.texCoords(), nullptr);
    EXPECT_EQ(strip.colors(), nullptr);
    // Each row is vertex x, y then texture u, v. With width 2 a segment along +x puts the first
    // vertex of each pair at y = +1 with u = 0 and the second at y = -1 with u = 1, while v equals
    // the point's index.
    const float expected[4][4] = {{0, 1, 0, 0}, {0, -1, 1, 0}, {10, 1, 0, 1}, {10, -1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectPoint2F(strip.vertices()[i], expected[i][0], expected[i][1]);
        expectPoint2F(strip.texCoords()[i], expected[i][2], expected[i][3]);
    }

    // A corner takes the mean direction of its two segments; the ends their own segment's.
    line->addPoint(10.0f, 10.0f);
    // Appending one point and calling updateAppended answers 0 and builds the third pair.
    EXPECT_EQ(strip.updateAppended(), 0);
    EXPECT_EQ(strip.vertexPairCount(), 3u);
    // The corner at (10, 0) joins a +x segment and a +y segment, so its direction is (1, 1)/√2 and
    // its vertices sit one half-width along the normal at (10 ∓ √0.5, ±√0.5), with no lengthening
    // at the joint; the last point uses +y alone, giving (9, 10) and (11, 10).
    const float half = std::sqrt(0.5f);
    expectPoint2F(strip.vertices()[0], 0, 1);
    expectPoint2F(strip.vertices()[2], 10 - half, half);
    expectPoint2F(strip.vertices()[3], 10 + half, -half);
    expectPoint2F(strip.vertices()[4], 9, 10);
    expectPoint2F(strip.vertices()[5], 11, 10);
    expectPoint2F(strip.texCoords()[5], 1, 2);

    // With nothing new appended, updateAppended answers 2. build answers 2 for a start past the
    // three points or for a count of zero, and a full update answers 0.
    EXPECT_EQ(strip.updateAppended(), 2);
    EXPECT_EQ(strip.build(3, 1), 2);
    EXPECT_EQ(strip.build(0, 0), 2);
    EXPECT_EQ(strip.update(), 0);

    // Fewer points than built lowers only the count; none at all clears the storage.
    VekPolyline2F* shorter = polyline({{0, 0}});
    EXPECT_EQ(strip.setPath(shorter), 0);
    EXPECT_EQ(strip.vertexPairCount(), 1u);
    shorter->clear();
    // After the path is cleared, updateAppended answers 1 and frees the storage; build with no
    // points also answers 1.
    EXPECT_EQ(strip.updateAppended(), 1);
    EXPECT_EQ(strip.capacity(), 0u);
    EXPECT_EQ(strip.vertices(), nullptr);
    EXPECT_EQ(strip.build(0, 1), 1);

    VekBezier3F curve(4);
    // A Bezier path is refused with -1, setting the same path again answers 1, and null detaches
    // the path, after which update answers 1.
    EXPECT_EQ(strip.setPath(&curve), -1);
    EXPECT_EQ(strip.setPath(shorter), 1);
    EXPECT_EQ(strip.setPath(nullptr), 0);
    EXPECT_EQ(strip.polyline(), nullptr);
    EXPECT_EQ(strip.update(), 1);
    vekRelease(shorter);

    // The renderer holds its own reference.
    VekPolyline2FStripRenderer* held = new VekPolyline2FStripRenderer(line);
    // The constructor retains the path, and releasing the renderer gives that reference back.
    EXPECT_EQ(line->retainCount(), 2);
    EXPECT_EQ(held->vertexPairCount(), 3u);
    vekRelease(held);
    EXPECT_EQ(line->retainCount(), 1);
    vekRelease(line);
}

TEST(VekPolyline2FStripRendererTest, VertexColoursAreAlwaysInitialised) {
    VekPolyline2F* line = polyline({{0, 0}, {4, 0}, {8, 0}});
    VekPolyline2FStripRenderer strip(line);
    const VekColor4F red(1, 0, 0, 1);
    strip.setColor(&red);
    // Without the VertexColors flag there is no colour storage, so colouring a point is refused.
    EXPECT_EQ(strip.setPointColor(0, &red), -1);

    // Colour storage made after the build starts as the strip's colour, as does storage added
    // by a larger capacity.
    strip.setFlags(VertexColors);
    ASSERT_NE(strip.colors(), nullptr);
    // Six points of capacity make twelve colours, two per point, all filled with the strip's red.
    EXPECT_EQ(strip.setCapacity(6), 0);
    for (int i = 0; i < 12; ++i)
        expectRGBA(strip.colors()[i], 1, 0, 0, 1);

    const VekColor4F green(0, 1, 0, 0.5f);
    EXPECT_EQ(strip.setPointColor(1, &green), 0);
    // Point 1 owns colours 2 and 3, and its neighbour's colour 4 keeps red.
    expectRGBA(strip.colors()[2], 0, 1, 0, 0.5f);
    expectRGBA(strip.colors()[3], 0, 1, 0, 0.5f);
    expectRGBA(strip.colors()[4], 1, 0, 0, 1);
    // The arguments are a start and a count, so points 1 and 2 are coloured, covering colours 2 to
    // 5.
    EXPECT_EQ(strip.setPointsColor(1, 2, &green), 0);
    expectRGBA(strip.colors()[5], 0, 1, 0, 0.5f);

    // Only built points take colours.
    EXPECT_EQ(strip.setPointColor(3, &green), -1);
    EXPECT_EQ(strip.setPointsColor(2, 2, &green), -1);
    EXPECT_EQ(strip.setPointsColor(0, 0, &green), -1);
    EXPECT_EQ(strip.setPointColor(0, nullptr), -1);

    // A build colours every point with the strip's colour, or white without one.
    strip.setColor(nullptr);
    EXPECT_EQ(strip.color(), nullptr);
    // The rebuild recolours every pair white because no strip colour is set.
    EXPECT_EQ(strip.update(), 0);
    expectRGBA(strip.colors()[5], 1, 1, 1, 1);

    // Shrinking keeps what fits, and the built count with it.
    EXPECT_EQ(strip.setPointColor(0, &green), 0);
    // The capacity is cut to two points, the built count follows it, and point 0's green survives.
    // vertices()[3] is point 1's lower vertex at y = -0.5, half of the width used when none is set
    // here.
    EXPECT_EQ(strip.setCapacity(2), 0);
    EXPECT_EQ(strip.vertexPairCount(), 2u);
    expectRGBA(strip.colors()[0], 0, 1, 0, 0.5f);
    expectPoint2F(strip.vertices()[3], 4, -0.5f);
    // Setting the capacity it already has answers 1.
    EXPECT_EQ(strip.setCapacity(2), 1);
    EXPECT_EQ(strip.setPointColor(2, &green), -1);

    strip.clearFlags(VertexColors);
    EXPECT_EQ(strip.colors(), nullptr);
    EXPECT_EQ(strip.hasFlags(VertexColors), 0);
    // Emptying the capacity answers 2 and drops the built count to 0.
    EXPECT_EQ(strip.setCapacity(0), 2);
    EXPECT_EQ(strip.vertexPairCount(), 0u);
    vekRelease(line);
}

class VekPolyline2FStripRendererGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The orthographic projection below maps one unit to one pixel with y upward.
        ASSERT_TRUE(TestGL::ensure(64, 64));
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 64, 0, 64, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // A 20-wide strip along y = 32 covers y 22 to 42, so pixel (32, 32) lies inside and (32,
        // 50) outside.
        line_ = polyline({{8, 32}, {56, 32}});
        strip_.setWidth(20.0f);
        strip_.setPath(line_);
    }
    void TearDown() override {
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDepthMask(GL_TRUE);
        glColor4f(1, 1, 1, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        strip_.setTexture(nullptr);
        strip_.setPath(nullptr);
        vekRelease(line_);
    }

    // The middle of the strip, and a pixel outside it.
    static void expectDrawn(uint32_t rgb) {
        // The rgb argument is 0xRRGGBB, so shifting it 8 less than the pixel lines up each
        // channel; each channel may differ by up to 2.
        const uint32_t inside = TestGL::pixel(32, 32);
        for (int shift : {24, 16, 8})
            EXPECT_LE(std::abs(int(inside >> shift & 0xFF) - int(rgb >> (shift - 8) & 0xFF)), 2)
                << std::hex << "pixel " << inside << " expected " << rgb;
        // Shifting right by 8 drops alpha, leaving black as zero.
        EXPECT_EQ(TestGL::pixel(32, 50) >> 8, 0u) << "outside the strip";
    }

    VekPolyline2F* line_ = nullptr;
    VekPolyline2FStripRenderer strip_;
};

TEST_F(VekPolyline2FStripRendererGLTest, DrawsInItsColourBlended) {
    const VekColor4F halfRed(1, 0, 0, 0.5f);
    strip_.setColor(&halfRed);
    strip_.draw();
    // Half-alpha red blended over the black clear gives about 0x80 red.
    expectDrawn(0x800000);

    // What the draw leaves behind.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_FALSE);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(VekPolyline2FStripRendererGLTest, DrawsVertexColoursAsPlainFloats) {
    strip_.setFlags(VertexColors);
    const VekColor4F green(0, 1, 0, 1);
    ASSERT_EQ(strip_.setPointsColor(0, 2, &green), 0);
    strip_.draw();
    // The per-vertex green is drawn at full strength, not tinted by the strip colour.
    expectDrawn(0x00FF00);
}

TEST_F(VekPolyline2FStripRendererGLTest, DrawsItsTextureOnlyWithCoordinates) {
    VekTexture* texture = nullptr;
    ASSERT_EQ(VekTexture::createEmpty("strip-blue", &texture, 0, 0, 4, 4, VekPixelFormatRGB), 0);
    const uint8_t blue[3] = {0, 0, 255};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            texture->setPixel(x, y, blue);
    strip_.setTexture(texture);
    // The strip must keep the texture usable after the test's reference goes, since the later draw
    // still shows blue.
    vekRelease(texture);

    // Without the coordinates flag the texture stays unused.
    strip_.draw();
    // Without coordinates the strip draws in its default white.
    expectDrawn(0xFFFFFF);

    strip_.setFlags(TexCoords);
    // Coordinates exist only after a rebuild following the flag change.
    strip_.update();
    strip_.draw();
    expectDrawn(0x0000FF);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(VekPolyline2FStripRendererGLTest, NothingBuiltDrawsNothingAndChangesNoState) {
    VekPolyline2FStripRenderer empty;
    empty.draw();
    // A renderer with nothing built returns before touching blending, the depth mask or any pixel.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_EQ(TestGL::pixel(32, 32) >> 8, 0u);
}

} // namespace

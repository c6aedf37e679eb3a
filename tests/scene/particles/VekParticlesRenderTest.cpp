/*
 * Draws particle pools through the fixed-function GL pipeline into a 64 x 64 framebuffer, then
 * checks sampled pixel colours and the GL state each render leaves behind. Each test builds pools
 * with newPool and places particles with place, where the particle's age picks a point along the
 * layer's keys. It renders one pool, or all of them through VekParticlesSystem::renderAll, and
 * samples pixels with expectPixel. Table-driven tests clear the framebuffer and build a fresh pool
 * per case, so shapes, keys and blend settings never carry over. SetUp and TearDown bracket every
 * test so client arrays, blending and depth writes start and end in a known state.
 */
#include "../render/CameraTestSupport.h"
#include "ParticlesTestSupport.h"
#include "core/math/VekColor4F.h"
#include "render/VekCamera3D.h"
#include "render/VekTexture.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Colours packed with red in the top byte and alpha in the lowest. expectPixel never compares the
// alpha byte, so only the upper three bytes of these values matter.
constexpr uint32_t Black = 0x000000FF;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Red = 0xFF0000FF;
constexpr uint32_t Blue = 0x0000FFFF;

// Pools drawn over a 64 x 64 framebuffer. Unless a test sets a camera, the view is an orthographic
// box from -2 to 2 on x and y, so one world unit is 16 pixels and the origin is pixel (32, 32).
class VekParticlesRenderTest : public CameraGLTest {
protected:
    // The ortho box is multiplied onto whatever projection CameraGLTest::SetUp leaves. Switching
    // back to GL_MODELVIEW keeps later matrix calls off the projection, and the clear gives every
    // test a black background and a cleared depth buffer.
    void SetUp() override {
        CameraGLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        clear(0, 0, 0);
    }
    // Puts back the client arrays, blending and depth writes that a render may change before the
    // base fixture tears down, so a failed expectation cannot leak state into the next test.
    void TearDown() override {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        CameraGLTest::TearDown();
    }
    static void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A registered pool with one layer that tests no depth.
    static VekParticlesPool* newPool(int32_t capacity) {
        // Depth testing is turned off on the layer, so each pixel depends only on blending and not
        // on what the depth buffer already holds.
        auto* pool = new VekParticlesPool(capacity, 1, true);
        pool->layer(0)->setDepthTest(false);
        return pool;
    }
    // The age is what picks a point along the layer's size, colour and texture keys, so tests
    // choose it to land on a key or between two keys.
    static VekParticle* place(VekParticlesPool* pool, float x, float y, float z, float age) {
        VekParticle* particle = bear(pool);
        particle->position().set(x, y, z);
        particle->setAge(age);
        return particle;
    }
    // The shifts 8, 16 and 24 compare the blue, green and red bytes, and alpha is skipped. A
    // difference of up to 2 per channel passes, so an expected half-intensity 0x80 also matches a
    // rendered 0x7F or 0x81.
    static void expectPixel(int32_t x, int32_t y, uint32_t expected, const char* what) {
        const uint32_t actual = TestGL::pixel(x, y);
        for (int shift = 8; shift < 32; shift += 8) {
            const int a = int((actual >> shift) & 0xFF);
            const int e = int((expected >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - e), 2) << what << " at (" << x << ", " << y << "): " << std::hex
                                          << actual << " not " << expected;
        }
    }
};

// Each case checks the particle's centre and a point 12 pixels to its left, plus two corners that
// no quad reaches. The edge-on and point shapes are expected to light neither sampled pixel, even
// with a size of 2.
TEST_F(VekParticlesRenderTest, AnAdditiveWhitePoolLightsItsQuadOnly) {
    struct Case {
        const char* name;
        VekParticlesShapeType shape;
        std::vector<float> sizes;
        uint32_t centre;
        uint32_t offCentre;
    };
    // (20, 32) is 0.75 units left of the origin: inside a quad of width 2, outside one of 1.
    const Case cases[] = {
        {"no size keys", VekParticlesShapeType::PlaneBillboard, {}, White, Black},
        {"one size key", VekParticlesShapeType::PlaneBillboard, {2.0f}, White, White},
        {"in the xy plane", VekParticlesShapeType::PlaneXY, {2.0f}, White, White},
        {"edge-on in the zy plane", VekParticlesShapeType::PlaneZY, {2.0f}, Black, Black},
        {"a point", VekParticlesShapeType::Point, {2.0f}, Black, Black},
    };
    for (const Case& c : cases) {
        clear(0, 0, 0);
        Held<VekParticlesPool> pool(newPool(4));
        pool->setShapeType(c.shape);
        VekParticlesLayer* layer = pool->layer(0);
        // The key count is set first, and the loop then writes only indices below it. An empty
        // list leaves the layer with no size keys at all.
        layer->setSizeKeyCount(uint16_t(c.sizes.size()));
        for (uint16_t i = 0; i < c.sizes.size(); ++i)
            layer->setSizeKey(i, c.sizes[i]);
        place(pool.get(), 0, 0, 0, 0);
        VekParticlesSystem::renderAll();
        expectPixel(32, 32, c.centre, c.name);
        expectPixel(20, 32, c.offCentre, c.name);
        expectPixel(2, 2, Black, c.name);
        expectPixel(61, 61, Black, c.name);
    }
    // The layer itself turned depth testing off, yet after renderAll depth testing and depth
    // writes must be back on and both client arrays off. The system restores this state itself
    // rather than leaving it to TearDown.
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
}

// The draw buffers are shared by every pool and kept between frames: a pool filling up, and then
// a larger pool, must still see each of their live quads drawn.
TEST_F(VekParticlesRenderTest, PoolsFillingUpDrawEveryLiveQuad) {
    // Quads of width 0.5 on a row at y = 0, one unit apart: pixels 8, 24, 40 and 56 on x.
    const float xs[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    // Size 0.5 gives a half width of 0.25 units, or 4 pixels, so neighbouring quads 16 pixels
    // apart never touch.
    Held<VekParticlesPool> small(newPool(4));
    small->layer(0)->setSizeKeyCount(1);
    small->layer(0)->setSizeKey(0, 0.5f);
    // One more particle is born each pass and the pool is redrawn. Slots past the live count must
    // stay black, so only live particles reach the draw buffers as the pool fills from one to
    // four.
    for (int live = 1; live <= 4; ++live) {
        place(small.get(), xs[live - 1], 0, 0, 0);
        clear(0, 0, 0);
        small->render();
        for (int i = 0; i < 4; ++i)
            expectPixel(8 + 16 * i, 32, i < live ? White : Black,
                        i < live ? "a live quad" : "a free slot");
    }
    // Twice the capacity: two rows, at y = 0 and y = 1 (pixel rows 32 and 48).
    Held<VekParticlesPool> large(newPool(8));
    large->layer(0)->setSizeKeyCount(1);
    large->layer(0)->setSizeKey(0, 0.5f);
    // Eight live particles, more than the four the shared buffers last held for the small pool, so
    // this render must take twice as many quads.
    for (float y : {0.0f, 1.0f})
        for (float x : xs)
            place(large.get(), x, y, 0, 0);
    clear(0, 0, 0);
    large->render();
    for (int row : {32, 48})
        for (int i = 0; i < 4; ++i)
            expectPixel(8 + 16 * i, row, White, "a quad of the larger pool");
}

TEST_F(VekParticlesRenderTest, SizesGrowWithAgeAlongTheirKeys) {
    Held<VekParticlesPool> pool(newPool(4));
    VekParticlesLayer* layer = pool->layer(0);
    layer->setSizeKeyCount(2);
    layer->setSizeKey(0, 1.0f);
    layer->setSizeKey(1, 3.0f);
    // Key 0 keeps its default time and key 1 sits at age 2, so a particle's size between the two
    // keys is read from its age.
    layer->setSizeKeyTime(1, 2.0f);
    // Age 1: size 2, so the quad spans -1 to 1 around x = -0.5, pixels 8 to 40 on x.
    place(pool.get(), -0.5f, 0, 0, 1.0f);
    pool->render();
    // Pixel 10 is 14 pixels left of the particle at pixel 24, inside the 16-pixel half width.
    // Pixel 44 is 20 pixels to the right and row 50 is 18 pixels above, so both lie past the quad.
    expectPixel(10, 32, White, "inside the grown quad");
    expectPixel(44, 32, Black, "beyond it");
    expectPixel(38, 50, Black, "above it");
}

// Each case sets the layer's blend, colour layout and keys, then reads the centre pixel. With a
// life time of 2 and no key times set, age 1 is expected to fall halfway between two keys. Keys 0
// and 1 of the grey case give 0.5, about 0x80 per channel, and the rgba case mixes red and blue to
// 0x80 each.
TEST_F(VekParticlesRenderTest, LayersColourTheirQuads) {
    struct Case {
        const char* name;
        int8_t components;
        bool alphaOnly;
        std::vector<float> values;
        float age;
        uint8_t blend;
        float background;
        uint32_t expected;
    };
    const Case cases[] = {
        {"no colour keys", 0, false, {}, 0, 3, 0, White},
        {"one green key", 3, false, {0, 1, 0}, 0, 3, 0, 0x00FF00FF},
        {"grey keys halfway", 1, false, {0, 1}, 1.0f, 3, 0, 0x808080FF},
        {"rgba keys halfway", 4, false, {1, 0, 0, 1, 0, 0, 1, 1}, 1.0f, 2, 0, 0x800080FF},
        {"half alpha over black", 1, true, {0.5f}, 0, 2, 0, 0x808080FF},
        {"green multiplied into grey", 3, false, {0, 1, 0}, 0, 4, 0.5f, 0x008000FF},
    };
    for (const Case& c : cases) {
        // The grey background matters only for the multiplied case, where full green is scaled by
        // 0.5 into 0x008000.
        clear(c.background, c.background, c.background);
        Held<VekParticlesPool> pool(newPool(2));
        pool->setLifeTime(false, 2.0f);
        VekParticlesLayer* layer = pool->layer(0);
        layer->setBlend(c.blend);
        layer->setColourComponents(c.components);
        layer->setAlphaOnly(c.alphaOnly);
        // The guard keeps a zero component count out of the division. Each key then reads
        // components floats, starting i times components into the values.
        if (c.components > 0)
            layer->setColourKeyCount(uint16_t(c.values.size() / size_t(c.components)));
        for (uint16_t i = 0; i < layer->colourKeyCount(); ++i)
            layer->setColourKey(i, c.values.data() + i * c.components);
        place(pool.get(), 0, 0, 0, c.age);
        pool->render();
        // The colour array is expected only when there is more than one key; a single key or none
        // must leave it off.
        EXPECT_EQ(bool(glIsEnabled(GL_COLOR_ARRAY)), layer->colourKeyCount() > 1) << c.name;
        expectPixel(32, 32, c.expected, c.name);
    }
}

// The first layer turns depth testing off and depth writes on, while the second keeps its
// defaults. The state found after each render shows which layers ran and which one ran last.
TEST_F(VekParticlesRenderTest, EachLayerSetsItsDepthStateAndADisabledOneNothing) {
    Held<VekParticlesPool> pool(new VekParticlesPool(4, 2, true));
    place(pool.get(), 0, 0, 0, 0);
    VekParticlesLayer* first = pool->layer(0);
    VekParticlesLayer* second = pool->layer(1);
    first->setDepthTest(false);
    first->setDepthMask(true);
    auto depthMask = [] {
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        return mask == GL_TRUE;
    };

    second->setDisabled(true);
    // The opposite of the first layer's settings, so finding them flipped proves the first layer
    // applied them.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    pool->render();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(depthMask());

    // With both layers enabled, depth testing on and writes off are read as the second layer's
    // defaults.
    second->setDisabled(false);
    pool->render();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the second layer draws last";
    EXPECT_FALSE(depthMask());

    first->setDisabled(true);
    second->setDisabled(true);
    // With every layer disabled, this preset state must survive the render, blending included, and
    // nothing may be drawn.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    clear(0, 0, 0);
    pool->render();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(depthMask());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    expectPixel(32, 32, Black, "nothing drawn");
}

// The two particles differ in depth and colour. The layer blends by alpha, so whichever is drawn
// later covers the centre pixel, and the colour found there reveals the draw order each sorting
// type chooses. Distance sorting draws the far red particle first and leaves blue on top. Array
// order and largest-z-first both end with red. Without the WorldFrustum flag on the camera,
// distance sorting is expected to keep array order.
TEST_F(VekParticlesRenderTest, SortedLayersDrawFarToNear) {
    using Sort = VekParticlesSortingType;
    struct Case {
        const char* name;
        Sort sorting;
        uint16_t cameraFlags;
        uint32_t expected;
    };
    const uint16_t frustum = VekCameraFlags::WorldFrustum;
    const Case cases[] = {
        {"array order", Sort::Disabled, frustum, Red},
        {"camera distance", Sort::CameraDistance, frustum, Blue},
        {"camera distance along z", Sort::CameraDistanceZ, frustum, Blue},
        {"largest z first", Sort::AxisZ, frustum, Red},
        {"camera distance without a world frustum", Sort::CameraDistance, 0, Red},
    };
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    for (const Case& c : cases) {
        clear(0, 0, 0);
        // The camera is released right after becoming current. The calls below rely on the current
        // camera still holding a reference to it.
        auto* camera = new VekCamera3D(c.cameraFlags);
        camera->setFieldOfView(60.0f);
        camera->setPosition(0, 0, 5);
        VekCamera::setCurrent(camera);
        vekRelease(camera);
        camera->applyProjection();
        camera->applyViewMatrix();

        // Red at age 0 far from the camera, blue at age 2 nearer, first in the array: an alpha
        // particle drawn later covers the one behind.
        Held<VekParticlesPool> pool(newPool(4));
        // A life time of 10 keeps the age-2 particle far from its end.
        pool->setLifeTime(false, 10.0f);
        pool->setSortingType(c.sorting);
        VekParticlesLayer* layer = pool->layer(0);
        layer->setBlend(VekBlendMode::Alpha);
        layer->setColourComponents(3);
        layer->setColourKeyCount(2);
        const float colours[2][3] = {{1, 0, 0}, {0, 0, 1}};
        layer->setColourKey(0, colours[0]);
        layer->setColourKey(1, colours[1]);
        // Key 1 at age 2 makes the age-2 particle pure blue and the age-0 one pure red.
        layer->setColourKeyTime(1, 2.0f);
        place(pool.get(), 0, 0, 2, 2.0f);
        place(pool.get(), 0, 0, 0, 0.0f);
        // Drawn before any system update has sized the sort buffers for it.
        pool->render();
        expectPixel(32, 32, c.expected, c.name);
    }
}

TEST_F(VekParticlesRenderTest, TexturedLayersShowTheirFrame) {
    VekTexture* texture = nullptr;
    // Creates an 8 x 2 RGB texture; a zero result means success and fills texture.
    ASSERT_EQ(VekTexture::createEmpty("particles-halves", &texture, 0, 0, 8, 2, VekPixelFormatRGB),
              0);
    const VekColor4F red(1, 0, 0, 1);
    const VekColor4F blue(0, 0, 1, 1);
    // Columns 0 to 3 are red and 4 to 7 blue, so a 2 x 1 frame grid gives a red left frame and a
    // blue right one.
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            texture->setColorAt(x, y, x < 4 ? &red : &blue);
    struct Case {
        const char* name;
        bool withTexture;
        std::vector<uint16_t> frames;
        uint32_t left;
        uint32_t centre;
        uint32_t right;
    };
    // Frame 7 lies outside the two-frame grid and is expected to show the whole texture, red on
    // the left and blue on the right. Its centre sits on the seam between the halves, so a zero
    // there skips that pixel.
    const Case cases[] = {
        {"left frame", true, {0}, Red, Red, Red},
        {"right frame", true, {1}, Blue, Blue, Blue},
        {"a frame past the grid shows the whole texture", true, {7}, Red, 0, Blue},
        {"no texture", false, {1}, White, White, White},
        {"no texture keys", true, {}, White, White, White},
    };
    for (const Case& c : cases) {
        clear(0, 0, 0);
        Held<VekParticlesPool> pool(newPool(2));
        if (c.withTexture)
            pool->setTexture(texture);
        // The grid is set even when no texture is attached, and it must still succeed.
        ASSERT_EQ(pool->setTextureFramesMatrix(2, 1), 0);
        VekParticlesLayer* layer = pool->layer(0);
        layer->setBlend(VekBlendMode::Alpha);
        layer->setSizeKeyCount(1);
        layer->setSizeKey(0, 2.0f);
        layer->setTextureKeyCount(uint16_t(c.frames.size()));
        for (uint16_t i = 0; i < c.frames.size(); ++i)
            layer->setTextureKey(i, c.frames[i]);
        place(pool.get(), 0, 0, 0, 0);
        pool->render();
        // The quad spans pixels 16 to 48: a quarter and three quarters across.
        expectPixel(24, 32, c.left, c.name);
        if (c.centre)
            expectPixel(32, 32, c.centre, c.name);
        expectPixel(40, 32, c.right, c.name);
        // Texturing and the texture coordinate array are expected only with both a texture and at
        // least one texture key.
        const bool textured = c.withTexture && !c.frames.empty();
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), textured) << c.name;
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_COORD_ARRAY)), textured) << c.name;
    }
    vekRelease(texture);
}

} // namespace

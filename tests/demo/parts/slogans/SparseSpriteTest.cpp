// A sprite that covers only the cells of its texture that can change the picture: the same frame
// as the whole quad, with far fewer pixels drawn, and the whole quad wherever skipping could show.
#include "../render/SpriteTestSupport.h"
#include "TestGL.h"

#include "app/VekDevice.h"
#include "demo/parts/slogans/SparseSprite.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "render/VekWrapMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using SpriteTest::Size;
// The test textures: 16 x 16 texels over the 64 x 64 frame, 4 pixels a texel, so filtering
// carries a texel well into the pixels of its neighbours.
constexpr int32_t Side = 16;
constexpr int32_t CellSide = 2;

struct Texel {
    int32_t x, y;
    uint8_t r, g, b, a;
};

class SparseSpriteTest : public SpriteTest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        glGenQueries(1, &query_);
    }
    void TearDown() override {
        glDeleteQueries(1, &query_);
        for (VekTexture* t : textures_)
            vekRelease(t);
        SpriteGLTest::TearDown();
    }

    // A Side x Side texture, zero but for the texels given (x from the left, y from the bottom),
    // uploaded without mipmaps unless upload is false. Borrowed (the fixture holds it).
    VekTexture* texture(const std::vector<Texel>& texels, uint8_t format = VekPixelFormatRGBA,
                        bool upload = true) {
        VekTexture* t = nullptr;
        // One byte a texel reads as alpha by the name.
        const std::string name = std::string(format == VekPixelFormatAlpha ? "alpha_" : "rgba_") +
                                 std::to_string(textures_.size());
        EXPECT_EQ(VekTexture::createEmpty(name.c_str(), &t, 0, 0, Side, Side, format), 0);
        if (!t)
            return nullptr;
        textures_.push_back(t);
        for (const Texel& texel : texels) {
            const uint8_t bytes[4] = {texel.r, texel.g, texel.b, texel.a};
            EXPECT_EQ(t->setPixel(uint32_t(texel.x), uint32_t(texel.y),
                                  format == VekPixelFormatAlpha ? bytes + 3 : bytes),
                      0);
        }
        if (upload) {
            EXPECT_EQ(t->upload(), 0);
        }
        return t;
    }
    // The sprite over the whole frame, showing the texture whole, tinted as the show's layers.
    static void cover(VekSprite2D& sprite, VekTexture* texture, uint8_t wrap) {
        sprite.setPosition(0.0f, 0.0f);
        sprite.setSize(float(Size), float(Size));
        sprite.setColor(0.9f, 0.8f, 1.0f, 0.65f);
        sprite.setTexture(texture);
        sprite.resetTexCoords();
        sprite.setWrap(wrap, wrap);
    }
    // The sprite drawn over a frame of one colour; the pixels it let through go to samples.
    std::vector<uint32_t> drawOver(VekSprite2D& sprite, GLuint* samples) {
        glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBeginQuery(GL_SAMPLES_PASSED, query_);
        sprite.draw();
        glEndQuery(GL_SAMPLES_PASSED);
        glGetQueryObjectuiv(query_, GL_QUERY_RESULT, samples);
        std::vector<uint32_t> frame(size_t(Size) * Size);
        glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        return frame;
    }
    static int32_t farthest(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int32_t most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int32_t((a[i] >> shift) & 0xFF) -
                                               int32_t((b[i] >> shift) & 0xFF)));
        return most;
    }

    GLuint query_ = 0;
    std::vector<VekTexture*> textures_;
};

TEST_F(SparseSpriteTest, CellsGiveTheWholeQuadsPictureWithFewerPixels) {
    // Specks on both sides of a cell edge (x 3 and 4), on the texture's edges (which filtering
    // carries round to the far side when the texture repeats), one of colour without alpha and
    // one of alpha without colour.
    const std::vector<Texel> specks = {{3, 6, 255, 255, 255, 200}, {4, 9, 20, 10, 0, 255},
                                       {0, 0, 255, 0, 0, 255},     {15, 12, 0, 0, 0, 180},
                                       {8, 15, 200, 30, 30, 0},    {11, 3, 0, 0, 0, 90}};
    struct Case {
        const char* name;
        uint8_t blend;
        uint8_t wrap;
        SparseSprite::Clear clear;
    };
    using Clear = SparseSprite::Clear;
    const Case cases[] = {
        {"alpha, repeating", VekBlendMode::Alpha, uint8_t(VekWrapMode::Repeat), Clear::Alpha},
        {"alpha, extended", VekBlendMode::Alpha, uint8_t(VekWrapMode::Extend), Clear::Alpha},
        {"alpha, zero texels", VekBlendMode::Alpha, uint8_t(VekWrapMode::Repeat), Clear::Texel},
        {"multiply", VekBlendMode::Multiply, uint8_t(VekWrapMode::Extend), Clear::Texel},
        {"additive, repeating", VekBlendMode::Additive, uint8_t(VekWrapMode::Repeat), Clear::Texel},
    };
    VekTexture* dust = texture(specks);
    ASSERT_NE(dust, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VekDrawStyle::applyBlendMode(c.blend);
        VekSprite2D plain;
        cover(plain, dust, c.wrap);
        GLuint plainSamples = 0;
        const std::vector<uint32_t> whole = drawOver(plain, &plainSamples);

        auto* sparse = new SparseSprite;
        cover(*sparse, dust, c.wrap);
        EXPECT_FALSE(sparse->drawsCells());
        EXPECT_GT(sparse->findCells(CellSide, c.clear), 0);
        EXPECT_TRUE(sparse->drawsCells());
        GLuint sparseSamples = 0;
        const std::vector<uint32_t> cells = drawOver(*sparse, &sparseSamples);
        vekRelease(sparse);

        EXPECT_EQ(plainSamples, GLuint(Size * Size));
        EXPECT_LE(farthest(whole, cells), 2);
        // Each speck reaches at most 2 x 2 of the 8 x 8 cells: 24 of 64.
        EXPECT_LE(sparseSamples, plainSamples * 24 / 64);
        EXPECT_GT(sparseSamples, 0u);
    }
}

TEST_F(SparseSpriteTest, AClearTextureDrawsNothingAndAFullOneOneQuad) {
    std::vector<Texel> everywhere;
    for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x)
            everywhere.push_back({x, y, 0, 0, 0, 1});
    VekTexture* clear = texture({});
    VekTexture* full = texture(everywhere);
    struct Case {
        const char* name;
        VekTexture* texture;
        int32_t quads;
        GLuint samples;
    };
    const Case cases[] = {{"clear", clear, 0, 0}, {"full", full, 1, GLuint(Size * Size)}};
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sparse = new SparseSprite;
        cover(*sparse, c.texture, uint8_t(VekWrapMode::Repeat));
        EXPECT_EQ(sparse->findCells(CellSide, SparseSprite::Clear::Texel), c.quads);
        EXPECT_EQ(sparse->quadCount(), c.quads);
        GLuint samples = 1234;
        drawOver(*sparse, &samples);
        EXPECT_EQ(samples, c.samples);
        vekRelease(sparse);
    }
}

TEST_F(SparseSpriteTest, DrawsTheWholeQuadWhereSkippingCouldShow) {
    VekTexture* dust = texture({{5, 5, 255, 255, 255, 255}});
    VekTexture* other = texture({{5, 5, 255, 255, 255, 255}});
    struct Case {
        const char* name;
        void (*change)(SparseSprite& sprite, VekTexture* other);
        SparseSprite::Clear clear = SparseSprite::Clear::Texel;
    };
    const Case cases[] = {
        // Clear by alpha alone, the colour of a texel still adds or multiplies.
        {"adding a clear texel's colour",
         [](SparseSprite&, VekTexture*) { VekDrawStyle::applyBlendMode(VekBlendMode::Additive); },
         SparseSprite::Clear::Alpha},
        {"multiplying by a clear texel's colour",
         [](SparseSprite&, VekTexture*) { VekDrawStyle::applyBlendMode(VekBlendMode::Multiply); },
         SparseSprite::Clear::Alpha},
        {"no blending", [](SparseSprite&, VekTexture*) { glDisable(GL_BLEND); }},
        {"a blend that clears under zero",
         [](SparseSprite&, VekTexture*) { glBlendFunc(GL_SRC_ALPHA, GL_ZERO); }},
        {"subtracting",
         [](SparseSprite&, VekTexture*) { glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); }},
        {"depth written", [](SparseSprite&, VekTexture*) { glEnable(GL_DEPTH_TEST); }},
        {"fog", [](SparseSprite&, VekTexture*) { glEnable(GL_FOG); }},
        {"texture added to the colour",
         [](SparseSprite&, VekTexture*) {
             glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
         }},
        {"flipped", [](SparseSprite& s, VekTexture*) { s.resetTexCoordsFlipped(); }},
        {"part of the texture", [](SparseSprite& s, VekTexture*) { s.setTexCoordU(1, 0.5f); }},
        {"another texture", [](SparseSprite& s, VekTexture* t) { s.setTexture(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
        auto* sparse = new SparseSprite;
        cover(*sparse, dust, uint8_t(VekWrapMode::Repeat));
        ASSERT_GT(sparse->findCells(CellSide, c.clear), 0);
        c.change(*sparse, other);
        EXPECT_FALSE(sparse->drawsCells());
        GLuint samples = 0;
        drawOver(*sparse, &samples);
        EXPECT_EQ(samples, GLuint(Size * Size));
        vekRelease(sparse);
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_FOG);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

TEST_F(SparseSpriteTest, FindingCellsFailsWithoutAPictureToReadAndRestoresTheBinding) {
    VekTexture* uploaded = texture({{5, 5, 255, 255, 255, 255}});
    VekTexture* pixelsOnly = texture({{5, 5, 255, 255, 255, 255}}, VekPixelFormatRGBA, false);
    VekTexture* alphaOnly = texture({{5, 5, 0, 0, 0, 255}}, VekPixelFormatAlpha);
    struct Case {
        const char* name;
        VekTexture* texture;
        int32_t side;
        int32_t status;
    };
    const Case cases[] = {
        {"no texture", nullptr, CellSide, -1},
        {"never uploaded", pixelsOnly, CellSide, -1},
        {"cells of no size", uploaded, 0, -1},
        {"alpha only, its zero texels coloured", alphaOnly, CellSide, -2},
    };
    GLuint bound = 0;
    glGenTextures(1, &bound);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glBindTexture(GL_TEXTURE_2D, bound);
        auto* sparse = new SparseSprite;
        cover(*sparse, c.texture, uint8_t(VekWrapMode::Repeat));
        EXPECT_EQ(sparse->findCells(c.side, SparseSprite::Clear::Texel), c.status);
        EXPECT_EQ(sparse->quadCount(), -1);
        EXPECT_FALSE(sparse->drawsCells());
        GLint after = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
        EXPECT_EQ(GLuint(after), bound);
        vekRelease(sparse);
    }
    // A success binds the texture only while it reads it; alpha alone is clear by its alpha.
    for (VekTexture* t : {uploaded, alphaOnly}) {
        glBindTexture(GL_TEXTURE_2D, bound);
        auto* sparse = new SparseSprite;
        cover(*sparse, t, uint8_t(VekWrapMode::Repeat));
        EXPECT_EQ(sparse->findCells(CellSide, SparseSprite::Clear::Alpha), 1);
        GLint after = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
        EXPECT_EQ(GLuint(after), bound);
        vekRelease(sparse);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &bound);
}

} // namespace

// Camera-facing squares: corners in the view plane, colours, size and twinkles.
#include "demo/parts/garden/BillboardMesh.h"

#include "Held.h"
#include "TestGL.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint3I.h"
#include "core/math/VekRandomizer.h"
#include "platform/VekGL.h"
#include "render/VekFrustum.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

VekMesh* newPoints(const std::vector<VekPoint3F>& points) {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(uint32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        mesh->vertices()[i] = points[i];
    return mesh;
}

// A model-view rotation: turned 30 degrees about y, then tilted 40 degrees about x.
VekGLMatrix4x4 rotatedView() {
    const double a = 30.0 * M_PI / 180.0, b = 40.0 * M_PI / 180.0;
    const double ry[9] = {std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)};
    const double rx[9] = {1, 0, 0, 0, std::cos(b), -std::sin(b), 0, std::sin(b), std::cos(b)};
    double r[9] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[3 * i + j] += rx[3 * i + k] * ry[3 * k + j];
    // GL keeps columns: element (row i, column j) at 4j + i.
    double m[16] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[4 * j + i] = r[3 * i + j];
    m[12] = 0.5;
    m[14] = -3.0;
    m[15] = 1.0;
    return VekGLMatrix4x4(m);
}

float dot(const VekPoint3F& a, const VekPoint3F& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

VekPoint3F minus(const VekPoint3F& a, const VekPoint3F& b) {
    return VekPoint3F(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

// The three colour components of vertex v.
std::vector<float> colourOf(const VekMesh* mesh, uint32_t v) {
    const float* c = mesh->vertexColorsLayerAt(0)->values() + 3 * v;
    return {c[0], c[1], c[2]};
}

TEST(BillboardMeshTest, SquaresLieInTheViewPlaneAroundTheirCentres) {
    Held<VekMesh> source(newPoints({{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, -3.0f}}));
    Held<BillboardMesh> squares(new BillboardMesh(source.get(), 0, 0.5f));
    squares->build(1, 1, 1, 1, 1, 1, 1, 1);
    ASSERT_EQ(squares->vertexCount(), 8u);
    ASSERT_EQ(squares->triangleCount(), 4u);
    const VekGLMatrix4x4 view = rotatedView();
    squares->update(&view, 0.0f);

    const VekPoint3F right = view.getRightVector(), up = view.getUpVector();
    const VekPoint3F forward = view.getForwardVector();
    // Corner j as multiples of (right, up) times the half size.
    const float expected[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (uint32_t i = 0; i < 2; ++i) {
        const VekPoint3F centre = source->vertices()[i];
        for (uint32_t j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "square " << i << " corner " << j);
            const VekPoint3F d = minus(squares->vertices()[4 * i + j], centre);
            EXPECT_NEAR(dot(d, right), 0.25f * expected[j][0], 1e-5);
            EXPECT_NEAR(dot(d, up), 0.25f * expected[j][1], 1e-5);
            EXPECT_NEAR(dot(d, forward), 0.0f, 1e-5);
        }
    }
    // Texture (0, 0) at the upper left, (1, 1) at the lower right.
    const VekPoint2F* uv = squares->textureLayerAt(0)->texCoords();
    EXPECT_EQ(uv[4 + 3].x(), 0.0f);
    EXPECT_EQ(uv[4 + 3].y(), 0.0f);
    EXPECT_EQ(uv[4 + 1].x(), 1.0f);
    EXPECT_EQ(uv[4 + 1].y(), 1.0f);
    // The squares follow their centres, and a size of 0 collapses them onto them.
    source->vertices()[1].set(-1.0f, 0.5f, 0.0f);
    squares->setSize(0.0f);
    squares->update(&view, 0.0f);
    for (uint32_t j = 0; j < 4; ++j) {
        EXPECT_EQ(squares->vertices()[4 + j].x(), -1.0f);
        EXPECT_EQ(squares->vertices()[4 + j].y(), 0.5f);
        EXPECT_EQ(squares->vertices()[4 + j].z(), 0.0f);
    }
}

TEST(BillboardMeshTest, ColoursComeFromTheirRangesAndStay) {
    struct Case {
        float kMin, kMax, rMin, rMax, gMin, gMax, bMin, bMax;
    };
    const Case cases[] = {{0.8f, 1.0f, 0.2f, 0.4f, 0.5f, 0.9f, 0.0f, 0.1f},
                          {0.5f, 0.5f, 1.0f, 1.0f, 0.25f, 0.25f, 0.75f, 0.75f}};
    const VekGLMatrix4x4 view = rotatedView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kMin);
        std::vector<VekPoint3F> points;
        for (int i = 0; i < 20; ++i)
            points.emplace_back(float(i), 0.0f, 0.0f);
        Held<VekMesh> source(newPoints(points));
        Held<BillboardMesh> squares(new BillboardMesh(source.get(), 0, 0.04f));
        squares->build(c.kMin, c.kMax, c.rMin, c.rMax, c.gMin, c.gMax, c.bMin, c.bMax);
        const VekMeshVertexColorsLayer* base = source->vertexColorsLayerAt(0);
        ASSERT_NE(base, nullptr);
        ASSERT_EQ(base->components(), 4);
        ASSERT_EQ(base->count(), 20u);
        ASSERT_EQ(squares->vertexColorsLayerAt(0)->components(), 3);
        for (uint32_t i = 0; i < 20; ++i) {
            const float* rgbk = base->values() + 4 * i;
            EXPECT_GE(rgbk[0], c.rMin);
            EXPECT_LE(rgbk[0], c.rMax);
            EXPECT_GE(rgbk[1], c.gMin);
            EXPECT_LE(rgbk[1], c.gMax);
            EXPECT_GE(rgbk[2], c.bMin);
            EXPECT_LE(rgbk[2], c.bMax);
            EXPECT_GE(rgbk[3], c.kMin);
            EXPECT_LE(rgbk[3], c.kMax);
            const std::vector<float> lit = {rgbk[3] * rgbk[0], rgbk[3] * rgbk[1],
                                            rgbk[3] * rgbk[2]};
            for (uint32_t j = 0; j < 4; ++j)
                EXPECT_EQ(colourOf(squares.get(), 4 * i + j), lit);
        }
        if (c.kMin == c.kMax) {
            EXPECT_EQ(colourOf(squares.get(), 0), (std::vector<float>{0.5f, 0.125f, 0.375f}));
        }
        // Without twinkle slots the colours never change.
        const std::vector<float> before = colourOf(squares.get(), 13);
        for (int frame = 0; frame < 5; ++frame)
            squares->update(&view, 0.1f);
        EXPECT_EQ(colourOf(squares.get(), 13), before);
    }
}

TEST(BillboardMeshTest, TwinklesDimAFewSquaresForAMoment) {
    VekRandomizer::createShared(true, 7);
    std::vector<VekPoint3F> points(10);
    Held<VekMesh> source(newPoints(points));
    Held<BillboardMesh> squares(new BillboardMesh(source.get(), 2, 0.04f));
    squares->build(1, 1, 1, 1, 1, 1, 1, 1);
    const VekGLMatrix4x4 view = rotatedView();
    auto dimmed = [&] {
        int count = 0;
        for (uint32_t i = 0; i < 10; ++i) {
            const std::vector<float> c = colourOf(squares.get(), 4 * i);
            if (c[0] < 1.0f) {
                EXPECT_LT(c[0], 0.5f);
                // The whole square at once.
                EXPECT_EQ(colourOf(squares.get(), 4 * i + 3), c);
                ++count;
            }
        }
        return count;
    };
    squares->update(&view, 0.0f);
    const int first = dimmed();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 2);
    // Every slot has run out after 0.2 s: the old squares are restored before new ones dim.
    for (int frame = 0; frame < 10; ++frame) {
        squares->update(&view, 0.25f);
        const int now = dimmed();
        EXPECT_GE(now, 1);
        EXPECT_LE(now, 2);
    }
    VekRandomizer::destroyShared();
}

// x, y, z of the four corners of square i.
std::vector<float> cornersOf(const VekMesh* mesh, uint32_t i) {
    std::vector<float> values;
    for (uint32_t j = 0; j < 4; ++j) {
        const VekPoint3F& v = mesh->vertices()[4 * i + j];
        values.insert(values.end(), {v.x(), v.y(), v.z()});
    }
    return values;
}

TEST(BillboardMeshTest, SquaresWhollyOutsideTheViewAndSquaresOfSizeZeroAreLeftOut) {
    ASSERT_TRUE(TestGL::ensure());
    // The view volume of identity matrices: the cube from -1 to 1 on every axis.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Held<VekFrustum> volume(new VekFrustum);
    volume->extractFromGL();
    // Squares of edge 0.1: a corner reaches 0.05 along both view axes from the centre.
    const struct {
        VekPoint3F centre;
        bool shown;
    } Cases[] = {{{0.0f, 0.0f, 0.0f}, true},
                 {{3.0f, 0.0f, 0.0f}, false},
                 {{1.03f, 0.0f, 0.0f}, true}, // the centre is out, its left corners are in
                 {{0.0f, 1.2f, 0.0f}, false},
                 {{0.5f, -0.5f, 0.5f}, true}};
    std::vector<VekPoint3F> points;
    for (const auto& c : Cases)
        points.push_back(c.centre);
    Held<VekMesh> source(newPoints(points));
    Held<BillboardMesh> culled(new BillboardMesh(source.get(), 0, 0.1f));
    Held<BillboardMesh> all(new BillboardMesh(source.get(), 0, 0.1f));
    VekGLMatrix4x4 view;
    view.setIdentity();
    for (BillboardMesh* squares : {culled.get(), all.get()}) {
        squares->build(1, 1, 1, 1, 1, 1, 1, 1);
        squares->update(&view, 0.016f, squares == culled.get() ? volume.get() : nullptr);
    }

    std::vector<std::vector<int32_t>> expected;
    for (uint32_t i = 0; i < std::size(Cases); ++i) {
        EXPECT_EQ(culled->isSquareShown(i), Cases[i].shown) << "square " << i;
        if (!Cases[i].shown)
            continue;
        EXPECT_EQ(cornersOf(culled.get(), i), cornersOf(all.get(), i));
        for (uint32_t t = 2 * i; t < 2 * i + 2; ++t) {
            const VekPoint3I& k = all->triangles()[t];
            expected.push_back({k.x(), k.y(), k.z()});
        }
    }
    ASSERT_EQ(culled->triangleCount(), expected.size());
    for (size_t t = 0; t < expected.size(); ++t) {
        const VekPoint3I& k = culled->triangles()[t];
        EXPECT_EQ(std::vector<int32_t>({k.x(), k.y(), k.z()}), expected[t]) << "triangle " << t;
    }

    // At size 0 there is nothing to see, in view or not; grown again, the squares are back.
    culled->setSize(0.0f);
    culled->update(&view, 0.016f, volume.get());
    EXPECT_EQ(culled->triangleCount(), 0u);
    culled->setSize(0.1f);
    culled->update(&view, 0.016f);
    ASSERT_EQ(culled->triangleCount(), all->triangleCount());
    for (uint32_t i = 0; i < std::size(Cases); ++i)
        EXPECT_EQ(cornersOf(culled.get(), i), cornersOf(all.get(), i));
}

// A 16 x 16 texture with those flags besides keeping its pixels; painted (opaque, in a colour of
// its place) where paint(x, y) says. Caller owns one reference; null when it cannot be made.
template <class Paint>
VekTexture* newPaintedTexture(const char* name, uint8_t format, Paint paint, uint8_t flags = 0) {
    VekTexture* texture = nullptr;
    if (VekTexture::createEmpty(name, &texture, 0, uint8_t(VekTextureFlags::KeepPixels | flags), 16,
                                16, format) != 0) {
        vekRelease(texture);
        return nullptr;
    }
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const VekColor4F colour(float(x) / 15.0f, float(y) / 15.0f, 0.5f,
                                    paint(x, y) ? 1.0f : 0.0f);
            texture->setColorAt(x, y, &colour);
        }
    return texture;
}

bool sameArea(const BillboardMesh::PictureArea& a, const BillboardMesh::PictureArea& b) {
    return a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

// Linear sampling at t texels reads lines floor(t - 0.5) and the next: outside the area only
// clear ones. The opposite edge wraps round when the texture repeats.
TEST(BillboardMeshTest, PaintedAreaLeavesOnlyClearTexelsOutside) {
    ASSERT_TRUE(TestGL::ensure());
    using Area = BillboardMesh::PictureArea;
    const struct {
        const char* name;
        bool (*paint)(uint32_t, uint32_t);
        Area area;
    } Cases[] = {
        {"block",
         [](uint32_t x, uint32_t y) { return x >= 4 && x <= 9 && y >= 2 && y <= 12; },
         {3.5f / 16, 1.5f / 16, 10.5f / 16, 13.5f / 16}},
        {"left edge",
         [](uint32_t x, uint32_t y) { return x <= 5 && y >= 3 && y <= 4; },
         {0.0f, 2.5f / 16, 1.0f, 5.5f / 16}},
        {"both edges",
         [](uint32_t x, uint32_t y) { return (x == 2 || x == 15) && y == 8; },
         {0.0f, 7.5f / 16, 1.0f, 9.5f / 16}},
        {"corner texel",
         [](uint32_t x, uint32_t y) { return x == 1 && y == 14; },
         {0.5f / 16, 13.5f / 16, 2.5f / 16, 15.5f / 16}},
        {"no paint", [](uint32_t, uint32_t) { return false; }, {}},
        {"all paint", [](uint32_t, uint32_t) { return true; }, {}},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        Held<VekTexture> picture(newPaintedTexture(c.name, VekPixelFormatRGBA, c.paint));
        ASSERT_NE(picture.get(), nullptr);
        const Area area = BillboardMesh::paintedAreaOf(picture.get());
        EXPECT_TRUE(sameArea(area, c.area))
            << area.u0 << " " << area.v0 << " " << area.u1 << " " << area.v1;
        // Once the pixels are let go after the upload, GL's copy tells the same; the texture
        // bound before stays bound.
        ASSERT_EQ(picture->upload(), 0);
        picture->freePixels();
        ASSERT_FALSE(picture->hasPixels());
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_TRUE(sameArea(BillboardMesh::paintedAreaOf(picture.get()), c.area));
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
    }

    // The whole picture where the paint cannot be told apart or smaller levels reach farther.
    auto block = [](uint32_t x, uint32_t y) { return x == 7 && y == 7; };
    Held<VekTexture> opaque(newPaintedTexture("rgb", VekPixelFormatRGB, block));
    EXPECT_TRUE(sameArea(BillboardMesh::paintedAreaOf(opaque.get()), Area()));
    Held<VekTexture> mipmapped(
        newPaintedTexture("mipmapped", VekPixelFormatRGBA, block, VekTextureFlags::Mipmaps));
    EXPECT_TRUE(sameArea(BillboardMesh::paintedAreaOf(mipmapped.get()), Area()));
    EXPECT_TRUE(sameArea(BillboardMesh::paintedAreaOf(nullptr), Area()));
}

// The squares' pixels blended over grey through a perspective view, the picture repeating and
// linearly filtered without mipmaps, as the garden draws its flower heads.
std::vector<uint8_t> blendedPixels(BillboardMesh* squares, VekTexture* picture) {
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    picture->bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, squares->vertices());
    glTexCoordPointer(2, GL_FLOAT, 0, squares->textureLayerAt(0)->texCoords());
    glColorPointer(3, GL_FLOAT, 0, squares->vertexColorsLayerAt(0)->values());
    glDrawElements(GL_TRIANGLES, GLsizei(squares->triangleCount() * 3), GL_UNSIGNED_INT,
                   squares->triangles());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<uint8_t> pixels(size_t(viewport[2]) * size_t(viewport[3]) * 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

TEST(BillboardMeshTest, SquaresTrimmedToTheirPaintDrawTheSamePixels) {
    ASSERT_TRUE(TestGL::ensure());
    // Paint with clear margins of different widths on every side.
    Held<VekTexture> picture(
        newPaintedTexture("trimmed", VekPixelFormatRGBA, [](uint32_t x, uint32_t y) {
            return x >= 3 && x <= 11 && y >= 2 && y <= 13 && (x + y) % 4 != 0;
        }));
    ASSERT_NE(picture.get(), nullptr);
    const BillboardMesh::PictureArea area = BillboardMesh::paintedAreaOf(picture.get());
    ASSERT_GT(area.u0, 0.0f);
    ASSERT_LT(area.v1, 1.0f);
    ASSERT_EQ(picture->upload(), 0);

    Held<VekMesh> centres(
        newPoints({{0.0f, 0.0f, 0.0f}, {0.3f, -0.2f, 0.4f}, {-0.4f, 0.1f, -0.5f}}));
    Held<BillboardMesh> whole(new BillboardMesh(centres.get(), 0, 2.0f));
    Held<BillboardMesh> trimmed(new BillboardMesh(centres.get(), 0, 2.0f));
    whole->build(0.6f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f);
    trimmed->build(0.6f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f);
    EXPECT_TRUE(trimmed->setPictureArea(area));
    // Out of order or outside the picture: refused, the area kept.
    EXPECT_FALSE(trimmed->setPictureArea({0.6f, 0.0f, 0.4f, 1.0f}));
    EXPECT_FALSE(trimmed->setPictureArea({0.0f, -0.1f, 1.0f, 1.0f}));
    EXPECT_TRUE(sameArea(trimmed->pictureArea(), area));

    const VekGLMatrix4x4 view = rotatedView();
    whole->update(&view, 0.0f);
    trimmed->update(&view, 0.0f);
    // Each trimmed corner is where its texture coordinates lay in the whole square.
    for (uint32_t v = 0; v < 12; ++v) {
        SCOPED_TRACE(v);
        const VekPoint2F& uv = trimmed->textureLayerAt(0)->texCoords()[v];
        const VekPoint3F* w = whole->vertices() + 4 * (v / 4);
        // Corner 3 is the whole square's (0, 0), corner 1 its (1, 0) along u, corner 0 (0, 1).
        const VekPoint3F along = minus(w[2], w[3]), down = minus(w[0], w[3]);
        const VekPoint3F expected(w[3].x() + uv.x() * along.x() + uv.y() * down.x(),
                                  w[3].y() + uv.x() * along.y() + uv.y() * down.y(),
                                  w[3].z() + uv.x() * along.z() + uv.y() * down.z());
        const VekPoint3F& at = trimmed->vertices()[v];
        EXPECT_NEAR(at.x(), expected.x(), 1e-5f);
        EXPECT_NEAR(at.y(), expected.y(), 1e-5f);
        EXPECT_NEAR(at.z(), expected.z(), 1e-5f);
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 10.0);
    glMatrixMode(GL_MODELVIEW);
    view.loadModelView();
    const std::vector<uint8_t> expected = blendedPixels(whole.get(), picture.get());
    const std::vector<uint8_t> drawn = blendedPixels(trimmed.get(), picture.get());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ASSERT_EQ(drawn.size(), expected.size());
    size_t painted = 0, worst = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        worst = std::max(worst, size_t(std::abs(int(drawn[i]) - int(expected[i]))));
        painted += i % 4 == 0 && expected[i] != 128 ? 1 : 0;
    }
    EXPECT_LE(worst, 2u);
    // The squares showed: some pixels are not the background's.
    EXPECT_GT(painted, drawn.size() / 4 / 20);
}

} // namespace

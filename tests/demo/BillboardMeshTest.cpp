// Camera-facing squares: corners in the view plane, colours, size and twinkles.
#include "demo/BillboardMesh.h"

#include "TestGL.h"

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint3I.h"
#include "core/math/VekRandomizer.h"
#include "platform/VekGL.h"
#include "render/VekFrustum.h"
#include "scene/VekMeshTextureLayer.h"
#include "scene/VekMeshVertexColorsLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Owns one object and calls vekRelease on it when the holder goes out of scope; copying is deleted
// so two holders can never release the same object.
template <class T> struct Held {
    T* object;
    explicit Held(T* o) : object(o) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { vekRelease(object); }
    T* operator->() const { return object; }
    T* get() const { return object; }
};

// Builds a mesh that has only vertices, one per given point in order; the caller takes ownership,
// which every test here hands straight to Held.
VekMesh* newPoints(const std::vector<VekPoint3F>& points) {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(uint32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        mesh->vertices()[i] = points[i];
    return mesh;
}

// A model-view rotation: turned 30 degrees about y, then tilted 40 degrees about x.
VekGLMatrix4x4 rotatedView() {
    // Degrees turned to radians: a ≈ 0.5236 and b ≈ 0.6981.
    const double a = 30.0 * M_PI / 180.0, b = 40.0 * M_PI / 180.0;
    // Row-major 3 × 3 rotations: ry about y, and rx below about x.
    const double ry[9] = {std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)};
    const double rx[9] = {1, 0, 0, 0, std::cos(b), -std::sin(b), 0, std::sin(b), std::cos(b)};
    // r = rx · ry, so a column vector is turned about y first and then tilted about x.
    double r[9] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[3 * i + j] += rx[3 * i + k] * ry[3 * k + j];
    // GL keeps columns: element (row i, column j) at 4j + i.
    double m[16] = {};
    // Transposes the row-major r into the column-major upper-left block that GL expects.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[4 * j + i] = r[3 * i + j];
    // The translation sits in the last column (elements 12 to 14). It moves the eye but leaves the
    // right, up and forward axes unchanged, and the test only measures along those axes.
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
    // The squares' colour layer holds three floats per vertex, as the colour test checks, so
    // vertex v starts at 3·v.
    const float* c = mesh->vertexColorsLayerAt(0)->values() + 3 * v;
    return {c[0], c[1], c[2]};
}

TEST(BillboardMeshTest, SquaresLieInTheViewPlaneAroundTheirCentres) {
    // Two centres, so the mesh must hold 2 × 4 corners and 2 × 2 triangles.
    Held<VekMesh> source(newPoints({{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, -3.0f}}));
    // Arguments: the source points, the twinkle slot count (0 here) and the edge size; an edge of
    // 0.5 puts each corner 0.25 from its centre along right and up.
    Held<BillboardMesh> squares(new BillboardMesh(source.get(), 0, 0.5f));
    // The eight values are the k, r, g and b ranges, as min, max pairs in the order of Case below;
    // all ones gives plain white.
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
            // The corner's offset from its own centre; corner j of square i is vertex 4·i + j.
            const VekPoint3F d = minus(squares->vertices()[4 * i + j], centre);
            EXPECT_NEAR(dot(d, right), 0.25f * expected[j][0], 1e-5);
            EXPECT_NEAR(dot(d, up), 0.25f * expected[j][1], 1e-5);
            // A zero component along forward means the square lies flat in the view plane.
            EXPECT_NEAR(dot(d, forward), 0.0f, 1e-5);
        }
    }
    // Texture (0, 0) at the upper left, (1, 1) at the lower right.
    const VekPoint2F* uv = squares->textureLayerAt(0)->texCoords();
    // Vertex 4 + 3 is corner 3 of square 1, at (-1, +1), which is the upper left. Vertex 4 + 1 is
    // corner 1, at (+1, -1), which is the lower right.
    EXPECT_EQ(uv[4 + 3].x(), 0.0f);
    EXPECT_EQ(uv[4 + 3].y(), 0.0f);
    EXPECT_EQ(uv[4 + 1].x(), 1.0f);
    EXPECT_EQ(uv[4 + 1].y(), 1.0f);
    // The squares follow their centres, and a size of 0 collapses them onto them.
    source->vertices()[1].set(-1.0f, 0.5f, 0.0f);
    // With size 0 every offset is zero, so exact equality with the new centre is expected.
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
        // Ranges for the brightness k and for each of r, g and b.
        float kMin, kMax, rMin, rMax, gMin, gMax, bMin, bMax;
    };
    // The second case pins every range to one value, so its colour is known: 0.5 × (1, 0.25, 0.75)
    // = (0.5, 0.125, 0.375).
    const Case cases[] = {{0.8f, 1.0f, 0.2f, 0.4f, 0.5f, 0.9f, 0.0f, 0.1f},
                          {0.5f, 0.5f, 1.0f, 1.0f, 0.25f, 0.25f, 0.75f, 0.75f}};
    const VekGLMatrix4x4 view = rotatedView();
    for (const Case& c : cases) {
        // kMin tells the cases apart in failure output (0.8 against 0.5).
        SCOPED_TRACE(c.kMin);
        std::vector<VekPoint3F> points;
        for (int i = 0; i < 20; ++i)
            points.emplace_back(float(i), 0.0f, 0.0f);
        Held<VekMesh> source(newPoints(points));
        // No twinkle slots, so nothing should ever alter the colours after build.
        Held<BillboardMesh> squares(new BillboardMesh(source.get(), 0, 0.04f));
        squares->build(c.kMin, c.kMax, c.rMin, c.rMax, c.gMin, c.gMax, c.bMin, c.bMax);
        // build also writes a colour layer into the source mesh itself, with four components (r,
        // g, b, k) for each point.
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
            // Each square's colour is its rgb scaled by its k, and all four corners must match it
            // exactly.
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
    // A seeded shared randomizer makes the twinkle picks repeatable; it is destroyed at the end of
    // the test.
    VekRandomizer::createShared(true, 7);
    std::vector<VekPoint3F> points(10);
    Held<VekMesh> source(newPoints(points));
    // Two twinkle slots, so at most two squares can be dim at any one time.
    Held<BillboardMesh> squares(new BillboardMesh(source.get(), 2, 0.04f));
    // Everything starts white at k = 1, so a red value below 1 can only come from a twinkle.
    squares->build(1, 1, 1, 1, 1, 1, 1, 1);
    const VekGLMatrix4x4 view = rotatedView();
    // Counts the dimmed squares. It checks corner 0 of each square, requires a dim value to fall
    // below 0.5, and requires corner 3 to carry the same colour.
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
    // A zero-length first frame already starts twinkles, so at least one square is dim at once.
    squares->update(&view, 0.0f);
    const int first = dimmed();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 2);
    // Every slot has run out after 0.2 s: the old squares are restored before new ones dim.
    for (int frame = 0; frame < 10; ++frame) {
        // Each 0.25 s frame outlasts any slot. A count still capped at 2 shows that expired
        // squares went back to white and were not left dim.
        squares->update(&view, 0.25f);
        const int now = dimmed();
        EXPECT_GE(now, 1);
        EXPECT_LE(now, 2);
    }
    // Removes the shared randomizer so later tests do not inherit this seed.
    VekRandomizer::destroyShared();
}

// x, y, z of the four corners of square i.
std::vector<float> cornersOf(const VekMesh* mesh, uint32_t i) {
    // Twelve floats: x, y, z for corners 0 to 3 in vertex order.
    std::vector<float> values;
    for (uint32_t j = 0; j < 4; ++j) {
        const VekPoint3F& v = mesh->vertices()[4 * i + j];
        values.insert(values.end(), {v.x(), v.y(), v.z()});
    }
    return values;
}

TEST(BillboardMeshTest, SquaresWhollyOutsideTheViewAndSquaresOfSizeZeroAreLeftOut) {
    // The frustum is read from the GL matrix stacks, so a live context is required.
    ASSERT_TRUE(TestGL::ensure());
    // The view volume of identity matrices: the cube from -1 to 1 on every axis.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Held<VekFrustum> volume(new VekFrustum);
    // With both matrices set to identity, the volume taken from GL is the cube described above.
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
    // Two meshes over the same points: only culled receives the volume on update, and all is
    // updated with null and keeps every square.
    Held<BillboardMesh> culled(new BillboardMesh(source.get(), 0, 0.1f));
    Held<BillboardMesh> all(new BillboardMesh(source.get(), 0, 0.1f));
    VekGLMatrix4x4 view;
    view.setIdentity();
    for (BillboardMesh* squares : {culled.get(), all.get()}) {
        squares->build(1, 1, 1, 1, 1, 1, 1, 1);
        squares->update(&view, 0.016f, squares == culled.get() ? volume.get() : nullptr);
    }

    // In all, square i owns triangles 2i and 2i + 1. culled must list just the shown squares'
    // pairs, in the same order and with unchanged vertex indices.
    std::vector<std::vector<int32_t>> expected;
    for (uint32_t i = 0; i < std::size(Cases); ++i) {
        EXPECT_EQ(culled->isSquareShown(i), Cases[i].shown) << "square " << i;
        if (!Cases[i].shown)
            continue;
        // Culling drops triangles only; the corners of a shown square are placed exactly as in the
        // unculled mesh.
        EXPECT_EQ(cornersOf(culled.get(), i), cornersOf(all.get(), i));
        for (uint32_t t = 2 * i; t < 2 * i + 2; ++t) {
            const VekPoint3I& k = all->triangles()[t];
            expected.push_back({k.x(), k.y(), k.z()});
        }
    }
    // Three of the five squares are shown, so six triangles are expected.
    ASSERT_EQ(culled->triangleCount(), expected.size());
    for (size_t t = 0; t < expected.size(); ++t) {
        const VekPoint3I& k = culled->triangles()[t];
        EXPECT_EQ(std::vector<int32_t>({k.x(), k.y(), k.z()}), expected[t]) << "triangle " << t;
    }

    // At size 0 there is nothing to see, in view or not; grown again, the squares are back.
    culled->setSize(0.0f);
    // Size 0 removes every triangle, even for squares inside the volume.
    culled->update(&view, 0.016f, volume.get());
    EXPECT_EQ(culled->triangleCount(), 0u);
    culled->setSize(0.1f);
    // Updated without a volume, the regrown squares must again match all in triangles and corners.
    culled->update(&view, 0.016f);
    ASSERT_EQ(culled->triangleCount(), all->triangleCount());
    for (uint32_t i = 0; i < std::size(Cases); ++i)
        EXPECT_EQ(cornersOf(culled.get(), i), cornersOf(all.get(), i));
}

} // namespace

// The garden's stems: layout, growth, wind and the fixed seed.
#include "demo/parts/garden/PlantsMesh.h"

#include "Held.h"
#include "TestGL.h"

#include "core/math/VekPoint3I.h"
#include "core/math/VekRandomizer.h"
#include "platform/VekGL.h"
#include "render/VekFrustum.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int8_t Segments = 8;
constexpr float Width = 0.008f;
constexpr float Height = 0.5f;

// A roots mesh of points (x, size, z); caller owns one reference.
VekMesh* newRoots(const std::vector<VekPoint3F>& points) {
    auto* roots = new VekMesh;
    roots->allocateVertices(uint32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        roots->vertices()[i] = points[i];
    return roots;
}

PlantsMesh* newPlants(VekMesh* roots) {
    auto* plants = new PlantsMesh;
    plants->generate(roots, Segments, Width, Height);
    plants->update(nullptr, 0.0f);
    return plants;
}

// Vertex of plant r, level j, side 0 (left) or 1 (right).
const VekPoint3F& vertexOf(const PlantsMesh* plants, uint32_t r, uint32_t j, uint32_t side) {
    return plants->vertices()[2 * (Segments + 1) * r + 2 * j + side];
}

// x, y, z of every vertex in a row.
std::vector<float> copyVertices(const VekMesh* mesh) {
    std::vector<float> values;
    for (uint32_t i = 0; i < mesh->vertexCount(); ++i) {
        const VekPoint3F& v = mesh->vertices()[i];
        values.insert(values.end(), {v.x(), v.y(), v.z()});
    }
    return values;
}

std::vector<int32_t> indicesOf(const VekPoint3I& t) {
    return {t.x(), t.y(), t.z()};
}

TEST(PlantsMeshTest, BuildsOneRibbonPerRootGrowingToItsSize) {
    Held<VekMesh> roots(newRoots({{0.1f, 1.0f, -0.2f}, {-0.3f, 1.4f, 0.4f}, {0.5f, 0.6f, 0.0f}}));
    Held<PlantsMesh> plants(newPlants(roots.get()));
    ASSERT_EQ(plants->vertexCount(), 2u * 9u * 3u);
    ASSERT_EQ(plants->triangleCount(), 2u * 8u * 3u);
    EXPECT_EQ(plants->rootsMesh(), roots.get());

    // Each plant's triangles stay inside its own block of vertices, level by level.
    for (uint32_t r = 0; r < 3; ++r) {
        const uint32_t first = 2 * 9 * r;
        const VekPoint3I* t = plants->triangles() + 2 * 8 * r;
        const int32_t f = int32_t(first);
        EXPECT_EQ(indicesOf(t[0]), (std::vector<int32_t>{f, f + 1, f + 2}));
        EXPECT_EQ(indicesOf(t[1]), (std::vector<int32_t>{f + 3, f + 2, f + 1}));
        EXPECT_EQ(indicesOf(t[15]), (std::vector<int32_t>{f + 17, f + 16, f + 15}));
    }
    for (uint32_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const VekPoint3F root = roots->vertices()[r];
        // The root level stands on the ground at the root, only spread by the ribbon's width.
        EXPECT_FLOAT_EQ(vertexOf(plants.get(), r, 0, 0).x(), root.x() - Width / 2);
        EXPECT_FLOAT_EQ(vertexOf(plants.get(), r, 0, 1).x(), root.x() + Width / 2);
        EXPECT_EQ(vertexOf(plants.get(), r, 0, 0).y(), 0.0f);
        EXPECT_EQ(vertexOf(plants.get(), r, 0, 0).z(), root.z());
        // The tip is at the plant's size times the height; levels climb evenly.
        EXPECT_NEAR(vertexOf(plants.get(), r, 8, 0).y(), root.y() * Height, 1e-6);
        EXPECT_NEAR(vertexOf(plants.get(), r, 4, 1).y(), root.y() * Height / 2, 1e-6);
        for (uint32_t j = 1; j <= 8; ++j) {
            const VekPoint3F& left = vertexOf(plants.get(), r, j, 0);
            const VekPoint3F& right = vertexOf(plants.get(), r, j, 1);
            EXPECT_NEAR(right.x() - left.x(), Width, 1e-6);
            EXPECT_EQ(left.z(), right.z());
            // The bend amplitudes scale with the plant's size.
            EXPECT_LE(std::abs(left.x() + Width / 2 - root.x()), 0.08f * root.y() + 1e-6f);
            EXPECT_LE(std::abs(left.z() - root.z()), 0.08f * root.y() + 1e-6f);
        }
        EXPECT_EQ(plants->tipOffset(r).y(), vertexOf(plants.get(), r, 8, 0).y());
    }
}

TEST(PlantsMeshTest, GeneratesOnceAndTheSameLayoutOnEveryRun) {
    Held<VekMesh> roots(newRoots({{0.0f, 1.0f, 0.0f}, {0.2f, 0.8f, 0.3f}}));
    Held<PlantsMesh> first(newPlants(roots.get()));
    const std::vector<float> layout = copyVertices(first.get());

    // A second generate keeps everything, also with other arguments.
    Held<VekMesh> others(newRoots({{1.0f, 1.0f, 1.0f}}));
    first->generate(others.get(), 3, 1.0f, 2.0f);
    first->update(nullptr, 0.0f);
    EXPECT_EQ(first->rootsMesh(), roots.get());
    EXPECT_EQ(first->segments(), Segments);
    EXPECT_EQ(copyVertices(first.get()), layout);

    // Whatever the process-wide generator did in between, the layout comes out the same.
    VekRandomizer(12345).random();
    std::rand();
    Held<PlantsMesh> second(newPlants(roots.get()));
    EXPECT_EQ(copyVertices(second.get()), layout);
}

TEST(PlantsMeshTest, RootOfSizeZeroStaysAtTheRoot) {
    Held<VekMesh> roots(newRoots({{0.3f, 0.0f, -0.1f}}));
    Held<PlantsMesh> plants(newPlants(roots.get()));
    for (uint32_t j = 0; j <= 8; ++j) {
        EXPECT_FLOAT_EQ(vertexOf(plants.get(), 0, j, 0).x(), 0.3f - Width / 2);
        EXPECT_FLOAT_EQ(vertexOf(plants.get(), 0, j, 1).x(), 0.3f + Width / 2);
        EXPECT_EQ(vertexOf(plants.get(), 0, j, 0).y(), 0.0f);
        EXPECT_EQ(vertexOf(plants.get(), 0, j, 0).z(), -0.1f);
    }
}

TEST(PlantsMeshTest, PositiveWindLeansTheTipsTowardsMinusX) {
    Held<VekMesh> roots(newRoots({{0.0f, 1.0f, 0.0f}, {0.4f, 1.2f, -0.3f}}));
    Held<PlantsMesh> plants(newPlants(roots.get()));
    EXPECT_EQ(plants->topSway(), 0.0f);
    const std::vector<float> still = copyVertices(plants.get());

    plants->setWind(0.05f);
    // The sway waits for the next rebuild.
    EXPECT_EQ(copyVertices(plants.get()), still);
    plants->update(nullptr, 0.016f);
    EXPECT_NEAR(plants->topSway(), -0.05f, 1e-7);
    for (uint32_t r = 0; r < 2; ++r) {
        const uint32_t tip = 2 * 9 * r + 16;
        const uint32_t base = 2 * 9 * r;
        EXPECT_NEAR(plants->vertices()[tip].x(), still[3 * tip] - 0.05f, 1e-6);
        EXPECT_EQ(plants->vertices()[tip].y(), still[3 * tip + 1]);
        // The sway grows from nothing at the root to the whole wind at the tip.
        EXPECT_NEAR(plants->vertices()[base].x(), still[3 * base], 1e-8);
        const float middle = plants->vertices()[base + 8].x() - still[3 * (base + 8)];
        EXPECT_LT(middle, 0.0f);
        EXPECT_GT(middle, -0.05f);
    }

    // Growth moves the levels up without touching their sway.
    plants->setHeight(0.25f);
    plants->update(nullptr, 0.016f);
    EXPECT_NEAR(plants->vertices()[16].y(), 0.25f, 1e-6);
    EXPECT_NEAR(plants->vertices()[16].x(), still[48] - 0.05f, 1e-6);
    EXPECT_EQ(plants->height(), 0.25f);
}

TEST(PlantsMeshTest, WithoutRootsOrSegmentsNothingIsGenerated) {
    Held<VekMesh> roots(newRoots({{0.0f, 1.0f, 0.0f}}));
    Held<PlantsMesh> none(new PlantsMesh);
    none->generate(nullptr, Segments, Width, Height);
    none->generate(roots.get(), 0, Width, Height);
    none->setWind(0.1f);
    none->setHeight(1.0f);
    none->update(nullptr, 0.016f);
    EXPECT_EQ(none->segments(), 0);
    EXPECT_EQ(none->vertexCount(), 0u);
    EXPECT_EQ(none->topSway(), 0.0f);
    EXPECT_EQ(none->tipOffset(0).y(), 0.0f);
    // Still free to generate once it is given what it needs.
    none->generate(roots.get(), Segments, Width, Height);
    EXPECT_EQ(none->vertexCount(), 18u);
}

// The view volume of identity matrices: the cube from -1 to 1 on every axis. Caller owns one
// reference.
VekFrustum* unitCubeVolume() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    auto* volume = new VekFrustum;
    volume->extractFromGL();
    return volume;
}

TEST(PlantsMeshTest, PlantsWhollyOutsideTheViewAreLeftOutTheOthersDrawAsBefore) {
    ASSERT_TRUE(TestGL::ensure());
    Held<VekFrustum> volume(unitCubeVolume());
    // Whether each plant reaches into the cube; the wind below leans every tip 0.5 to -x.
    const struct {
        VekPoint3F root;
        bool shown;
    } Cases[] = {{{0.0f, 1.0f, 0.0f}, true},   // inside
                 {{3.0f, 1.0f, 0.0f}, false},  // far to the right
                 {{-1.0f, 1.0f, 0.2f}, true},  // on the left edge: half of it is in view
                 {{0.0f, 1.0f, -3.0f}, false}, // beyond the far plane
                 {{1.2f, 1.0f, 0.0f}, true},   // out at the root, but the wind leans it into view
                 {{-1.2f, 1.0f, 0.0f}, false}, // out, and the wind leans it farther out
                 {{0.2f, 1.0f, 0.5f}, true},   // inside, after plants left out
                 {{0.0f, 1.0f, 1.5f}, false}}; // before the near plane
    std::vector<VekPoint3F> points;
    for (const auto& c : Cases)
        points.push_back(c.root);
    Held<VekMesh> roots(newRoots(points));
    Held<PlantsMesh> culled(newPlants(roots.get()));
    Held<PlantsMesh> all(newPlants(roots.get()));
    for (PlantsMesh* plants : {culled.get(), all.get()})
        plants->setWind(0.5f);
    culled->update(nullptr, 0.016f, volume.get());
    all->update(nullptr, 0.016f);

    // The triangles are those of the plants shown, in root order, each plant's as before.
    std::vector<std::vector<int32_t>> expected;
    for (uint32_t r = 0; r < std::size(Cases); ++r) {
        EXPECT_EQ(culled->isPlantShown(r), Cases[r].shown) << "plant " << r;
        if (!Cases[r].shown)
            continue;
        for (uint32_t t = 16 * r; t < 16 * (r + 1); ++t)
            expected.push_back(indicesOf(all->triangles()[t]));
        for (uint32_t j = 0; j <= 8; ++j)
            for (uint32_t side = 0; side < 2; ++side) {
                const VekPoint3F& a = vertexOf(culled.get(), r, j, side);
                const VekPoint3F& b = vertexOf(all.get(), r, j, side);
                EXPECT_EQ(std::vector<float>({a.x(), a.y(), a.z()}),
                          std::vector<float>({b.x(), b.y(), b.z()}));
            }
    }
    ASSERT_EQ(culled->triangleCount(), expected.size());
    for (size_t t = 0; t < expected.size(); ++t)
        EXPECT_EQ(indicesOf(culled->triangles()[t]), expected[t]) << "triangle " << t;

    // Without a volume every plant is back, as generated.
    culled->update(nullptr, 0.016f);
    ASSERT_EQ(culled->triangleCount(), all->triangleCount());
    for (uint32_t t = 0; t < all->triangleCount(); ++t)
        EXPECT_EQ(indicesOf(culled->triangles()[t]), indicesOf(all->triangles()[t]));
    EXPECT_EQ(copyVertices(culled.get()), copyVertices(all.get()));
    EXPECT_FALSE(culled->isPlantShown(uint32_t(std::size(Cases))));
}

} // namespace

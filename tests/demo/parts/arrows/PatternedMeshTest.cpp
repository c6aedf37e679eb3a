// The patterned mesh: copies of a pattern at every position, their blocks and triangles, the
// shown prefix, swapping and shuffling blocks with their positions, and what it does with
// missing, empty and oversized inputs.
#include "demo/parts/arrows/PatternedMesh.h"

#include "Held.h"

#include "core/math/VekRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A pattern of a square and a triangle: 5 vertices, 3 triangles.
VekMesh* newHousePattern() {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(5);
    // The square is triangles (0, 1, 2) and (0, 2, 3), and the roof is (3, 2, 4) with apex vertex
    // 4 at (0.5, 2, 0). Later tests write markers into vertex 4 of a copy to follow that copy.
    const float corners[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 2, 0}};
    for (int i = 0; i < 5; ++i)
        mesh->vertices()[i].set(corners[i][0], corners[i][1], corners[i][2]);
    mesh->allocateTriangles(3);
    mesh->triangles()[0].set(0, 1, 2);
    mesh->triangles()[1].set(0, 2, 3);
    mesh->triangles()[2].set(3, 2, 4);
    return mesh;
}

// n positions at (10 i, 100 + i, -i), with normals (0, 0, i) when asked.
VekMesh* newPositionRow(uint32_t n, bool normals) {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(n);
    if (normals)
        mesh->allocateVertexNormals(n);
    for (uint32_t i = 0; i < n; ++i) {
        // Each position can be told apart after swaps and shuffles: y is 100 + i. For example, y
        // 117 is original position 17, and when normals are asked its normal z is also 17.
        mesh->vertices()[i].set(10.0f * float(i), 100.0f + float(i), -float(i));
        if (normals)
            mesh->vertexNormals()[i].set(0, 0, float(i));
    }
    return mesh;
}

// Turns a point into a tuple so that one EXPECT_EQ compares all three coordinates together.
std::tuple<float, float, float> xyz(const VekPoint3F& p) {
    return {p.x(), p.y(), p.z()};
}

// Every vertex of copy c is pattern vertex j + position c.
void expectBlockAt(PatternedMesh& mesh, uint32_t c, const VekPoint3F& place,
                   const std::string& where) {
    // An ASSERT here only returns from this helper. The exact float equality below holds because
    // every coordinate added in these tests is a small, exactly representable value.
    const VekPoint3F* block = mesh.copyVertices(c);
    ASSERT_NE(block, nullptr) << where;
    const VekMesh* pattern = mesh.pattern();
    for (uint32_t j = 0; j < pattern->vertexCount(); ++j) {
        const VekPoint3F& p = pattern->vertices()[j];
        EXPECT_EQ(xyz(block[j]),
                  std::make_tuple(p.x() + place.x(), p.y() + place.y(), p.z() + place.z()))
            << where << ", copy " << c << ", vertex " << j;
    }
}

class PatternedMeshTest : public ::testing::Test {
protected:
    // The shuffle test creates the shared randomizer. It is destroyed after every test so that no
    // test starts with one left over.
    void TearDown() override { VekRandomizer::destroyShared(); }
};

TEST_F(PatternedMeshTest, EveryPositionGetsACopyWhoseTrianglesNameOnlyItsOwnBlock) {
    Held pattern(newHousePattern());
    Held positions(newPositionRow(4, false));
    Held mesh(new PatternedMesh);
    // setMeshes returns 1 when it builds and 0 when handed the same pair again (see the next
    // test).
    EXPECT_EQ(mesh->setMeshes(positions.get(), pattern.get()), 1);
    EXPECT_EQ(mesh->buildStatus(), PatternedMeshBuild::Built);
    EXPECT_TRUE(mesh->isChanged());
    EXPECT_EQ(mesh->positionCount(), 4u);
    // 4 positions times the pattern's 5 vertices give 20 vertices, and 4 times its 3 triangles
    // give 12.
    EXPECT_EQ(mesh->vertexCount(), 20u);
    EXPECT_EQ(mesh->triangleCount(), 12u);
    EXPECT_EQ(mesh->copyCount(), 4u);
    for (uint32_t c = 0; c < 4; ++c) {
        expectBlockAt(*mesh, c, positions->vertices()[c], "built");
        for (uint32_t t = 0; t < 3; ++t) {
            const VekPoint3I& own = mesh->triangles()[c * 3 + t];
            const VekPoint3I& source = pattern->triangles()[t];
            // Copy c's indices are shifted by 5c. For example, copy 2's roof (3, 2, 4) becomes
            // (13, 12, 14).
            const int32_t offset = int32_t(c * 5);
            EXPECT_EQ(
                std::make_tuple(own.x(), own.y(), own.z()),
                std::make_tuple(source.x() + offset, source.y() + offset, source.z() + offset))
                << "copy " << c << ", triangle " << t;
        }
    }
    // No arrays of its own beyond vertices and triangles: the object colours it.
    EXPECT_EQ(mesh->vertexNormalCount(), 0u);
    EXPECT_EQ(mesh->vertexColorsLayerCount(), 0u);
    EXPECT_EQ(mesh->textureLayerCount(), 0u);

    // Moving a position re-places the copies on the next commit.
    mesh->commitChanges();
    positions->vertices()[2].set(-1, -2, -3);
    mesh->setChanged(true);
    EXPECT_EQ(mesh->commitChanges(), 1);
    EXPECT_FALSE(mesh->isChanged());
    expectBlockAt(*mesh, 2, VekPoint3F(-1, -2, -3), "moved");
}

TEST_F(PatternedMeshTest, SettingTheSameMeshesKeepsPerCopyChangesAndOthersRebuild) {
    Held pattern(newHousePattern());
    Held positions(newPositionRow(3, false));
    Held mesh(new PatternedMesh);
    mesh->setMeshes(positions.get(), pattern.get());
    // A per-copy edit is used to detect whether the second setMeshes rebuilt.
    mesh->copyVertices(1)[0].set(7, 7, 7);
    EXPECT_EQ(mesh->setMeshes(positions.get(), pattern.get()), 0);
    EXPECT_EQ(xyz(mesh->copyVertices(1)[0]), std::make_tuple(7.0f, 7.0f, 7.0f));

    Held fewer(newPositionRow(2, false));
    // A different positions mesh rebuilds: 2 positions times 5 vertices give 10 vertices.
    EXPECT_EQ(mesh->setMeshes(fewer.get(), pattern.get()), 1);
    EXPECT_EQ(mesh->vertexCount(), 10u);
    expectBlockAt(*mesh, 1, fewer->vertices()[1], "rebuilt");
    // The old positions were released once: the test's reference is the last.
    EXPECT_EQ(positions->retainCount(), 1);
}

TEST_F(PatternedMeshTest, MissingOrEmptyMeshesLeaveTheMeshEmpty) {
    Held pattern(newHousePattern());
    Held positions(newPositionRow(3, false));
    // noTriangles has 2 vertices and no triangles, and noPositions has no vertices at all. In the
    // last case 3 positions times 2 vertices give the 6 vertices expected, still with 0 triangles.
    Held noTriangles(new VekMesh);
    noTriangles->allocateVertices(2);
    Held noPositions(new VekMesh);
    const struct {
        const char* name;
        VekMesh* positions;
        VekMesh* pattern;
        uint32_t vertices;
    } cases[] = {
        {"no pattern", positions.get(), nullptr, 0},
        {"no positions", nullptr, pattern.get(), 0},
        {"positions without vertices", noPositions.get(), pattern.get(), 0},
        {"pattern without triangles", positions.get(), noTriangles.get(), 6},
    };
    for (const auto& c : cases) {
        Held mesh(new PatternedMesh);
        mesh->setMeshes(c.positions, c.pattern);
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh->triangleCount(), 0u) << c.name;
        // Every landing arrow asks: a pattern without triangles shows no copies, whatever the
        // count set.
        mesh->setCopyCount(2);
        EXPECT_EQ(mesh->copyCount(), 0u) << c.name;
        EXPECT_EQ(mesh->commitChanges(), 1) << c.name;
    }
    // A mesh that was never given meshes has status Empty and no copy blocks. The shuffle and swap
    // calls, including one with a null scratch, are only expected to return without effect.
    Held mesh(new PatternedMesh);
    EXPECT_EQ(mesh->buildStatus(), PatternedMeshBuild::Empty);
    EXPECT_EQ(mesh->copyVertices(0), nullptr);
    mesh->shuffle();
    mesh->swapCopies(0, 1, nullptr);
}

TEST_F(PatternedMeshTest, CopiesThatWouldNotFitTheIndicesLeaveTheMeshEmpty) {
    // 65536 copies of 32768 vertices: 2^31 vertices, one past the signed index range.
    Held pattern(new VekMesh);
    pattern->allocateVertices(32768);
    pattern->allocateTriangles(1);
    pattern->triangles()[0].set(0, 1, 2);
    Held positions(newPositionRow(65536, false));
    Held mesh(new PatternedMesh);
    // setMeshes still reports a build. Only the status tells TooLarge apart, and the mesh holds no
    // vertex array at all.
    EXPECT_EQ(mesh->setMeshes(positions.get(), pattern.get()), 1);
    EXPECT_EQ(mesh->buildStatus(), PatternedMeshBuild::TooLarge);
    EXPECT_EQ(mesh->vertices(), nullptr);
    EXPECT_EQ(mesh->vertexCount(), 0u);
    EXPECT_EQ(mesh->triangleCount(), 0u);
    EXPECT_EQ(mesh->copyVertices(0), nullptr);
    // applyChanges and setCopyCount are exercised on the empty result. The copy count stays 0
    // whatever is asked.
    mesh->applyChanges();
    mesh->setCopyCount(10);
    EXPECT_EQ(mesh->copyCount(), 0u);
}

TEST_F(PatternedMeshTest, TheCopyCountShowsAPrefixOfWholeCopies) {
    Held pattern(newHousePattern());
    Held positions(newPositionRow(4, false));
    Held mesh(new PatternedMesh);
    mesh->setMeshes(positions.get(), pattern.get());
    const struct {
        uint32_t n;
        uint32_t copies;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {5, 4}, {0xFFFFFFFFu, 4}, {0x80000000u, 4}};
    for (const auto& c : cases) {
        mesh->setCopyCount(c.n);
        EXPECT_EQ(mesh->copyCount(), c.copies) << c.n;
        EXPECT_EQ(mesh->triangleCount(), c.copies * 3) << c.n;
        EXPECT_EQ(mesh->vertexCount(), c.copies * 5) << c.n;
    }
    EXPECT_NE(mesh->copyVertices(3), nullptr);
    // With 4 copies shown, index 4 is past the last copy and gets no block.
    EXPECT_EQ(mesh->copyVertices(4), nullptr);

    // A rebuild with fewer positions never shows more than it has.
    mesh->setCopyCount(4);
    Held fewer(newPositionRow(2, false));
    // The count of 4 set just before is capped by the 2 rebuilt positions, giving 10 vertices and
    // 6 triangles.
    mesh->setMeshes(fewer.get(), pattern.get());
    EXPECT_EQ(mesh->vertexCount(), 10u);
    EXPECT_EQ(mesh->triangleCount(), 6u);
}

TEST_F(PatternedMeshTest, SwappingExchangesBlocksPositionsAndNormalsButNotTriangles) {
    Held pattern(newHousePattern());
    for (bool normals : {false, true}) {
        Held positions(newPositionRow(3, normals));
        Held mesh(new PatternedMesh);
        mesh->setMeshes(positions.get(), pattern.get());
        // The 9 triangles are recorded before any swap, so the check after the swaps can show that
        // swapping never rewrites indices.
        std::vector<std::tuple<int32_t, int32_t, int32_t>> triangles;
        for (uint32_t t = 0; t < 9; ++t) {
            const VekPoint3I& tri = mesh->triangles()[t];
            triangles.emplace_back(tri.x(), tri.y(), tri.z());
        }
        mesh->copyVertices(1)[4].set(-9, -9, -9);
        const VekPoint3F place0 = positions->vertices()[0], place1 = positions->vertices()[1];
        // scratch holds one block of 5 vertices. The run without normals passes nullptr instead,
        // and both runs expect the same swap.
        VekPoint3F scratch[5];

        // Swapping a copy with itself must leave block 2 placed at position 2.
        mesh->swapCopies(2, 2, scratch);
        expectBlockAt(*mesh, 2, positions->vertices()[2], "swapped with itself");

        mesh->swapCopies(0, 1, normals ? scratch : nullptr);
        // Swapping 0 and 1 exchanges the positions, their normals (z 0 and 1) and the blocks. Copy
        // 1's vertex 0 is pattern vertex (0, 0, 0) plus the old position 0, so it equals place0.
        EXPECT_EQ(xyz(positions->vertices()[0]), xyz(place1));
        EXPECT_EQ(xyz(positions->vertices()[1]), xyz(place0));
        if (normals) {
            EXPECT_EQ(positions->vertexNormals()[0].z(), 1.0f);
            EXPECT_EQ(positions->vertexNormals()[1].z(), 0.0f);
        }
        // The changed vertex moved with its block.
        EXPECT_EQ(xyz(mesh->copyVertices(0)[4]), std::make_tuple(-9.0f, -9.0f, -9.0f));
        EXPECT_EQ(xyz(mesh->copyVertices(1)[0]), xyz(place0));
        for (uint32_t t = 0; t < 9; ++t) {
            const VekPoint3I& tri = mesh->triangles()[t];
            EXPECT_EQ(std::make_tuple(tri.x(), tri.y(), tri.z()), triangles[t]) << t;
        }
        // Out of range: nothing.
        mesh->swapCopies(0, 3, scratch);
        EXPECT_EQ(xyz(positions->vertices()[0]), xyz(place1));
    }
}

TEST_F(PatternedMeshTest, ShufflingKeepsEveryBlockWithItsPositionAndNormal) {
    // The shared randomizer is created with a fixed seed before the shuffle and destroyed in
    // TearDown.
    VekRandomizer::createShared(true, 1234);
    Held pattern(newHousePattern());
    Held positions(newPositionRow(40, true));
    Held mesh(new PatternedMesh);
    mesh->setMeshes(positions.get(), pattern.get());
    // Per-copy turns made before the shuffle travel with the copies.
    for (uint32_t c = 0; c < 40; ++c)
        mesh->copyVertices(c)[4].setX(1000.0f + float(c));
    mesh->shuffle();

    std::vector<float> seen;
    uint32_t moved = 0;
    for (uint32_t c = 0; c < 40; ++c) {
        const VekPoint3F place = positions->vertices()[c];
        // The position identifies the original copy: its number is y - 100.
        const float original = place.y() - 100.0f;
        seen.push_back(original);
        moved += original != float(c);
        EXPECT_EQ(positions->vertexNormals()[c].z(), original) << c;
        EXPECT_EQ(mesh->copyVertices(c)[4].x(), 1000.0f + original) << c;
        // Vertex 0 of the pattern is the origin, so a block's first vertex has exactly its
        // position's y.
        EXPECT_EQ(mesh->copyVertices(c)[0].y(), place.y()) << c;
    }
    // Sorted, the originals must be 0 to 39 each once, which makes the shuffle a permutation that
    // loses and duplicates nothing.
    std::sort(seen.begin(), seen.end());
    for (uint32_t c = 0; c < 40; ++c)
        EXPECT_EQ(seen[c], float(c));
    // More than half of the 40 copies left their places.
    EXPECT_GT(moved, 20u);

    // No positions: nothing to do.
    Held none(newPositionRow(0, false));
    Held empty(new PatternedMesh);
    // With zero positions there are no blocks, and shuffling leaves 0 vertices.
    empty->setMeshes(none.get(), pattern.get());
    empty->shuffle();
    EXPECT_EQ(empty->vertexCount(), 0u);
}

} // namespace

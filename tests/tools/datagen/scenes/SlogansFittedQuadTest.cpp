// The slogans' fitted quads over small pictures: every point whose filtered texel is not clear
// lies in exactly one triangle at the whole quad's texture coordinates, columns that show no
// paint are left out (the picture repeats across its edges), and a clear picture gives no mesh.
#include "meshes/MeshBuilder.h"
#include "scenes/SlogansScene.h"

#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
#include "core/object/VekObject.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Column = SlogansScene::FittedColumnTexels;
constexpr int Columns = 4;
constexpr int Width = Columns * Column;
constexpr int Height = 32;
// The whole quad: 0.1 units a texel, its left edge on x = 0.
constexpr float QuadW = 0.1f * Width;
constexpr float QuadH = 0.1f * Height;

// The signed area of a, b, c: positive counter-clockwise.
float turn(const VekPoint2F& a, const VekPoint2F& b, const VekPoint2F& c) {
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// The mesh's triangles in texel space (s right, t down from the top row), each
// counter-clockwise on screen.
std::vector<VekPoint2F> texelTriangles(const VekMesh* mesh) {
    std::vector<VekPoint2F> corners;
    const VekPoint2F* uv = mesh->textureLayerAt(0)->texCoords();
    for (uint32_t i = 0; i < mesh->triangleCount(); ++i) {
        const VekPoint3I& triangle = mesh->triangles()[i];
        for (int32_t k : {triangle.x(), triangle.y(), triangle.z()})
            corners.emplace_back(uv[k].x() * Width, (1.0f - uv[k].y()) * Height);
    }
    return corners;
}

// How many of the triangles hold the point.
int holders(const std::vector<VekPoint2F>& triangles, float s, float t) {
    const VekPoint2F p(s, t);
    int count = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Counter-clockwise on screen is clockwise with t running down.
        const bool inside = turn(triangles[i], triangles[i + 1], p) <= 0.0f &&
                            turn(triangles[i + 1], triangles[i + 2], p) <= 0.0f &&
                            turn(triangles[i + 2], triangles[i], p) <= 0.0f;
        count += inside ? 1 : 0;
    }
    return count;
}

TEST(SlogansFittedQuad, CoversThePaintOnceAndLeavesOutColumnsWithoutIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> specks; // texels, y down from the top row
        std::set<int> columns;                   // the columns drawn
    };
    const Case cases[] = {
        {"two specks apart", {{10, 5}, {2 * Column + 8, 20}}, {0, 2}},
        {"a speck on the left edge reaches across the right", {{0, 10}}, {0, 3}},
        {"a speck beside a column's edge reaches into the next", {{Column - 1, 12}}, {0, 1}},
        {"a speck on the bottom row reaches the top one", {{2 * Column + 2, 31}}, {2}},
        {"a clear picture", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> pixels(size_t(Width) * Height, 0);
        for (const auto& [x, y] : c.specks)
            pixels[size_t(y) * Width + size_t(x)] = 200;
        const SlogansScene::Picture picture{pixels.data(), Width, Height};
        VekMesh* mesh =
            SlogansScene::fittedQuad("test/fitted", "fitted_alpha", picture, 0.0f, 0.0f,
                                     float(Width), float(Height), QuadW, QuadH, true, MeshColour{});
        if (c.specks.empty()) {
            EXPECT_EQ(mesh, nullptr);
            vekRelease(mesh);
            continue;
        }
        ASSERT_NE(mesh, nullptr);
        ASSERT_GE(mesh->textureLayerCount(), 1);
        ASSERT_EQ(mesh->textureLayerAt(0)->texCoordCount(), mesh->vertexCount());

        // Each corner sits where the whole quad shows its texture coordinate.
        for (uint32_t i = 0; i < mesh->vertexCount(); ++i) {
            const VekPoint3F& at = mesh->vertices()[i];
            const VekPoint2F& uv = mesh->textureLayerAt(0)->texCoords()[i];
            EXPECT_NEAR(at.x(), uv.x() * QuadW, 1e-4f);
            EXPECT_NEAR(at.y(), (uv.y() - 0.5f) * QuadH, 1e-4f);
            EXPECT_EQ(at.z(), 0.0f);
        }

        // Every point a speck's filtering reaches, across the picture's edges too, lies in one
        // triangle, and only one. The points keep off the lines where triangles meet.
        const std::vector<VekPoint2F> triangles = texelTriangles(mesh);
        for (const auto& [x, y] : c.specks)
            for (float t = float(y) - 0.4471f; t < float(y) + 1.5f; t += 0.3109f)
                for (float s = float(x) - 0.4613f; s < float(x) + 1.5f; s += 0.2917f)
                    EXPECT_EQ(holders(triangles, std::fmod(s + Width, float(Width)),
                                      std::fmod(t + Height, float(Height))),
                              1)
                        << s << ", " << t;

        // Inside the drawn columns nothing is drawn twice; the other columns are empty.
        for (int column = 0; column < Columns; ++column) {
            int covered = 0;
            for (float t = 0.2219f; t < float(Height); t += 0.5f)
                for (float s = 0.1371f; s < float(Column); s += 0.5f) {
                    const int n = holders(triangles, float(column * Column) + s, t);
                    EXPECT_LE(n, 1);
                    covered += n;
                }
            EXPECT_EQ(covered > 0, c.columns.count(column) == 1) << "column " << column;
        }
        vekRelease(mesh);
    }
}

} // namespace

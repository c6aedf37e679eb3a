// Layered mesh sketches: solids face outward wherever they are placed, each colour layer bakes
// its own light (unlit faces keep their colour), textured faces get a texture layer naming the
// file, and points are written rounded.
#include "meshes/MeshSketch.h"

#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct HeldMesh {
    VekMesh* mesh;
    explicit HeldMesh(VekMesh* m) : mesh(m) {}
    HeldMesh(const HeldMesh&) = delete;
    ~HeldMesh() { vekRelease(mesh); }
};

// Every face's normal points away from the centre.
void expectOutward(VekMesh* mesh, const VekPoint3F& centre, const char* what) {
    ASSERT_EQ(mesh->computeFaceNormals(), 0);
    for (uint32_t t = 0; t < mesh->triangleCount(); ++t) {
        const VekPoint3I& tri = mesh->triangles()[t];
        const VekPoint3F middle =
            (mesh->vertices()[tri.x()] + mesh->vertices()[tri.y()] + mesh->vertices()[tri.z()]) /
            3.0f;
        EXPECT_GT(mesh->faceNormals()[t].dot(middle - centre), 0.0f) << what << ", face " << t;
    }
}

TEST(MeshSketchTest, SolidsFaceOutwardWhereverTheyArePlaced) {
    const Placement placed = Placement::at(1.0f, 2.0f, -3.0f).turnedY(30.0f).turnedX(-20.0f);
    const VekPoint3F centre = placed.apply({0.0f, 0.5f, 0.0f});
    struct Solid {
        const char* name;
        void (*add)(MeshSketch&);
    };
    const Solid solids[] = {
        {"box",
         [](MeshSketch& s) {
             s.box({0.0f, 0.5f, 0.0f}, 0.4f, 0.5f, 0.3f, {});
         }},
        {"prism",
         [](MeshSketch& s) {
             s.prism({-0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 1.0f}, -0.4f, 0.4f, {});
         }},
        {"tube", [](MeshSketch& s) { s.tube(7, 0.0f, 0.5f, 1.0f, 0.3f, {}); }},
        {"cone", [](MeshSketch& s) { s.tube(5, 0.0f, 0.5f, 1.0f, 0.0f, {}); }},
        {"rod",
         [](MeshSketch& s) {
             s.rod({0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.1f}, 0.1f, {});
         }},
    };
    for (const Solid& solid : solids) {
        MeshSketch sketch;
        sketch.setPlacement(placed);
        solid.add(sketch);
        HeldMesh mesh(sketch.build(solid.name));
        ASSERT_NE(mesh.mesh, nullptr);
        EXPECT_STREQ(mesh.mesh->name(), solid.name);
        expectOutward(mesh.mesh, centre, solid.name);
    }
}

TEST(MeshSketchTest, EachLayerBakesItsOwnLightAndUnlitFacesKeepTheirColour) {
    // Light straight from above by day, from the side by night.
    MeshSketch sketch(
        {{"dark", {{1.0f, 0.0f, 0.0f}, 0.25f}}, {"light", {{0.0f, 1.0f, 0.0f}, 0.5f}}});
    const VekPoint3F a(0, 0, 0), b(1, 0, 0), c(1, 0, -1), d(0, 0, -1);
    // A floor facing up, then the same unlit.
    sketch.quad(a, b, c, d, {{0.8f, 0.4f, 0.2f}, {1.0f, 1.0f, 1.0f}});
    sketch.setUnlit(true);
    sketch.quad(a, b, c, d, {{0.8f, 0.4f, 0.2f}, {0.6f, 0.6f, 0.6f}});
    HeldMesh mesh(sketch.build("floor"));
    ASSERT_NE(mesh.mesh, nullptr);
    ASSERT_EQ(mesh.mesh->vertexColorsLayerCount(), 2);
    EXPECT_EQ(mesh.mesh->vertexColorsLayerIndex("dark"), 0);
    EXPECT_EQ(mesh.mesh->vertexColorsLayerIndex("light"), 1);
    const float* dark = mesh.mesh->vertexColorsLayerAt(0)->values();
    const float* light = mesh.mesh->vertexColorsLayerAt(1)->values();
    ASSERT_EQ(mesh.mesh->vertexColorsLayerAt(0)->components(), 3);
    // The floor gets only the night's ambient, and the day's full light.
    EXPECT_NEAR(dark[0], 0.8f * 0.25f, 2e-3f);
    EXPECT_NEAR(dark[1], 0.4f * 0.25f, 2e-3f);
    EXPECT_NEAR(light[0], 1.0f, 2e-3f);
    // The unlit copy: its colours as given.
    EXPECT_NEAR(dark[3 * 4], 0.8f, 2e-3f);
    EXPECT_NEAR(light[3 * 4 + 2], 0.6f, 2e-3f);
    EXPECT_EQ(mesh.mesh->textureLayerCount(), 0);
}

TEST(MeshSketchTest, TexturedFacesNameTheirTextureAndPointsAreRounded) {
    MeshSketch sketch;
    sketch.quad({0.1f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {}, {0, 0, 3, 0, 3, 1, 0, 1});
    HeldMesh mesh(sketch.build("sign", "sign_picture", 0, 1));
    ASSERT_NE(mesh.mesh, nullptr);
    ASSERT_EQ(mesh.mesh->textureLayerCount(), 1);
    const VekMeshTextureLayer* layer = mesh.mesh->textureLayerAt(0);
    ASSERT_EQ(layer->texCoordCount(), 4u);
    EXPECT_EQ(layer->texCoords()[2].x(), 3.0f);
    EXPECT_EQ(layer->texIndex(), 0);
    EXPECT_EQ(layer->wrapMode(0), 0);
    EXPECT_EQ(layer->wrapMode(1), 1);
    ASSERT_NE(mesh.mesh->textureAt(0), nullptr);
    EXPECT_EQ(*mesh.mesh->textureAt(0)->getName(), "sign_picture");
    // 0.1 to the nearest 1/1024.
    EXPECT_EQ(mesh.mesh->vertices()[0].x(), 102.0f / 1024.0f);
}

} // namespace

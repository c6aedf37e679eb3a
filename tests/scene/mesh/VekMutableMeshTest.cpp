// Mutable, modifiable and shaped meshes.
#include "SceneTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/object/VekPropertySet.h"
#include "core/text/VekUtils.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekModifiableMesh.h"
#include "scene/mesh/VekMutableMesh.h"
#include "scene/mesh/VekShapedMesh.h"

#include <gtest/gtest.h>

namespace {

using SceneTest::stripMesh;

// Counts the work a commit does and the time it was given.
class CountingMesh : public VekMutableMesh {
public:
    // Records the time each commit receives before handing it to the base.
    int32_t commitChanges(float dt) override {
        lastDt = dt;
        return VekMutableMesh::commitChanges(dt);
    }
    // Counts every apply, whether it comes from a commit or from applyChangesNow.
    void applyChanges() override {
        ++applied;
        VekMutableMesh::applyChanges();
    }
    int applied = 0;
    float lastDt = -1.0f;
};

TEST(VekMutableMeshTest, CommitsOnlyAfterAChange) {
    Held<CountingMesh> mesh(new CountingMesh);
    EXPECT_EQ(mesh->typeFlags(), VekMeshTypeFlags::Mesh | VekMeshTypeFlags::Mutable);
    EXPECT_EQ(mesh->isMutable(), 1);
    EXPECT_TRUE(mesh->isChanged()) << "a new mesh is changed";
    // Through the base type: one virtual, the time defaulting to 0.
    VekMutableMesh* base = mesh.get();
    // The first commit finds the new mesh changed, applies once and returns 1. The second has
    // nothing pending, so it returns 0 without applying.
    EXPECT_EQ(base->commitChanges(), 1);
    EXPECT_EQ(mesh->lastDt, 0.0f);
    EXPECT_EQ(base->commitChanges(0.5f), 0);
    EXPECT_EQ(mesh->lastDt, 0.5f);
    EXPECT_EQ(mesh->applied, 1);

    // Setting a change mask marks the mesh changed again.
    mesh->setChangeMask(VekMeshCopyMask::Vertices);
    EXPECT_TRUE(mesh->isChanged());
    // Each call applies, taking the count from 1 to 3.
    mesh->applyChangesNow();
    mesh->applyChangesNow();
    EXPECT_EQ(mesh->applied, 3) << "whatever the changed bit says";
    mesh->addChangeMask(VekMeshCopyMask::Triangles);
    // Vertices and Triangles together give the mask 3.
    EXPECT_EQ(mesh->changeMask(), 3);
    EXPECT_TRUE(mesh->isChanged());
    // The mask outlasts the commit: removing Vertices afterwards leaves 2, and the mesh reports a
    // change.
    base->commitChanges();
    mesh->removeChangeMask(VekMeshCopyMask::Vertices);
    EXPECT_EQ(mesh->changeMask(), 2);
    EXPECT_TRUE(mesh->isChanged());
}

// 8 vertices, 12 triangles, a named texture layer with coordinates, a texture slot, a material
// and properties: a cube's worth of parts.
VekMesh* sourceMesh(VekTexture* texture) {
    // stripMesh supplies the 8 vertices, and the 12 triangles are allocated on top.
    VekMesh* mesh = stripMesh(8);
    mesh->allocateTriangles(12);
    mesh->setFlags(VekMeshFlags::Shareable);
    mesh->createTextureLayers(1);
    mesh->textureLayerAt(0)->allocateTexCoords(8);
    // Vertex 0 of the layer starts at (0.5, 0.5), the base for the offset checks.
    mesh->textureLayerAt(0)->setTexCoord(0, 0.5f, 0.5f);
    mesh->allocateTextures(1);
    mesh->setTextureAt(0, texture);
    mesh->setMaterialRGBA(0, 1, 0, 1);
    mesh->createProperties();
    return mesh;
}

TEST(VekModifiableMeshTest, OwnsTheMaskedPartsAndShowsTheRest) {
    Held<VekTexture> texture(new VekTexture);
    Held<VekMesh> source(sourceMesh(texture.get()));
    // The mask names the parts this mesh keeps its own copy of; it reads the other parts through
    // the source.
    Held<VekModifiableMesh> mesh(new VekModifiableMesh(VekMeshCopyMask::Vertices));
    EXPECT_EQ(mesh->typeFlags(), 7);
    EXPECT_EQ(mesh->vertexCount(), 0u) << "no source yet";
    // A new source returns 1, is retained and marks a change.
    EXPECT_EQ(mesh->setSourceMesh(source.get()), 1);
    EXPECT_EQ(source->retainCount(), 2);
    EXPECT_TRUE(mesh->isChanged());

    // Own vertices: moving them leaves the source alone.
    ASSERT_NE(mesh->vertices(), source->vertices());
    EXPECT_EQ(mesh->vertexCount(), 8u);
    mesh->translateVertices(0, 10, 0);
    EXPECT_FLOAT_EQ(mesh->vertices()[3].y(), 10.0f);
    EXPECT_FLOAT_EQ(source->vertices()[3].y(), 0.0f);
    // Everything else is the source's.
    EXPECT_EQ(mesh->triangleCount(), 12u);
    // Parts outside the mask are the source's own arrays and objects, shared rather than copied.
    EXPECT_EQ(mesh->triangles(), source->triangles());
    EXPECT_EQ(mesh->textureLayerAt(0), source->textureLayerAt(0));
    EXPECT_EQ(mesh->textureAt(0), texture.get());
    EXPECT_EQ(mesh->material(), source->material());
    EXPECT_EQ(mesh->properties(), source->properties());
    EXPECT_TRUE(mesh->isShareable()) << "the source's flags";

    // The same source again copies nothing.
    mesh->commitChanges();
    EXPECT_EQ(mesh->setSourceMesh(source.get()), 0);
    EXPECT_FALSE(mesh->isChanged());
    EXPECT_FLOAT_EQ(mesh->vertices()[3].y(), 10.0f);
    // Invalidating copies again.
    mesh->invalidateArrays(VekMeshCopyMask::Vertices);
    EXPECT_FLOAT_EQ(mesh->vertices()[3].y(), 0.0f);

    // Without texture slots of its own it sets the source's.
    Held<VekTexture> other(new VekTexture);
    // Textures are outside the mask, so the write goes to the source's slot and returns 1.
    EXPECT_EQ(mesh->setTextureAt(0, other.get()), 1);
    EXPECT_EQ(source->textureAt(0), other.get());

    // Detaching releases the source. The owned vertices stay, while shown parts such as the
    // triangles are gone.
    EXPECT_EQ(mesh->setSourceMesh(nullptr), 1);
    EXPECT_EQ(source->retainCount(), 1);
    EXPECT_EQ(mesh->vertexCount(), 8u) << "nothing to copy from: the own copy stays";
    EXPECT_EQ(mesh->triangleCount(), 0u);
    Held<VekMesh> empty(new VekMesh());
    // Vertices are in the mask, so the empty source's missing array replaces the copy.
    mesh->setSourceMesh(empty.get());
    EXPECT_EQ(mesh->vertices(), nullptr) << "a source without vertices frees the copy";
}

TEST(VekModifiableMeshTest, TextureOffsetsFollowTheSource) {
    Held<VekTexture> texture(new VekTexture);
    Held<VekMesh> source(sourceMesh(texture.get()));
    const float quarter = 0.25f;

    // With its own layers, offsets are relative to the source: no accumulation.
    Held<VekModifiableMesh> own(new VekModifiableMesh(VekMeshCopyMask::TextureLayers));
    // With the layers owned, each offset is applied to the source's coordinate. Two 0.25 steps in
    // x therefore give 0.5 + 0.25 = 0.75, not 1.0.
    own->setSourceMesh(source.get());
    own->setAnimatedProperty(nullptr, 53, 0, &quarter);
    own->setAnimatedProperty(nullptr, 53, 0, &quarter);
    const VekPoint2F both(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(own->textureLayerAt(0)->texCoords()[0].x(), 0.75f);
    // y becomes the source's 0.5 plus 1.0 = 1.5, and the source's x stays 0.5.
    own->setAnimatedProperty(nullptr, 52, 0, &both);
    EXPECT_FLOAT_EQ(own->textureLayerAt(0)->texCoords()[0].y(), 1.5f);
    EXPECT_FLOAT_EQ(source->textureLayerAt(0)->texCoords()[0].x(), 0.5f);

    // Without them the layer found is the source's own, and the offset accumulates on it.
    Held<VekModifiableMesh> shown(new VekModifiableMesh(VekMeshCopyMask::Vertices));
    // Here both 0.25 steps in y land on the source's layer: 0.5 + 0.5 = 1.0.
    shown->setSourceMesh(source.get());
    shown->setAnimatedProperty(nullptr, 54, 0, &quarter);
    shown->setAnimatedProperty(nullptr, 54, 0, &quarter);
    EXPECT_FLOAT_EQ(source->textureLayerAt(0)->texCoords()[0].y(), 1.0f);

    // Without a source, as a plain mesh.
    Held<VekModifiableMesh> alone(new VekModifiableMesh);
    // With no source the mesh keeps its own layer, so the steps add up: 0.25 + 0.25 = 0.5.
    alone->createTextureLayers(1);
    alone->textureLayerAt(0)->allocateTexCoords(1);
    alone->setAnimatedProperty(nullptr, 53, 0, &quarter);
    alone->setAnimatedProperty(nullptr, 53, 0, &quarter);
    EXPECT_FLOAT_EQ(alone->textureLayerAt(0)->texCoords()[0].x(), 0.5f);
}

// One vertex at the origin with normal (0, 0, 1) and shapes moving it along x.
VekMesh* shapeSource(std::initializer_list<std::pair<const char*, float>> shapes) {
    // Each shape holds full positions and normals; the blend adds weight × (shape − base), so a
    // shape at x = 2 moves the vertex by 2 per unit of weight.
    VekMesh* mesh = stripMesh(1, true);
    mesh->createShapes(uint16_t(shapes.size()));
    uint16_t i = 0;
    for (const auto& [name, x] : shapes) {
        VekMeshShape* shape = mesh->shapeAt(i++);
        shape->setName(name);
        shape->allocateVertices(1);
        shape->vertices()[0].set(x, 0, 0);
        shape->allocateVertexNormals(1);
        shape->vertexNormals()[0].set(0, 1, 1);
    }
    return mesh;
}

TEST(VekShapedMeshTest, BlendsTheWeightedDifferences) {
    Held<VekMesh> source(shapeSource({{"open", 2}, {"shut", -4}}));
    struct Case {
        float open, shut, x;
    };
    // x = open × 2 + shut × (−4): 0.5 gives 1, 1.5 gives 3, and (1, 1) gives −2. The pair (0.5,
    // 0.25) gives 1 − 1 = 0, while a weight of −1 yields 0 rather than −2.
    const Case cases[] = {
        {0.5f, 0, 1}, {1.5f, 0, 3}, {0, 0, 0}, {-1, 0, 0}, {1, 1, -2}, {0.5f, 0.25f, 0},
    };
    for (const Case& c : cases) {
        Held<VekShapedMesh> mesh(new VekShapedMesh(VekMeshCopyMask::All));
        // The source is set before the weights so the shape names can be found.
        mesh->setSourceMesh(source.get());
        mesh->setShapeWeight("open", c.open);
        mesh->setShapeWeight("shut", c.shut);
        EXPECT_FLOAT_EQ(mesh->vertices()[0].x(), c.x) << c.open << " " << c.shut;
    }
    Held<VekShapedMesh> mesh(new VekShapedMesh(VekMeshCopyMask::All));
    EXPECT_EQ(mesh->typeFlags(), 15);
    mesh->setSourceMesh(source.get());
    mesh->setShapeWeight("open", 0.5f);
    // Normals are blended too, and not normalised again.
    EXPECT_TRUE(mesh->vertexNormals()[0].isEqual(VekPoint3F(0, 0.5f, 1)));
    EXPECT_TRUE(source->vertices()[0].isZero()) << "the source is left alone";
}

TEST(VekShapedMeshTest, WeightsByNameAndHash) {
    Held<VekShapedMesh> mesh(new VekShapedMesh(VekMeshCopyMask::All));
    // Without a source no shape name resolves, so setting fails with -1, by name and by hash
    // alike.
    EXPECT_EQ(mesh->setShapeWeight("open", 0.5f), -1) << "no source";
    EXPECT_EQ(mesh->setShapeWeightByHash(1, 0.5f), -1);
    Held<VekMesh> source(shapeSource({{"open", 2}, {"shut", -4}}));
    mesh->setSourceMesh(source.get());
    // Success returns the shape's index (0 for open, 1 for shut); an unknown name gives -2 and
    // null gives -1.
    EXPECT_EQ(mesh->setShapeWeight("open", 0.5f), 0);
    EXPECT_EQ(mesh->setShapeWeight("shut", 0.5f), 1);
    EXPECT_EQ(mesh->setShapeWeight("open", 0.7f), 0);
    EXPECT_EQ(mesh->setShapeWeight("blink", 0.7f), -2);
    EXPECT_EQ(mesh->setShapeWeight(nullptr, 0.7f), -1);
    EXPECT_EQ(mesh->setShapeWeightByHash(VekUtils::hashString("shut"), 0.1f), 1);
    EXPECT_EQ(mesh->setShapeWeightByHash(VekUtils::hashString("blink"), 0.1f), -2);
    // The stored pairs can be looked up by name, by hash or by index; with two pairs, index 2 is
    // null.
    EXPECT_FLOAT_EQ(mesh->findPairByName("shut")->weight, 0.1f);
    EXPECT_EQ(mesh->findPairByHash(VekUtils::hashString("open")), mesh->pairAt(0));
    EXPECT_EQ(mesh->pairIndexByName("shut"), 1);
    EXPECT_EQ(mesh->pairIndexByName("blink"), -1);
    EXPECT_EQ(mesh->pairAt(2), nullptr);

    // The same weight again is no change; setShapeWeightAt always is.
    mesh->commitChanges();
    EXPECT_EQ(mesh->setShapeWeight("open", 0.7f), 0);
    EXPECT_FALSE(mesh->isChanged());
    mesh->setShapeWeightAt(0, 0.7f);
    EXPECT_TRUE(mesh->isChanged());
    mesh->setShapeWeightAt(5, 1.0f);

    // Forgetting the weights keeps the last blend until the source is set again.
    const float blended = mesh->vertices()[0].x();
    mesh->clearShapeWeights();
    mesh->commitChanges();
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x(), blended);
    Held<VekMesh> other(shapeSource({{"open", 8}}));
    // A new source drops the pairs and recopies its vertices, so x is back at the base 0.
    mesh->setSourceMesh(other.get());
    EXPECT_EQ(mesh->pairCount(), 0u) << "a new source forgets the weights";
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x(), 0.0f);
}

TEST(VekShapedMeshTest, EverythingButTheBlendIsTheSources) {
    Held<VekTexture> texture(new VekTexture);
    Held<VekMesh> source(sourceMesh(texture.get()));
    source->createShapes(1);
    source->shapeAt(0)->setName("lift");
    source->shapeAt(0)->allocateVertices(8);
    // Only vertex 7 of the shape is set. With weight 1 the blend reaches the shape's own position
    // whatever the base, so y becomes 1.
    source->shapeAt(0)->vertices()[7].set(7, 1, 0);
    Held<VekShapedMesh> mesh(new VekShapedMesh(VekMeshCopyMask::All));
    mesh->setSourceMesh(source.get());
    mesh->setShapeWeight("lift", 1);
    EXPECT_FLOAT_EQ(mesh->vertexAt(7)->y(), 1.0f);
    // Triangles, layers and material are the source's own objects.
    EXPECT_EQ(mesh->triangles(), source->triangles());
    EXPECT_EQ(mesh->textureLayers(), source->textureLayers());
    EXPECT_EQ(mesh->material(), source->material());
    // Shapes too are shown from the source, not copied.
    EXPECT_EQ(mesh->shapeAt(0), source->shapeAt(0));

    // A shaped mesh over a shaped mesh blends on the current state of its source.
    Held<VekShapedMesh> outer(new VekShapedMesh(VekMeshCopyMask::All));
    // The outer mesh's base y is already 1 from the inner blend, and the shape's y is 1. The
    // difference is 0, so y stays 1 rather than 2.
    outer->setSourceMesh(mesh.get());
    outer->setShapeWeight("lift", 1);
    EXPECT_FLOAT_EQ(outer->vertexAt(7)->y(), 1.0f) << "the lift of the inner blend, and none more";
}

// Shape arrays missing or of another length than the mesh's (code may build any) are left out
// of the blend instead of being read past their ends.
TEST(VekShapedMeshTest, ShapesThatDoNotFitAreLeftOut) {
    Held<VekMesh> source(stripMesh(4, true));
    source->createShapes(3);
    source->shapeAt(0)->setName("normals_only");
    source->shapeAt(0)->allocateVertexNormals(4);
    source->shapeAt(0)->vertexNormals()[0].set(0, 0, 3);
    source->shapeAt(1)->setName("short");
    source->shapeAt(1)->allocateVertices(2);
    source->shapeAt(1)->vertices()[0].set(9, 9, 9);
    source->shapeAt(2)->setName("unnamed_arrays");
    Held<VekShapedMesh> mesh(new VekShapedMesh(VekMeshCopyMask::All));
    mesh->setSourceMesh(source.get());
    // Each name still resolves to its shape index even when its arrays are left out of the blend.
    EXPECT_EQ(mesh->setShapeWeight("normals_only", 1), 0);
    EXPECT_EQ(mesh->setShapeWeight("short", 1), 1);
    EXPECT_EQ(mesh->setShapeWeight("unnamed_arrays", 1), 2);
    // normals_only adds nothing to positions, and short, with 2 of 4 vertices, is left out, so
    // vertex 0 stays at its zero base.
    EXPECT_TRUE(mesh->vertices()[0].isZero());
    // unnamed_arrays has no arrays, so vertex 3 keeps its stripMesh base (3,0,0).
    EXPECT_TRUE(mesh->vertices()[3].isEqual(VekPoint3F(3, 0, 0)));
    // The normals of normals_only do fit four vertices, and at weight 1 its (0,0,3) becomes the
    // normal exactly.
    EXPECT_TRUE(mesh->vertexNormals()[0].isEqual(VekPoint3F(0, 0, 3)));
}

} // namespace

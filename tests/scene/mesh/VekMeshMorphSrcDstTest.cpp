/*
 * Tests a mesh that blends a source and a destination mesh at a progress fraction, in the parts
 * its copy mask names, and the updater that advances it. lineMesh builds meshes whose y, colour
 * values and texture coordinates all equal base, so a blended value reads directly as a share of
 * the gap between two bases. blendAt sets the fraction and commits, and every check reads the
 * morphed mesh afterwards. The template mesh answers for triangles and for arrays whose sizes
 * differ between the two meshes. It is the source below half way and the destination from half
 * way.
 */
#include "Object3DTestSupport.h"

#include "anim/VekProgress.h"
#include "core/math/VekSphereF.h"
#include "scene/mesh/VekMeshMorphSrcDst.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/mesh/VekMorphedMeshUpdater.h"

#include <gtest/gtest.h>

namespace {

using namespace Object3DTest;

namespace Mask = VekMeshCopyMask;

// n vertices at (i, base, 0), n / 3 triangles and one colour and one texture layer whose
// values are base.
VekMesh* lineMesh(uint32_t n, float base) {
    // Triangles take consecutive vertex triples, n / 3 of them with integer division, so 99
    // vertices give 33. The colour layer has three components, hence 3n values.
    auto* mesh = new VekMesh;
    mesh->allocateVertices(n);
    for (uint32_t i = 0; i < n; ++i)
        mesh->vertices()[i].set(float(i), base, 0.0f);
    mesh->allocateTriangles(n / 3);
    for (uint32_t i = 0; i < n / 3; ++i)
        mesh->triangles()[i].set(int32_t(3 * i), int32_t(3 * i + 1), int32_t(3 * i + 2));
    mesh->createVertexColorsLayers(1);
    mesh->vertexColorsLayerAt(0)->allocateValues(n, 3);
    for (uint32_t i = 0; i < 3 * n; ++i)
        mesh->vertexColorsLayerAt(0)->values()[i] = base;
    mesh->createTextureLayers(1);
    mesh->textureLayerAt(0)->allocateTexCoords(n);
    // Tex index 2 lets the blend show that layers keep their texture slot.
    mesh->textureLayerAt(0)->setTexIndex(2);
    for (uint32_t i = 0; i < n; ++i)
        mesh->textureLayerAt(0)->setTexCoord(i, base, base);
    return mesh;
}

// The morphed mesh's own blend at the fraction.
void blendAt(VekMeshMorphSrcDst* morph, float fraction) {
    // commitChanges returns 1 when it recomputed the blend and 0 when nothing changed since the
    // last commit.
    morph->progress()->setFraction(fraction);
    EXPECT_EQ(morph->commitChanges(), 1);
}

// At 0.25 each y is 0 + 0.25 × (4 − 0) = 1, and colours, texture coordinates and the bounding
// sphere's centre follow the same blend. At 0.5 the template becomes the destination and y is 2.
TEST(VekMeshMorphSrcDstTest, BlendsEveryMaskedPartAndSwitchesTheTemplateAtHalfWay) {
    Ref<VekMesh> source(lineMesh(99, 0.0f));
    Ref<VekMesh> destination(lineMesh(99, 4.0f));
    // Vertex counts still match, 99 each, so vertices blend while triangles come from the
    // template.
    destination->allocateTriangles(1); // another topology: the template answers for it
    Ref<VekMeshMorphSrcDst> morph(new VekMeshMorphSrcDst(Mask::Vertices | Mask::ColorLayers |
                                                         Mask::TextureLayers | Mask::Spheres));
    morph->setSource(source.get());
    morph->setDestination(destination.get());

    blendAt(morph.get(), 0.25f);
    EXPECT_EQ(morph->templateMesh(), source.get());
    ASSERT_EQ(morph->vertexCount(), 99u);
    EXPECT_NE(morph->vertices(), source->vertices());
    for (uint32_t i : {0u, 50u, 98u}) {
        EXPECT_FLOAT_EQ(morph->vertices()[i].x(), float(i));
        EXPECT_FLOAT_EQ(morph->vertices()[i].y(), 1.0f) << "a quarter of the way";
    }
    EXPECT_EQ(morph->triangleCount(), 33u) << "the source's triangles";
    // Value 5 is the third channel of vertex 1: base 0 blended a quarter of the way towards 4.
    EXPECT_FLOAT_EQ(morph->vertexColorsLayerAt(0)->values()[5], 1.0f);
    EXPECT_FLOAT_EQ(morph->textureLayerAt(0)->texCoords()[7].y(), 1.0f);
    EXPECT_EQ(morph->textureLayerAt(0)->texIndex(), 2) << "layers keep their texture slot";
    // All vertices lie at y = 1, so the sphere's centre does too.
    ASSERT_NE(morph->boundingSphere(false), nullptr);
    EXPECT_FLOAT_EQ(morph->boundingSphere(false)->centerY(), 1.0f);
    EXPECT_FLOAT_EQ(source->vertices()[0].y(), 0.0f) << "the source is left alone";

    blendAt(morph.get(), 0.5f);
    EXPECT_EQ(morph->templateMesh(), destination.get());
    EXPECT_EQ(morph->triangleCount(), 1u) << "the destination's triangles from half way";
    EXPECT_FLOAT_EQ(morph->vertices()[3].y(), 2.0f);
    EXPECT_EQ(morph->commitChanges(), 0) << "nothing changed since";
}

// Vertex counts of 99 and 120 differ, so no blend is made. The morph hands out the template's
// arrays, which at 0.75 are the destination's 120 vertices.
TEST(VekMeshMorphSrcDstTest, ArraysOfDifferentSizesAreAnsweredByTheTemplate) {
    Ref<VekMesh> source(lineMesh(99, 0.0f));
    Ref<VekMesh> destination(lineMesh(120, 4.0f));
    // The destination's colour layers are rebuilt as two, so they no longer pair with the source's
    // single layer.
    destination->createVertexColorsLayers(0);
    destination->createVertexColorsLayers(2);
    Ref<VekMeshMorphSrcDst> morph(
        new VekMeshMorphSrcDst(Mask::Vertices | Mask::ColorLayers | Mask::VertexNormals));
    morph->setSource(source.get());
    morph->setDestination(destination.get());
    blendAt(morph.get(), 0.25f);
    EXPECT_EQ(morph->vertices(), source->vertices()) << "no own vertices: the template's";
    EXPECT_EQ(morph->vertexColorsLayerAt(0), source->vertexColorsLayerAt(0));
    // Neither mesh has vertex normals, so the masked part stays null.
    EXPECT_EQ(morph->vertexNormals(), nullptr);
    blendAt(morph.get(), 0.75f);
    EXPECT_EQ(morph->vertexCount(), 120u);
}

// (1, 0, 0) and (0, 1, 0) blend at half way to (0.5, 0.5, 0), of length 0.7071, and are rescaled
// to length 1. Face normals (0, 0, 1) and (0, 0, −1) blend to zero, which has no direction and is
// left as it is.
TEST(VekMeshMorphSrcDstTest, NormalsAreNormalisedAfterTheBlend) {
    Ref<VekMesh> source(new VekMesh);
    Ref<VekMesh> destination(new VekMesh);
    source->allocateVertexNormals(1);
    source->vertexNormals()[0].set(1, 0, 0);
    destination->allocateVertexNormals(1);
    destination->vertexNormals()[0].set(0, 1, 0);
    source->allocateFaceNormals(1);
    source->faceNormals()[0].set(0, 0, 1);
    destination->allocateFaceNormals(1);
    destination->faceNormals()[0].set(0, 0, -1);
    Ref<VekMeshMorphSrcDst> morph(new VekMeshMorphSrcDst(Mask::VertexNormals | Mask::FaceNormals));
    morph->setSource(source.get());
    morph->setDestination(destination.get());
    blendAt(morph.get(), 0.5f);
    EXPECT_NEAR(morph->vertexNormals()[0].x(), 0.7071f, 1e-4);
    EXPECT_NEAR(morph->vertexNormals()[0].y(), 0.7071f, 1e-4);
    EXPECT_TRUE(morph->faceNormals()[0].isZero()) << "a zero blend stays zero";
}

TEST(VekMeshMorphSrcDstTest, MissingMeshesAndAFinishedProgressStopTheBlend) {
    Ref<VekMesh> source(lineMesh(3, 0.0f));
    Ref<VekMeshMorphSrcDst> morph(new VekMeshMorphSrcDst(Mask::Vertices));
    // With neither mesh set, the commit still returns 1 and no template is chosen.
    EXPECT_EQ(morph->commitChanges(), 1) << "neither mesh: nothing to blend";
    EXPECT_EQ(morph->templateMesh(), nullptr);
    // setSource returns 1 when the source changes and 0 for the same mesh.
    EXPECT_EQ(morph->setSource(source.get()), 1);
    EXPECT_EQ(morph->setSource(source.get()), 0);
    blendAt(morph.get(), 0.75f);
    EXPECT_EQ(morph->templateMesh(), source.get()) << "without a destination, the source";
    EXPECT_EQ(morph->vertices(), source->vertices()) << "nothing interpolated";

    Ref<VekMesh> destination(lineMesh(3, 2.0f));
    morph->setDestination(destination.get());
    // A step of 2.0 takes the progress to its end, fraction 1, so y equals the destination's 2.
    EXPECT_EQ(morph->commitChanges(2.0f), 1) << "runs to the end";
    EXPECT_FLOAT_EQ(morph->vertices()[0].y(), 2.0f);
    EXPECT_EQ(morph->commitChanges(0.5f), 0) << "a finished progress does not move";

    // deleteProgress returns 1 when there was a progress to delete and 0 when there was none.
    EXPECT_EQ(morph->deleteProgress(), 1);
    EXPECT_EQ(morph->deleteProgress(), 0);
    // Without a progress the fraction counts as 0, so the vertices return to the source's y of 0.
    EXPECT_EQ(morph->commitChanges(0.5f), 1) << "no progress: fraction 0";
    EXPECT_FLOAT_EQ(morph->vertices()[0].y(), 0.0f);
    // resetProgress gives the morph a progress again, at position 0.
    EXPECT_EQ(morph->resetProgress(), 1);
    EXPECT_EQ(morph->progress()->position(), 0.0f);
}

// The updater creates its morphed mesh when constructed, so createMesh gives 1 until deleteMesh
// has removed it.
TEST(VekMeshMorphSrcDstTest, TheUpdaterAdvancesItsMeshByTheScaledFrameTime) {
    Ref<VekMorphedMeshUpdater> updater(new VekMorphedMeshUpdater(Mask::Vertices));
    Ref<VekMesh> source(lineMesh(3, 0.0f));
    Ref<VekMesh> destination(lineMesh(3, 8.0f));
    ASSERT_NE(updater->mesh(), nullptr);
    EXPECT_EQ(updater->createMesh(0), 1);
    updater->mesh()->setSource(source.get());
    updater->mesh()->setDestination(destination.get());
    // update scales the frame time by the speed: 0.5 × 0.5 = 0.25 of the way, so vertex 1's y is
    // 0.25 × 8 = 2.
    updater->setSpeed(0.5f);
    EXPECT_EQ(updater->update(nullptr, 0.5), 1);
    EXPECT_FLOAT_EQ(updater->mesh()->vertices()[1].y(), 2.0f) << "0.25 of the way";
    updater->deleteMesh();
    EXPECT_EQ(updater->mesh(), nullptr);
    EXPECT_EQ(updater->step(0.1f), 1);
    // Once the mesh is deleted, createMesh makes a new one and returns 0.
    EXPECT_EQ(updater->createMesh(0), 0);
}

} // namespace

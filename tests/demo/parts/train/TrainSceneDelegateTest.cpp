// The train's scene delegate: which objects get generated colours, and the shade they get.
#include "demo/parts/train/TrainSceneDelegate.h"

#include "Held.h"

#include "core/object/VekPropertySet.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Two triangles of their own corners: one facing up (+y), one facing the viewer (+z).
VekMesh* newTwoFaces() {
    // Each triangle has three corners of its own, so every vertex belongs to one face and takes
    // that face's shade alone. Triangle 0 runs (0,0,0), (1,0,0), (0,0,-1), whose edges (1,0,0) and
    // (0,0,-1) cross to the normal (0,1,0). Triangle 1 runs (0,0,1), (1,0,1), (0,1,1), whose edges
    // cross to (0,0,1).
    auto* mesh = new VekMesh;
    mesh->allocateVertices(6);
    const VekPoint3F corners[6] = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1},
                                   {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    for (int i = 0; i < 6; ++i)
        mesh->vertices()[i] = corners[i];
    mesh->allocateTriangles(2);
    mesh->triangles()[0] = VekPoint3I(0, 1, 2);
    mesh->triangles()[1] = VekPoint3I(3, 4, 5);
    // The delegate shades from these face normals. The test then expects two normals left when
    // nothing is generated, and none after shading.
    mesh->computeFaceNormals();
    return mesh;
}

// The shade the delegate gives a face of that normal.
float expectedGrey(const VekPoint3F& normal) {
    // The light (0.2, -1, -0.45) has length about 1.1147. For the up normal the dot is -0.897,
    // giving 0.38 * (0.3 + 0.7 * 0.949) ≈ 0.366. For the front normal it is -0.404, giving 0.38 *
    // (0.3 + 0.7 * 0.702) ≈ 0.301. Results range from 0.114 (dot 1) to 0.38 (dot -1).
    VekPoint3F light(0.2f, -1.0f, -0.45f);
    light.normalize();
    return 0.38f * (0.3f + 0.7f * (1.0f - light.dot(normal)) * 0.5f);
}

// Only an int property equal to 1, on a mesh with no colour layer yet, leads to shading. A float
// 1.0, a bool, 0, 2, a different property or a mesh already coloured leaves the mesh as it was.
TEST(TrainSceneDelegateTest, ShadesOnlyObjectsAskingWithTheInteger1) {
    struct Case {
        const char* what;
        std::function<void(VekPropertySet*)> set;
        bool colouredAlready;
        bool generates;
    };
    const Case cases[] = {
        {"int 1", [](VekPropertySet* p) { p->setInt("gen_vcolors", 1); }, false, true},
        {"float 1.0", [](VekPropertySet* p) { p->setFloat("gen_vcolors", 1.0f); }, false, false},
        {"true", [](VekPropertySet* p) { p->setBool("gen_vcolors", 1); }, false, false},
        {"int 0", [](VekPropertySet* p) { p->setInt("gen_vcolors", 0); }, false, false},
        {"int 2", [](VekPropertySet* p) { p->setInt("gen_vcolors", 2); }, false, false},
        {"no property", [](VekPropertySet* p) { p->setInt("other", 1); }, false, false},
        {"mesh with colours", [](VekPropertySet* p) { p->setInt("gen_vcolors", 1); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh mesh, so no colours or removed normals carry over from the case
        // before.
        Held<VekMesh> mesh(newTwoFaces());
        // A mesh that already holds one grey 0.9 layer of six RGB values must come through with
        // that layer and its first value unchanged.
        if (c.colouredAlready) {
            mesh->createVertexColorsLayers(1);
            mesh->vertexColorsLayerAt(0)->allocateValues(6, 3);
            mesh->vertexColorsLayerAt(0)->setGray(0.9f);
        }
        Held<VekObject3D> object(new VekObject3D);
        object->setMesh(mesh.object);
        object->createProperties();
        c.set(object->properties());

        TrainSceneDelegate delegate;
        // In every case the delegate works on the object in place and gives no replacement object
        // back.
        EXPECT_EQ(delegate.objectToAdd(object.object), nullptr);

        if (!c.generates) {
            EXPECT_EQ(mesh->vertexColorsLayerCount(), c.colouredAlready ? 1 : 0);
            EXPECT_EQ(mesh->faceNormalCount(), 2u);
            if (c.colouredAlready) {
                EXPECT_FLOAT_EQ(mesh->vertexColorsLayerAt(0)->values()[0], 0.9f);
            }
            continue;
        }
        // Shading leaves two colour layers; only layer 0 is read here, with six vertices of three
        // components.
        ASSERT_EQ(mesh->vertexColorsLayerCount(), 2);
        const VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
        ASSERT_EQ(layer->count(), 6u);
        ASSERT_EQ(layer->components(), 3);
        const float up = expectedGrey(VekPoint3F(0, 1, 0));
        const float front = expectedGrey(VekPoint3F(0, 0, 1));
        // Values are packed as v * 3 + k. Vertices 0 to 2 are the up face's corners and 3 to 5 the
        // front face's.
        for (int v = 0; v < 6; ++v)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(layer->values()[v * 3 + k], v < 3 ? up : front, 1e-5f) << v;
        // The normals have done their work and are gone.
        EXPECT_EQ(mesh->faceNormalCount(), 0u);
    }
}

// A null object, and an object that asks for colours but has no mesh, both give null back, and no
// mesh is made for the bare object.
TEST(TrainSceneDelegateTest, ObjectsWithoutMeshOrPropertiesAreKept) {
    TrainSceneDelegate delegate;
    EXPECT_EQ(delegate.objectToAdd(nullptr), nullptr);
    Held<VekObject3D> bare(new VekObject3D);
    bare->createProperties();
    bare->properties()->setInt("gen_vcolors", 1);
    EXPECT_EQ(delegate.objectToAdd(bare.object), nullptr);
    EXPECT_EQ(bare->mesh(), nullptr);
}

} // namespace

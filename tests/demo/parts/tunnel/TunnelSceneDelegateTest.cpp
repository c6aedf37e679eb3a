// The tunnel's scene delegate: the tube's texture repeat and its gradient, and butterflies put
// in place of their placeholders.
#include "demo/parts/tunnel/TunnelSceneDelegate.h"
#include "demo/parts/common/ButterflyObject3D.h"

#include "Held.h"

#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Vertices at the given heights (x and z spread so it is no line), one triangle, and one
// texture layer whose v is the vertex's index / 10.
VekMesh* newColumn(const std::vector<float>& heights) {
    // The first three vertices are never in a line, because x = i % 2 and z = i % 3 differ between
    // them. The one triangle always uses indices 0, 1 and 2, so heights must give at least three
    // vertices.
    auto* mesh = new VekMesh;
    const uint32_t n = uint32_t(heights.size());
    mesh->allocateVertices(n);
    mesh->createTextureLayers(1);
    mesh->textureLayerAt(0)->allocateTexCoords(n);
    for (uint32_t i = 0; i < n; ++i) {
        mesh->vertices()[i] = VekPoint3F(float(i % 2), heights[i], float(i % 3));
        // v is i / 10, so after the twentyfold repeat vertex i is expected at v = 2i, while u
        // stays 0.5.
        mesh->textureLayerAt(0)->setTexCoord(i, 0.5f, float(i) / 10.0f);
    }
    mesh->allocateTriangles(1);
    mesh->triangles()[0] = VekPoint3I(0, 1, 2);
    return mesh;
}

// A null mesh leaves the object with no mesh, for the no-mesh case.
VekObject3D* newTagged(uint32_t tag, VekMesh* mesh, const char* name) {
    auto* object = new VekObject3D;
    object->setTag(tag);
    object->setName(name);
    if (mesh)
        object->setMesh(mesh);
    return object;
}

// With heights -2 to 2 the middle is 0. Vertices at or below it get 1, and above it the grey falls
// linearly to 0 at the top: height 1 gives 0.5, height 2 gives 0. When every height is equal, all
// vertices stay at 1.
TEST(TunnelSceneDelegateTest, TheTubeFadesFromItsLowerHalfToBlackAtTheTop) {
    struct Case {
        const char* what;
        std::vector<float> heights;
        std::vector<float> greys;
    };
    const Case cases[] = {
        // Bottom, lower quarter, middle, three quarters, top.
        {"tall", {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 0.5f, 0.0f}},
        // A flat tube has no top to fade to.
        {"flat", {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held<VekMesh> mesh(newColumn(c.heights));
        Held<VekObject3D> tube(newTagged(TunnelScene::TubeTag, mesh.object, "tunnel"));
        TunnelSceneDelegate delegate;
        // The tube is changed in place, and no replacement object comes back.
        EXPECT_EQ(delegate.objectToAdd(tube.object), nullptr);

        // Exactly one RGB layer with a value per vertex is expected.
        ASSERT_EQ(mesh->vertexColorsLayerCount(), 1);
        const VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
        ASSERT_EQ(layer->count(), c.heights.size());
        ASSERT_EQ(layer->components(), 3);
        for (size_t i = 0; i < c.greys.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_FLOAT_EQ(layer->values()[i * 3 + k], c.greys[i]) << "vertex " << i;
        // The texture repeats twenty times as often along v, and not across.
        const VekPoint2F* uv = mesh->textureLayerAt(0)->texCoords();
        for (size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_FLOAT_EQ(uv[i].y(), 2.0f * float(i)) << "vertex " << i;
            EXPECT_FLOAT_EQ(uv[i].x(), 0.5f);
        }
    }
}

TEST(TunnelSceneDelegateTest, ATubeWithoutTextureOrMeshIsNoFault) {
    // Heights 0, 4, 2 put vertex 1 at the top, so its red at values()[3] must be 0 even with no
    // texture layer to scale.
    Held<VekMesh> plain(newColumn({0.0f, 4.0f, 2.0f}));
    plain->deleteTextureLayers();
    Held<VekObject3D> tube(newTagged(TunnelScene::TubeTag, plain.object, "tunnel"));
    TunnelSceneDelegate delegate;
    EXPECT_EQ(delegate.objectToAdd(tube.object), nullptr);
    ASSERT_EQ(plain->vertexColorsLayerCount(), 1);
    EXPECT_FLOAT_EQ(plain->vertexColorsLayerAt(0)->values()[3], 0.0f);

    // A tube tag with no mesh, and a null object, both give null back.
    Held<VekObject3D> empty(newTagged(TunnelScene::TubeTag, nullptr, "tunnel"));
    EXPECT_EQ(delegate.objectToAdd(empty.object), nullptr);
    EXPECT_EQ(delegate.objectToAdd(nullptr), nullptr);
}

TEST(TunnelSceneDelegateTest, PlaceholdersBecomeButterfliesAndOthersStay) {
    Held<VekMesh> mesh(newColumn({0.0f, 1.0f, 2.0f}));
    Held<VekObject3D> placeholder(newTagged(TunnelScene::ButterflyTag, mesh.object, "moth_1"));
    placeholder->setPositionXYZ(1.0f, -2.0f, -3.0f);
    placeholder->disable();
    TunnelSceneDelegate delegate;
    // The placeholder is replaced by a new butterfly that takes its name, tag, disabled state,
    // mesh and position.
    VekObject3D* made = delegate.objectToAdd(placeholder.object);
    ASSERT_NE(made, nullptr);
    // The test takes ownership of the returned object, so it is released at the end of the scope.
    Held<VekObject3D> butterfly(made);
    auto* typed = dynamic_cast<ButterflyObject3D*>(made);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->autoFlags(), ButterflyAuto::Both);
    EXPECT_STREQ(made->name(), "moth_1");
    EXPECT_EQ(made->tag(), TunnelScene::ButterflyTag);
    EXPECT_TRUE(made->isDisabled());
    EXPECT_EQ(made->mesh(), mesh.object);
    EXPECT_FLOAT_EQ(made->positionY(), -2.0f);
    // A placeholder's mesh is no tube: it keeps no colours.
    EXPECT_EQ(mesh->vertexColorsLayerCount(), 0);

    // Untagged objects, the sparks placeholder and a butterfly template are all left as they are:
    // null comes back and the shared mesh gains no colours.
    for (uint32_t tag :
         {0u, TunnelScene::SparksPlaceholderTag, ButterflyObject3D::TorsoTemplateTag}) {
        Held<VekObject3D> other(newTagged(tag, mesh.object, "other"));
        EXPECT_EQ(delegate.objectToAdd(other.object), nullptr) << tag;
    }
    EXPECT_EQ(mesh->vertexColorsLayerCount(), 0);
}

} // namespace

/*
 * Exercises VekMesh and VekObject3D through gtest. The areas covered are face building from
 * triangles, cached spheres, array allocation, the mesh container and sharing by hash, masked
 * copying, the layer, shape and texture tables, texture-coordinate offsets, in-place geometry
 * edits, sub-meshes, and flags and material. Each test builds its meshes by hand or through
 * quadMesh, fullMesh or SceneTest::stripMesh. It frees them with vekRelease or the Held holder, so
 * retain counts checked mid-test balance by the end. Container sizes are always compared with a
 * count taken at the start of the test, because the container is static and may already hold
 * meshes from elsewhere.
 */
#include "scene/mesh/VekMesh.h"
#include "SceneTestSupport.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekFace.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekSphereF.h"
#include "core/object/VekPropertySet.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshContentInfo.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/text/VekUtils.h"

namespace {

using SceneTest::stripMesh;

// Two triangles over four vertices; the second names its corners in another order.
VekMesh* quadMesh(bool withFaceNormals) {
    auto* mesh = new VekMesh();
    mesh->allocateVertices(4);
    VekPoint3F* v = mesh->vertices();
    v[0].set(0, 0, 0);
    v[1].set(1, 0, 0);
    v[2].set(1, 1, 0);
    v[3].set(0, 1, 0);
    mesh->allocateTriangles(2);
    mesh->triangles()[0].set(0, 1, 2);
    // Triangle 1 is (3, 2, 0), giving corners (0,1,0), (1,1,0), (0,0,0). CreateFace expects
    // vertex(0) = (0,1,0) and vertex(2) = (0,0,0), and (1,0,0) × (0,-1,0) = (0,0,-1) is the normal
    // this winding yields.
    mesh->triangles()[1].set(3, 2, 0);
    if (withFaceNormals) {
        // Face normals are read by triangle index, so createFace(1) takes entry 1.
        mesh->allocateFaceNormals(2);
        mesh->faceNormals()[0].set(0, 0, 1);
        // Deliberately not the geometric normal: the face must take the mesh's.
        mesh->faceNormals()[1].set(0, 1, 0);
    }
    return mesh;
}

TEST(VekMeshTest, CreateFace) {
    for (bool withNormals : {false, true}) {
        VekMesh* mesh = quadMesh(withNormals);
        VekFace* face = nullptr;
        // On success createFace returns 0 and hands back a new face, which the caller deletes.
        ASSERT_EQ(mesh->createFace(1, &face), 0);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->vertex(0)->isEqual(VekPoint3F(0, 1, 0)));
        EXPECT_TRUE(face->vertex(2)->isEqual(VekPoint3F(0, 0, 0)));
        // Without face normals the face computes its own from the winding.
        const VekPoint3F expected = withNormals ? VekPoint3F(0, 1, 0) : VekPoint3F(0, 0, -1);
        EXPECT_TRUE(face->normal()->isEqual(expected)) << withNormals;
        delete face;

        face = nullptr;
        // Index 2 is past the two triangles, so the call fails with -1 and leaves the out pointer
        // null. A null out pointer fails the same way.
        EXPECT_EQ(mesh->createFace(2, &face), -1);
        EXPECT_EQ(face, nullptr);
        EXPECT_EQ(mesh->createFace(0, nullptr), -1);
        vekRelease(mesh);
    }

    // Triangles naming vertices the mesh has not got are refused, not read.
    VekMesh* broken = quadMesh(false);
    // Index 4 is one past the last of four vertices and -1 is below zero, so each triangle names a
    // vertex out of range.
    broken->triangles()[0].set(0, 4, 1);
    broken->triangles()[1].set(-1, 1, 2);
    VekFace* face = nullptr;
    EXPECT_EQ(broken->createFace(0, &face), -1);
    EXPECT_EQ(broken->createFace(1, &face), -1);
    EXPECT_EQ(face, nullptr);
    // The triangles remain after the vertices are freed, so the range check must also reject a
    // mesh whose vertex count is 0.
    broken->freeVertices();
    EXPECT_EQ(broken->vertexCount(), 0u);
    EXPECT_EQ(broken->createFace(0, &face), -1) << "no vertices";
    vekRelease(broken);
}

TEST(VekMeshTest, SpheresAreComputedOnceAndCached) {
    auto* mesh = new VekMesh();
    // The argument asks for the sphere to be computed if it is missing, yet with no vertices
    // nothing can be computed.
    EXPECT_EQ(mesh->boundingSphere(true), nullptr) << "no vertices, no sphere";
    mesh->allocateVertices(3);
    mesh->vertices()[0].set(3, 4, 0);
    mesh->vertices()[1].set(1, 0, 0);
    mesh->vertices()[2].set(-1, 2, 2);
    // With false, only an already-made sphere is returned, so both are still null here.
    EXPECT_EQ(mesh->boundingSphere(false), nullptr);
    EXPECT_EQ(mesh->collisionSphere(false), nullptr);

    // Bounds (-1, 0, 0) to (3, 4, 2): centre (1, 2, 1), radius half of |(4, 4, 2)| = 3.
    VekSphereF* bounds = mesh->boundingSphere(true);
    ASSERT_NE(bounds, nullptr);
    EXPECT_TRUE(bounds->center()->isEqual(VekPoint3F(1, 2, 1)));
    EXPECT_FLOAT_EQ(bounds->radius(), 3.0f);
    // A later read returns the same object, so the mesh keeps the computed sphere.
    EXPECT_EQ(mesh->boundingSphere(false), bounds);
    // Moving a vertex does not drop the stored sphere, so the radius stays 3 even though the
    // bounds have grown.
    mesh->vertices()[0].set(30, 0, 0);
    EXPECT_EQ(mesh->boundingSphere(true)->radius(), bounds->radius()) << "cached";

    // About the origin through the farthest vertex, times the scale property.
    auto* scaled = new VekMesh();
    scaled->allocateVertices(2);
    scaled->vertices()[0].set(3, 4, 0);
    scaled->vertices()[1].set(1, 0, 0);
    // createProperties returns 0 when it makes the set and 1 when one already exists.
    ASSERT_EQ(scaled->createProperties(), 0);
    EXPECT_EQ(scaled->createProperties(), 1);
    // Whole numbers come from files as integers; the scale reads any number.
    scaled->properties()->setInt("collision_sphere_scale", 2);
    // The farthest vertex (3,4,0) lies 5 from the origin, and scale 2 makes the radius 10.
    VekSphereF* collision = scaled->collisionSphere(true);
    ASSERT_NE(collision, nullptr);
    EXPECT_TRUE(collision->center()->isZero());
    EXPECT_FLOAT_EQ(collision->radius(), 10.0f);
    // The first mesh has no scale property. Its collision sphere is made only now, after the edit,
    // so it reaches the moved vertex (30,0,0): radius 30, unlike its earlier bounding sphere.
    EXPECT_FLOAT_EQ(mesh->collisionSphere(true)->radius(), 30.0f);
    vekRelease(scaled);
    vekRelease(mesh);
}

TEST(VekMeshTest, ArraysExistExactlyWhenCounted) {
    auto* mesh = new VekMesh();
    // A zero count allocates nothing and leaves the pointer null, yet still returns 0.
    EXPECT_EQ(mesh->allocateTriangles(0), 0);
    EXPECT_EQ(mesh->triangles(), nullptr);
    // New face normals start zeroed, as the last of the three shows.
    EXPECT_EQ(mesh->allocateFaceNormals(3), 0);
    EXPECT_EQ(mesh->faceNormalCount(), 3u);
    EXPECT_TRUE(mesh->faceNormals()[2].isZero());
    // Freeing resets both the pointer and the count.
    mesh->freeFaceNormals();
    EXPECT_EQ(mesh->faceNormals(), nullptr);
    EXPECT_EQ(mesh->faceNormalCount(), 0u);
    vekRelease(mesh);
}

TEST(VekObject3DTest, TransformPartsMeshAndWorldMatrix) {
    auto* object = new VekObject3D();
    EXPECT_EQ(object->kind(), VekObjectKind::Object3D);
    // Position, rotation and scale are absent until set; their component getters then read 0 for
    // position and rotation and 1 for scale.
    EXPECT_EQ(object->position(), nullptr);
    EXPECT_EQ(object->rotation(), nullptr);
    EXPECT_EQ(object->scale(), nullptr);
    EXPECT_EQ(object->positionY(), 0.0f);
    EXPECT_EQ(object->rotationZ(), 0.0f);
    EXPECT_EQ(object->scaleX(), 1.0f);
    ASSERT_NE(object->worldMatrix(), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(object->worldMatrix()->getData()[i], 0.0) << "all zero until the first update";

    const VekPoint3F p(1, 2, 3);
    // One point serves as position, rotation and scale, so each getter can be checked against (1,
    // 2, 3).
    object->setPosition(&p);
    object->setRotation(&p);
    object->setScale(&p);
    EXPECT_EQ(object->positionZ(), 3.0f);
    EXPECT_EQ(object->rotationY(), 2.0f);
    EXPECT_EQ(object->scaleZ(), 3.0f);
    // Null deletes the position and the scale but leaves the rotation.
    object->setPosition(nullptr);
    object->setScale(nullptr);
    object->setRotation(nullptr);
    EXPECT_EQ(object->position(), nullptr);
    EXPECT_EQ(object->scaleY(), 1.0f);
    // The rotation still holds (1, 2, 3), so rotationX reads 1; scaleY reads 1 only because the
    // scale is gone.
    EXPECT_EQ(object->rotationX(), 1.0f);

    auto* mesh = new VekMesh();
    // setMesh returns 0 and retains a mesh new to the object, and returns 1 without another retain
    // when that mesh is already set.
    EXPECT_EQ(object->setMesh(mesh), 0);
    EXPECT_EQ(mesh->retainCount(), 2);
    EXPECT_EQ(object->setMesh(mesh), 1);
    EXPECT_EQ(mesh->retainCount(), 2);
    EXPECT_EQ(object->mesh(), mesh);
    // Releasing the object drops its reference to the mesh, leaving only the test's own.
    vekRelease(object);
    EXPECT_EQ(mesh->retainCount(), 1);
    vekRelease(mesh);
}

// Linear search of the mesh container for this exact pointer.
bool isRegistered(const VekMesh* mesh) {
    const auto& all = VekMesh::container();
    return std::find(all.begin(), all.end(), mesh) != all.end();
}

TEST(VekMeshTest, SharingByHashFollowsTheFilter) {
    const size_t before = VekMesh::container().size();
    Held<VekMesh> shared;
    // With filter 1 and no match, a mesh is created (return 0), registered, and given hash 77 and
    // the Shareable flag.
    ASSERT_EQ(VekMesh::getOrCreate(77, shared.out(), 1, VekMeshFlags::Shareable), 0);
    EXPECT_TRUE(isRegistered(shared.get()));
    EXPECT_EQ(shared->hash(), 77u);

    // A second request with the same hash gets the shareable mesh, one reference more.
    Held<VekMesh> again;
    // A return of 1 means an existing mesh was found; it is retained for the caller, so its count
    // goes to 2.
    EXPECT_EQ(VekMesh::getOrCreate(77, again.out(), 1, 0), 1);
    EXPECT_EQ(again.get(), shared.get());
    EXPECT_EQ(shared->retainCount(), 2);
    // Filter 2 only takes meshes that are not shareable; filter 0 always makes a new one.
    Held<VekMesh> private1;
    // The shareable mesh does not pass filter 2, so a new mesh is made; the next filter-2 request
    // returns that one.
    EXPECT_EQ(VekMesh::getOrCreate(77, private1.out(), 2, 0), 0);
    EXPECT_NE(private1.get(), shared.get());
    Held<VekMesh> private2;
    EXPECT_EQ(VekMesh::getOrCreate(77, private2.out(), 2, 0), 1);
    EXPECT_EQ(private2.get(), private1.get());
    Held<VekMesh> fresh;
    // Filter 0 creates again, so three meshes were added in all: shared, private1 and fresh.
    EXPECT_EQ(VekMesh::getOrCreate(77, fresh.out(), 0, 0), 0);
    EXPECT_EQ(VekMesh::container().size(), before + 3);

    // Hash 0 or filter 0 finds nothing even though meshes with hash 77 exist.
    EXPECT_EQ(VekMesh::findShared(0, 3), nullptr);
    EXPECT_EQ(VekMesh::findShared(77, 0), nullptr);
    EXPECT_EQ(VekMesh::findShared(77, 3), shared.get()) << "the oldest first";
    // An out that already holds a mesh is refused and left alone.
    EXPECT_EQ(VekMesh::getOrCreate(77, fresh.out(), 1, 0), -2);
    // A null out is refused with the same -2.
    EXPECT_EQ(VekMesh::getOrCreate(77, nullptr, 1, 0), -2);
}

TEST(VekMeshTest, ReleasedMeshesLeaveTheContainer) {
    const size_t before = VekMesh::container().size();
    // Construction alone registers the mesh, and the last release takes it out.
    auto* mesh = new VekMesh();
    EXPECT_EQ(VekMesh::container().size(), before + 1);
    vekRelease(mesh);
    EXPECT_EQ(VekMesh::container().size(), before);
}

// A mesh with one of everything copyFrom copies.
VekMesh* fullMesh(VekTexture* texture) {
    // The copy test expects this to carry 4 vertices, 2 triangles and 4 vertex normals.
    VekMesh* mesh = stripMesh(4, true);
    mesh->setName("rock");
    mesh->setHash(5);
    mesh->setFlags(VekMeshFlags::Shareable | VekMeshFlags::Hidden);
    mesh->allocateFaceNormals(2);
    mesh->createVertexColorsLayers(1);
    // Four colours of three components each make 12 values, so index 11 is the last one.
    mesh->vertexColorsLayerAt(0)->allocateValues(4, 3);
    mesh->vertexColorsLayerAt(0)->fillOnes();
    mesh->createTextureLayers(1);
    mesh->textureLayerAt(0)->allocateTexCoords(4);
    mesh->textureLayerAt(0)->setTexIndex(0);
    // Two slots with only slot 0 filled, so a copy must keep an empty second slot.
    mesh->allocateTextures(2);
    mesh->setTextureAt(0, texture);
    mesh->createShapes(1);
    const VekSphereF sphere(1, 2, 3, 4);
    // Both spheres are stored outright with radius 4, so copies are checked against the stored
    // value rather than one computed from the vertices.
    mesh->setBoundingSphere(&sphere);
    mesh->setCollisionSphere(&sphere);
    mesh->createProperties();
    mesh->properties()->setInt("tag", 7);
    mesh->setMaterialRGBA(1, 0, 0, 1);
    return mesh;
}

TEST(VekMeshTest, CopyFromCopiesWhatTheMaskNames) {
    Held<VekTexture> texture(new VekTexture);
    Held<VekMesh> source(fullMesh(texture.get()));
    struct Case {
        uint32_t mask;
        bool vertices, normals, colours, layers, textures, name, spheres, properties, material;
    };
    // Each row pairs a mask with the parts a fresh target should then have; the mask 1024 is
    // expected to bring none of the checked parts.
    const Case cases[] = {
        {VekMeshCopyMask::Vertices | VekMeshCopyMask::Triangles, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {VekMeshCopyMask::VertexNormals | VekMeshCopyMask::FaceNormals, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {VekMeshCopyMask::ColorLayers, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        {VekMeshCopyMask::TextureLayers | VekMeshCopyMask::Textures, 0, 0, 0, 1, 1, 0, 0, 0, 0},
        {VekMeshCopyMask::Name | VekMeshCopyMask::Spheres, 0, 0, 0, 0, 0, 1, 1, 0, 0},
        {VekMeshCopyMask::Properties | VekMeshCopyMask::Material, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {1024, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Held<VekMesh> target(new VekMesh());
        // copyFrom returns 0 for every mask here, including one that copies nothing.
        EXPECT_EQ(VekMesh::copyFrom(source.get(), c.mask, target.get()), 0);
        EXPECT_EQ(target->vertexCount() == 4 && target->triangleCount() == 2, c.vertices) << c.mask;
        EXPECT_EQ(target->vertexNormalCount() == 4 && target->faceNormalCount() == 2, c.normals)
            << c.mask;
        EXPECT_EQ(target->vertexColorsLayerCount() == 1, c.colours) << c.mask;
        EXPECT_EQ(target->textureLayerCount() == 1, c.layers) << c.mask;
        EXPECT_EQ(target->textureCount() == 2, c.textures) << c.mask;
        EXPECT_EQ(target->name() != nullptr, c.name) << c.mask;
        EXPECT_EQ(target->boundingSphere(false) != nullptr, c.spheres) << c.mask;
        EXPECT_EQ(target->properties() != nullptr, c.properties) << c.mask;
        EXPECT_EQ(target->material() != nullptr, c.material) << c.mask;
        EXPECT_EQ(target->shapeCount(), 0) << "shapes are never copied";
    }

    // Copies are deep except for textures, which are shared.
    Held<VekMesh> copy(new VekMesh());
    // All is used so every part can be checked for depth at once.
    VekMesh::copyFrom(source.get(), VekMeshCopyMask::All, copy.get());
    EXPECT_NE(copy->vertices(), source->vertices());
    EXPECT_NE(copy->vertexColorsLayerAt(0), source->vertexColorsLayerAt(0));
    EXPECT_FLOAT_EQ(copy->vertexColorsLayerAt(0)->values()[11], 1.0f);
    EXPECT_EQ(copy->textureLayerAt(0)->texIndex(), 0);
    EXPECT_EQ(copy->textureAt(0), texture.get());
    // Three references: the test's Held, the source's slot 0 and the copy's slot 0.
    EXPECT_EQ(texture->retainCount(), 3);
    EXPECT_EQ(copy->textureAt(1), nullptr);
    EXPECT_EQ(copy->properties()->isIntEqual("tag", 7), 1);
    EXPECT_FLOAT_EQ(copy->boundingSphere(false)->radius(), 4.0f);
    // The flags come without the shareable bit.
    EXPECT_EQ(copy->flags(), VekMeshFlags::Hidden);

    // A source without a part removes it from the target.
    Held<VekMesh> bare(new VekMesh());
    // Copying an empty mesh with All clears the target part by part. Its texture slot is released,
    // so the count falls back to 2.
    VekMesh::copyFrom(bare.get(), VekMeshCopyMask::All, copy.get());
    EXPECT_EQ(copy->vertices(), nullptr);
    EXPECT_EQ(copy->textureCount(), 0);
    EXPECT_EQ(texture->retainCount(), 2);
    EXPECT_EQ(copy->vertexColorsLayerCount(), 0);
    EXPECT_EQ(copy->name(), nullptr);
    EXPECT_EQ(copy->material(), nullptr);
    EXPECT_EQ(copy->properties(), nullptr);

    // A null source or target fails with -1.
    EXPECT_EQ(VekMesh::copyFrom(source.get(), 1, nullptr), -1);
    EXPECT_EQ(VekMesh::copyFrom(nullptr, 1, copy.get()), -1);
}

TEST(VekMeshTest, CopyIsNamedAfterItsSource) {
    Held<VekTexture> texture(new VekTexture);
    Held<VekMesh> source(fullMesh(texture.get()));
    // copy() makes a new mesh from the masked parts and gives it a name of its own.
    Held<VekMesh> copy(source->copy(VekMeshCopyMask::All));
    ASSERT_NE(copy.get(), nullptr);
    // The name is the source's name followed by "-copy_" and at least one more character.
    EXPECT_EQ(std::strncmp(copy->name(), "rock-copy_", 10), 0) << copy->name();
    EXPECT_GT(std::strlen(copy->name()), 10u);
    // The hash carries over while the shareable flag does not.
    EXPECT_EQ(copy->hash(), 5u);
    EXPECT_FALSE(copy->isShareable());
    EXPECT_EQ(copy->vertexCount(), 4u);

    // An unnamed source still gives a name.
    Held<VekMesh> unnamed(new VekMesh());
    Held<VekMesh> unnamedCopy(unnamed->copy(0));
    // With no source name the prefix is empty, so the name starts at "-copy_"; mask 0 brings no
    // parts, yet the name is still set.
    EXPECT_EQ(std::strncmp(unnamedCopy->name(), "-copy_", 6), 0) << unnamedCopy->name();
}

TEST(VekMeshTest, LayerAndTextureTables) {
    Held<VekMesh> mesh(new VekMesh());
    // With no layers a lookup returns -1; with layers but no match it returns -2.
    EXPECT_EQ(mesh->textureLayerIndex("a"), -1) << "no layers";
    // The first call creates two layers (0) and repeating the same count returns 2. A different
    // non-zero count returns -1 and keeps the existing layers, while 0 removes them and returns 1.
    EXPECT_EQ(mesh->createTextureLayers(2), 0);
    EXPECT_EQ(mesh->createTextureLayers(2), 2);
    VekMeshTextureLayer* first = mesh->textureLayerAt(0);
    EXPECT_EQ(mesh->createTextureLayers(3), -1);
    EXPECT_EQ(mesh->textureLayerAt(0), first) << "kept";
    EXPECT_EQ(mesh->textureLayerAt(2), nullptr);
    mesh->textureLayerAt(1)->setName("detail");
    EXPECT_EQ(mesh->textureLayerIndex("detail"), 1);
    // The std::string overload finds the same index as the C string one.
    EXPECT_EQ(mesh->textureLayerIndex(std::string("detail")), 1);
    EXPECT_EQ(mesh->textureLayerIndex("other"), -2);
    EXPECT_EQ(mesh->createTextureLayers(0), 1);
    EXPECT_EQ(mesh->textureLayerCount(), 0);
    EXPECT_EQ(mesh->textureLayers(), nullptr);

    // A null name gives -1 for colour layers.
    EXPECT_EQ(mesh->vertexColorsLayerIndex(nullptr), -1);
    EXPECT_EQ(mesh->createVertexColorsLayers(1), 0);
    mesh->vertexColorsLayerAt(0)->setName("shade");
    EXPECT_EQ(mesh->vertexColorsLayerIndex("shade"), 0);
    EXPECT_EQ(mesh->createShapes(2), 0);
    mesh->shapeAt(1)->setName("open");
    EXPECT_EQ(mesh->shapeIndexByName("open"), 1);
    // Shapes can also be found by the VekUtils::hashString value of their name.
    EXPECT_EQ(mesh->shapeIndexByHash(VekUtils::hashString("open")), 1);
    EXPECT_EQ(mesh->shapeByName("shut"), nullptr);
    // A null shape name gives -2, not the -1 the layer lookups give.
    EXPECT_EQ(mesh->shapeIndexByName(nullptr), -2);

    Held<VekTexture> texture(new VekTexture);
    // Any index outside the allocated slots fails with -1; before allocation there are none.
    EXPECT_EQ(mesh->setTextureAt(0, texture.get()), -1) << "no slots";
    EXPECT_EQ(mesh->allocateTextures(2), 0);
    // Returns 1 and retains the texture when the slot changes, and 0 when the slot already holds
    // that texture.
    EXPECT_EQ(mesh->setTextureAt(1, texture.get()), 1);
    EXPECT_EQ(texture->retainCount(), 2);
    EXPECT_EQ(mesh->setTextureAt(1, texture.get()), 0);
    EXPECT_EQ(texture->retainCount(), 2) << "the same texture is not retained again";
    EXPECT_EQ(mesh->setTextureAt(2, texture.get()), -1);
    EXPECT_EQ(mesh->textureAt(-1), nullptr);
    EXPECT_EQ(mesh->textureAt(1), texture.get());
    // Clearing a slot returns 1 and releases the texture it held.
    EXPECT_EQ(mesh->setTextureAt(1, nullptr), 1);
    EXPECT_EQ(texture->retainCount(), 1);
    mesh->setTextureAt(0, texture.get());
    // Shrinking to zero slots releases any texture still in a slot.
    mesh->allocateTextures(0);
    EXPECT_EQ(texture->retainCount(), 1) << "released with the slots";
}

TEST(VekMeshTest, TextureCoordinateOffsetsAccumulate) {
    Held<VekMesh> mesh(new VekMesh());
    mesh->createTextureLayers(2);
    mesh->textureLayerAt(1)->allocateTexCoords(2);
    const float quarter = 0.25f;
    const VekPoint2F both(0.5f, -1.0f);
    // By the expected values, id 53 shifts x, 54 shifts y and 52 shifts both by a VekPoint2F, and
    // the offsets add up call by call. For x this gives 0.25 + 0.25 + 0.5 = 1.0, and for y 0.25 -
    // 1.0 = -0.75.
    mesh->setAnimatedProperty(nullptr, 53, 1, &quarter);
    mesh->setAnimatedProperty(nullptr, 53, 1, &quarter);
    mesh->setAnimatedProperty(nullptr, 54, 0x10001, &quarter) /* low 16 bits: layer 1 */;
    mesh->setAnimatedProperty(nullptr, 52, 1, &both);
    const VekPoint2F* uv = mesh->textureLayerAt(1)->texCoords();
    EXPECT_FLOAT_EQ(uv[1].x(), 1.0f);
    EXPECT_FLOAT_EQ(uv[1].y(), -0.75f);
    // Out-of-range layers, other ids and null values change nothing.
    mesh->setAnimatedProperty(nullptr, 53, 2, &quarter);
    mesh->setAnimatedProperty(nullptr, 14, 1, &quarter);
    mesh->setAnimatedProperty(nullptr, 53, 1, nullptr);
    // uv[0] moved with uv[1], so every coordinate of the layer takes the same offset.
    EXPECT_FLOAT_EQ(uv[0].x(), 1.0f);
}

TEST(VekMeshTest, GeometryInPlace) {
    Held<VekMesh> mesh(new VekMesh());
    VekPoint3F lo(9, 9, 9), hi(9, 9, 9);
    // Both points start at (9,9,9) so that any write would show.
    mesh->vertexBounds(&lo, &hi);
    EXPECT_TRUE(lo.isEqual(VekPoint3F(9, 9, 9))) << "nothing written without vertices";
    // An empty mesh reports a box whose minimum is (-1,-1,-1).
    EXPECT_TRUE(mesh->vertexBox().minimum()->isEqual(VekPoint3F(-1, -1, -1)));

    mesh->allocateVertices(3);
    mesh->vertices()[0].set(0, 0, 0);
    mesh->vertices()[1].set(1, 2, 3);
    mesh->vertices()[2].set(-1, 5, 0);
    mesh->vertexBounds(&lo, &hi);
    EXPECT_TRUE(lo.isEqual(VekPoint3F(-1, 0, 0)));
    EXPECT_TRUE(hi.isEqual(VekPoint3F(1, 5, 3))) << "the last vertex counts";
    EXPECT_TRUE(mesh->vertexBox().maximum()->isEqual(VekPoint3F(1, 5, 3)));

    // The scale runs first: vertex 1 (1,2,3) becomes (2,2,3), then (2,2,4) after the translation.
    mesh->scaleVertices(2, 1, 1);
    mesh->translateVertices(0, 0, 1);
    EXPECT_TRUE(mesh->vertexAt(1)->isEqual(VekPoint3F(2, 2, 4)));
    // vertexAt returns null past the last of three vertices.
    EXPECT_EQ(mesh->vertexAt(3), nullptr);

    // Counter-clockwise in the xy plane faces +z; flipping turns it over.
    mesh->vertices()[0].set(0, 0, 0);
    mesh->vertices()[1].set(1, 0, 0);
    mesh->vertices()[2].set(0, 1, 0);
    // Returns 1 without triangles and 0 once a normal per triangle has been written.
    EXPECT_EQ(mesh->computeFaceNormals(), 1) << "no triangles";
    mesh->allocateTriangles(1);
    mesh->triangles()[0].set(0, 1, 2);
    EXPECT_EQ(mesh->computeFaceNormals(), 0);
    // (1,0,0) × (0,1,0) = (0,0,1) for the edges from vertex 0.
    EXPECT_TRUE(mesh->faceNormals()[0].isEqual(VekPoint3F(0, 0, 1)));
    // The flip reverses each triangle's winding; the normals are then computed again to see it.
    mesh->flipTriangles();
    mesh->computeFaceNormals();
    EXPECT_TRUE(mesh->faceNormals()[0].isEqual(VekPoint3F(0, 0, -1)));

    VekFace face;
    // fillFace writes into a face the caller owns, unlike createFace, which allocates one.
    EXPECT_EQ(mesh->fillFace(0, &face), 0);
    // After the flip the triangle starts at vertex 1, (1,0,0).
    EXPECT_TRUE(face.vertex(0)->isEqual(VekPoint3F(1, 0, 0)));
    EXPECT_TRUE(face.normal()->isEqual(VekPoint3F(0, 0, -1)));
    // Triangle 1 does not exist, and a null face is refused too.
    EXPECT_EQ(mesh->fillFace(1, &face), -1);
    EXPECT_EQ(mesh->fillFace(0, nullptr), -1);
}

TEST(VekMeshTest, SubMeshesAreRetainedInOrder) {
    Held<VekMesh> mesh(new VekMesh());
    Held<VekMesh> a(new VekMesh()), b(new VekMesh()), c(new VekMesh());
    // A null sub-mesh is not added, so inserting b at 1 gives the order a, b, c.
    mesh->addSubMesh(a.get());
    mesh->addSubMesh(nullptr);
    mesh->addSubMesh(c.get());
    mesh->insertSubMeshAt(b.get(), 1);
    ASSERT_EQ(mesh->subMeshCount(), 3u);
    EXPECT_EQ(mesh->subMeshAt(1), b.get());
    EXPECT_EQ(mesh->lastSubMesh(), c.get());
    EXPECT_EQ(mesh->subMeshIndex(c.get()), 2);
    // A mesh not in the list gives -2, and null gives -1.
    EXPECT_EQ(mesh->subMeshIndex(mesh.get()), -2);
    EXPECT_EQ(mesh->subMeshIndex(nullptr), -1);
    // The parent holds one retain on each sub-mesh it lists.
    EXPECT_EQ(b->retainCount(), 2);
    mesh->removeSubMesh(b.get());
    EXPECT_EQ(b->retainCount(), 1);
    // Removing by index shifts the rest down, so c moves to index 0.
    mesh->removeSubMeshAt(0);
    EXPECT_EQ(mesh->subMeshAt(0), c.get());
    // clear empties the list and releases every sub-mesh it held.
    mesh->clear();
    EXPECT_EQ(c->retainCount(), 1);
    EXPECT_EQ(mesh->subMeshCount(), 0u);
}

TEST(VekMeshTest, FlagsAndMaterial) {
    Held<VekMesh> mesh(new VekMesh());
    EXPECT_TRUE(mesh->isVisible());
    // Hiding and disabling the material each set their own flag.
    mesh->setVisible(false);
    mesh->setMaterialEnabled(false);
    EXPECT_EQ(mesh->flags(), VekMeshFlags::Hidden | VekMeshFlags::MaterialDisabled);
    // activeMaterial is null without a material, and stays null while materials are disabled even
    // after one is set.
    EXPECT_EQ(mesh->activeMaterial(), nullptr);
    mesh->setMaterialRGBA(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(mesh->activeMaterial(), nullptr) << "disabled";
    ASSERT_NE(mesh->material(), nullptr);
    mesh->setMaterialEnabled(true);
    const VekColor4F blue(0, 0, 1, 1);
    VekColor4F* material = mesh->activeMaterial();
    // The pointer taken before setMaterial stays valid because the new colour goes into the same
    // object.
    mesh->setMaterial(&blue);
    EXPECT_EQ(mesh->material(), material) << "copied into the existing colour";
    EXPECT_TRUE(material->isEqualRGBA(0, 0, 1, 1));
    // Null removes the material.
    mesh->setMaterial(nullptr);
    EXPECT_EQ(mesh->material(), nullptr);
    // "gray_alpha" and "alpha" map to 2 and 1, while "RGB" maps to 0.
    EXPECT_EQ(VekMesh::componentsFromName("gray_alpha"), 2);
    EXPECT_EQ(VekMesh::componentsFromName("alpha"), 1);
    EXPECT_EQ(VekMesh::componentsFromName("RGB"), 0);
    // componentsName has no name for 5 but gives "rgba" for 4.
    EXPECT_EQ(VekMesh::componentsName(5), nullptr);
    EXPECT_STREQ(VekMesh::componentsName(4), "rgba");
}

TEST(VekMeshTest, ContainerDumpAndContentInfo) {
    Held<VekTexture> texture(new VekTexture);
    Held<VekMesh> mesh(fullMesh(texture.get()));
    // printContainer writes to stdout, which gtest captures here.
    testing::internal::CaptureStdout();
    VekMesh::printContainer();
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_EQ(dump.rfind("---------------- VekMesh Container ----------------\n", 0), 0u);
    // The entry for fullMesh shows one reference, its name and hash 5.
    EXPECT_NE(dump.find(", refs=1, name=rock, hash=5d\n"), std::string::npos) << dump;

    VekMeshContentInfo info;
    // fill records which parts are present; name, vertices, triangles and both normal arrays are
    // all set, so the five sum to 5.
    info.fill(mesh.get());
    EXPECT_EQ(info.mesh, mesh.get());
    EXPECT_EQ(info.name + info.vertices + info.triangles + info.vertexNormals + info.faceNormals,
              5);
    ASSERT_EQ(info.colorLayer.size(), 1u);
    EXPECT_EQ(info.colorLayer[0].components.size(), 3u);
    // There is one texture layer, with coordinates but no name, and two texture slots, of which
    // only the first is filled.
    EXPECT_EQ(info.textureLayer, std::vector<uint8_t>{1});
    EXPECT_EQ(info.textureLayerCoords, 1);
    EXPECT_EQ(info.textureLayerNames, 0);
    EXPECT_EQ(info.texture, (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(info.properties, 1);
    // Filling from null clears what the previous fill recorded.
    info.fill(nullptr);
    EXPECT_EQ(info.mesh, nullptr);
    EXPECT_TRUE(info.texture.empty());
}

} // namespace

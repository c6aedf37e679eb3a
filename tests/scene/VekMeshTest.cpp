/*
 * Exercises VekMesh faces, cached spheres and array allocation, and the transform parts, world
 * matrix and mesh retention of VekObject3D. quadMesh builds a shared fixture: the unit square in
 * the z = 0 plane split into two triangles, with optional face normals. Each test creates its
 * meshes and objects with new and hands them back with vekRelease, so the retain counts checked at
 * the end start from 1.
 */
#include "scene/VekMesh.h"
#include "core/math/VekFace.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekSphereF.h"
#include "core/object/VekPropertySet.h"
#include "scene/VekObject3D.h"

#include <gtest/gtest.h>

namespace {

// Two triangles over four vertices; the second names its corners in another order.
VekMesh* quadMesh(bool withFaceNormals) {
    // The second triangle (3, 2, 0) runs the other way round: (v2 - v3) x (v0 - v3) = (1, 0, 0) x
    // (0, -1, 0) = (0, 0, -1), which is the normal expected when no face normals are stored.
    auto* mesh = new VekMesh();
    mesh->allocateVertices(4);
    VekPoint3F* v = mesh->vertices();
    v[0].set(0, 0, 0);
    v[1].set(1, 0, 0);
    v[2].set(1, 1, 0);
    v[3].set(0, 1, 0);
    mesh->allocateTriangles(2);
    mesh->triangles()[0].set(0, 1, 2);
    mesh->triangles()[1].set(3, 2, 0);
    if (withFaceNormals) {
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
        // On success createFace returns 0 and hands out a new face that the caller must delete.
        // The face's corners follow the triangle's order, so vertex(0) is v3 and vertex(2) is v0.
        ASSERT_EQ(mesh->createFace(1, &face), 0);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->vertex(0)->isEqual(VekPoint3F(0, 1, 0)));
        EXPECT_TRUE(face->vertex(2)->isEqual(VekPoint3F(0, 0, 0)));
        // Without face normals the face computes its own from the winding.
        const VekPoint3F expected = withNormals ? VekPoint3F(0, 1, 0) : VekPoint3F(0, 0, -1);
        EXPECT_TRUE(face->normal()->isEqual(expected)) << withNormals;
        delete face;

        face = nullptr;
        // Index 2 is one past the two triangles, so the call fails with -1 and leaves the out
        // pointer untouched. A null out pointer fails the same way.
        EXPECT_EQ(mesh->createFace(2, &face), -1);
        EXPECT_EQ(face, nullptr);
        EXPECT_EQ(mesh->createFace(0, nullptr), -1);
        vekRelease(mesh);
    }

    // Triangles naming vertices the mesh has not got are refused, not read.
    VekMesh* broken = quadMesh(false);
    // Index 4 is one past the four vertices, and -1 is below zero.
    broken->triangles()[0].set(0, 4, 1);
    broken->triangles()[1].set(-1, 1, 2);
    VekFace* face = nullptr;
    EXPECT_EQ(broken->createFace(0, &face), -1);
    EXPECT_EQ(broken->createFace(1, &face), -1);
    EXPECT_EQ(face, nullptr);
    broken->freeVertices();
    EXPECT_EQ(broken->vertexCount(), 0u);
    EXPECT_EQ(broken->createFace(0, &face), -1) << "no vertices";
    vekRelease(broken);
}

TEST(VekMeshTest, SpheresAreComputedOnceAndCached) {
    auto* mesh = new VekMesh();
    // With false, boundingSphere only returns the cached sphere, so it stays null until some call
    // passes true.
    EXPECT_EQ(mesh->boundingSphere(true), nullptr) << "no vertices, no sphere";
    mesh->allocateVertices(3);
    mesh->vertices()[0].set(3, 4, 0);
    mesh->vertices()[1].set(1, 0, 0);
    mesh->vertices()[2].set(-1, 2, 2);
    EXPECT_EQ(mesh->boundingSphere(false), nullptr);
    EXPECT_EQ(mesh->collisionSphere(false), nullptr);

    // Bounds (-1, 0, 0) to (3, 4, 2): centre (1, 2, 1), radius half of |(4, 4, 2)| = 3.
    VekSphereF* bounds = mesh->boundingSphere(true);
    ASSERT_NE(bounds, nullptr);
    EXPECT_TRUE(bounds->center()->isEqual(VekPoint3F(1, 2, 1)));
    EXPECT_FLOAT_EQ(bounds->radius(), 3.0f);
    // The second call returns the same pointer as the first rather than building a new sphere.
    EXPECT_EQ(mesh->boundingSphere(false), bounds);
    // Moving a vertex does not invalidate the cache, so the radius stays at 3 instead of growing
    // to take in (30, 0, 0).
    mesh->vertices()[0].set(30, 0, 0);
    EXPECT_EQ(mesh->boundingSphere(true)->radius(), bounds->radius()) << "cached";

    // About the origin through the farthest vertex, times the scale property.
    auto* scaled = new VekMesh();
    scaled->allocateVertices(2);
    scaled->vertices()[0].set(3, 4, 0);
    scaled->vertices()[1].set(1, 0, 0);
    // createProperties returns 0 when it makes the set and 1 when a set already exists.
    ASSERT_EQ(scaled->createProperties(), 0);
    EXPECT_EQ(scaled->createProperties(), 1);
    // Whole numbers come from files as integers; the scale reads any number.
    scaled->properties()->setInt("collision_sphere_scale", 2);
    VekSphereF* collision = scaled->collisionSphere(true);
    ASSERT_NE(collision, nullptr);
    EXPECT_TRUE(collision->center()->isZero());
    // The farthest vertex is (3, 4, 0), at length 5, and 5 × 2 = 10.
    EXPECT_FLOAT_EQ(collision->radius(), 10.0f);
    // This mesh's collision sphere had never been computed, so the first compute sees the moved
    // vertex (30, 0, 0) and, with no scale property, gets radius 30.
    EXPECT_FLOAT_EQ(mesh->collisionSphere(true)->radius(), 30.0f);
    vekRelease(scaled);
    vekRelease(mesh);
}

TEST(VekMeshTest, ArraysExistExactlyWhenCounted) {
    auto* mesh = new VekMesh();
    // Allocating zero triangles leaves the array null.
    EXPECT_EQ(mesh->allocateTriangles(0), 0);
    EXPECT_EQ(mesh->triangles(), nullptr);
    EXPECT_EQ(mesh->allocateFaceNormals(3), 0);
    EXPECT_EQ(mesh->faceNormalCount(), 3u);
    // Freshly allocated normals read as zero.
    EXPECT_TRUE(mesh->faceNormals()[2].isZero());
    mesh->freeFaceNormals();
    EXPECT_EQ(mesh->faceNormals(), nullptr);
    EXPECT_EQ(mesh->faceNormalCount(), 0u);
    vekRelease(mesh);
}

TEST(VekObject3DTest, TransformPartsMeshAndWorldMatrix) {
    auto* object = new VekObject3D();
    EXPECT_EQ(object->kind(), VekObjectKind::Object3D);
    EXPECT_EQ(object->position(), nullptr);
    EXPECT_EQ(object->rotation(), nullptr);
    EXPECT_EQ(object->scale(), nullptr);
    // Absent parts read as defaults: 0 for position and rotation, 1 for scale.
    EXPECT_EQ(object->positionY(), 0.0f);
    EXPECT_EQ(object->rotationZ(), 0.0f);
    EXPECT_EQ(object->scaleX(), 1.0f);
    ASSERT_NE(object->worldMatrix(), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(object->worldMatrix()->getData()[i], 0.0) << "all zero until the first update";

    const VekPoint3F p(1, 2, 3);
    // The same point goes to all three setters, so each getter reads one component of (1, 2, 3).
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
    EXPECT_EQ(object->rotationX(), 1.0f);

    auto* mesh = new VekMesh();
    // setMesh returns 0 when the mesh changes and retains it, giving a count of 2 (the test's and
    // the object's). Setting the same mesh again returns 1 and adds no retain.
    EXPECT_EQ(object->setMesh(mesh), 0);
    EXPECT_EQ(mesh->retainCount(), 2);
    EXPECT_EQ(object->setMesh(mesh), 1);
    EXPECT_EQ(mesh->retainCount(), 2);
    EXPECT_EQ(object->mesh(), mesh);
    vekRelease(object);
    // Releasing the object drops its reference to the mesh.
    EXPECT_EQ(mesh->retainCount(), 1);
    vekRelease(mesh);
}

} // namespace

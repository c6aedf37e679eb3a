#include "scene/object/VekCollider.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekLine3F.h"
#include "scene/mesh/VekMesh.h"

#include <gtest/gtest.h>

namespace {

// A mesh with vertices at (-1, 0, 0) and (3, 0, 0): bounding sphere about (1, 0, 0) with radius
// 2, collision sphere about the origin with radius 3.
VekMesh* twoPointMesh() {
    auto* mesh = new VekMesh();
    mesh->allocateVertices(2);
    mesh->vertices()[0].set(-1, 0, 0);
    mesh->vertices()[1].set(3, 0, 0);
    return mesh;
}

// A mesh that has a bounding sphere but no collision sphere.
class BoundsOnlyMesh : public VekMesh {
public:
    VekSphereF* boundingSphere(bool) override { return &bounds; }
    VekSphereF* collisionSphere(bool) override { return nullptr; }
    VekSphereF bounds{0, 0, 0, 4};
};

TEST(VekColliderTest, UpdateCopiesTheMeshSpheres) {
    VekMesh* mesh = twoPointMesh();
    VekCollider collider(VekCollider::kCollisionSphere | VekCollider::kBoundingSphere);
    EXPECT_EQ(collider.sphere(), nullptr);
    // Without a matrix the centres are copied; the radii are scaled.
    collider.update(mesh, nullptr, 2.0f);
    ASSERT_NE(collider.boundingSphere(), nullptr);
    ASSERT_NE(collider.collisionSphere(), nullptr);
    EXPECT_EQ(collider.boundingSphere()->centerX(), 1.0f);
    EXPECT_EQ(collider.boundingSphere()->radius(), 4.0f);
    EXPECT_EQ(collider.collisionSphere()->radius(), 6.0f);
    EXPECT_NE(collider.boundingSphere(), mesh->boundingSphere(false)) << "a copy, not the mesh's";

    // The matrix moves the centres.
    VekGLMatrix4x4 world;
    world.setIdentity();
    world.getData()[13] = 10.0;
    collider.update(mesh, &world, 1.0f);
    EXPECT_TRUE(collider.boundingSphere()->center()->isEqual(VekPoint3F(1, 10, 0)));
    EXPECT_TRUE(collider.collisionSphere()->center()->isEqual(VekPoint3F(0, 10, 0)));
    EXPECT_EQ(collider.sphere(), collider.boundingSphere());
    vekRelease(mesh);

    // A mesh without a collision sphere: the collider's goes, the bounding sphere stays.
    auto* boundsOnly = new BoundsOnlyMesh();
    VekCollider copied(collider);
    copied.update(boundsOnly, nullptr, 1.0f);
    EXPECT_EQ(copied.collisionSphere(), nullptr);
    ASSERT_NE(copied.boundingSphere(), nullptr);
    EXPECT_EQ(copied.boundingSphere()->radius(), 4.0f);
    EXPECT_EQ(copied.sphere(), copied.boundingSphere());

    // Clearing a sphere's bit deletes the sphere; only the two sphere bits are replaced.
    VekCollider marked(VekCollider::kBoundingSphere | 8);
    marked.update(boundsOnly, nullptr, 1.0f);
    ASSERT_NE(marked.boundingSphere(), nullptr);
    marked.setFlags(VekCollider::kCollisionSphere | 16);
    EXPECT_EQ(marked.flags(), VekCollider::kCollisionSphere | 8);
    EXPECT_EQ(marked.boundingSphere(), nullptr);

    // No mesh at all: the kept spheres go.
    collider.update(nullptr, nullptr, 1.0f);
    EXPECT_EQ(collider.boundingSphere(), nullptr);
    EXPECT_EQ(collider.collisionSphere(), nullptr);
    vekRelease(boundsOnly);
}

TEST(VekColliderTest, TestsUseThePreferredSphere) {
    VekMesh* mesh = twoPointMesh();
    VekCollider collision(VekCollider::kCollisionSphere);
    collision.update(mesh, nullptr, 1.0f);
    // Only the collision sphere, radius 3 about the origin.
    EXPECT_EQ(collision.sphere(), collision.collisionSphere());
    const VekPoint3F inside(-2.5f, 0, 0);
    EXPECT_TRUE(collision.containsPoint(&inside));
    EXPECT_FALSE(collision.containsPoint(nullptr));

    VekCollider bounds(VekCollider::kBoundingSphere);
    bounds.update(mesh, nullptr, 1.0f);
    // The bounding sphere, radius 2 about (1, 0, 0), does not reach -2.5.
    EXPECT_FALSE(bounds.containsPoint(&inside));
    EXPECT_TRUE(bounds.intersects(&collision));
    EXPECT_FALSE(bounds.intersects(nullptr));
    const VekCollider empty(0);
    EXPECT_FALSE(empty.intersects(&bounds));
    EXPECT_FALSE(bounds.intersects(&empty));

    const VekSphereF far(10, 0, 0, 1);
    EXPECT_FALSE(bounds.intersectsSphere(&far));
    const VekLine3F line(0, -5, 0, 0, 5, 0);
    const VekLine3F shortLine(0, -5, 0, 0, -4, 0);
    EXPECT_TRUE(bounds.intersectsLine(&shortLine));
    EXPECT_FALSE(bounds.intersectsSegment(&shortLine));
    EXPECT_TRUE(bounds.intersectsSegment(&line));
    EXPECT_FALSE(empty.intersectsLine(&line));

    // Deep copies; null clears.
    VekCollider copy(bounds);
    EXPECT_NE(copy.boundingSphere(), bounds.boundingSphere());
    EXPECT_EQ(copy.boundingSphere()->radius(), 2.0f);
    copy.setFromCollider(nullptr);
    EXPECT_EQ(copy.flags(), 0);
    EXPECT_EQ(copy.sphere(), nullptr);
    copy.setFromCollider(&collision);
    EXPECT_TRUE(copy.hasCollisionSphere());
    EXPECT_FALSE(copy.hasBoundingSphere());
    EXPECT_EQ(copy.boundingSphere(), nullptr);
    vekRelease(mesh);
}

} // namespace

#pragma once

#include "core/math/VekSphereF.h"

#include <cstdint>
#include <optional>

class VekBox3F;
class VekGLMatrix4x4;
class VekLine3F;
class VekMesh;

// The bounding and collision spheres of a 3D object, refreshed from its mesh and world matrix.
// Holds both spheres in itself (read every frame: no pointer to follow); either may be missing.
class VekCollider {
public:
    // Bits of flags(): which spheres update() keeps.
    static constexpr uint8_t kCollisionSphere = 1;
    static constexpr uint8_t kBoundingSphere = 2;

    explicit VekCollider(uint8_t flags);
    // Deep copy.
    VekCollider(const VekCollider& other) = default;
    VekCollider& operator=(const VekCollider&) = delete;
    ~VekCollider();

    // Deep copy of the spheres present and the flags; null clears both spheres and the flags.
    void setFromCollider(const VekCollider* other);

    uint8_t flags() const { return flags_; }
    bool hasCollisionSphere() const { return flags_ & kCollisionSphere; }
    bool hasBoundingSphere() const { return flags_ & kBoundingSphere; }
    // Replaces the two sphere bits and keeps the others; a sphere no longer kept is deleted.
    void setFlags(uint8_t flags);

    // Owned; null when missing.
    VekSphereF* boundingSphere() const { return boundingSphere_ ? &*boundingSphere_ : nullptr; }
    VekSphereF* collisionSphere() const { return collisionSphere_ ? &*collisionSphere_ : nullptr; }
    // The bounding sphere when there is one, else the collision sphere, else null.
    VekSphereF* sphere() const;
    void clearBoundingSphere();

    // Copies each kept sphere from the mesh: radius times scale, centre through the matrix (or
    // as it is without one). A sphere the mesh has not got is deleted here too, as it is for a
    // null mesh.
    void update(VekMesh* mesh, const VekGLMatrix4x4* matrix, float scale);

    // Tests on sphere(); false when it or the argument is null.
    bool intersects(const VekCollider* other) const;
    bool intersectsSphere(const VekSphereF* s) const;
    // The sphere reaches into the box (touching counts).
    bool intersectsBox(const VekBox3F* box) const;
    bool intersectsLine(const VekLine3F* line) const;
    bool intersectsSegment(const VekLine3F* line) const;
    bool containsPoint(const VekPoint3F* p) const;

private:
    // Handed out writable by the const getters.
    mutable std::optional<VekSphereF> boundingSphere_;
    mutable std::optional<VekSphereF> collisionSphere_;
    uint8_t flags_ = 0;
};

/*
 * Keeps the two spheres of a collider in step with a mesh and a world matrix, and answers overlap
 * tests against one of them. update() refreshes each sphere its flags keep through refreshSphere,
 * which creates, rewrites or deletes the stored copy. setFlags and setFromCollider decide which
 * spheres exist. Every test goes through sphere(), which prefers the bounding sphere and falls
 * back to the collision sphere, and gives false when neither exists.
 */
#include "scene/object/VekCollider.h"

#include "core/math/VekBox3F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "scene/mesh/VekMesh.h"

#include <cmath>

namespace {

// A copy of source in target, or none for a null source.
void copySphere(std::optional<VekSphereF>& target, const VekSphereF* source) {
    if (source)
        target.emplace(*source);
    else
        target.reset();
}

// Reuses the stored sphere and creates it only on first use; a null source deletes it. Example: a
// mesh sphere of radius 2 with scale 3 gives radius 6, its centre moved by the matrix or copied as
// it is.
void refreshSphere(std::optional<VekSphereF>& target, const VekSphereF* source,
                   const VekGLMatrix4x4* matrix, float scale) {
    if (!source) {
        target.reset();
        return;
    }
    if (!target)
        target.emplace();
    target->setRadius(source->radius() * scale);
    target->setCenter(matrix ? matrix->transformPoint(source->center()) : *source->center());
}

} // namespace

VekCollider::VekCollider(uint8_t flags) : flags_(flags) {}

VekCollider::~VekCollider() = default;

void VekCollider::setFromCollider(const VekCollider* other) {
    // Copying onto itself returns early, since copySphere would otherwise destroy each sphere
    // before reading from it.
    if (other == this)
        return;
    copySphere(boundingSphere_, other ? other->boundingSphere() : nullptr);
    copySphere(collisionSphere_, other ? other->collisionSphere() : nullptr);
    flags_ = other ? other->flags_ : 0;
}

void VekCollider::setFlags(uint8_t flags) {
    const uint8_t bits = kCollisionSphere | kBoundingSphere;
    // Only bits 1 and 2 come from the argument. Example: flags_ 5 and flags 2 give (5 & ~3) | 2 =
    // 6.
    flags_ = static_cast<uint8_t>((flags_ & ~bits) | (flags & bits));
    if (!(flags_ & kCollisionSphere))
        collisionSphere_.reset();
    if (!(flags_ & kBoundingSphere))
        clearBoundingSphere();
}

VekSphereF* VekCollider::sphere() const {
    return boundingSphere_ ? &*boundingSphere_ : collisionSphere();
}

void VekCollider::clearBoundingSphere() {
    boundingSphere_.reset();
}

void VekCollider::update(VekMesh* mesh, const VekGLMatrix4x4* matrix, float scale) {
    // A sphere whose bit is clear is left alone here; setFlags has already deleted it.
    if (flags_ & kCollisionSphere)
        refreshSphere(collisionSphere_, mesh ? mesh->collisionSphere(true) : nullptr, matrix,
                      scale);
    if (flags_ & kBoundingSphere)
        refreshSphere(boundingSphere_, mesh ? mesh->boundingSphere(true) : nullptr, matrix, scale);
}

bool VekCollider::intersects(const VekCollider* other) const {
    const VekSphereF* own = sphere();
    return own && other && own->intersectsSphere(other->sphere());
}

bool VekCollider::intersectsSphere(const VekSphereF* s) const {
    const VekSphereF* own = sphere();
    return own && own->intersectsSphere(s);
}

bool VekCollider::intersectsBox(const VekBox3F* box) const {
    const VekSphereF* own = sphere();
    if (!own || !box)
        return false;
    // The distance from the centre to the nearest point of the box.
    const VekPoint3F* c = own->center();
    const VekPoint3F* lo = box->minimum();
    const VekPoint3F* hi = box->maximum();
    // Per axis the gap is lo minus centre below the box, centre minus hi above it, and 0 inside.
    // Example: x from 0 to 4 with centre x 6 gives max(max(-6, 0), 2) = 2.
    const float dx = std::fmax(std::fmax(lo->x() - c->x(), 0.0f), c->x() - hi->x());
    const float dy = std::fmax(std::fmax(lo->y() - c->y(), 0.0f), c->y() - hi->y());
    const float dz = std::fmax(std::fmax(lo->z() - c->z(), 0.0f), c->z() - hi->z());
    // Compared squared, so no square root is needed; equal distance counts as touching.
    return dx * dx + dy * dy + dz * dz <= own->squaredRadius();
}

bool VekCollider::intersectsLine(const VekLine3F* line) const {
    const VekSphereF* own = sphere();
    return own && own->intersectsLine(line);
}

bool VekCollider::intersectsSegment(const VekLine3F* line) const {
    const VekSphereF* own = sphere();
    return own && own->intersectsSegment(line);
}

bool VekCollider::containsPoint(const VekPoint3F* p) const {
    const VekSphereF* own = sphere();
    return own && own->containsPoint(p);
}

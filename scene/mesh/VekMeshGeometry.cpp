// VekMesh: faces, spheres, bounds and in-place geometry, all read through the virtual getters.
#include "scene/mesh/VekMesh.h"

#include "core/math/VekFace.h"
#include "core/math/VekSphereF.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The three corners of a triangle when each names an existing vertex (negative indices wrap
// high and fail too).
bool cornersOf(const VekPoint3I& t, uint32_t vertexCount, uint32_t corners[3]) {
    // Corners are written as they are checked, so on a false return the array holds only those
    // read so far; callers use it only after true.
    for (int32_t k = 0; k < 3; ++k) {
        corners[k] = uint32_t(t.component(k));
        if (corners[k] >= vertexCount)
            return false;
    }
    return true;
}

} // namespace

// Returns 0 with *out set, -1 for a bad index, missing arrays or a corner outside the vertex
// array, and -2 or -3 when allocation fails.
int32_t VekMesh::createFace(uint32_t index, VekFace** out) {
    const VekPoint3F* v = vertices();
    uint32_t c[3];
    // Triangles come from files: a vertex index out of range is refused rather than read.
    if (!out || !v || index >= triangleCount() || !triangles() ||
        !cornersOf(triangles()[index], vertexCount(), c))
        return -1;
    const VekPoint3F* normals = faceNormals();
    // A normal is attached only when the normal array reaches this triangle's index; with fewer
    // normals the face is built without one.
    const bool withNormal = normals && index < faceNormalCount();
    VekFace* face = withNormal ? new (std::nothrow)
                                     VekFace(&v[c[0]], &v[c[1]], &v[c[2]], &normals[index])
                               : new (std::nothrow) VekFace(&v[c[0]], &v[c[1]], &v[c[2]]);
    *out = face;
    // *out is already written, so a failed allocation hands back null as well as the code, and -2
    // and -3 tell apart which constructor failed.
    if (!face)
        return withNormal ? -2 : -3;
    return 0;
}

int32_t VekMesh::fillFace(uint32_t index, VekFace* face) {
    const VekPoint3F* v = vertices();
    uint32_t c[3];
    if (!face || !v || index >= triangleCount() || !triangles() ||
        !cornersOf(triangles()[index], vertexCount(), c))
        return -1;
    face->setVertices(&v[c[0]], &v[c[1]], &v[c[2]]);
    // When no normal exists for this index, whatever normal the reused face held before is left
    // untouched.
    const VekPoint3F* normals = faceNormals();
    if (normals && index < faceNormalCount())
        face->setNormal(&normals[index]);
    return 0;
}

VekSphereF* VekMesh::boundingSphere(bool create) {
    // A sphere already present is returned as is, so vertex edits made after it was built do not
    // change it; with create false or no vertices the result may be null.
    if (boundingSphere_ || !create || !vertices() || vertexCount() == 0)
        return boundingSphere_.get();
    VekPoint3F lo, hi;
    vertexBounds(&lo, &hi);
    // Centre of the axis-aligned box with half its diagonal as radius: a box from (0,0,0) to
    // (2,2,0) gives centre (1,1,0) and radius sqrt(8)/2, about 1.414.
    const VekPoint3F extent = hi - lo;
    const VekPoint3F center = lo + extent * 0.5f;
    boundingSphere_.reset(new (std::nothrow) VekSphereF(&center, extent.length() * 0.5f));
    return boundingSphere_.get();
}

VekSphereF* VekMesh::collisionSphere(bool create) {
    const VekPoint3F* v = vertices();
    const uint32_t count = vertexCount();
    if (collisionSphere_ || !create || !v || count == 0)
        return collisionSphere_.get();
    // The radius is the largest vertex distance from the origin, not from the box centre: vertices
    // (3,4,0) and (1,0,0) give squared lengths 25 and 1, so radius 5.
    float farthest = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        farthest = std::max(farthest, v[i].squaredLength());
    float radius = std::sqrt(farthest);
    // An optional collision_sphere_scale property multiplies the radius, so 5 with a scale of 0.5
    // gives 2.5.
    if (const VekPropertySet* set = properties())
        if (const VekPropertyValue* scale = set->find("collision_sphere_scale"))
            radius *= scale->getFloat();
    collisionSphere_.reset(new (std::nothrow) VekSphereF(nullptr, radius));
    return collisionSphere_.get();
}

void VekMesh::setBoundingSphere(const VekSphereF* sphere) {
    // An existing sphere is overwritten in place, so pointers to it handed out earlier see the new
    // values.
    if (!sphere)
        boundingSphere_.reset();
    else if (boundingSphere_)
        boundingSphere_->setFromSphereF(sphere);
    else
        boundingSphere_.reset(new (std::nothrow) VekSphereF(sphere));
}

void VekMesh::setCollisionSphere(const VekSphereF* sphere) {
    if (!sphere)
        collisionSphere_.reset();
    else if (collisionSphere_)
        collisionSphere_->setFromSphereF(sphere);
    else
        collisionSphere_.reset(new (std::nothrow) VekSphereF(sphere));
}

void VekMesh::scaleVertices(float sx, float sy, float sz) {
    VekPoint3F* v = vertices();
    const uint32_t count = v ? vertexCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
        v[i].mul(sx, sy, sz);
}

void VekMesh::scaleVerticesUniform(float factor) {
    scaleVertices(factor, factor, factor);
}

void VekMesh::translateVertices(float x, float y, float z) {
    VekPoint3F* v = vertices();
    const uint32_t count = v ? vertexCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
        v[i].add(x, y, z);
}

void VekMesh::vertexBounds(VekPoint3F* minimum, VekPoint3F* maximum) const {
    const VekPoint3F* v = vertices();
    const uint32_t count = v ? vertexCount() : 0;
    // With no vertices the outputs are left untouched, so callers see whatever they held before.
    if (count == 0)
        return;
    VekPoint3F lo = v[0];
    VekPoint3F hi = v[0];
    for (uint32_t i = 1; i < count; ++i) {
        lo.set(std::min(lo.x(), v[i].x()), std::min(lo.y(), v[i].y()), std::min(lo.z(), v[i].z()));
        hi.set(std::max(hi.x(), v[i].x()), std::max(hi.y(), v[i].y()), std::max(hi.z(), v[i].z()));
    }
    if (minimum)
        *minimum = lo;
    if (maximum)
        *maximum = hi;
}

VekBox3F VekMesh::vertexBox() const {
    VekBox3F box;
    // An empty mesh leaves the box as it was default-constructed.
    vertexBounds(box.minimum(), box.maximum());
    return box;
}

void VekMesh::flipTriangles() {
    VekPoint3I* t = triangles();
    const uint32_t count = t ? triangleCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
        t[i].set(t[i].y(), t[i].x());
}

int32_t VekMesh::computeFaceNormals() {
    const VekPoint3F* v = vertices();
    const VekPoint3I* t = triangles();
    const uint32_t count = triangleCount();
    // Returns 1 when there is nothing to compute, -1 when allocation fails and 0 after filling.
    if (!v || !t || count == 0 || vertexCount() == 0)
        return 1;
    // The normal array is reallocated only when missing or shorter than the triangle count; a
    // longer one is kept.
    if (!faceNormals() || faceNormalCount() < count) {
        if (allocateFaceNormals(count) != 0)
            return -1;
    }
    VekPoint3F* normals = faceNormals();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t c[3];
        // A triangle with an out-of-range corner gets a zero normal instead of reading past the
        // vertex array.
        if (cornersOf(t[i], vertexCount(), c))
            normals[i].setNormal(v[c[0]], v[c[1]], v[c[2]]);
        else
            normals[i].setZero();
    }
    return 0;
}

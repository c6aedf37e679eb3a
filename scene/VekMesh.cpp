/*
 * Implements the mesh's owned storage and its derived geometry: vertex, triangle and face-normal
 * arrays, each paired with a count, two spheres computed on request and then cached, and an
 * optional property set. Every array is replaced or freed through the two helpers below, which
 * keep pointer and count in step. Faces and spheres read geometry only through the virtual
 * getters, so they work on whatever arrays a derived mesh exposes. The destructor frees everything
 * the mesh owns.
 */
#include "scene/VekMesh.h"

#include "core/math/VekFace.h"
#include "core/math/VekSphereF.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Replaces array and count by n zeroed entries; both are reset when memory runs out.
template <class T> int32_t allocateArray(T*& array, uint32_t& count, uint32_t n) {
    // The old array is freed before the new one is allocated, so a failed allocation loses the
    // previous contents too; count is set first and put back to 0 only when new fails.
    delete[] array;
    array = nullptr;
    count = n;
    if (n == 0)
        return 0;
    // The trailing () value-initialises, so every entry starts zeroed.
    array = new (std::nothrow) T[n]();
    if (!array) {
        count = 0;
        return -1;
    }
    return 0;
}

template <class T> void freeArray(T*& array, uint32_t& count) {
    delete[] array;
    array = nullptr;
    count = 0;
}

} // namespace

VekMesh::VekMesh() = default;

VekMesh::~VekMesh() {
    freeVertices();
    freeTriangles();
    freeFaceNormals();
    delete boundingSphere_;
    delete collisionSphere_;
    deleteProperties();
}

int32_t VekMesh::createFace(uint32_t index, VekFace** out) {
    const VekPoint3F* v = vertices();
    const uint32_t count = vertexCount();
    if (!out || !v || count == 0 || index >= triangleCount() || !triangles())
        return -1;
    const VekPoint3I& t = triangles()[index];
    // Triangles come from files: a vertex index out of range (negative ones wrap high) is
    // refused rather than read.
    const uint32_t ia = uint32_t(t.x()), ib = uint32_t(t.y()), ic = uint32_t(t.z());
    if (ia >= count || ib >= count || ic >= count)
        return -1;
    const VekPoint3F* normals = faceNormals();
    // A normal is attached only when the normal array reaches this triangle: with 5 normals and
    // index 7, the face is built without one.
    const bool withNormal = normals && index < faceNormalCount();
    VekFace* face = withNormal ? new (std::nothrow) VekFace(&v[ia], &v[ib], &v[ic], &normals[index])
                               : new (std::nothrow) VekFace(&v[ia], &v[ib], &v[ic]);
    *out = face;
    if (!face)
        return withNormal ? -2 : -3;
    return 0;
}

VekSphereF* VekMesh::boundingSphere(bool create) {
    const VekPoint3F* v = vertices();
    const uint32_t count = vertexCount();
    if (boundingSphere_ || !create || !v || count == 0)
        return boundingSphere_;
    // Both bounds start from the first vertex, which is why an empty mesh returns before this
    // point.
    VekPoint3F lo = v[0];
    VekPoint3F hi = v[0];
    for (uint32_t i = 1; i < count; ++i) {
        lo.set(std::min(lo.x(), v[i].x()), std::min(lo.y(), v[i].y()), std::min(lo.z(), v[i].z()));
        hi.set(std::max(hi.x(), v[i].x()), std::max(hi.y(), v[i].y()), std::max(hi.z(), v[i].z()));
    }
    const VekPoint3F extent = hi - lo;
    // For lo (0,0,0) and hi (2,4,4), extent (2,4,4) has length 6, so the centre is (1,2,2) and the
    // radius 3.
    const VekPoint3F center = lo + extent * 0.5f;
    boundingSphere_ = new (std::nothrow) VekSphereF(&center, extent.length() * 0.5f);
    return boundingSphere_;
}

VekSphereF* VekMesh::collisionSphere(bool create) {
    const VekPoint3F* v = vertices();
    const uint32_t count = vertexCount();
    if (collisionSphere_ || !create || !v || count == 0)
        return collisionSphere_;
    // Squared lengths are compared so only one sqrt is taken: a farthest vertex (3,4,0) gives 25,
    // a radius of 5, and 10 with a scale of 2.
    float farthest = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        farthest = std::max(farthest, v[i].squaredLength());
    float radius = std::sqrt(farthest);
    if (const VekPropertySet* set = properties())
        if (const VekPropertyValue* scale = set->find("collision_sphere_scale"))
            radius *= scale->getFloat();
    collisionSphere_ = new (std::nothrow) VekSphereF(nullptr, radius);
    return collisionSphere_;
}

int32_t VekMesh::allocateVertices(uint32_t n) {
    return allocateArray(vertices_, vertexCount_, n);
}

void VekMesh::freeVertices() {
    freeArray(vertices_, vertexCount_);
}

int32_t VekMesh::allocateTriangles(uint32_t n) {
    return allocateArray(triangles_, triangleCount_, n);
}

void VekMesh::freeTriangles() {
    freeArray(triangles_, triangleCount_);
}

int32_t VekMesh::allocateFaceNormals(uint32_t n) {
    return allocateArray(faceNormals_, faceNormalCount_, n);
}

void VekMesh::freeFaceNormals() {
    freeArray(faceNormals_, faceNormalCount_);
}

int32_t VekMesh::createProperties() {
    // An existing set is kept as it is, not replaced.
    if (properties_)
        return 1;
    properties_ = new (std::nothrow) VekPropertySet;
    return properties_ ? 0 : -1;
}

void VekMesh::deleteProperties() {
    delete properties_;
    // Clearing the pointer makes a second call, and the destructor after it, do nothing.
    properties_ = nullptr;
}

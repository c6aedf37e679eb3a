#pragma once

#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
#include "core/object/VekObject.h"

#include <cstdint>

class VekFace;
class VekPropertySet;
class VekSphereF;

// A triangle mesh: vertex positions, index triangles, face normals, cached bounding and collision
// spheres and named properties. Geometry is read through the virtual getters, never the fields,
// so a derived mesh that shows another mesh's arrays behaves the same. An array exists exactly
// when its count is non-zero.
class VekMesh : public VekObject {
public:
    VekMesh();
    ~VekMesh() override;

    // A new face of triangle index (the face normal with it when the mesh has one) in *out,
    // which the caller deletes: 0; -1 for an index out of range, a triangle that names a vertex
    // the mesh has not got, no vertices or a null out (out untouched); -2 (with face normals) or
    // -3 (without) when memory runs out (out null).
    virtual int32_t createFace(uint32_t index, VekFace** out);
    // The cached sphere around the vertex bounds, computed first when missing and create is set;
    // null without one. The mesh keeps it.
    virtual VekSphereF* boundingSphere(bool create);
    // The cached sphere about the origin through the farthest vertex, scaled by the property
    // "collision_sphere_scale" when there is one; computed like boundingSphere.
    virtual VekSphereF* collisionSphere(bool create);

    virtual VekPoint3F* vertices() const { return vertices_; }
    virtual uint32_t vertexCount() const { return vertexCount_; }
    virtual VekPoint3I* triangles() const { return triangles_; }
    virtual uint32_t triangleCount() const { return triangleCount_; }
    virtual VekPoint3F* faceNormals() const { return faceNormals_; }
    virtual uint32_t faceNormalCount() const { return faceNormalCount_; }
    virtual VekPropertySet* properties() const { return properties_; }

    // n zeroed entries replacing the array: 0; n = 0 leaves none; -1 (and none) when memory runs
    // out.
    int32_t allocateVertices(uint32_t n);
    void freeVertices();
    int32_t allocateTriangles(uint32_t n);
    void freeTriangles();
    int32_t allocateFaceNormals(uint32_t n);
    void freeFaceNormals();

    // 1 when a set exists, 0 created, -1 out of memory.
    int32_t createProperties();
    void deleteProperties();

private:
    VekPoint3F* vertices_ = nullptr;
    uint32_t vertexCount_ = 0;
    VekPoint3I* triangles_ = nullptr;
    uint32_t triangleCount_ = 0;
    VekPoint3F* faceNormals_ = nullptr;
    uint32_t faceNormalCount_ = 0;
    VekSphereF* boundingSphere_ = nullptr;
    VekSphereF* collisionSphere_ = nullptr;
    VekPropertySet* properties_ = nullptr;
};

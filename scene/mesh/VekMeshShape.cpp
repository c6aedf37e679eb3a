/*
 * Keeps a blend shape's name together with its hash, and allocates or frees each of its three
 * point arrays through the shared array helpers, which also keep the matching count.
 */
#include "scene/mesh/VekMeshShape.h"

#include "core/text/VekUtils.h"
#include "scene/mesh/VekMeshArrays.h"

void VekMeshShape::setName(const char* name) {
    // An empty name counts as none: name() then returns null and the hash goes back to 0.
    if (!name || !*name) {
        name_.reset();
        nameHash_ = 0;
        return;
    }
    name_ = name;
    nameHash_ = VekUtils::hashString(name);
}

int32_t VekMeshShape::allocateVertices(uint32_t n) {
    return VekMeshArrays::allocate(vertices_, vertexCount_, n);
}

int32_t VekMeshShape::allocateVertexNormals(uint32_t n) {
    return VekMeshArrays::allocate(vertexNormals_, vertexNormalCount_, n);
}

int32_t VekMeshShape::allocateFaceNormals(uint32_t n) {
    return VekMeshArrays::allocate(faceNormals_, faceNormalCount_, n);
}

void VekMeshShape::freeVertices() {
    VekMeshArrays::release(vertices_, vertexCount_);
}

void VekMeshShape::freeVertexNormals() {
    VekMeshArrays::release(vertexNormals_, vertexNormalCount_);
}

void VekMeshShape::freeFaceNormals() {
    VekMeshArrays::release(faceNormals_, faceNormalCount_);
}

void VekMeshShape::clear() {
    // The name is cleared first, then each array is freed, which leaves the shape as a
    // default-built one.
    setName(nullptr);
    freeVertices();
    freeVertexNormals();
    freeFaceNormals();
}

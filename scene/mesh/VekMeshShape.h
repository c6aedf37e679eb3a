#pragma once

#include "core/math/VekPoint3F.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One blend shape of a mesh: positions, vertex normals and face normals of the mesh in another
// pose, each array optional. A plain record owned by its mesh. Each array remembers its length,
// so a shape that does not fit its mesh (a file may give any lengths) can be told apart and is
// never read past its end; a fitting array is as long as the mesh's matching array.
class VekMeshShape {
public:
    VekMeshShape() = default;
    VekMeshShape(const VekMeshShape&) = delete;
    VekMeshShape& operator=(const VekMeshShape&) = delete;

    // Null or empty deletes the name.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->c_str() : nullptr; }
    // The djb2 hash of the name (VekUtils::hashString); 0 when unnamed.
    uint32_t nameHash() const { return nameHash_; }

    // n zeroed entries in place of the array: 0; n = 0 leaves none; -1 (and none) when memory
    // runs out.
    int32_t allocateVertices(uint32_t n);
    int32_t allocateVertexNormals(uint32_t n);
    int32_t allocateFaceNormals(uint32_t n);
    void freeVertices();
    void freeVertexNormals();
    void freeFaceNormals();

    // Owned by the shape; null when absent.
    VekPoint3F* vertices() const { return vertices_.get(); }
    VekPoint3F* vertexNormals() const { return vertexNormals_.get(); }
    VekPoint3F* faceNormals() const { return faceNormals_.get(); }
    uint32_t vertexCount() const { return vertexCount_; }
    uint32_t vertexNormalCount() const { return vertexNormalCount_; }
    uint32_t faceNormalCount() const { return faceNormalCount_; }

    // Name and every array.
    void clear();

private:
    std::optional<std::string> name_;
    uint32_t nameHash_ = 0;
    std::unique_ptr<VekPoint3F[]> vertices_;
    std::unique_ptr<VekPoint3F[]> vertexNormals_;
    std::unique_ptr<VekPoint3F[]> faceNormals_;
    uint32_t vertexCount_ = 0;
    uint32_t vertexNormalCount_ = 0;
    uint32_t faceNormalCount_ = 0;
};

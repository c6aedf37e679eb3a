#pragma once

#include "scene/mesh/VekMutableMesh.h"

#include <cstdint>

// A mutable mesh over a source mesh: it owns copies of the parts of the source its change mask
// selects and shows every other part of the source through the virtual getters, so a derived
// mesh can rewrite its copies without touching the shared source. Holds one reference to the
// source. Spheres come from the source unless set on this mesh, and the flags are the source's.
class VekModifiableMesh : public VekMutableMesh {
public:
    VekModifiableMesh() = default;
    explicit VekModifiableMesh(uint16_t changeMask) : VekMutableMesh(changeMask) {}
    ~VekModifiableMesh() override;

    // Texture-coordinate offsets set the coordinates of layer index to the source layer's plus
    // the offset, so repeated values do not accumulate. Without a source, or where either layer
    // is missing, as on a plain mesh.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    uint8_t typeFlags() const override {
        return VekMeshTypeFlags::Mesh | VekMeshTypeFlags::Mutable | VekMeshTypeFlags::Modifiable;
    }
    // Own part when there is one, else the source's, else null (or 0).
    VekColor4F* material() const override;
    VekSphereF* boundingSphere(bool create) override;
    VekSphereF* collisionSphere(bool create) override;
    uint8_t flags() const override;
    VekPoint3F* vertices() const override;
    uint32_t vertexCount() const override;
    VekPoint3I* triangles() const override;
    uint32_t triangleCount() const override;
    VekPoint3F* vertexNormals() const override;
    uint32_t vertexNormalCount() const override;
    VekPoint3F* faceNormals() const override;
    uint32_t faceNormalCount() const override;
    uint16_t textureLayerCount() const override;
    VekMeshTextureLayer* textureLayerAt(uint32_t index) const override;
    VekMeshTextureLayer* const* textureLayers() const override;
    // On the own slots when there are any, else on the source's (changing the source).
    int32_t setTextureAt(uint32_t index, VekTexture* texture) override;
    VekTexture* textureAt(int32_t index) const override;
    VekTexture* const* textures() const override;
    uint16_t textureCount() const override;
    uint16_t vertexColorsLayerCount() const override;
    VekMeshVertexColorsLayer* vertexColorsLayerAt(uint32_t index) const override;
    VekMeshVertexColorsLayer* const* vertexColorsLayers() const override;
    uint16_t shapeCount() const override;
    int32_t shapeIndexByName(const char* name) const override;
    int32_t shapeIndexByHash(uint32_t hash) const override;
    VekMeshShape* shapeAt(uint32_t index) const override;
    VekMeshShape* shapeByName(const char* name) const override;
    VekMeshShape* shapeByHash(uint32_t hash) const override;
    VekMeshShape* shapes() const override;
    VekPropertySet* properties() const override;

    // Marks the mesh changed and copies the parts named by bits from the source again (or
    // frees them when the source lacks them).
    void invalidateArrays(uint32_t bits) override;

    // 0 when it is the source already. Otherwise releases the old source, retains the new one
    // (null allowed), copies the parts of the change mask from it and marks the mesh changed: 1.
    virtual int32_t setSourceMesh(VekMesh* source);
    // Borrowed (this mesh holds it); null without a source.
    VekMesh* sourceMesh() const { return source_; }
    void releaseSource();
    // Forgets the source without releasing it: for owners that took the reference over.
    void forgetSource() { source_ = nullptr; }
    // copyFrom(source, mask, this) when there is a source.
    void copyFromSource(uint32_t mask);

    VekModifiableMesh* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekMesh* source_ = nullptr;
};

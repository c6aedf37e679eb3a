#pragma once

#include "scene/mesh/VekMutableMesh.h"

#include <cstdint>

class VekProgress;

// A mutable mesh that blends a source mesh into a destination mesh of the same topology,
// driven by its own progress clock: at fraction 0 it equals the source, at 1 the destination.
// Vertices, normals (normalised again), colour values, texture coordinates and the spheres are
// interpolated into its own arrays for the parts of the change mask; everything else (triangles,
// textures, shapes, properties, and arrays whose sizes differ between the two) is answered from
// a template mesh: the source below fraction 0.5, the destination from 0.5 on. Holds one
// reference to the source, the destination, the template and the progress (a new one, duration 1,
// from construction).
class VekMeshMorphSrcDst : public VekMutableMesh {
public:
    VekMeshMorphSrcDst();
    explicit VekMeshMorphSrcDst(uint16_t changeMask);
    ~VekMeshMorphSrcDst() override;

    // 0 when it is the source already; else the old one is released, the new one (null allowed)
    // retained and the mesh marked changed: 1.
    int32_t setSource(VekMesh* source);
    int32_t setDestination(VekMesh* destination);
    // Borrowed (this mesh holds them); null when unset.
    VekMesh* source() const { return source_; }
    VekMesh* destination() const { return destination_; }
    VekMesh* templateMesh() const { return template_; }

    // Borrowed; marks the mesh changed, since the caller is about to move it. Null without one.
    VekProgress* progress();
    // A new progress in place of the current one, the mesh marked changed: 1; -1 out of memory.
    int32_t resetProgress();
    // 1 when there was one, else 0; the mesh is marked changed. Without a progress the blend
    // stays at fraction 0.
    int8_t deleteProgress();

    // The blend. dt > 0 first advances the progress (0 when it does not move: paused, finished);
    // dt = 0 blends at the progress's current fraction. 1 when the mesh was recomputed, 0 when
    // nothing had changed. Without a source or a destination only the template is chosen.
    int32_t commitChanges(float dt = 0.0f) override;

    // Own data when the mesh holds it, else the template's, else the own (empty) data.
    VekSphereF* boundingSphere(bool create) override;
    VekSphereF* collisionSphere(bool create) override;
    // The template's whenever there is one.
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
    // On the template's slots when the mesh has none of its own.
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

    VekMeshMorphSrcDst* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The interpolations of the blend, one per part of the change mask.
    void blendVertices(float f);
    void blendNormals(bool faces, float f);
    void blendColorLayers(float f);
    void blendTextureLayers(float f);
    void blendSpheres(float f);

    VekMesh* source_ = nullptr;
    VekMesh* destination_ = nullptr;
    VekMesh* template_ = nullptr;
    VekProgress* progress_ = nullptr;
};

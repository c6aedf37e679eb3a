/*
 * Implements a mesh that lays its own copies over a retained source mesh. Each getter returns the
 * part VekMesh holds for this mesh when there is one and otherwise forwards to the source. The
 * count and lookup getters test the same own array as their array getter, so an array and its
 * count come from one mesh. setSourceMesh swaps the retained source and refills the change-mask
 * parts through the virtual invalidateArrays, which copies them with copyFrom. The destructor
 * gives the reference back.
 */
#include "scene/mesh/VekModifiableMesh.h"

#include "core/math/VekPoint2F.h"
#include "scene/mesh/VekMeshTextureLayer.h"

VekModifiableMesh::~VekModifiableMesh() {
    // Drops the one reference setSourceMesh took on the source.
    releaseSource();
}

void VekModifiableMesh::setAnimatedProperty(VekObject* sender, uint32_t propertyId, uint32_t index,
                                            const void* value) {
    const auto id = VekAnimatedPropertyId(propertyId);
    const bool offset = id == VekAnimatedPropertyId::TexCoordOffset ||
                        id == VekAnimatedPropertyId::TexCoordOffsetU ||
                        id == VekAnimatedPropertyId::TexCoordOffsetV;
    // Only the bits TextureLayerIndexMask keeps choose the layer, and the same number picks it on
    // this mesh and on the source.
    VekMeshTextureLayer* layer =
        offset && value && source_ ? textureLayerAt(index & TextureLayerIndexMask) : nullptr;
    const VekMeshTextureLayer* reference =
        layer ? source_->textureLayerAt(index & TextureLayerIndexMask) : nullptr;
    // The source layer must hold at least as many coordinates as the layer written from it. Any
    // miss, including a null value or no source, falls back to plain-mesh handling.
    if (!layer || !reference || reference->texCoordCount() < layer->texCoordCount()) {
        VekMesh::setAnimatedProperty(sender, propertyId, index, value);
        return;
    }
    // Each call writes base plus offset, so base u 0.5 with offset 0.25 gives 0.75 however often
    // the value repeats.
    const VekPoint2F* base = reference->texCoords();
    if (id == VekAnimatedPropertyId::TexCoordOffset) {
        // The combined id carries a VekPoint2F of u and v offsets, while the single-axis ids carry
        // one float.
        const auto* d = static_cast<const VekPoint2F*>(value);
        layer->setTexCoordsOffsetFrom(base, d->x(), d->y());
    } else if (id == VekAnimatedPropertyId::TexCoordOffsetU) {
        layer->setTexCoordsOffsetUFrom(base, *static_cast<const float*>(value));
    } else {
        layer->setTexCoordsOffsetVFrom(base, *static_cast<const float*>(value));
    }
}

VekColor4F* VekModifiableMesh::material() const {
    if (VekColor4F* own = VekMesh::material())
        return own;
    return source_ ? source_->material() : nullptr;
}

VekSphereF* VekModifiableMesh::boundingSphere(bool create) {
    // Asks without create, so no sphere is made on this mesh while a source can supply one. Only
    // then does create reach the source, or this mesh when there is none.
    if (VekSphereF* own = VekMesh::boundingSphere(false))
        return own;
    // Without a source the mesh describes its own arrays.
    return source_ ? source_->boundingSphere(create) : VekMesh::boundingSphere(create);
}

VekSphereF* VekModifiableMesh::collisionSphere(bool create) {
    if (VekSphereF* own = VekMesh::collisionSphere(false))
        return own;
    return source_ ? source_->collisionSphere(create) : VekMesh::collisionSphere(create);
}

uint8_t VekModifiableMesh::flags() const {
    // The source's flags win over any flags set on this mesh.
    return source_ ? source_->flags() : VekMesh::flags();
}

VekPoint3F* VekModifiableMesh::vertices() const {
    if (VekPoint3F* own = VekMesh::vertices())
        return own;
    return source_ ? source_->vertices() : nullptr;
}

uint32_t VekModifiableMesh::vertexCount() const {
    // Tests the own array, not the own count, so the count matches whichever array vertices()
    // returns; with own vertices it is the own count even when the source has more.
    return VekMesh::vertices() || !source_ ? VekMesh::vertexCount() : source_->vertexCount();
}

VekPoint3I* VekModifiableMesh::triangles() const {
    if (VekPoint3I* own = VekMesh::triangles())
        return own;
    return source_ ? source_->triangles() : nullptr;
}

uint32_t VekModifiableMesh::triangleCount() const {
    return VekMesh::triangles() || !source_ ? VekMesh::triangleCount() : source_->triangleCount();
}

VekPoint3F* VekModifiableMesh::vertexNormals() const {
    if (VekPoint3F* own = VekMesh::vertexNormals())
        return own;
    return source_ ? source_->vertexNormals() : nullptr;
}

uint32_t VekModifiableMesh::vertexNormalCount() const {
    return VekMesh::vertexNormals() || !source_ ? VekMesh::vertexNormalCount()
                                                : source_->vertexNormalCount();
}

VekPoint3F* VekModifiableMesh::faceNormals() const {
    if (VekPoint3F* own = VekMesh::faceNormals())
        return own;
    return source_ ? source_->faceNormals() : nullptr;
}

uint32_t VekModifiableMesh::faceNormalCount() const {
    return VekMesh::faceNormals() || !source_ ? VekMesh::faceNormalCount()
                                              : source_->faceNormalCount();
}

uint16_t VekModifiableMesh::textureLayerCount() const {
    return VekMesh::textureLayers() || !source_ ? VekMesh::textureLayerCount()
                                                : source_->textureLayerCount();
}

VekMeshTextureLayer* VekModifiableMesh::textureLayerAt(uint32_t index) const {
    return VekMesh::textureLayers() || !source_ ? VekMesh::textureLayerAt(index)
                                                : source_->textureLayerAt(index);
}

VekMeshTextureLayer* const* VekModifiableMesh::textureLayers() const {
    if (VekMeshTextureLayer* const* own = VekMesh::textureLayers())
        return own;
    return source_ ? source_->textureLayers() : nullptr;
}

int32_t VekModifiableMesh::setTextureAt(uint32_t index, VekTexture* texture) {
    // With no own texture slots the texture goes onto the source, and later textureAt calls here
    // read it back from there.
    if (VekMesh::textures() || !source_)
        return VekMesh::setTextureAt(index, texture);
    return source_->setTextureAt(index, texture);
}

VekTexture* VekModifiableMesh::textureAt(int32_t index) const {
    return VekMesh::textures() || !source_ ? VekMesh::textureAt(index) : source_->textureAt(index);
}

VekTexture* const* VekModifiableMesh::textures() const {
    if (VekTexture* const* own = VekMesh::textures())
        return own;
    return source_ ? source_->textures() : nullptr;
}

uint16_t VekModifiableMesh::textureCount() const {
    return VekMesh::textures() || !source_ ? VekMesh::textureCount() : source_->textureCount();
}

uint16_t VekModifiableMesh::vertexColorsLayerCount() const {
    return VekMesh::vertexColorsLayers() || !source_ ? VekMesh::vertexColorsLayerCount()
                                                     : source_->vertexColorsLayerCount();
}

VekMeshVertexColorsLayer* VekModifiableMesh::vertexColorsLayerAt(uint32_t index) const {
    return VekMesh::vertexColorsLayers() || !source_ ? VekMesh::vertexColorsLayerAt(index)
                                                     : source_->vertexColorsLayerAt(index);
}

VekMeshVertexColorsLayer* const* VekModifiableMesh::vertexColorsLayers() const {
    if (VekMeshVertexColorsLayer* const* own = VekMesh::vertexColorsLayers())
        return own;
    return source_ ? source_->vertexColorsLayers() : nullptr;
}

uint16_t VekModifiableMesh::shapeCount() const {
    // Shapes are chosen by the own count rather than a pointer, so a mesh with zero own shapes
    // uses the source's for every shape lookup below.
    return VekMesh::shapeCount() || !source_ ? VekMesh::shapeCount() : source_->shapeCount();
}

int32_t VekModifiableMesh::shapeIndexByName(const char* name) const {
    return VekMesh::shapeCount() || !source_ ? VekMesh::shapeIndexByName(name)
                                             : source_->shapeIndexByName(name);
}

int32_t VekModifiableMesh::shapeIndexByHash(uint32_t hash) const {
    return VekMesh::shapeCount() || !source_ ? VekMesh::shapeIndexByHash(hash)
                                             : source_->shapeIndexByHash(hash);
}

VekMeshShape* VekModifiableMesh::shapeAt(uint32_t index) const {
    return VekMesh::shapeCount() || !source_ ? VekMesh::shapeAt(index) : source_->shapeAt(index);
}

VekMeshShape* VekModifiableMesh::shapeByName(const char* name) const {
    return VekMesh::shapeCount() || !source_ ? VekMesh::shapeByName(name)
                                             : source_->shapeByName(name);
}

VekMeshShape* VekModifiableMesh::shapeByHash(uint32_t hash) const {
    return VekMesh::shapeCount() || !source_ ? VekMesh::shapeByHash(hash)
                                             : source_->shapeByHash(hash);
}

VekMeshShape* VekModifiableMesh::shapes() const {
    if (VekMeshShape* own = VekMesh::shapes())
        return own;
    return source_ ? source_->shapes() : nullptr;
}

VekPropertySet* VekModifiableMesh::properties() const {
    if (VekPropertySet* own = VekMesh::properties())
        return own;
    return source_ ? source_->properties() : nullptr;
}

void VekModifiableMesh::invalidateArrays(uint32_t bits) {
    // Replaces VekMutableMesh::invalidateArrays instead of calling it; setChanged does that work,
    // then the named parts are copied again.
    setChanged(true);
    copyFromSource(bits);
}

int32_t VekModifiableMesh::setSourceMesh(VekMesh* source) {
    if (source == source_)
        return 0;
    // Releases the old source and retains the new one; a null source leaves only the own parts.
    vekAssignRetained(source_, source);
    invalidateArrays(changeMask());
    // Set again after the virtual call, because an override of invalidateArrays need not mark the
    // mesh changed.
    setChanged(true);
    return 1;
}

void VekModifiableMesh::releaseSource() {
    // Also nulls source_, so later getters fall back to the own parts.
    vekReleaseAndClear(source_);
}

void VekModifiableMesh::copyFromSource(uint32_t mask) {
    // Without a source nothing is copied and the own parts stay as they were.
    if (source_)
        copyFrom(source_, mask, this);
}

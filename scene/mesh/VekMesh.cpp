// VekMesh: the container, copies, fields, layers, textures, sub-meshes and properties.
// Sections: creation and the container; virtual getters; name, flags and material; arrays;
// layers and shapes; textures; sub-meshes; properties.
#include "scene/mesh/VekMesh.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekSphereF.h"
#include "core/object/VekPropertySet.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshArrays.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Releases every entry and empties the list.
template <class Layer> void releaseAll(std::vector<Layer*>& layers) {
    // The list is swapped out first, so it is already empty while each entry is released.
    std::vector<Layer*> old;
    old.swap(layers);
    for (Layer* layer : old)
        vekRelease(layer);
}

// n new empty layers in place of none; the result codes of createTextureLayers.
template <class Layer> int32_t createLayers(std::vector<Layer*>& layers, uint16_t n) {
    if (n == 0) {
        releaseAll(layers);
        return 1;
    }
    // Existing layers are never replaced: 3 layers asked for 3 give 2, and asked for 4 give -1.
    if (!layers.empty())
        return layers.size() == n ? 2 : -1;
    // Built in a separate list, so when a layer cannot be made (-3) the layers made so far are
    // released and the target keeps none.
    std::vector<Layer*> made;
    made.reserve(n);
    for (uint16_t i = 0; i < n; ++i) {
        Layer* layer = new (std::nothrow) Layer;
        if (!layer) {
            releaseAll(made);
            return -3;
        }
        made.push_back(layer);
    }
    layers.swap(made);
    return 0;
}

template <class Layer> int32_t layerIndex(const std::vector<Layer*>& layers, const char* name) {
    if (layers.empty())
        return -1;
    // Linear search; when names repeat, the first match wins.
    for (size_t i = 0; i < layers.size(); ++i)
        if (name && layers[i]->name() && std::strcmp(layers[i]->name(), name) == 0)
            return int32_t(i);
    return -2;
}

// Copies the source's layers into as many of the target's (made when it has none); removes the
// target's when the source has none.
template <class Layer>
void copyLayers(const std::vector<Layer*>& source, std::vector<Layer*>& target) {
    if (source.empty()) {
        releaseAll(target);
        return;
    }
    // When the target has a different number of layers (-1), the copy stops and the target's
    // layers stay untouched; with an equal count (2), the existing layers are overwritten in
    // place.
    if (createLayers(target, uint16_t(source.size())) < 0)
        return;
    for (size_t i = 0; i < source.size(); ++i)
        source[i]->copyTo(target[i]);
}

template <class T>
void copyArray(const std::unique_ptr<T[]>& from, uint32_t fromCount, std::unique_ptr<T[]>& to,
               uint32_t& toCount) {
    // A null source array is passed with count 0, whatever its stored count.
    VekMeshArrays::copy(to, toCount, from ? from.get() : nullptr, from ? fromCount : 0);
}

void copySphere(const std::unique_ptr<VekSphereF>& from, std::unique_ptr<VekSphereF>& to) {
    // A missing source sphere deletes the target's; an existing target sphere is overwritten in
    // place rather than replaced. If memory runs out, the target ends with no sphere.
    if (!from)
        to.reset();
    else if (to)
        to->setFromSphereF(from.get());
    else
        to.reset(new (std::nothrow) VekSphereF(from.get()));
}

} // namespace

// ---- Creation and the container ----

VekMesh::VekMesh() {
    // Each mesh lists itself on construction; the container holds plain pointers and takes no
    // reference.
    container_.push_back(this);
}

VekMesh::VekMesh(const char* path) : VekMesh() {
    // clear drops whatever loadFile read before it failed; the hash and flags are kept.
    if (loadFile(path) != 0)
        clear();
}

VekMesh::~VekMesh() {
    // unregister comes last, so the mesh stays findable until it is emptied and then stops being
    // found.
    clear();
    unregister();
}

void VekMesh::unregister() {
    // Removes the first entry only; the constructor lists each mesh once.
    auto found = std::find(container_.begin(), container_.end(), this);
    if (found != container_.end())
        container_.erase(found);
}

int32_t VekMesh::getOrCreate(uint32_t hash, VekMesh** out, uint8_t filter, uint8_t flags) {
    // Refusing a filled *out keeps a reference the caller already holds from being overwritten.
    if (!out || *out)
        return -2;
    // When filter & 3 is zero, as with None, a new mesh is always made.
    if (filter & VekMeshShareFilter::Any) {
        if (VekMesh* found = findShared(hash, filter)) {
            *out = found->retain();
            return 1;
        }
    }
    // The constructor registers the new mesh, so once its hash is set below, findShared can find
    // it.
    VekMesh* mesh = new (std::nothrow) VekMesh;
    if (!mesh)
        return -1;
    mesh->flags_ = flags;
    mesh->hash_ = hash;
    *out = mesh;
    return 0;
}

VekMesh* VekMesh::findShared(uint32_t hash, uint8_t filter) {
    // Hash 0 never matches, even for meshes whose hash is 0.
    if (hash == 0)
        return nullptr;
    for (VekMesh* mesh : container_) {
        if (!mesh || mesh->hash_ != hash)
            continue;
        const bool shareable = mesh->flags_ & VekMeshFlags::Shareable;
        // Filter 3 accepts any mesh, 1 only meshes with the Shareable bit, and 2 only meshes
        // without it. For example, filter 1 skips a mesh with flags 0 and returns a later one with
        // flags 1.
        if ((filter & VekMeshShareFilter::Any) == VekMeshShareFilter::Any ||
            ((filter & VekMeshShareFilter::Shareable) && shareable) ||
            ((filter & VekMeshShareFilter::NotShareable) && !shareable))
            return mesh;
    }
    return nullptr;
}

VekMeshShape* VekMesh::findShapeByHash(uint32_t hash, uint8_t filter) {
    if (hash == 0)
        return nullptr;
    for (VekMesh* mesh : container_) {
        if (!mesh)
            continue;
        // The mesh's own hash is not compared here: the filter picks the meshes, and the hash is
        // matched against their shapes' name hashes.
        const bool shareable = mesh->flags_ & VekMeshFlags::Shareable;
        const bool passes = (filter & VekMeshShareFilter::Any) == VekMeshShareFilter::Any ||
                            ((filter & VekMeshShareFilter::Shareable) && shareable) ||
                            ((filter & VekMeshShareFilter::NotShareable) && !shareable);
        if (passes)
            if (VekMeshShape* shape = mesh->shapeByHash(hash))
                return shape;
    }
    return nullptr;
}

void VekMesh::printContainer() {
    // Prints the index, address, reference count, name and hash of each registered mesh to stdout.
    std::printf("---------------- VekMesh Container ----------------\n");
    for (size_t i = 0; i < container_.size(); ++i) {
        const VekMesh* mesh = container_[i];
        if (!mesh) {
            std::printf("%d: ptr=NULL\n", int(i));
            continue;
        }
        std::printf("%d: ptr=%p, refs=%d, name=%s, hash=%ud\n", int(i),
                    static_cast<const void*>(mesh), int(mesh->retainCount()),
                    mesh->name() ? mesh->name() : "NULL", unsigned(mesh->hash_));
    }
    std::printf("---------------------------------------------------\n");
}

VekMesh* VekMesh::copy(uint32_t mask) {
    VekMesh* mesh = nullptr;
    // Filter None always makes a new mesh with flags 0, whatever this mesh's flags are; copyFrom
    // sets flags only when the mask asks for them.
    if (getOrCreate(hash_, &mesh, VekMeshShareFilter::None, 0) != 0)
        return nullptr;
    // copyFrom reads this mesh's own fields, not the virtual getters.
    copyFrom(this, mask, mesh);
    char name[256];
    // Truncated to 255 characters; an unnamed mesh gives an empty prefix. With the Name bit in the
    // mask, this name replaces the copied one.
    std::snprintf(name, sizeof(name), "%s-copy_%p", name_ ? name_->c_str() : "",
                  static_cast<void*>(mesh));
    mesh->setName(name);
    return mesh;
}

int32_t VekMesh::copyFrom(const VekMesh* source, uint32_t mask, VekMesh* target) {
    if (!source || !target)
        return -1;
    // Copying a mesh onto itself does nothing and returns 0.
    if (source == target)
        return 0;
    if (mask & VekMeshCopyMask::Vertices)
        copyArray(source->vertices_, source->vertexCount_, target->vertices_, target->vertexCount_);
    if (mask & VekMeshCopyMask::Triangles)
        copyArray(source->triangles_, source->triangleCount_, target->triangles_,
                  target->triangleCount_);
    if (mask & VekMeshCopyMask::VertexNormals)
        copyArray(source->vertexNormals_, source->vertexNormalCount_, target->vertexNormals_,
                  target->vertexNormalCount_);
    if (mask & VekMeshCopyMask::FaceNormals)
        copyArray(source->faceNormals_, source->faceNormalCount_, target->faceNormals_,
                  target->faceNormalCount_);
    if (mask & VekMeshCopyMask::ColorLayers)
        copyLayers(source->colorLayers_, target->colorLayers_);
    if (mask & VekMeshCopyMask::TextureLayers)
        copyLayers(source->textureLayers_, target->textureLayers_);
    if (mask & VekMeshCopyMask::Textures) {
        if (source->textures_.empty()) {
            target->releaseTextures();
        } else {
            // Textures are shared, not copied.
            target->allocateTextures(uint16_t(source->textures_.size()));
            for (size_t i = 0; i < source->textures_.size(); ++i)
                target->VekMesh::setTextureAt(uint32_t(i), source->textures_[i]);
        }
    }
    if (mask & VekMeshCopyMask::Name)
        target->name_ = source->name_;
    if (mask & VekMeshCopyMask::Spheres) {
        copySphere(source->boundingSphere_, target->boundingSphere_);
        copySphere(source->collisionSphere_, target->collisionSphere_);
    }
    if (mask & VekMeshCopyMask::Properties) {
        if (!source->properties_ || source->properties_->count() == 0) {
            target->deleteProperties();
        } else {
            // Released into a raw pointer because copyTo takes a VekPropertySet**; whatever copyTo
            // leaves there is owned again by properties_.
            VekPropertySet* copied = target->properties_.release();
            source->properties_->copyTo(&copied);
            target->properties_.reset(copied);
        }
    }
    if (mask & VekMeshCopyMask::Material)
        target->setMaterial(source->material_.get());
    if (mask & VekMeshCopyMask::Flags)
        target->flags_ = source->flags_ & uint8_t(~VekMeshFlags::Shareable);
    return 0;
}

void VekMesh::clear() {
    // The hash and flags are not touched, so a cleared mesh still matches findShared for its hash.
    name_.reset();
    freeVertices();
    freeTriangles();
    freeVertexNormals();
    freeFaceNormals();
    deleteVertexColorsLayers();
    deleteTextureLayers();
    releaseTextures();
    deleteShapes();
    releaseSubMeshes();
    deleteProperties();
    material_.reset();
    boundingSphere_.reset();
    collisionSphere_.reset();
}

void VekMesh::init() {
    clear();
    hash_ = 0;
    flags_ = 0;
}

void VekMesh::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t index,
                                  const void* value) {
    if (!value)
        return;
    // Only the low 16 bits choose the layer: index 0x30002 selects layer 2. When there is no such
    // layer the call does nothing.
    VekMeshTextureLayer* layer = textureLayerAt(index & TextureLayerIndexMask);
    if (!layer)
        return;
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::TexCoordOffset: {
        const auto* offset = static_cast<const VekPoint2F*>(value);
        layer->offsetUV(offset->x(), offset->y());
        break;
    }
    case VekAnimatedPropertyId::TexCoordOffsetU:
        layer->offsetU(*static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::TexCoordOffsetV:
        layer->offsetV(*static_cast<const float*>(value));
        break;
    default:
        break;
    }
}

// ---- Virtual getters ----

VekPoint3F* VekMesh::vertexAt(uint32_t index) const {
    VekPoint3F* v = vertices();
    // Goes through the virtual getters, so a derived mesh answers from the arrays it shows.
    return v && index < vertexCount() ? &v[index] : nullptr;
}

VekMeshTextureLayer* VekMesh::textureLayerAt(uint32_t index) const {
    return index < textureLayers_.size() ? textureLayers_[index] : nullptr;
}

VekMeshTextureLayer* const* VekMesh::textureLayers() const {
    // Null rather than a pointer into an empty vector, so callers test one value for none.
    return textureLayers_.empty() ? nullptr : textureLayers_.data();
}

int32_t VekMesh::setTextureAt(uint32_t index, VekTexture* texture) {
    if (index >= textures_.size())
        return -1;
    if (textures_[index] == texture)
        return 0;
    // The slot reaches here only when the texture differs, so a texture is never released and
    // retained again on itself.
    vekAssignRetained(textures_[index], texture);
    return 1;
}

VekTexture* VekMesh::textureAt(int32_t index) const {
    // Negative indices give null instead of wrapping through the size_t cast.
    return index >= 0 && size_t(index) < textures_.size() ? textures_[size_t(index)] : nullptr;
}

void VekMesh::dropTextureMipmaps() {
    for (VekTexture* texture : textures_)
        if (texture)
            texture->dropMipmaps();
}

VekTexture* const* VekMesh::textures() const {
    return textures_.empty() ? nullptr : textures_.data();
}

VekMeshVertexColorsLayer* VekMesh::vertexColorsLayerAt(uint32_t index) const {
    return index < colorLayers_.size() ? colorLayers_[index] : nullptr;
}

VekMeshVertexColorsLayer* const* VekMesh::vertexColorsLayers() const {
    return colorLayers_.empty() ? nullptr : colorLayers_.data();
}

int32_t VekMesh::shapeIndexByName(const char* name) const {
    if (!name)
        return -2;
    for (uint16_t i = 0; i < shapeCount_; ++i)
        if (shapes_[i].name() && std::strcmp(shapes_[i].name(), name) == 0)
            return i;
    return -2;
}

int32_t VekMesh::shapeIndexByHash(uint32_t hash) const {
    // Unlike lookup by name, every hash is compared, 0 included.
    for (uint16_t i = 0; i < shapeCount_; ++i)
        if (shapes_[i].nameHash() == hash)
            return i;
    return -2;
}

VekMeshShape* VekMesh::shapeAt(uint32_t index) const {
    return index < shapeCount_ ? &shapes_[index] : nullptr;
}

VekMeshShape* VekMesh::shapeByName(const char* name) const {
    const int32_t index = shapeIndexByName(name);
    return index >= 0 ? shapeAt(uint32_t(index)) : nullptr;
}

VekMeshShape* VekMesh::shapeByHash(uint32_t hash) const {
    const int32_t index = shapeIndexByHash(hash);
    return index >= 0 ? shapeAt(uint32_t(index)) : nullptr;
}

// ---- Name, flags and material ----

void VekMesh::setName(const char* name) {
    if (name)
        name_ = name;
    else
        name_.reset();
}

void VekMesh::setVisible(bool visible) {
    if (visible)
        flags_ &= uint8_t(~VekMeshFlags::Hidden);
    else
        flags_ |= VekMeshFlags::Hidden;
}

void VekMesh::setMaterialEnabled(bool enabled) {
    if (enabled)
        flags_ &= uint8_t(~VekMeshFlags::MaterialDisabled);
    else
        flags_ |= VekMeshFlags::MaterialDisabled;
}

VekColor4F* VekMesh::activeMaterial() const {
    return isMaterialEnabled() ? material() : nullptr;
}

// Overwrites the existing colour object, so pointers already taken from material() stay valid.
void VekMesh::setMaterial(const VekColor4F* color) {
    if (!color)
        material_.reset();
    else if (material_)
        material_->setFromColor4F(color);
    else
        material_.reset(color->clone());
}

void VekMesh::setMaterialRGBA(float red, float green, float blue, float alpha) {
    // If memory runs out there is no material, and the call has no effect.
    if (!material_)
        material_.reset(new (std::nothrow) VekColor4F(red, green, blue, alpha));
    else
        material_->set(red, green, blue, alpha);
}

// ---- Arrays ----

int32_t VekMesh::allocateVertices(uint32_t n) {
    // VekMeshArrays updates the count through the reference, so the array and its count change
    // together.
    return VekMeshArrays::allocate(vertices_, vertexCount_, n);
}

void VekMesh::freeVertices() {
    VekMeshArrays::release(vertices_, vertexCount_);
}

int32_t VekMesh::allocateTriangles(uint32_t n) {
    return VekMeshArrays::allocate(triangles_, triangleCount_, n);
}

void VekMesh::freeTriangles() {
    VekMeshArrays::release(triangles_, triangleCount_);
}

int32_t VekMesh::allocateVertexNormals(uint32_t n) {
    return VekMeshArrays::allocate(vertexNormals_, vertexNormalCount_, n);
}

void VekMesh::freeVertexNormals() {
    VekMeshArrays::release(vertexNormals_, vertexNormalCount_);
}

int32_t VekMesh::allocateFaceNormals(uint32_t n) {
    return VekMeshArrays::allocate(faceNormals_, faceNormalCount_, n);
}

void VekMesh::freeFaceNormals() {
    VekMeshArrays::release(faceNormals_, faceNormalCount_);
}

// ---- Layers and shapes ----

int32_t VekMesh::createTextureLayers(uint16_t n) {
    return createLayers(textureLayers_, n);
}

int32_t VekMesh::createVertexColorsLayers(uint16_t n) {
    return createLayers(colorLayers_, n);
}

int32_t VekMesh::createShapes(uint16_t n) {
    // Same result codes as the layers, except that failure here is -2. An existing array of n
    // shapes keeps its contents.
    if (n == 0) {
        deleteShapes();
        return 1;
    }
    if (shapes_)
        return shapeCount_ == n ? 2 : -1;
    // Shapes are held by value in one array; pointers from shapeAt stay valid until deleteShapes,
    // clear or createShapes(0).
    shapes_.reset(new (std::nothrow) VekMeshShape[n]);
    if (!shapes_)
        return -2;
    shapeCount_ = n;
    return 0;
}

void VekMesh::deleteTextureLayers() {
    releaseAll(textureLayers_);
}

void VekMesh::deleteVertexColorsLayers() {
    releaseAll(colorLayers_);
}

void VekMesh::deleteShapes() {
    shapes_.reset();
    shapeCount_ = 0;
}

int32_t VekMesh::textureLayerIndex(const char* name) const {
    return layerIndex(textureLayers_, name);
}

int32_t VekMesh::textureLayerIndex(const std::string& name) const {
    return layerIndex(textureLayers_, name.c_str());
}

int32_t VekMesh::vertexColorsLayerIndex(const char* name) const {
    // Colour layers answer -1 for a null name. textureLayerIndex(nullptr) answers -1 without
    // layers and -2 with them, through layerIndex.
    if (!name)
        return -1;
    return layerIndex(colorLayers_, name);
}

// ---- Textures ----

int32_t VekMesh::allocateTextures(uint16_t n) {
    // Every slot is released first, so the textures are dropped even when n equals the current
    // count.
    releaseTextures();
    textures_.assign(n, nullptr);
    return 0;
}

void VekMesh::releaseTextures() {
    releaseAll(textures_);
}

// ---- Sub-meshes ----

void VekMesh::addSubMesh(VekMesh* mesh) {
    // Duplicates are allowed; each addition takes its own reference.
    if (mesh)
        subMeshes_.push_back(mesh->retain());
}

void VekMesh::insertSubMeshAt(VekMesh* mesh, uint32_t index) {
    if (!mesh)
        return;
    // Clamped: index 10 on a list of 3 inserts at position 3, the end.
    const size_t at = std::min<size_t>(index, subMeshes_.size());
    subMeshes_.insert(subMeshes_.begin() + ptrdiff_t(at), mesh->retain());
}

void VekMesh::removeSubMeshAt(uint32_t index) {
    if (index >= subMeshes_.size())
        return;
    VekMesh* mesh = subMeshes_[index];
    // Erased before the release, so the list never holds a released pointer.
    subMeshes_.erase(subMeshes_.begin() + ptrdiff_t(index));
    vekRelease(mesh);
}

void VekMesh::removeSubMesh(VekMesh* mesh) {
    const int32_t index = subMeshIndex(mesh);
    if (index >= 0)
        removeSubMeshAt(uint32_t(index));
    // Runs even when the mesh was not found; the list's memory is returned once it is empty.
    if (subMeshes_.empty())
        subMeshes_.shrink_to_fit();
}

void VekMesh::releaseSubMeshes() {
    releaseAll(subMeshes_);
}

VekMesh* VekMesh::subMeshAt(uint32_t index) const {
    return index < subMeshes_.size() ? subMeshes_[index] : nullptr;
}

VekMesh* VekMesh::lastSubMesh() const {
    return subMeshes_.empty() ? nullptr : subMeshes_.back();
}

int32_t VekMesh::subMeshIndex(const VekMesh* mesh) const {
    if (!mesh)
        return -1;
    auto found = std::find(subMeshes_.begin(), subMeshes_.end(), mesh);
    // The first occurrence when a mesh was added more than once.
    return found == subMeshes_.end() ? -2 : int32_t(found - subMeshes_.begin());
}

// ---- Properties ----

int32_t VekMesh::createProperties() {
    // An existing set is kept with its properties.
    if (properties_)
        return 1;
    properties_.reset(new (std::nothrow) VekPropertySet);
    return properties_ ? 0 : -1;
}

void VekMesh::deleteProperties() {
    properties_.reset();
}

uint8_t VekMesh::componentsFromName(const char* name) {
    if (!name)
        return 0;
    // Exact, case-sensitive matches. Both "gray" and "alpha" give 1, so componentsName(1) gives
    // back "gray".
    if (std::strcmp(name, "rgb") == 0)
        return 3;
    if (std::strcmp(name, "rgba") == 0)
        return 4;
    if (std::strcmp(name, "gray") == 0 || std::strcmp(name, "alpha") == 0)
        return 1;
    if (std::strcmp(name, "gray_alpha") == 0)
        return 2;
    return 0;
}

const char* VekMesh::componentsName(uint8_t components) {
    // Indexed by component count: 3 gives "rgb"; 0 and counts above 4 give null.
    static const char* const Names[] = {nullptr, "gray", "gray_alpha", "rgb", "rgba"};
    return components < std::size(Names) ? Names[components] : nullptr;
}

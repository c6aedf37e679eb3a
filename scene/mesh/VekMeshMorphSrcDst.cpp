/*
 * Builds a mesh that morphs between a source and a destination mesh by a progress fraction.
 * commitChanges advances the progress, picks the nearer input as the template and, when both
 * inputs exist, linearly blends each part named by the change mask into the morph's own arrays.
 * Each getter returns the morph's own data when it has any and otherwise falls through to the
 * template, so parts not blended, or that could not be blended, still come from an input mesh. The
 * source, destination, template and progress are counted references released in the destructor.
 */
#include "scene/mesh/VekMeshMorphSrcDst.h"

#include "anim/VekProgress.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekSphereF.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <new>

namespace {

// Entry i of out = a + (b - a) * f, normalised when asked.
void lerpPoints(VekPoint3F* out, const VekPoint3F* a, const VekPoint3F* b, uint32_t count, float f,
                bool normalize) {
    // For example a=(0,0,0), b=(2,4,0) and f=0.25 give (0.5,1,0).
    for (uint32_t i = 0; i < count; ++i) {
        out[i].lerp(a[i], b[i], f);
        // A blend of two unit vectors is shorter than unit: halfway between (1,0,0) and (0,1,0) is
        // (0.5,0.5,0), length about 0.707, so normals are renormalised.
        if (normalize)
            out[i].normalize();
    }
}

} // namespace

VekMeshMorphSrcDst::VekMeshMorphSrcDst() : VekMeshMorphSrcDst(0) {}

// A failed progress allocation leaves progress_ null, which commitChanges treats as fraction 0.
VekMeshMorphSrcDst::VekMeshMorphSrcDst(uint16_t changeMask)
    : VekMutableMesh(changeMask), progress_(new (std::nothrow) VekProgress) {}

VekMeshMorphSrcDst::~VekMeshMorphSrcDst() {
    vekReleaseAndClear(source_);
    vekReleaseAndClear(destination_);
    vekReleaseAndClear(template_);
    vekReleaseAndClear(progress_);
}

int32_t VekMeshMorphSrcDst::setSource(VekMesh* source) {
    // Returns 0 for the same mesh, else 1 after marking the morph changed.
    if (source == source_)
        return 0;
    vekAssignRetained(source_, source);
    setChanged(true);
    return 1;
}

int32_t VekMeshMorphSrcDst::setDestination(VekMesh* destination) {
    if (destination == destination_)
        return 0;
    vekAssignRetained(destination_, destination);
    setChanged(true);
    return 1;
}

VekProgress* VekMeshMorphSrcDst::progress() {
    // Handing out the progress for writing marks the morph changed, since the caller may move the
    // fraction.
    setChanged(true);
    return progress_;
}

int32_t VekMeshMorphSrcDst::resetProgress() {
    // The old progress is released before a fresh one is made: 1 on success, -1 when allocation
    // fails, leaving none.
    vekReleaseAndClear(progress_);
    setChanged(true);
    progress_ = new (std::nothrow) VekProgress;
    return progress_ ? 1 : -1;
}

int8_t VekMeshMorphSrcDst::deleteProgress() {
    // Returns 1 if a progress existed and 0 if not; either way the morph is marked changed, and
    // later commits blend at fraction 0.
    const bool had = progress_ != nullptr;
    vekReleaseAndClear(progress_);
    setChanged(true);
    return had ? 1 : 0;
}

// ---- The blend ----

int32_t VekMeshMorphSrcDst::commitChanges(float dt) {
    float f = 0.0f;
    if (progress_) {
        // A commit without time blends where the caller left the progress.
        if (dt != 0.0f) {
            // A status at or below None ends the commit with 0 before the base commit runs.
            if (progress_->advance(dt) <= VekProgressStatus::None)
                return 0;
            // Time advanced, so the morph is marked changed before the base commit is asked.
            setChanged(true);
        }
        f = progress_->fraction();
    }
    // A base commit of 0 ends here, before the template or any array is touched.
    if (VekMutableMesh::commitChanges(dt) == 0)
        return 0;
    // The nearer input becomes the template, falling back to the other when one is missing: f 0.3
    // picks the source, f 0.5 the destination; with neither the template becomes null.
    VekMesh* chosen =
        f < 0.5f ? (source_ ? source_ : destination_) : (destination_ ? destination_ : source_);
    vekAssignRetained(template_, chosen);
    // With one input only, own arrays are not touched here, and any already present still take
    // precedence over the template in the getters.
    if (!source_ || !destination_)
        return 1;
    // Only parts named in the change mask are blended; the rest come from the template through the
    // getters unless own data exists.
    const uint16_t mask = changeMask();
    if (mask & VekMeshCopyMask::Vertices)
        blendVertices(f);
    if (mask & VekMeshCopyMask::VertexNormals)
        blendNormals(false, f);
    if (mask & VekMeshCopyMask::FaceNormals)
        blendNormals(true, f);
    if (mask & VekMeshCopyMask::ColorLayers)
        blendColorLayers(f);
    if (mask & VekMeshCopyMask::TextureLayers)
        blendTextureLayers(f);
    if (mask & VekMeshCopyMask::Spheres)
        blendSpheres(f);
    return 1;
}

void VekMeshMorphSrcDst::blendVertices(float f) {
    const VekPoint3F* a = source_->vertices();
    const VekPoint3F* b = destination_->vertices();
    const uint32_t count = source_->vertexCount();
    // Inputs that differ in vertex count cannot be paired vertex by vertex, so own vertices are
    // freed and the getters fall back to the template's.
    if (!a || !b || count == 0 || count != destination_->vertexCount()) {
        freeVertices();
        return;
    }
    // Reallocates only when the count changes; when allocation fails the blend is skipped.
    if (VekMesh::vertexCount() != count && allocateVertices(count) != 0)
        return;
    // Writes through VekMesh::vertices(), the morph's own array, not the overridden getter that
    // could return the template's.
    lerpPoints(VekMesh::vertices(), a, b, count, f, false);
}

void VekMeshMorphSrcDst::blendNormals(bool faces, float f) {
    // One routine serves both kinds: faces selects face normals, else vertex normals, for reading,
    // freeing and allocating alike.
    const VekPoint3F* a = faces ? source_->faceNormals() : source_->vertexNormals();
    const VekPoint3F* b = faces ? destination_->faceNormals() : destination_->vertexNormals();
    const uint32_t count = faces ? source_->faceNormalCount() : source_->vertexNormalCount();
    const uint32_t other =
        faces ? destination_->faceNormalCount() : destination_->vertexNormalCount();
    if (!a || !b || count == 0 || count != other) {
        if (faces)
            freeFaceNormals();
        else
            freeVertexNormals();
        return;
    }
    const uint32_t own = faces ? VekMesh::faceNormalCount() : VekMesh::vertexNormalCount();
    if (own != count && (faces ? allocateFaceNormals(count) : allocateVertexNormals(count)) != 0)
        return;
    lerpPoints(faces ? VekMesh::faceNormals() : VekMesh::vertexNormals(), a, b, count, f, true);
}

void VekMeshMorphSrcDst::blendColorLayers(float f) {
    const uint16_t n = source_->vertexColorsLayerCount();
    // Layer counts must match; otherwise all own colour layers are deleted and the template's are
    // used.
    if (n == 0 || n != destination_->vertexColorsLayerCount()) {
        deleteVertexColorsLayers();
        return;
    }
    // Own layers are recreated only when their count differs from the source's.
    if (VekMesh::vertexColorsLayerCount() != n) {
        deleteVertexColorsLayers();
        if (createVertexColorsLayers(n) != 0)
            return;
    }
    for (uint16_t i = 0; i < n; ++i) {
        VekMeshVertexColorsLayer* own = VekMesh::vertexColorsLayerAt(i);
        const VekMeshVertexColorsLayer* a = source_->vertexColorsLayerAt(i);
        const VekMeshVertexColorsLayer* b = destination_->vertexColorsLayerAt(i);
        // A pair is skipped when the own layer is disabled or the inputs differ in value count or
        // components; that own layer then keeps its previous values.
        if (!own || !own->isEnabled() || !a || !b || !a->values() || !b->values() ||
            a->count() == 0 || a->count() != b->count() || a->components() != b->components())
            continue;
        if (own->allocateValues(a->count(), a->components()) < 0)
            continue;
        own->setAlphaOnly(a->isAlphaOnly());
        // Values are a flat array of count times components floats, so 100 vertices with 4
        // components blend 400 floats.
        const size_t size = size_t(a->count()) * a->components();
        float* out = own->values();
        for (size_t k = 0; k < size; ++k)
            out[k] = a->values()[k] + (b->values()[k] - a->values()[k]) * f;
    }
}

void VekMeshMorphSrcDst::blendTextureLayers(float f) {
    const uint16_t n = source_->textureLayerCount();
    if (n == 0 || n != destination_->textureLayerCount()) {
        deleteTextureLayers();
        return;
    }
    if (VekMesh::textureLayerCount() != n) {
        deleteTextureLayers();
        if (createTextureLayers(n) != 0)
            return;
        // New layers take the source's texture slot, wrap modes and colour: a bare layer would
        // draw every layer with slot 0.
        for (uint16_t i = 0; i < n; ++i)
            if (const VekMeshTextureLayer* layer = source_->textureLayerAt(i))
                layer->copyTo(VekMesh::textureLayerAt(i));
    }
    // As with colours, a pair whose coordinate counts differ is skipped and the own layer keeps
    // its previous coordinates.
    for (uint16_t i = 0; i < n; ++i) {
        VekMeshTextureLayer* own = VekMesh::textureLayerAt(i);
        const VekMeshTextureLayer* a = source_->textureLayerAt(i);
        const VekMeshTextureLayer* b = destination_->textureLayerAt(i);
        if (!own || !own->isEnabled() || !a || !b || !a->texCoords() || !b->texCoords() ||
            a->texCoordCount() == 0 || a->texCoordCount() != b->texCoordCount())
            continue;
        const uint32_t count = a->texCoordCount();
        if (own->allocateTexCoords(count) < 0)
            continue;
        VekPoint2F* out = own->texCoords();
        for (uint32_t k = 0; k < count; ++k)
            out[k].lerp(a->texCoords()[k], b->texCoords()[k], f);
    }
}

void VekMeshMorphSrcDst::blendSpheres(float f) {
    // collisionSphere(true) may build the input's sphere; only the radius is blended here and the
    // centre passed is null.
    const VekSphereF* a = source_->collisionSphere(true);
    const VekSphereF* b = destination_->collisionSphere(true);
    if (a && b) {
        const VekSphereF sphere(nullptr, a->radius() + (b->radius() - a->radius()) * f);
        setCollisionSphere(&sphere);
    } else {
        setCollisionSphere(nullptr);
    }
    // Bounding spheres blend both centre and radius: radii 1 and 3 at f 0.25 give 1.5.
    a = source_->boundingSphere(true);
    b = destination_->boundingSphere(true);
    if (a && b) {
        VekPoint3F center;
        center.lerp(*a->center(), *b->center(), f);
        const VekSphereF sphere(&center, a->radius() + (b->radius() - a->radius()) * f);
        setBoundingSphere(&sphere);
    } else {
        setBoundingSphere(nullptr);
    }
}

// ---- Getters: own data, else the template's ----

VekSphereF* VekMeshMorphSrcDst::boundingSphere(bool create) {
    // The own sphere, such as one set by blendSpheres, is checked with false so none is built yet;
    // then the template's, which may be built when create is true.
    if (VekSphereF* own = VekMesh::boundingSphere(false))
        return own;
    return template_ ? template_->boundingSphere(create) : VekMesh::boundingSphere(create);
}

VekSphereF* VekMeshMorphSrcDst::collisionSphere(bool create) {
    if (VekSphereF* own = VekMesh::collisionSphere(false))
        return own;
    return template_ ? template_->collisionSphere(create) : VekMesh::collisionSphere(create);
}

uint8_t VekMeshMorphSrcDst::flags() const {
    // Flags come from the template whenever there is one, even when own data exists.
    return template_ ? template_->flags() : VekMesh::flags();
}

VekPoint3F* VekMeshMorphSrcDst::vertices() const {
    // Own arrays win whenever they exist; pointer and count getters test the same own pointer, so
    // a pair never mixes own data with the template's.
    return VekMesh::vertices() || !template_ ? VekMesh::vertices() : template_->vertices();
}

uint32_t VekMeshMorphSrcDst::vertexCount() const {
    return VekMesh::vertices() || !template_ ? VekMesh::vertexCount() : template_->vertexCount();
}

VekPoint3I* VekMeshMorphSrcDst::triangles() const {
    return VekMesh::triangles() || !template_ ? VekMesh::triangles() : template_->triangles();
}

uint32_t VekMeshMorphSrcDst::triangleCount() const {
    return VekMesh::triangles() || !template_ ? VekMesh::triangleCount()
                                              : template_->triangleCount();
}

VekPoint3F* VekMeshMorphSrcDst::vertexNormals() const {
    return VekMesh::vertexNormals() || !template_ ? VekMesh::vertexNormals()
                                                  : template_->vertexNormals();
}

uint32_t VekMeshMorphSrcDst::vertexNormalCount() const {
    return VekMesh::vertexNormals() || !template_ ? VekMesh::vertexNormalCount()
                                                  : template_->vertexNormalCount();
}

VekPoint3F* VekMeshMorphSrcDst::faceNormals() const {
    return VekMesh::faceNormals() || !template_ ? VekMesh::faceNormals() : template_->faceNormals();
}

uint32_t VekMeshMorphSrcDst::faceNormalCount() const {
    return VekMesh::faceNormals() || !template_ ? VekMesh::faceNormalCount()
                                                : template_->faceNormalCount();
}

uint16_t VekMeshMorphSrcDst::textureLayerCount() const {
    // Layer getters decide by the own layer count rather than by a pointer.
    return VekMesh::textureLayerCount() || !template_ ? VekMesh::textureLayerCount()
                                                      : template_->textureLayerCount();
}

VekMeshTextureLayer* VekMeshMorphSrcDst::textureLayerAt(uint32_t index) const {
    return VekMesh::textureLayerCount() || !template_ ? VekMesh::textureLayerAt(index)
                                                      : template_->textureLayerAt(index);
}

VekMeshTextureLayer* const* VekMeshMorphSrcDst::textureLayers() const {
    return VekMesh::textureLayerCount() || !template_ ? VekMesh::textureLayers()
                                                      : template_->textureLayers();
}

int32_t VekMeshMorphSrcDst::setTextureAt(uint32_t index, VekTexture* texture) {
    // With no own textures, setting a texture goes to the template, so it changes that input mesh
    // itself.
    return VekMesh::textureCount() || !template_ ? VekMesh::setTextureAt(index, texture)
                                                 : template_->setTextureAt(index, texture);
}

VekTexture* VekMeshMorphSrcDst::textureAt(int32_t index) const {
    return VekMesh::textureCount() || !template_ ? VekMesh::textureAt(index)
                                                 : template_->textureAt(index);
}

VekTexture* const* VekMeshMorphSrcDst::textures() const {
    return VekMesh::textureCount() || !template_ ? VekMesh::textures() : template_->textures();
}

uint16_t VekMeshMorphSrcDst::textureCount() const {
    return VekMesh::textureCount() || !template_ ? VekMesh::textureCount()
                                                 : template_->textureCount();
}

uint16_t VekMeshMorphSrcDst::vertexColorsLayerCount() const {
    return VekMesh::vertexColorsLayerCount() || !template_ ? VekMesh::vertexColorsLayerCount()
                                                           : template_->vertexColorsLayerCount();
}

VekMeshVertexColorsLayer* VekMeshMorphSrcDst::vertexColorsLayerAt(uint32_t index) const {
    return VekMesh::vertexColorsLayerCount() || !template_ ? VekMesh::vertexColorsLayerAt(index)
                                                           : template_->vertexColorsLayerAt(index);
}

VekMeshVertexColorsLayer* const* VekMeshMorphSrcDst::vertexColorsLayers() const {
    return VekMesh::vertexColorsLayerCount() || !template_ ? VekMesh::vertexColorsLayers()
                                                           : template_->vertexColorsLayers();
}

uint16_t VekMeshMorphSrcDst::shapeCount() const {
    // No blend step here writes shapes, so they come from the template unless the morph has its
    // own.
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapeCount() : template_->shapeCount();
}

int32_t VekMeshMorphSrcDst::shapeIndexByName(const char* name) const {
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapeIndexByName(name)
                                               : template_->shapeIndexByName(name);
}

int32_t VekMeshMorphSrcDst::shapeIndexByHash(uint32_t hash) const {
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapeIndexByHash(hash)
                                               : template_->shapeIndexByHash(hash);
}

VekMeshShape* VekMeshMorphSrcDst::shapeAt(uint32_t index) const {
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapeAt(index)
                                               : template_->shapeAt(index);
}

VekMeshShape* VekMeshMorphSrcDst::shapeByName(const char* name) const {
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapeByName(name)
                                               : template_->shapeByName(name);
}

VekMeshShape* VekMeshMorphSrcDst::shapeByHash(uint32_t hash) const {
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapeByHash(hash)
                                               : template_->shapeByHash(hash);
}

VekMeshShape* VekMeshMorphSrcDst::shapes() const {
    return VekMesh::shapeCount() || !template_ ? VekMesh::shapes() : template_->shapes();
}

VekPropertySet* VekMeshMorphSrcDst::properties() const {
    // Property lookups, such as the collision_sphere_scale read when a sphere is built, use the
    // morph's own set first and then the template's.
    return VekMesh::properties() || !template_ ? VekMesh::properties() : template_->properties();
}

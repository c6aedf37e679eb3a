/*
 * Blends a source mesh's shapes into this mesh's own copies of vertices, vertex normals and face
 * normals. Pairs of shape and weight are added or reweighted by name, hash or index, and each
 * change marks the mesh changed. The const array getters then run applyChanges on first read,
 * rebuilding every own array as base + sum of weight * (shape - base). invalidateArrays sizes and
 * refills the own copies from the source.
 */
#include "scene/mesh/VekShapedMesh.h"

#include <algorithm>
#include <cstring>

namespace {

// Own array = source array, when both have n entries.
void copyBase(VekPoint3F* own, const VekPoint3F* source, uint32_t n) {
    if (own && source)
        std::copy_n(source, n, own);
}

// own[i] += (shape[i] - base[i]) * weight; a shape array that does not fit is left out.
void addDifference(VekPoint3F* own, const VekPoint3F* base, const VekPoint3F* shape,
                   uint32_t shapeCount, uint32_t n, float weight) {
    // The shape must have exactly n entries. Since n is the smaller of the source and own counts,
    // a 100-entry shape over an 80-entry own copy is skipped whole.
    if (!own || !base || !shape || shapeCount != n)
        return;
    for (uint32_t i = 0; i < n; ++i) {
        own[i].add((shape[i].x() - base[i].x()) * weight, (shape[i].y() - base[i].y()) * weight,
                   (shape[i].z() - base[i].z()) * weight);
    }
}

} // namespace

void VekShapedMesh::blendIfChanged() const {
    // The getters are const but the blend writes the own arrays, hence the cast.
    if (isChanged())
        const_cast<VekShapedMesh*>(this)->applyChanges();
}

VekPoint3F* VekShapedMesh::vertices() const {
    blendIfChanged();
    return VekModifiableMesh::vertices();
}

VekPoint3F* VekShapedMesh::vertexNormals() const {
    blendIfChanged();
    return VekModifiableMesh::vertexNormals();
}

VekPoint3F* VekShapedMesh::faceNormals() const {
    blendIfChanged();
    return VekModifiableMesh::faceNormals();
}

void VekShapedMesh::applyChanges() {
    const VekMesh* source = sourceMesh();
    // With nothing to blend, the own arrays are left as they are and only the changed bit is
    // cleared.
    if (pairs_.empty() || !source) {
        setChanged(false);
        return;
    }
    // Cleared first: the source's getters below may come back to this mesh's.
    setChanged(false);
    const uint16_t mask = changeMask();
    const VekPoint3F* baseV = source->vertices();
    const VekPoint3F* baseN = source->vertexNormals();
    const VekPoint3F* baseF = source->faceNormals();
    // Never past the own copies, whose lengths were taken from the source when it was set.
    const uint32_t nV = (mask & VekMeshCopyMask::Vertices) && baseV
                            ? std::min(source->vertexCount(), VekMesh::vertexCount())
                            : 0;
    const uint32_t nN = (mask & VekMeshCopyMask::VertexNormals) && baseN
                            ? std::min(source->vertexNormalCount(), VekMesh::vertexNormalCount())
                            : 0;
    const uint32_t nF = (mask & VekMeshCopyMask::FaceNormals) && baseF
                            ? std::min(source->faceNormalCount(), VekMesh::faceNormalCount())
                            : 0;
    // Qualified VekMesh calls return only the own arrays, with no source fallback and no blending,
    // so the blend never writes into the source.
    VekPoint3F* ownV = nV ? VekMesh::vertices() : nullptr;
    VekPoint3F* ownN = nN ? VekMesh::vertexNormals() : nullptr;
    VekPoint3F* ownF = nF ? VekMesh::faceNormals() : nullptr;
    copyBase(ownV, baseV, nV);
    copyBase(ownN, baseN, nN);
    copyBase(ownF, baseF, nF);
    // Example: base x 1, shape A x 3 at weight 0.5 and shape B x 0 at weight 1 give 1 + 1 - 1 = 1.
    for (const Pair& pair : pairs_) {
        // Skips zero, negative and NaN weights, and pairs without a shape.
        if (!(pair.weight > 0.0f) || !pair.shape)
            continue;
        const VekMeshShape& s = *pair.shape;
        addDifference(ownV, baseV, s.vertices(), s.vertexCount(), nV, pair.weight);
        addDifference(ownN, baseN, s.vertexNormals(), s.vertexNormalCount(), nN, pair.weight);
        addDifference(ownF, baseF, s.faceNormals(), s.faceNormalCount(), nF, pair.weight);
    }
}

void VekShapedMesh::invalidateArrays(uint32_t bits) {
    const VekMesh* source = sourceMesh();
    auto rebase = [](const VekPoint3F* from, uint32_t count, VekPoint3F* own, uint32_t ownCount,
                     auto allocate, auto get) {
        if (!from || count == 0) {
            allocate(0);
            return;
        }
        // A source lacking the part frees the own copy through allocate(0). Otherwise the copy is
        // reallocated only on a length change, and a non-zero result leaves the own copy
        // untouched. get is asked again because allocating replaces the array.
        if (!own || ownCount != count) {
            if (allocate(count) != 0)
                return;
            own = get();
        }
        std::copy_n(from, count, own);
    };
    // Vertices follow bits, while both kinds of normals are refreshed whenever the change mask
    // holds them. Unlike the VekModifiableMesh override, this does not mark the mesh changed;
    // setSourceMesh and the change-mask methods do that after calling it.
    if (bits & VekMeshCopyMask::Vertices)
        rebase(
            source ? source->vertices() : nullptr, source ? source->vertexCount() : 0,
            VekMesh::vertices(), VekMesh::vertexCount(),
            [this](uint32_t n) { return allocateVertices(n); },
            [this] { return VekMesh::vertices(); });
    if (changeMask() & VekMeshCopyMask::VertexNormals)
        rebase(
            source ? source->vertexNormals() : nullptr, source ? source->vertexNormalCount() : 0,
            VekMesh::vertexNormals(), VekMesh::vertexNormalCount(),
            [this](uint32_t n) { return allocateVertexNormals(n); },
            [this] { return VekMesh::vertexNormals(); });
    if (changeMask() & VekMeshCopyMask::FaceNormals)
        rebase(
            source ? source->faceNormals() : nullptr, source ? source->faceNormalCount() : 0,
            VekMesh::faceNormals(), VekMesh::faceNormalCount(),
            [this](uint32_t n) { return allocateFaceNormals(n); },
            [this] { return VekMesh::faceNormals(); });
}

int32_t VekShapedMesh::setSourceMesh(VekMesh* source) {
    if (source == sourceMesh())
        return 0;
    // The pairs point into the old source's shapes.
    pairs_.clear();
    return VekModifiableMesh::setSourceMesh(source);
}

// Keeps the shape as a bare pointer, like every pair, and returns its index, the last one.
int32_t VekShapedMesh::appendPair(VekMeshShape* shape, float weight) {
    pairs_.push_back({shape, weight});
    setChanged(true);
    return int32_t(pairs_.size() - 1);
}

int32_t VekShapedMesh::setShapeWeight(const char* name, float weight) {
    if (!name || !sourceMesh())
        return -1;
    const int32_t index = pairIndexByName(name);
    // An existing pair is reweighted, and the mesh is marked changed only when the weight differs,
    // so setting 0.5 twice blends once.
    if (index >= 0) {
        if (pairs_[size_t(index)].weight != weight) {
            pairs_[size_t(index)].weight = weight;
            setChanged(true);
        }
        return index;
    }
    VekMeshShape* shape = sourceMesh()->shapeByName(name);
    // Otherwise the shape is looked up in the source and appended, giving -2 when the source has
    // no shape of that name.
    return shape ? appendPair(shape, weight) : -2;
}

int32_t VekShapedMesh::setShapeWeightByHash(uint32_t hash, float weight) {
    if (!sourceMesh())
        return -1;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].shape->nameHash() != hash)
            continue;
        if (pairs_[i].weight != weight) {
            pairs_[i].weight = weight;
            setChanged(true);
        }
        return int32_t(i);
    }
    VekMeshShape* shape = sourceMesh()->shapeByHash(hash);
    return shape ? appendPair(shape, weight) : -2;
}

VekShapedMesh* VekShapedMesh::setShapeWeightAt(uint32_t index, float weight) {
    // Out-of-range indexes are ignored, while an in-range one marks the mesh changed even when the
    // weight is the same.
    if (index < pairs_.size()) {
        pairs_[index].weight = weight;
        setChanged(true);
    }
    return this;
}

const VekShapedMesh::Pair* VekShapedMesh::pairAt(uint32_t index) const {
    // Points into the pair vector, so a later append or a source change can leave it dangling.
    return index < pairs_.size() ? &pairs_[index] : nullptr;
}

const VekShapedMesh::Pair* VekShapedMesh::findPairByName(const char* name) const {
    const int32_t index = pairIndexByName(name);
    return index >= 0 ? &pairs_[size_t(index)] : nullptr;
}

const VekShapedMesh::Pair* VekShapedMesh::findPairByHash(uint32_t hash) const {
    for (const Pair& pair : pairs_)
        if (pair.shape->nameHash() == hash)
            return &pair;
    return nullptr;
}

int32_t VekShapedMesh::pairIndexByName(const char* name) const {
    if (!name)
        return -1;
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].shape->name() && std::strcmp(pairs_[i].shape->name(), name) == 0)
            return int32_t(i);
    return -1;
}

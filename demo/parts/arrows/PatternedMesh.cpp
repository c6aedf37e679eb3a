/*
 * Builds one mesh out of P copies of a pattern. invalidateArrays allocates P x V vertices and P x
 * T triangles and writes each copy's triangles offset into its own block; applyChanges writes
 * pattern vertex plus position into each block. The active counts let setCopyCount show only a
 * prefix of the copies, and the built counts recorded at rebuild guard every later write.
 * swapCopies and shuffle reorder blocks together with their positions and normals, so the order in
 * which copies are revealed changes while each copy stays at its place.
 */
#include "demo/parts/arrows/PatternedMesh.h"

#include "core/math/VekRandomizer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace {

// Triangle corners are signed 32-bit indices and draws take a signed index count.
constexpr uint64_t MaxIndex = uint64_t(std::numeric_limits<int32_t>::max());

} // namespace

PatternedMesh::PatternedMesh() = default;

PatternedMesh::~PatternedMesh() {
    vekReleaseAndClear(positions_);
    vekReleaseAndClear(pattern_);
}

// Never past the arrays: a rebuild may have made them smaller than the shown part.
uint32_t PatternedMesh::vertexCount() const {
    const uint32_t allocated = VekMesh::vertexCount();
    // Example: an activeVertices_ of 20 with 12 allocated gives 12.
    return activeVertices_ >= 0 ? std::min(uint32_t(activeVertices_), allocated) : allocated;
}

uint32_t PatternedMesh::triangleCount() const {
    const uint32_t allocated = VekMesh::triangleCount();
    return activeTriangles_ >= 0 ? std::min(uint32_t(activeTriangles_), allocated) : allocated;
}

uint32_t PatternedMesh::positionCount() const {
    return positions_ ? positions_->vertexCount() : 0;
}

int32_t PatternedMesh::setMeshes(VekMesh* positions, VekMesh* pattern) {
    // Passing the same pair keeps the arrays and any per-copy edits, such as turns.
    if (positions == positions_ && pattern == pattern_)
        return 0;
    // The new meshes are retained before the old ones are released, so passing a mesh already held
    // does not drop it to zero in between.
    if (positions)
        positions->retain();
    if (pattern)
        pattern->retain();
    vekRelease(positions_);
    vekRelease(pattern_);
    positions_ = positions;
    pattern_ = pattern;
    invalidateArrays(changeMask());
    setChanged(true);
    return 1;
}

void PatternedMesh::invalidateArrays(uint32_t) {
    // Cleared first, so every early return leaves an empty mesh with zero built counts.
    clear();
    builtPositions_ = builtPatternVertices_ = builtPatternTriangles_ = 0;
    buildStatus_ = PatternedMeshBuild::Empty;
    if (!positions_ || !pattern_)
        return;
    const uint64_t p = positions_->vertexCount();
    const uint64_t v = pattern_->vertexCount();
    // Triangles of a pattern without vertices would name vertices of no copy.
    const uint64_t t = v > 0 ? pattern_->triangleCount() : 0;
    // Example: P 1000 with a pattern of 3 vertices and 1 triangle needs 3000 vertices and 3000
    // triangle indices, far below the limit.
    if (p * v > MaxIndex || p * t * 3 > MaxIndex) {
        buildStatus_ = PatternedMeshBuild::TooLarge;
        return;
    }
    if (allocateVertices(uint32_t(p * v)) != 0 || allocateTriangles(uint32_t(p * t)) != 0) {
        clear();
        buildStatus_ = PatternedMeshBuild::OutOfMemory;
        return;
    }
    builtPositions_ = uint32_t(p);
    builtPatternVertices_ = uint32_t(v);
    builtPatternTriangles_ = uint32_t(t);
    buildStatus_ = PatternedMeshBuild::Built;

    const VekPoint3I* source = pattern_->triangles();
    VekPoint3I* target = VekMesh::triangles();
    if (source && target) {
        for (uint32_t c = 0; c < builtPositions_; ++c) {
            // Copy c's triangles name vertices shifted by c x V: with V 4, corner 1 of copy 2
            // becomes 9.
            const int32_t offset = int32_t(c * builtPatternVertices_);
            for (uint32_t i = 0; i < builtPatternTriangles_; ++i, ++target)
                target->set(source[i].x() + offset, source[i].y() + offset, source[i].z() + offset);
        }
    }
    // The copies are placed at once so the new arrays are never drawn unfilled.
    applyChanges();
    setChanged(true);
}

void PatternedMesh::applyChanges() {
    // Cleared up front, so the flag is clear even when nothing could be placed.
    setChanged(false);
    if (!positions_ || !pattern_)
        return;
    const uint32_t v = builtPatternVertices_;
    // Placing into arrays built for other counts would run past them.
    if (positions_->vertexCount() != builtPositions_ || pattern_->vertexCount() != v)
        return;
    const VekPoint3F* places = positions_->vertices();
    const VekPoint3F* shape = pattern_->vertices();
    VekPoint3F* target = VekMesh::vertices();
    if (!places || !shape || !target)
        return;
    // Block k gets pattern vertex j at place k: pattern vertex (1,0,0) at place (5,0,2) gives
    // (6,0,2).
    for (uint32_t k = 0; k < builtPositions_; ++k) {
        const VekPoint3F& place = places[k];
        for (uint32_t j = 0; j < v; ++j, ++target)
            target->set(shape[j].x() + place.x(), shape[j].y() + place.y(),
                        shape[j].z() + place.z());
    }
}

void PatternedMesh::setCopyCount(uint32_t n) {
    // Worked in 64 bits: a large n must show every copy, not wrap round to a few.
    const uint64_t triangles =
        std::min<uint64_t>(uint64_t(n) * builtPatternTriangles_, VekMesh::triangleCount());
    const uint64_t vertices =
        std::min<uint64_t>(uint64_t(n) * builtPatternVertices_, VekMesh::vertexCount());
    // Example: n 5 with T 2 and V 4 shows 10 triangles and 20 vertices. An n above P is held to
    // the allocated counts, so every copy shows.
    activeTriangles_ = int32_t(triangles);
    activeVertices_ = int32_t(vertices);
}

uint32_t PatternedMesh::copyCount() const {
    // Landing arrows ask for it with any pattern: one without triangles shows nothing.
    if (builtPatternTriangles_ == 0)
        return 0;
    // Before any setCopyCount every triangle counts, so this is P; after setCopyCount(5) with T 2
    // it is 10 / 2 = 5.
    return triangleCount() / builtPatternTriangles_;
}

VekPoint3F* PatternedMesh::copyVertices(uint32_t i) const {
    VekPoint3F* all = VekMesh::vertices();
    if (!all || i >= builtPositions_ || builtPatternVertices_ == 0)
        return nullptr;
    // Example: copy 3 with V 4 starts at vertex 12.
    return all + size_t(i) * builtPatternVertices_;
}

void PatternedMesh::swapCopies(uint32_t i, uint32_t j, VekPoint3F* scratch) {
    if (i == j)
        return;
    VekPoint3F* a = copyVertices(i);
    VekPoint3F* b = copyVertices(j);
    VekPoint3F* places = positions_ ? positions_->vertices() : nullptr;
    // Also checked against the positions, since the position mesh can change after the build.
    if (!a || !b || !places || std::max(i, j) >= positions_->vertexCount())
        return;
    const uint32_t v = builtPatternVertices_;
    // Used only when no scratch is given, and freed on return.
    std::unique_ptr<VekPoint3F[]> temporary;
    if (!scratch) {
        temporary.reset(new (std::nothrow) VekPoint3F[v]);
        scratch = temporary.get();
        if (!scratch)
            return;
    }
    std::copy_n(a, v, scratch);
    std::copy_n(b, v, a);
    std::copy_n(scratch, v, b);
    // The place and normal move with the block, so block i and position i still agree.
    std::swap(places[i], places[j]);
    VekPoint3F* normals = positions_->vertexNormals();
    if (normals && std::max(i, j) < positions_->vertexNormalCount())
        std::swap(normals[i], normals[j]);
}

void PatternedMesh::shuffle() {
    const uint32_t p = builtPositions_;
    VekRandomizer* random = VekRandomizer::shared();
    // Fewer than two copies leave nothing to reorder.
    if (p < 2 || !random || builtPatternVertices_ == 0)
        return;
    // One scratch buffer serves every swap instead of a new one per call.
    std::unique_ptr<VekPoint3F[]> scratch(new (std::nothrow) VekPoint3F[builtPatternVertices_]);
    if (!scratch)
        return;
    // Each i is exchanged with the index randomInt gives for p; swapCopies ignores any index past
    // the copies.
    for (uint32_t i = 0; i < p; ++i)
        swapCopies(i, uint32_t(random->randomInt(int32_t(p))), scratch.get());
}

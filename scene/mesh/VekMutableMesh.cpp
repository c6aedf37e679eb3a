/*
 * Implements the changed bit of a mutable mesh. Setters and mask changes raise it, and
 * commitChanges runs applyChanges only while it is set, so many edits cost one recompute.
 */
#include "scene/mesh/VekMutableMesh.h"

int32_t VekMutableMesh::commitChanges(float) {
    if (!isChanged())
        return 0;
    applyChanges();
    return 1;
}

void VekMutableMesh::applyChanges() {
    setChanged(false);
}

void VekMutableMesh::invalidateArrays(uint32_t) {
    setChanged(true);
}

VekMutableMesh* VekMutableMesh::setChanged(bool changed) {
    if (changed)
        mutableFlags_ |= VekMutableMeshFlags::Changed;
    else
        mutableFlags_ &= uint8_t(~VekMutableMeshFlags::Changed);
    return this;
}

void VekMutableMesh::setChangeMask(uint16_t mask) {
    changeMask_ = mask;
    // Overwrites every own flag, leaving only Changed set.
    mutableFlags_ = VekMutableMeshFlags::Changed;
}

void VekMutableMesh::addChangeMask(uint16_t bits) {
    changeMask_ |= bits;
    invalidateArrays(bits);
    // Set after the virtual call, since an override need not mark the mesh changed.
    setChanged(true);
}

void VekMutableMesh::removeChangeMask(uint16_t bits) {
    changeMask_ &= uint16_t(~bits);
    invalidateArrays(bits);
    setChanged(true);
}

#pragma once

#include "scene/mesh/VekMesh.h"

#include <cstdint>

// Bits of a mutable mesh's own flags.
namespace VekMutableMeshFlags {
constexpr uint8_t Changed = 1;
} // namespace VekMutableMeshFlags

// A mesh that recomputes its geometry lazily: callers change its parameters (which marks it
// changed) and the work happens once, when the changes are committed. The change mask
// (VekMeshCopyMask bits) names the parts it keeps as its own copies. A new mutable mesh is
// changed and has mask 0.
class VekMutableMesh : public VekMesh {
public:
    VekMutableMesh() = default;
    explicit VekMutableMesh(uint16_t changeMask) : changeMask_(changeMask) {}
    ~VekMutableMesh() override = default;

    uint8_t typeFlags() const override {
        return VekMeshTypeFlags::Mesh | VekMeshTypeFlags::Mutable;
    }
    int32_t isMutable() const override { return 1; }

    // When changed: applyChanges, 1; else 0. dt is the time since the last commit for meshes
    // that animate by themselves; the others ignore it.
    virtual int32_t commitChanges(float dt = 0.0f);
    // Recomputes; the base only clears the changed bit.
    virtual void applyChanges();
    // The parts named by bits (VekMeshCopyMask) must be refreshed; the base marks the mesh
    // changed.
    virtual void invalidateArrays(uint32_t bits);

    VekMutableMesh* setChanged(bool changed);
    bool isChanged() const { return mutableFlags_ & VekMutableMeshFlags::Changed; }
    // Stores the mask and marks the mesh changed.
    void setChangeMask(uint16_t mask);
    uint16_t changeMask() const { return changeMask_; }
    // mask |= bits (or &= ~bits), invalidateArrays(bits), then changed.
    void addChangeMask(uint16_t bits);
    void removeChangeMask(uint16_t bits);
    // applyChanges whatever the changed bit says.
    void applyChangesNow() { applyChanges(); }

    VekMutableMesh* retain() {
        VekObject::retain();
        return this;
    }

private:
    uint8_t mutableFlags_ = VekMutableMeshFlags::Changed;
    uint16_t changeMask_ = 0;
};

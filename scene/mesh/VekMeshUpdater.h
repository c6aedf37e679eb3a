#pragma once

#include "anim/VekUpdater.h"

#include <cstdint>

class VekMesh;

// Base of the updaters that own and drive a mesh themselves (the morph updater): pushes
// MeshFrame. The base drives no mesh.
class VekMeshUpdater : public VekUpdater {
public:
    VekMeshUpdater() : VekUpdater(uint16_t(VekAnimatedPropertyId::MeshFrame)) {}
    ~VekMeshUpdater() override = default;

    // Borrowed (the updater holds it); null in the base.
    virtual VekMesh* mesh() const { return nullptr; }
    // Releases the driven mesh; nothing in the base.
    virtual void releaseMesh() {}

    void setMeshPropertyId() { setPropertyId(uint16_t(VekAnimatedPropertyId::MeshFrame)); }
    void releaseMeshNow() { releaseMesh(); }
    VekMeshUpdater* retain() {
        VekObject::retain();
        return this;
    }
};

#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

class VekMesh;
class VekMeshAnimFramer;

// Plays a flip-book mesh animation: the keys of its key-frame animation carry frame ids into its
// framer, and every step pushes the mesh of the current frame (MeshFrame, the VekMesh pointer
// itself) to the targets. A frame id without a mesh empties the current mesh, which targets
// ignore. Holds one reference to the framer and one to the current mesh.
class VekMeshFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekMeshFrameAnimUpdater();
    explicit VekMeshFrameAnimUpdater(uint16_t propertyId);
    ~VekMeshFrameAnimUpdater() override;

    // The controller's status; from Started on, the current key's frame becomes current. 0
    // without a controller or framer.
    int32_t step(float scaledDt) override;
    // Rewinds, takes the current key's frame and pushes it.
    void restart() override;
    // The current mesh itself (a VekMesh*, borrowed), null when there is none.
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    // Borrowed (the updater holds it).
    virtual VekMesh* currentMesh() const { return currentMesh_; }
    virtual void releaseCurrentMesh();

    // 1 when it is the framer already; else the old one is released and the new one retained
    // (null allowed): 0.
    int32_t setFramer(VekMeshAnimFramer* framer);
    // Borrowed (the updater holds it).
    VekMeshAnimFramer* framer() const { return framer_; }
    // A new empty framer in place of the current one: 0, -1 out of memory (none then).
    int32_t createFramer();
    void releaseFramer();
    // Releases the current mesh and the framer.
    void clear();

    VekMeshFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The mesh of the frame id becomes current (null empties it).
    void takeFrame(uint32_t frameId);

    VekMeshAnimFramer* framer_ = nullptr;
    VekMesh* currentMesh_ = nullptr;
};

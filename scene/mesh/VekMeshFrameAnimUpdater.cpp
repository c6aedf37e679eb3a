/*
 * Keeps the updater's current mesh in step with its key-frame controller. step and restart ask the
 * controller for the current key's frame id, applyKey asks for a given key's, and takeFrame turns
 * that id into a mesh through the framer, retaining it in place of the previous one; clear, which
 * the destructor calls, releases both held references.
 */
#include "scene/mesh/VekMeshFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekProgress.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshAnimFramer.h"

#include <new>

VekMeshFrameAnimUpdater::VekMeshFrameAnimUpdater()
    : VekFrameAnimUpdater(uint16_t(VekAnimatedPropertyId::MeshFrame)) {}

VekMeshFrameAnimUpdater::VekMeshFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {}

VekMeshFrameAnimUpdater::~VekMeshFrameAnimUpdater() {
    clear();
}

void VekMeshFrameAnimUpdater::takeFrame(uint32_t frameId) {
    VekMesh* mesh = framer_ ? framer_->meshAt(frameId) : nullptr;
    // Also runs when the framer has no mesh for the id, so the previous mesh is released and the
    // current mesh becomes null.
    vekAssignRetained(currentMesh_, mesh);
}

int32_t VekMeshFrameAnimUpdater::step(float scaledDt) {
    if (!controller_ || !framer_)
        return VekProgressStatus::None;
    const int32_t status = controller_->update(scaledDt);
    // Statuses below Started, None included, leave the current mesh as it was.
    if (status >= VekProgressStatus::Started)
        takeFrame(controller_->currentKeyFrameId());
    return status;
}

void VekMeshFrameAnimUpdater::restart() {
    // The base rewind runs first, so the key id read below is the rewound one.
    VekFrameAnimUpdater::restart();
    if (!controller_ || !framer_)
        return;
    takeFrame(controller_->currentKeyFrameId());
    applyToTargets();
}

const void* VekMeshFrameAnimUpdater::value() const {
    return currentMesh_;
}

void VekMeshFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    if (controller_)
        takeFrame(controller_->keyFrameId(keyIndex));
}

void VekMeshFrameAnimUpdater::releaseCurrentMesh() {
    vekReleaseAndClear(currentMesh_);
}

int32_t VekMeshFrameAnimUpdater::setFramer(VekMeshAnimFramer* framer) {
    if (framer == framer_)
        return 1;
    vekAssignRetained(framer_, framer);
    return 0;
}

int32_t VekMeshFrameAnimUpdater::createFramer() {
    releaseFramer();
    framer_ = new (std::nothrow) VekMeshAnimFramer;
    return framer_ ? 0 : -1;
}

void VekMeshFrameAnimUpdater::releaseFramer() {
    vekReleaseAndClear(framer_);
}

void VekMeshFrameAnimUpdater::clear() {
    releaseCurrentMesh();
    releaseFramer();
}

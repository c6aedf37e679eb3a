/*
 * Wraps a PatternedMesh as a scene object. setMeshes builds the mesh over the positions and the
 * pattern, wrapping the positions in a shaped mesh when they have blend shapes. Shape weights from
 * the scene reach those wrapped positions, and each update commits the mesh's changes so the
 * copies follow.
 */
#include "demo/parts/arrows/PatternObject3D.h"

#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/arrows/PatternedMesh.h"
#include "scene/mesh/VekShapedMesh.h"

#include <new>

PatternObject3D::PatternObject3D() = default;

PatternObject3D::~PatternObject3D() = default;

PatternedMesh* PatternObject3D::patternedMesh() const {
    // Null once something else has replaced the object's mesh, so the calls below then do nothing.
    return patterned_ && mesh() == patterned_ ? patterned_ : nullptr;
}

void PatternObject3D::setMeshes(VekMesh* positions, VekMesh* pattern) {
    VekMesh* places = positions;
    VekShapedMesh* shaped = nullptr;
    // Only a position mesh with blend shapes is wrapped; otherwise the patterned mesh takes it
    // directly.
    if (positions && positions->shapeCount() > 0) {
        shaped = new (std::nothrow) VekShapedMesh(VekMeshCopyMask::All);
        if (shaped) {
            shaped->setSourceMesh(positions);
            places = shaped;
        }
    }
    auto* patterned = new (std::nothrow) PatternedMesh;
    if (patterned) {
        patterned->setMeshes(places, pattern);
        setMesh(patterned);
    }
    // The patterned mesh holds the positions and the object the patterned mesh.
    vekRelease(patterned);
    // Dropped after the patterned mesh retained it. shapedPositions_ is set only when a patterned
    // mesh exists to hold the wrapper.
    vekRelease(shaped);
    patterned_ = patterned;
    shapedPositions_ = patterned ? shaped : nullptr;
    meshesSet_ = true;
}

void PatternObject3D::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                          const void* value) {
    if (propertyId != uint32_t(VekAnimatedPropertyId::MeshShapeWeight)) {
        VekObject3D::setAnimatedProperty(source, propertyId, index, value);
        return;
    }
    PatternedMesh* patterned = patternedMesh();
    if (!meshesSet_ || !value || !patterned || !shapedPositions_ ||
        patterned->positions() != shapedPositions_)
        return;
    const float weight = *static_cast<const float*>(value);
    if (shapedPositions_->setShapeWeightByHash(index, weight) >= 0 && shapedPositions_->isChanged())
        patterned->setChanged(true);
}

int32_t PatternObject3D::updateAndCull(VekObject* context, VekLightingManager* lightingManager,
                                       VekObjectRenderingManager* renderingManager, double dt) {
    const int32_t result =
        VekObject3D::updateAndCull(context, lightingManager, renderingManager, dt);
    // Runs after the base pass, with the frame's dt.
    if (PatternedMesh* patterned = patternedMesh())
        patterned->commitChanges(float(dt));
    return result;
}

void PatternObject3D::setCopyCount(uint32_t n) {
    if (PatternedMesh* patterned = patternedMesh())
        patterned->setCopyCount(n);
}

uint32_t PatternObject3D::copyCount() const {
    const PatternedMesh* patterned = patternedMesh();
    return patterned ? patterned->copyCount() : 0;
}

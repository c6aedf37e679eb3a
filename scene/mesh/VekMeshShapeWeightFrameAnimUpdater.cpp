/*
 * Constructs the shape-weight key-frame updater. The shorter constructors default to index 0 and
 * the MeshShapeWeight property, and every path ends with the weight at 0.
 */
#include "scene/mesh/VekMeshShapeWeightFrameAnimUpdater.h"

VekMeshShapeWeightFrameAnimUpdater::VekMeshShapeWeightFrameAnimUpdater()
    : VekMeshShapeWeightFrameAnimUpdater(0) {}

VekMeshShapeWeightFrameAnimUpdater::VekMeshShapeWeightFrameAnimUpdater(uint32_t index)
    : VekMeshShapeWeightFrameAnimUpdater(uint16_t(VekAnimatedPropertyId::MeshShapeWeight), index) {}

VekMeshShapeWeightFrameAnimUpdater::VekMeshShapeWeightFrameAnimUpdater(uint16_t propertyId,
                                                                       uint32_t index)
    : VekChannelFrameAnimUpdater(propertyId, index) {
    resetWeight();
}

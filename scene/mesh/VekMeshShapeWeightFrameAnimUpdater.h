#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"

#include <cstdint>

// Drives the weight of one blend shape from key frames of one float each: pushes the weight
// (MeshShapeWeight) with its index, which is the shape's name hash (VekUtils::hashString). The
// weight follows the keys as a VekPoint1FFrameAnimUpdater's float does; 0 at construction.
class VekMeshShapeWeightFrameAnimUpdater : public VekChannelFrameAnimUpdater<float, true> {
public:
    VekMeshShapeWeightFrameAnimUpdater();
    explicit VekMeshShapeWeightFrameAnimUpdater(uint32_t index);
    VekMeshShapeWeightFrameAnimUpdater(uint16_t propertyId, uint32_t index);

    void resetWeight() { value_ = 0.0f; }
    float weight() const { return value_; }
    VekMeshShapeWeightFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};

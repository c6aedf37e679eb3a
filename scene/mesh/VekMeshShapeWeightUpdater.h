#pragma once

#include "anim/VekPoint1FTrans.h"
#include "anim/VekTweenUpdater.h"

#include <cstdint>

// Tweens the weight of one blend shape from one value to another and pushes it
// (MeshShapeWeight) with its index, the shape's name hash (VekUtils::hashString). Pausing,
// restarting and the duration act on the tween as on a VekPoint1FUpdater.
class VekMeshShapeWeightUpdater : public VekTweenUpdater<VekPoint1FTrans, float> {
public:
    // Index 0, a one-loop tween from 0 to 0, speed 1.
    VekMeshShapeWeightUpdater();
    // A one-loop tween over duration seconds (speed 1 when either it or the distance is 0).
    VekMeshShapeWeightUpdater(uint32_t index, float duration, float from, float to);
    // With the tween's loops and VekProgress flags.
    VekMeshShapeWeightUpdater(uint32_t index, uint16_t loops, uint8_t flags, float duration,
                              float from, float to);

    // Built with the target and listener and registered with the current activity's update
    // manager, which then holds it: borrowed; null when it could not be made or registered.
    static VekMeshShapeWeightUpdater* create(uint32_t index, VekObject* target, uint16_t loops,
                                             uint8_t flags, VekObject* listener,
                                             VekUpdaterCallback callback, float duration,
                                             float from, float to);
    static VekMeshShapeWeightUpdater* createOnce(uint32_t index, VekObject* target, float duration,
                                                 float from, float to);
    static VekMeshShapeWeightUpdater* createOnceNotify(uint32_t index, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback, float duration,
                                                       float from, float to);
    static VekMeshShapeWeightUpdater* createRepeat(uint32_t index, VekObject* target,
                                                   uint16_t loops, uint8_t flags, float duration,
                                                   float from, float to);

    VekMeshShapeWeightUpdater* retain() {
        VekObject::retain();
        return this;
    }
};

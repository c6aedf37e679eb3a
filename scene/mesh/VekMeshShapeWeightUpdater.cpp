/*
 * Builds shape-weight tweens on a one-float transition under the MeshShapeWeight property id, and
 * offers factories that construct one and register it through registerNew. Every factory runs
 * through create; the others only fix the loops and flags, and whether a listener and callback are
 * passed.
 */
#include "scene/mesh/VekMeshShapeWeightUpdater.h"

#include <new>

namespace {
constexpr uint16_t WeightId = uint16_t(VekAnimatedPropertyId::MeshShapeWeight);
} // namespace

// The default transition makes one loop without flags from 0 to 0 at index 0, and no duration is
// set.
VekMeshShapeWeightUpdater::VekMeshShapeWeightUpdater()
    : VekTweenUpdater(WeightId, 0, new (std::nothrow) VekPoint1FTrans(1, 0, 0.0f, 0.0f)) {}

VekMeshShapeWeightUpdater::VekMeshShapeWeightUpdater(uint32_t index, float duration, float from,
                                                     float to)
    : VekMeshShapeWeightUpdater(index, 1, 0, duration, from, to) {}

VekMeshShapeWeightUpdater::VekMeshShapeWeightUpdater(uint32_t index, uint16_t loops, uint8_t flags,
                                                     float duration, float from, float to)
    : VekTweenUpdater(WeightId, index, new (std::nothrow) VekPoint1FTrans(loops, flags, from, to)) {
    // The duration is applied to the tween once the base holds the transition; it is not passed to
    // the transition itself.
    setDuration(duration);
}

VekMeshShapeWeightUpdater* VekMeshShapeWeightUpdater::create(uint32_t index, VekObject* target,
                                                             uint16_t loops, uint8_t flags,
                                                             VekObject* listener,
                                                             VekUpdaterCallback callback,
                                                             float duration, float from, float to) {
    auto* updater =
        new (std::nothrow) VekMeshShapeWeightUpdater(index, loops, flags, duration, from, to);
    // Registration receives whatever the nothrow allocation gave, and its result, cast back to
    // this type, is returned as is.
    return static_cast<VekMeshShapeWeightUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekMeshShapeWeightUpdater* VekMeshShapeWeightUpdater::createOnce(uint32_t index, VekObject* target,
                                                                 float duration, float from,
                                                                 float to) {
    // One loop, no flags, and no listener or callback.
    return create(index, target, 1, 0, nullptr, nullptr, duration, from, to);
}

VekMeshShapeWeightUpdater*
VekMeshShapeWeightUpdater::createOnceNotify(uint32_t index, VekObject* target, VekObject* listener,
                                            VekUpdaterCallback callback, float duration, float from,
                                            float to) {
    return create(index, target, 1, 0, listener, callback, duration, from, to);
}

VekMeshShapeWeightUpdater*
VekMeshShapeWeightUpdater::createRepeat(uint32_t index, VekObject* target, uint16_t loops,
                                        uint8_t flags, float duration, float from, float to) {
    // Loops and flags are as given, but there is no listener or callback.
    return create(index, target, loops, flags, nullptr, nullptr, duration, from, to);
}

/*
 * Implements the tween updater on top of VekUpdater: step hands the scaled time to the owned
 * tween, whose clock moves and recomputes the value, and the base update then pushes value() to
 * the targets. A null tween, left by a failed allocation, makes the updater act as the plain base,
 * and registerNew refuses such an updater. Because the member definitions live in this file, the
 * explicit instantiations at its end are the only tween and value pairs the class can be used
 * with.
 */
#include "anim/VekTweenUpdater.h"

#include "anim/VekColor1FTrans.h"
#include "anim/VekColor3FTrans.h"
#include "anim/VekColor4FTrans.h"
#include "anim/VekColorMulti4FTrans.h"
#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint2FTrans.h"
#include "anim/VekPoint3FTrans.h"
#include "anim/VekProgress.h"
#include "anim/VekQuaternion4FTrans.h"
#include "anim/VekSize2FTrans.h"
#include "anim/VekSize3FTrans.h"

#include <type_traits>

template <class T, class V>
VekTweenUpdater<T, V>::VekTweenUpdater(uint16_t propertyId, uint32_t index, T* tween)
    : VekUpdater(propertyId, index), tween_(tween) {}

template <class T, class V> VekTweenUpdater<T, V>::~VekTweenUpdater() {
    // The updater owns the tween outright: it is deleted, not released.
    delete tween_;
}

template <class T, class V> int32_t VekTweenUpdater<T, V>::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    return tween_->advance(scaledDt);
}

template <class T, class V> void VekTweenUpdater<T, V>::restart() {
    if (tween_)
        tween_->restart();
    // The start value is pushed at once rather than waiting for the next update.
    applyToTargets();
}

template <class T, class V> void VekTweenUpdater<T, V>::setPaused(bool on) {
    // Pausing acts on the tween's progress; without tween or progress it does nothing.
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

template <class T, class V> int32_t VekTweenUpdater<T, V>::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

// Recomputes the tween's value without pushing it; the next push sends it.
template <class T, class V> void VekTweenUpdater<T, V>::refresh() {
    if (tween_)
        tween_->apply();
}

template <class T, class V> const void* VekTweenUpdater<T, V>::value() const {
    // A float tween is not a float itself.
    if constexpr (std::is_same_v<V, float>)
        return tween_ ? tween_->valuePtr() : nullptr;
    else
        return static_cast<const V*>(tween_);
}

template <class T, class V> void VekTweenUpdater<T, V>::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    // Example: a tween 2 value units long with seconds 4 gets speed 0.5, one pass in 4 seconds;
    // seconds 0 or a zero length gives speed 1.
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

template <class T, class V> void VekTweenUpdater<T, V>::replaceTween(T* tween, float duration) {
    // The old tween is deleted before the new one is taken; the speed then follows the new tween's
    // length, so a null tween leaves speed 1.
    delete tween_;
    tween_ = tween;
    setDuration(duration);
}

template <class T, class V>
VekUpdater* VekTweenUpdater<T, V>::registerNew(VekTweenUpdater* updater, VekObject* target,
                                               VekObject* listener, VekUpdaterCallback callback,
                                               VekObjectUpdateManager* manager) {
    if (!updater)
        return nullptr;
    // An updater without a tween is released here instead of being registered.
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return registerCreated(updater, manager);
}

// One instantiation per tween type paired with the value type it shows; float stands for the
// single-float tween.
template class VekTweenUpdater<VekPoint1FTrans, float>;
template class VekTweenUpdater<VekPoint2FTrans, VekPoint2F>;
template class VekTweenUpdater<VekPoint3FTrans, VekPoint3F>;
template class VekTweenUpdater<VekSize2FTrans, VekSize2F>;
template class VekTweenUpdater<VekSize3FTrans, VekSize3F>;
template class VekTweenUpdater<VekColor1FTrans, VekColor1F>;
template class VekTweenUpdater<VekColor3FTrans, VekColor3F>;
template class VekTweenUpdater<VekColor4FTrans, VekColor4F>;
template class VekTweenUpdater<VekColorMulti4FTrans, VekColorMulti4F>;
template class VekTweenUpdater<VekQuaternion4FTrans, VekQuaternion4F>;

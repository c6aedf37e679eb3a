/*
 * Tweens an RGB colour through a VekColor3FTrans that is always pushed as property 10, with only
 * the index chosen by the caller. The constructors build the transition with nothrow new and then
 * apply the duration. setTransition swaps in a fresh transition through replaceTween. The create
 * helpers take the end colours by value, build the updater and register it with the target,
 * listener and callback. createOnce and createOnceNotify fix one loop and no flags, while
 * createRepeat takes loops and flags but no listener.
 */
#include "anim/VekColor3FUpdater.h"

#include "anim/VekColor3FTrans.h"

#include <new>

// Unlike the other constructors, this one sets no duration.
VekColor3FUpdater::VekColor3FUpdater()
    : VekTweenUpdater(10, 0, new (std::nothrow) VekColor3FTrans) {}

VekColor3FUpdater::VekColor3FUpdater(uint32_t index, const VekColor3F* from, const VekColor3F* to,
                                     float duration)
    : VekColor3FUpdater(index, from, to, 1, 0, duration) {}

VekColor3FUpdater::VekColor3FUpdater(uint32_t index, const VekColor3F* from, const VekColor3F* to,
                                     uint16_t loops, uint8_t flags, float duration)
    : VekTweenUpdater(10, index, new (std::nothrow) VekColor3FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

void VekColor3FUpdater::setTransition(const VekColor3F* from, const VekColor3F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    replaceTween(new (std::nothrow) VekColor3FTrans(from, to, loops, flags), duration);
}

VekColor3FUpdater* VekColor3FUpdater::create(uint32_t index, VekColor3F from, VekColor3F to,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration) {
    // from and to are by-value parameters, so the pointers passed point at this call's own copies
    // and live only until it returns; a failed nothrow allocation goes to registerNew as null.
    VekColor3FUpdater* updater =
        new (std::nothrow) VekColor3FUpdater(index, &from, &to, loops, flags, duration);
    // The cast back is sound because registerNew is given an object of this class.
    return static_cast<VekColor3FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekColor3FUpdater* VekColor3FUpdater::createOnce(uint32_t index, VekColor3F from, VekColor3F to,
                                                 VekObject* target, float duration) {
    return create(index, from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekColor3FUpdater* VekColor3FUpdater::createOnceNotify(uint32_t index, VekColor3F from,
                                                       VekColor3F to, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback,
                                                       float duration) {
    return create(index, from, to, target, 1, 0, listener, callback, duration);
}

VekColor3FUpdater* VekColor3FUpdater::createRepeat(uint32_t index, VekColor3F from, VekColor3F to,
                                                   VekObject* target, uint16_t loops, uint8_t flags,
                                                   float duration) {
    return create(index, from, to, target, loops, flags, nullptr, nullptr, duration);
}

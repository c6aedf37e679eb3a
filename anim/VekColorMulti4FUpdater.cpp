/*
 * Tweens a multi-element colour through a VekColorMulti4FTrans pushed as property 12, always at
 * index 0, since no constructor takes an index. The constructors allocate the transition with
 * nothrow new and set the duration, and setTransition replaces it through replaceTween. create
 * registers a new updater with the target, listener and callback, and createOnceNotify fixes one
 * loop and no flags.
 */
#include "anim/VekColorMulti4FUpdater.h"

#include "anim/VekColorMulti4FTrans.h"

#include <new>

// This constructor sets no duration.
VekColorMulti4FUpdater::VekColorMulti4FUpdater()
    : VekTweenUpdater(12, 0, new (std::nothrow) VekColorMulti4FTrans) {}

VekColorMulti4FUpdater::VekColorMulti4FUpdater(const VekColorMulti4F* from,
                                               const VekColorMulti4F* to, float duration)
    : VekColorMulti4FUpdater(from, to, 1, 0, duration) {}

VekColorMulti4FUpdater::VekColorMulti4FUpdater(const VekColorMulti4F* from,
                                               const VekColorMulti4F* to, uint16_t loops,
                                               uint8_t flags, float duration)
    : VekTweenUpdater(12, 0, new (std::nothrow) VekColorMulti4FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

void VekColorMulti4FUpdater::setTransition(const VekColorMulti4F* from, const VekColorMulti4F* to,
                                           uint16_t loops, uint8_t flags, float duration) {
    replaceTween(new (std::nothrow) VekColorMulti4FTrans(from, to, loops, flags), duration);
}

int32_t VekColorMulti4FUpdater::create(const VekColorMulti4F* from, const VekColorMulti4F* to,
                                       uint16_t loops, uint8_t flags, VekObject* target,
                                       VekObject* listener, VekUpdaterCallback callback,
                                       float duration) {
    VekColorMulti4FUpdater* updater =
        new (std::nothrow) VekColorMulti4FUpdater(from, to, loops, flags, duration);
    // The pointer registerNew returns is dropped, and a failed nothrow allocation is passed to it
    // as null.
    registerNew(updater, target, listener, callback, nullptr);
    // The manager owns the updater; callers never get it.
    return 0;
}

int32_t VekColorMulti4FUpdater::createOnceNotify(const VekColorMulti4F* from,
                                                 const VekColorMulti4F* to, VekObject* target,
                                                 VekObject* listener, VekUpdaterCallback callback,
                                                 float duration) {
    return create(from, to, 1, 0, target, listener, callback, duration);
}

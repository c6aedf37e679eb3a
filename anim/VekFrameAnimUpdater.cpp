/*
 * Gives the frame-animation updaters a controller made at construction and released at
 * destruction, and forwards restart and pause to it. Every operation tolerates a null controller,
 * since allocation is nothrow: it then does nothing or reports a default. setFrameAnim is where an
 * animation arrives. It makes a controller if needed, attaches the animation, shows the first key
 * through the virtual applyKey and sets the duration from that key's time.
 */
#include "anim/VekFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekProgress.h"

#include <new>

VekFrameAnimUpdater::VekFrameAnimUpdater() {
    createController();
}

VekFrameAnimUpdater::VekFrameAnimUpdater(uint16_t propertyId) : VekUpdater(propertyId) {
    createController();
}

VekFrameAnimUpdater::VekFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekUpdater(propertyId, index) {
    createController();
}

VekFrameAnimUpdater::~VekFrameAnimUpdater() {
    releaseController();
}

// Reports Moved for any time step, so the base alone never finishes; the integer subclass replaces
// this with a step that runs the controller.
int32_t VekFrameAnimUpdater::step(float) {
    return VekProgressStatus::Moved;
}

void VekFrameAnimUpdater::restart() {
    if (controller_)
        controller_->rewind();
}

void VekFrameAnimUpdater::setPaused(bool on) {
    if (!controller_)
        return;
    if (on)
        controller_->pause();
    else
        controller_->play();
}

int32_t VekFrameAnimUpdater::isPaused() const {
    return controller_ ? controller_->isStopped() : 0;
}

void VekFrameAnimUpdater::applyKey(uint32_t) {}

void VekFrameAnimUpdater::createController() {
    // On allocation failure controller_ stays null and later calls become no-ops; each new
    // controller gets clampProgress before use.
    controller_ = new (std::nothrow) VekFrameAnimController;
    if (controller_)
        controller_->clampProgress();
}

int32_t VekFrameAnimUpdater::replaceController() {
    releaseController();
    createController();
    return 0;
}

void VekFrameAnimUpdater::releaseController() {
    vekReleaseAndClear(controller_);
}

int32_t VekFrameAnimUpdater::setController(VekFrameAnimController* controller) {
    if (controller == controller_)
        return 1;
    vekAssignRetained(controller_, controller);
    return 0;
}

void VekFrameAnimUpdater::setFrameAnim(VekFrameAnim* anim) {
    // With no controller, a null animation has nothing to detach, so no controller is made for it.
    if (!controller_) {
        if (!anim)
            return;
        replaceController();
    }
    // replaceController can still leave it null when allocation fails.
    if (!controller_)
        return;
    controller_->setFrameAnim(anim);
    const uint32_t first = controller_->firstKey();
    applyKey(first);
    // The updater's duration is the first key's time as the controller reports it.
    setDuration(controller_->keyTime(first));
}

VekFrameAnim* VekFrameAnimUpdater::frameAnim() const {
    return controller_ ? controller_->frameAnim() : nullptr;
}

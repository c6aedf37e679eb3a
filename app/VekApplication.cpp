/*
 * Runs the application's per-step loop and routes host input to the current activity. step reads
 * the clock, consumes one-shot flags, applies a requested activity switch and calls the current
 * activity's frame, then runs the application's own update manager. setActivity stores a switch as
 * an id, applied at the next step that is not a clear frame by calling activityFinished and
 * showActivity. Pointer input goes through the owned mouse state first; key input goes to the
 * focused view and then to the activity.
 */
#include "app/VekApplication.h"

#include "app/VekActivity.h"
#include "app/VekCoreClock.h"
#include "app/VekMouseState.h"
#include "app/VekObjectUpdateManager.h"
#include "core/object/VekKey.h"
#include "platform/VekGL.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIView.h"

#include <new>

using namespace VekApplicationFlags;

VekApplication::VekApplication() {
    sharedInstance_ = this;
}

VekApplication::~VekApplication() {
    delete uiKit_;
    uiKit_ = nullptr;
    delete mouseState_;
    mouseState_ = nullptr;
    vekReleaseAndClear(updateManager_);
    if (sharedInstance_ == this)
        sharedInstance_ = nullptr;
}

// Time is taken before any flag is checked, so even a finishing step moves lastTime_ and the next
// delta starts from it.
int8_t VekApplication::step() {
    double now = VekCoreClock::seconds();
    deltaTime_ = now - lastTime_;
    time_ = now;
    lastTime_ = now;
    // A finish request returns 2 before any drawing or update-manager work.
    if (flags_ & FinishRequested) {
        flags_ &= uint8_t(~FinishRequested);
        return 2;
    }
    if (flags_ & ZeroDeltaOnce) {
        flags_ &= uint8_t(~ZeroDeltaOnce);
        deltaTime_ = 0.0;
    }
    int8_t result;
    // Example: after setActivity(5, ClearOneFrame), the first step only clears the screen and
    // returns 0; the switch to 5 happens on the following step.
    if (flags_ & ClearOneFrame) {
        clearFrame();
        flags_ &= uint8_t(~ClearOneFrame);
        result = 0;
    } else {
        // With no current activity the result stays 1, so the host does not swap.
        result = 1;
        applyPendingActivity();
        if (VekActivity* activity = VekActivity::current())
            result = activity->frame(deltaTime_);
    }
    // The update manager runs on clear frames too, with the same delta.
    if (updateManager_)
        updateManager_->update(this, deltaTime_);
    return result;
}

void VekApplication::applyPendingActivity() {
    // Id 0 means no request; a request for the current id is not applied and stays pending.
    if (pendingActivityId_ == 0 || pendingActivityId_ == currentActivityId_)
        return;
    int32_t previous = currentActivityId_;
    currentActivityId_ = pendingActivityId_;
    // The id and the flags are cleared before the callbacks run, so showActivity or
    // activityFinished may request another switch with flags of its own.
    pendingActivityId_ = 0;
    bool finishPrevious = flags_ & FinishPrevious;
    flags_ &= uint8_t(~(FinishPrevious | ClearOneFrame));
    if (finishPrevious)
        activityFinished(previous);
    showActivity(currentActivityId_);
}

// A later request replaces the id, but its flags are ORed with those still set. So a ClearOneFrame
// or FinishPrevious from an earlier, unapplied request still takes effect.
void VekApplication::setActivity(int32_t activityId, uint8_t flags) {
    pendingActivityId_ = activityId;
    flags_ |= flags;
}

void VekApplication::clearFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
}

// The move is forwarded even without a mouse state; the activity then receives null.
int8_t VekApplication::mouseMoved(const VekPoint2I& position) {
    if (mouseState_)
        mouseState_->setPosition(position);
    VekActivity* activity = VekActivity::current();
    return activity ? activity->mouseMoved(mouseState_) : 0;
}

int8_t VekApplication::mouseButtonDown(int32_t button, const VekPoint2I& position) {
    // Returns -1 when there is no mouse state or it rejects the press; the activity is not called
    // then.
    if (!mouseState_ || mouseState_->press(button, position) < 0)
        return -1;
    VekActivity* activity = VekActivity::current();
    return activity ? activity->mouseButtonDown(button, mouseState_) : 0;
}

int8_t VekApplication::mouseButtonUp(int32_t button, const VekPoint2I& position) {
    if (!mouseState_ || mouseState_->release(button, position) < 0)
        return -1;
    VekActivity* activity = VekActivity::current();
    return activity ? activity->mouseButtonUp(button, mouseState_) : 0;
}

int8_t VekApplication::mouseDragged(int32_t button, const VekPoint2I& position) {
    if (!mouseState_ || mouseState_->move(button, position) < 0)
        return -1;
    VekActivity* activity = VekActivity::current();
    return activity ? activity->mouseDragged(button, mouseState_) : 0;
}

int8_t VekApplication::keyDown(const VekKey& key) {
    // The focused view gets the key first; the activity sees it only when the view did not return
    // a positive value.
    if (VekUIView* focused = VekUIView::focusedView()) {
        // The view's action may remove or release it.
        VekUIView::Hold hold(focused);
        if (focused->keyDown(key) > 0)
            return 1;
    }
    VekActivity* activity = VekActivity::current();
    return activity && activity->keyDown(key) > 0 ? 1 : 0;
}

int8_t VekApplication::keyUp(const VekKey& key) {
    if (VekUIView* focused = VekUIView::focusedView()) {
        // The view's action may remove or release it.
        VekUIView::Hold hold(focused);
        if (focused->keyUp(key) > 0)
            return 1;
    }
    VekActivity* activity = VekActivity::current();
    return activity && activity->keyUp(key) > 0 ? 1 : 0;
}

int8_t VekApplication::keyEvent3(const VekKey& key) {
    if (VekUIView* focused = VekUIView::focusedView()) {
        // The view's action may remove or release it.
        VekUIView::Hold hold(focused);
        if (focused->keyEvent3(key) > 0)
            return 1;
    }
    VekActivity* activity = VekActivity::current();
    return activity && activity->keyEvent3(key) > 0 ? 1 : 0;
}

int32_t VekApplication::init(const std::vector<std::string>&) {
    return 0;
}

int32_t VekApplication::event17() {
    if (VekActivity* activity = VekActivity::current())
        activity->event17();
    return 0;
}

int32_t VekApplication::event18() {
    if (VekActivity* activity = VekActivity::current())
        activity->event18();
    return 0;
}

int32_t VekApplication::windowActivated() {
    if (VekActivity* activity = VekActivity::current())
        activity->windowActivated();
    return 0;
}

int32_t VekApplication::windowDeactivated() {
    if (VekActivity* activity = VekActivity::current())
        activity->windowDeactivated();
    return 0;
}

int32_t VekApplication::displayResized(double oldWidth, double oldHeight, double oldAspect,
                                       double newWidth, double newHeight, double newAspect) {
    VekActivity* activity = VekActivity::current();
    return activity ? activity->displayResized(oldWidth, oldHeight, oldAspect, newWidth, newHeight,
                                               newAspect)
                    : 0;
}

VekObjectUpdateManager* VekApplication::updateManager(bool create) {
    if (!updateManager_ && create)
        updateManager_ = new (std::nothrow) VekObjectUpdateManager;
    return updateManager_;
}

void VekApplication::releaseUpdateManager() {
    vekReleaseAndClear(updateManager_);
}

void VekApplication::setZeroDeltaOnce(bool on) {
    if (on)
        flags_ |= ZeroDeltaOnce;
    else
        flags_ &= uint8_t(~ZeroDeltaOnce);
}

// Passing the pointer already held is ignored, so the state being kept is not deleted; otherwise
// the old state is deleted.
void VekApplication::setMouseState(VekMouseState* state) {
    if (state == mouseState_)
        return;
    delete mouseState_;
    mouseState_ = state;
}

void VekApplication::setUIKit(VekUIKit* kit) {
    if (kit == uiKit_)
        return;
    delete uiKit_;
    uiKit_ = kit;
}

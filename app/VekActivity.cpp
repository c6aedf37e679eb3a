/*
 * Drives one screen per frame. frame clears the buffers chosen by the clear flags, then advances
 * the root view tree and the activity's update manager. Pointer events are forwarded to the root
 * view, and drawUserInterface lays the tree out and draws it, scaled for non-square pixels under a
 * 2D camera. The static setCurrent switches which activity receives all of this: it deactivates
 * the old one and calls activate with true only on an activity's first activation. The root view
 * and update manager are held by reference count, and the clear colour is allocated by the first
 * setClearColor call.
 */
#include "app/VekActivity.h"

#include "app/VekDevice.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "ui/VekUIView.h"

#include <new>

VekActivity::VekActivity() = default;

VekActivity::~VekActivity() {
    vekReleaseAndClear(rootView_);
    vekReleaseAndClear(updateManager_);
    delete clearColor_;
    clearColor_ = nullptr;
}

// The flag byte starts with SkipNextFrame set. So the first frame after construction, and the
// first after each skipNextFrame call, draws nothing and only clears the flag.
int8_t VekActivity::frame(double dt) {
    if (activityFlags_ & VekActivityFlags::SkipNextFrame) {
        activityFlags_ &= uint8_t(~VekActivityFlags::SkipNextFrame);
        return 1;
    }
    // clearMask_ is derived from the flags in setClearFlags; while it is 0 no GL clear call is
    // made at all.
    if (clearMask_ != 0) {
        // Without a colour set, or when its allocation failed, the colour buffer is cleared to
        // opaque black.
        if (clearColor_)
            glClearColor(clearColor_->red(), clearColor_->green(), clearColor_->blue(),
                         clearColor_->alpha());
        else
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // A depth clear does nothing while depth writes are off. Only then is the state read
        // back: a query can stall the GL pipeline.
        if (clearMask_ & GL_DEPTH_BUFFER_BIT) {
            GLboolean depthWrite = GL_TRUE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
            // Depth writes are switched on here and left on after the clear.
            if (!depthWrite)
                glDepthMask(GL_TRUE);
        }
        glClear(clearMask_);
    }
    // The view tree is advanced before the update manager, and both receive the same dt.
    if (rootView_)
        rootView_->updateTree(dt);
    if (updateManager_)
        updateManager_->update(this, dt);
    return 0;
}

int8_t VekActivity::mouseMoved(VekMouseState* mouse) {
    if (!rootView_ || !rootView_->acceptsPointerEvents())
        return 0;
    // The pointer is copied and held so that an action releasing rootView_ during the call does
    // not free the view while it runs. A positive reply from the view becomes 1, anything else 0.
    VekUIView* root = rootView_;
    VekUIView::Hold hold(root);
    return root->pointerMoved(0, mouse) > 0 ? 1 : 0;
}

int8_t VekActivity::mouseButtonDown(int32_t button, VekMouseState* mouse) {
    if (!rootView_ || !rootView_->acceptsPointerEvents())
        return 0;
    VekUIView* root = rootView_;
    VekUIView::Hold hold(root);
    return root->pointerDown(button, mouse) > 0 ? 1 : 0;
}

int8_t VekActivity::mouseDragged(int32_t button, VekMouseState* mouse) {
    if (!rootView_ || !rootView_->acceptsPointerEvents())
        return 0;
    VekUIView* root = rootView_;
    VekUIView::Hold hold(root);
    return root->pointerDragged(button, mouse) > 0 ? 1 : 0;
}

int8_t VekActivity::mouseButtonUp(int32_t button, VekMouseState* mouse) {
    if (!rootView_ || !rootView_->acceptsPointerEvents())
        return 0;
    VekUIView* root = rootView_;
    VekUIView::Hold hold(root);
    return root->pointerUp(button, mouse) > 0 ? 1 : 0;
}

int32_t VekActivity::displayResized(double, double, double, double, double, double) {
    VekCamera* camera = VekCamera::current();
    if (camera && camera->isAutoFit())
        camera->fitToDisplay();
    if (rootView_)
        rootView_->setNeedsLayoutRecursive(1);
    return 0;
}

int32_t VekActivity::activate(bool) {
    return 0;
}

// The colour is allocated once and updated in place afterwards. If the nothrow allocation fails
// nothing is stored, and frame falls back to black.
void VekActivity::setClearColor(float red, float green, float blue, float alpha) {
    if (clearColor_)
        clearColor_->set(red, green, blue, alpha);
    else
        clearColor_ = new (std::nothrow) VekColor4F(red, green, blue, alpha);
}

// Example: flags ClearColor|ClearDepth (3) give a mask of GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT,
// while flags without either bit give 0 and frame clears nothing. Passing the byte already held
// returns early.
void VekActivity::setClearFlags(uint8_t flags) {
    if (flags == activityFlags_)
        return;
    activityFlags_ = flags;
    clearMask_ = 0;
    if (flags & VekActivityFlags::ClearColor)
        clearMask_ |= GL_COLOR_BUFFER_BIT;
    if (flags & VekActivityFlags::ClearDepth)
        clearMask_ |= GL_DEPTH_BUFFER_BIT;
}

void VekActivity::setRootView(VekUIView* view) {
    vekAssignRetained(rootView_, view);
}

// With create false this only reads; a failed nothrow allocation returns null.
VekObjectUpdateManager* VekActivity::updateManager(bool create) {
    if (!updateManager_ && create)
        updateManager_ = new (std::nothrow) VekObjectUpdateManager;
    return updateManager_;
}

void VekActivity::setUpdateManager(VekObjectUpdateManager* manager) {
    vekAssignRetained(updateManager_, manager);
}

void VekActivity::releaseUpdateManager() {
    vekReleaseAndClear(updateManager_);
}

void VekActivity::drawUserInterface() {
    if (!rootView_)
        return;
    // A hidden root is not refitted, but the layout passes below still run.
    if (!rootView_->isHidden() && rootView_->needsLayout()) {
        rootView_->applyFillSize();
        willLayoutRootView();
    }
    // didLayoutRootView runs only when at least one layoutIfNeeded pass reported work; at most 64
    // passes run.
    bool changed = false;
    // Each pass settles what the previous one marked; a tree that keeps marking itself must
    // not hang the frame.
    for (int pass = 0; pass < 64 && rootView_->layoutIfNeeded(); ++pass)
        changed = true;
    if (changed)
        didLayoutRootView();
    const float pixelAspect = VekDevice::shared()->pixelAspect();
    if (!VekCamera::isCurrent2D() || pixelAspect == 1.0f) {
        rootView_->drawTree(nullptr, nullptr, 255);
        return;
    }
    // Views are laid out in display units; with non-square pixels they are scaled into pixels
    // about the viewport's top edge (GL's y of unit 0), where the scissor boxes put them too.
    const float top = VekCamera::current()->flipY(0.0f);
    VekUIView::ModelViewScope scope;
    // Example: pixelAspect 2 and top 600 translate by -600 and then scale by 2, so y 600 stays at
    // 600 and y 0 lands at -600. The top edge is the fixed point of the scaling.
    glTranslatef(0.0f, top * (1.0f - pixelAspect), 0.0f);
    glScalef(pixelAspect, pixelAspect, 1.0f);
    rootView_->drawTree(nullptr, nullptr, 255);
}

// Switching to the activity already current does nothing. The old one is deactivated first, and
// only if it is still current afterwards is it cleared and released here.
void VekActivity::setCurrent(VekActivity* activity) {
    if (activity == currentActivity_)
        return;
    if (VekActivity* old = currentActivity_) {
        old->deactivate();
        if (currentActivity_ == old) {
            currentActivity_ = nullptr;
            vekRelease(old);
        }
    }
    if (activity) {
        activity->retain();
        // deactivate may have made another activity current; it is replaced.
        vekRelease(currentActivity_);
        currentActivity_ = activity;
        // The Activated bit makes activate receive true once per activity, and false on every
        // later switch back to it.
        if (!(activity->activityFlags_ & VekActivityFlags::Activated)) {
            activity->activate(true);
            activity->activityFlags_ |= VekActivityFlags::Activated;
        } else {
            activity->activate(false);
        }
    }
}

#include "anim/VekFrameAnimUpdater.h"

#include "anim/VekBezier.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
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
    if (!controller_) {
        if (!anim)
            return;
        replaceController();
    }
    if (!controller_)
        return;
    controller_->setFrameAnim(anim);
    const uint32_t first = controller_->firstKey();
    applyKey(first);
    setDuration(controller_->keyTime(first));
}

VekFrameAnim* VekFrameAnimUpdater::frameAnim() const {
    return controller_ ? controller_->frameAnim() : nullptr;
}

const float* VekFrameAnimUpdater::floatsOf(const VekFrameAnimKey* key, uint32_t count) {
    if (!key || key->valueCount() < count)
        return nullptr;
    return key->floatValues();
}

bool VekFrameAnimUpdater::currentKeyChannels(float* channels, uint8_t n) const {
    const float* values = controller_ ? floatsOf(controller_->currentKey(), n) : nullptr;
    if (!values)
        return false;
    for (uint8_t c = 0; c < n; ++c)
        channels[c] = values[c];
    return true;
}

bool VekFrameAnimUpdater::keyChannels(uint32_t index, float* channels, uint8_t n) const {
    const float* values = controller_ ? floatsOf(controller_->keyAt(index), n) : nullptr;
    if (!values)
        return false;
    for (uint8_t c = 0; c < n; ++c)
        channels[c] = values[c];
    return true;
}

int32_t VekFrameAnimUpdater::stepChannels(float scaledDt, float* channels, uint8_t n,
                                          bool jumpOnStart) {
    const int32_t status = controller_->update(scaledDt);
    if (status == VekProgressStatus::None)
        return VekProgressStatus::None;
    if (status == VekProgressStatus::Finished ||
        (jumpOnStart && status == VekProgressStatus::Started)) {
        currentKeyChannels(channels, n);
        return status;
    }
    const VekFrameAnimKey* key = controller_->currentKey();
    switch (key ? key->interpolation() : VekKeyInterpolation::Hold) {
    case VekKeyInterpolation::Linear: {
        const float* from = floatsOf(key, n);
        const float* to = floatsOf(controller_->nextKey(), n);
        if (!from || !to)
            break;
        // A key of no length is complete.
        const float time = key->time();
        const float t = time > 0.0f ? controller_->elapsedInKey() / time : 1.0f;
        for (uint8_t c = 0; c < n; ++c)
            channels[c] = from[c] + (to[c] - from[c]) * t;
        break;
    }
    case VekKeyInterpolation::Bezier: {
        // Values, incoming controls, outgoing controls: three blocks of n.
        const float* from = floatsOf(key, 3u * n);
        const float* to = floatsOf(controller_->nextKey(), 2u * n);
        if (!from || !to)
            break;
        VekBezier::cubicInterpolate(n, from, from + 2 * n, to + n, to, channels,
                                    controller_->keyProgress());
        break;
    }
    case VekKeyInterpolation::Hold:
        if (status == VekProgressStatus::Moved)
            return VekProgressStatus::None;
        currentKeyChannels(channels, n);
        break;
    default:
        break;
    }
    return status;
}

/*
 * Drives texture-frame playback. The inherited controller advances through keys, and frameForId
 * looks up each key's frame id in the framer to give currentFrame_, which value() hands to
 * targets. step looks up a frame only when the controller reports more than a plain move, and
 * restart looks one up and pushes it at once. The framer setters clear currentFrame_ before the
 * framer changes.
 */
#include "render/VekTextureFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekProgress.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "render/VekTextureAnimFrame.h"
#include "render/VekTextureAnimFramer.h"

#include <new>

VekTextureFrameAnimUpdater::VekTextureFrameAnimUpdater()
    : VekFrameAnimUpdater(uint16_t(VekAnimatedPropertyId::TextureFrame)) {}

VekTextureFrameAnimUpdater::VekTextureFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {}

VekTextureFrameAnimUpdater::~VekTextureFrameAnimUpdater() {
    releaseFramerAndFrame();
}

VekTextureAnimFrame* VekTextureFrameAnimUpdater::frameForId(uint32_t frameId) const {
    return framer_ ? framer_->textureFrameAt(frameId) : nullptr;
}

int32_t VekTextureFrameAnimUpdater::step(float scaledDt) {
    if (!controller_ || !framer_)
        return VekProgressStatus::None;
    const int32_t status = controller_->update(scaledDt);
    // Moved or less means the key has not changed, so the frame is left as it was and None is
    // returned.
    if (status <= VekProgressStatus::Moved)
        return VekProgressStatus::None;
    currentFrame_ = frameForId(controller_->currentKeyFrameId());
    return status;
}

void VekTextureFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_ || !framer_)
        return;
    // Pushed now, since restart changes the key without a step to report it.
    currentFrame_ = frameForId(controller_->currentKeyFrameId());
    applyToTargets();
}

const void* VekTextureFrameAnimUpdater::value() const {
    return currentFrame_;
}

void VekTextureFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    if (framer_ && controller_)
        currentFrame_ = frameForId(controller_->keyFrameId(keyIndex));
}

VekTextureAnimFrame* VekTextureFrameAnimUpdater::currentFrame() const {
    return currentFrame_;
}

void VekTextureFrameAnimUpdater::clearCurrentFrame() {
    currentFrame_ = nullptr;
}

int32_t VekTextureFrameAnimUpdater::setFramer(VekTextureAnimFramer* framer) {
    if (framer == framer_)
        return 1;
    // The frame belongs to the old framer, which may be deleted right here.
    currentFrame_ = nullptr;
    vekAssignRetained(framer_, framer);
    return 0;
}

int32_t VekTextureFrameAnimUpdater::createFramer() {
    releaseFramerAndFrame();
    framer_ = new (std::nothrow) VekTextureAnimFramer;
    return framer_ ? 0 : -1;
}

void VekTextureFrameAnimUpdater::releaseFramer() {
    // Cleared first, because the pointer leads into the framer about to be released.
    currentFrame_ = nullptr;
    vekReleaseAndClear(framer_);
}

void VekTextureFrameAnimUpdater::releaseFramerAndFrame() {
    clearCurrentFrame();
    releaseFramer();
}

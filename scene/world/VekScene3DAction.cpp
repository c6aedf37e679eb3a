/*
 * Lifecycle of one scene action: init puts it into the waiting state, update holds the updater
 * back until the start time and then steps it until it reports 2, and reset restarts the updater
 * so the action can wait again.
 */
#include "scene/world/VekScene3DAction.h"

#include "anim/VekUpdater.h"

VekScene3DAction::~VekScene3DAction() {
    vekReleaseAndClear(updater_);
}

void VekScene3DAction::init(const char* name, uint32_t id, VekUpdater* updater) {
    if (name)
        name_ = name;
    id_ = id;
    if (updater)
        vekAssignRetained(updater_, updater);
    state_ = VekScene3DActionState::Waiting;
    startTime_ = 0.0f;
}

int32_t VekScene3DAction::update(VekObject* scene, float dt, float clockTime) {
    if (!updater_ || state_ == VekScene3DActionState::Finished)
        return 0;
    double step = dt;
    if (state_ == VekScene3DActionState::Waiting) {
        if (!(startTime_ <= clockTime))
            return 0;
        state_ = VekScene3DActionState::Running;
        // With a start of 1.0 s and a clock of 1.25 s, the first step is 0.25 s rather than dt.
        step = double(clockTime) - double(startTime_);
    }
    // A listener told of the end may remove this action from its scene: both stay alive until
    // the step is over.
    retain();
    VekUpdater* updater = updater_->retain();
    const int32_t result = updater->update(scene, step);
    if (result == 2)
        state_ = VekScene3DActionState::Finished;
    // The releases undo the two retains in reverse order; if a listener removed this action during
    // the step, the second release can destroy it.
    vekRelease(updater);
    vekRelease(this);
    return result;
}

void VekScene3DAction::reset() {
    if (updater_)
        updater_->restart();
    state_ = VekScene3DActionState::Waiting;
}

void VekScene3DAction::setUpdater(VekUpdater* updater) {
    vekAssignRetained(updater_, updater);
}

void VekScene3DAction::setName(const char* name) {
    if (name)
        name_ = name;
}

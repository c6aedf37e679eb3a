/*
 * Runs one updater on a scene clock. The action waits until the clock reaches its start time, then
 * steps the updater each frame until the updater returns 2, which marks it finished. reset
 * restarts the updater and waits again.
 */
#include "scene/VekScene3DAction.h"

#include "anim/VekUpdater.h"

VekScene3DAction::~VekScene3DAction() {
    vekReleaseAndClear(updater_);
}

void VekScene3DAction::init(const char* name, uint32_t id, VekUpdater* updater) {
    if (name)
        name_ = name;
    id_ = id;
    // A null updater keeps the current one.
    if (updater)
        vekAssignRetained(updater_, updater);
    state_ = VekScene3DActionState::Waiting;
    startTime_ = 0.0f;
}

int32_t VekScene3DAction::update(VekObject* scene, float dt, float clockTime) {
    if (!updater_)
        return 0;
    int32_t result = 0;
    switch (state_) {
    case VekScene3DActionState::Waiting:
        // The negated test also keeps waiting when either time is NaN.
        if (!(startTime_ <= clockTime))
            return 0;
        state_ = VekScene3DActionState::Running;
        // The first step covers the time already past the start: a start of 1.0 and a clock of
        // 1.25 give a step of 0.25.
        result = updater_->update(scene, double(clockTime) - double(startTime_));
        break;
    case VekScene3DActionState::Running:
        result = updater_->update(scene, dt);
        break;
    default:
        return 0;
    }
    if (result == 2)
        state_ = VekScene3DActionState::Finished;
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

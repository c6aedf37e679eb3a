#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <optional>
#include <string>

class VekUpdater;

// States of a scene action.
enum class VekScene3DActionState : int8_t {
    Waiting = 0,
    Running = 1,
    Finished = 2,
};

// One timed animation of a scene: an updater (retained) that starts when the scene clock passes
// the start time (seconds). The first step makes up for the part of the frame that passed after
// the start time, so an action starting in the middle of a frame is not late by it.
class VekScene3DAction : public VekObject {
public:
    VekScene3DAction() = default;
    explicit VekScene3DAction(uint32_t id) { init(nullptr, id, nullptr); }
    // Retains the updater.
    explicit VekScene3DAction(VekUpdater* updater) { init(nullptr, 0, updater); }
    VekScene3DAction(uint32_t id, VekUpdater* updater) { init(nullptr, id, updater); }
    VekScene3DAction(const char* name, uint32_t id, VekUpdater* updater) {
        init(name, id, updater);
    }
    ~VekScene3DAction() override;

    // The name copied when given, the id, the updater retained when given; waiting, start 0.
    void init(const char* name, uint32_t id, VekUpdater* updater);

    // Waiting: once the clock time reaches the start time (a NaN never does), starts and steps
    // the updater by the time since the start. Running: steps it by dt. The updater's result
    // (2 when it finished, which finishes the action); 0 without an updater, while waiting and
    // once finished. The scene is passed to the updater as the sender.
    int32_t update(VekObject* scene, float dt, float clockTime);
    using VekObject::update;
    // Restarts the updater (when there is one) and waits again.
    void reset();

    // Releases the old updater and retains the new one.
    void setUpdater(VekUpdater* updater);
    // Borrowed (the action holds it).
    VekUpdater* updater() const { return updater_; }
    void setStartTime(float seconds) { startTime_ = seconds; }
    float startTime() const { return startTime_; }
    // Copied; null is ignored.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->c_str() : nullptr; }
    void setId(uint32_t id) { id_ = id; }
    uint32_t id() const { return id_; }
    VekScene3DActionState state() const { return state_; }

    VekScene3DAction* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekScene3DActionState state_ = VekScene3DActionState::Waiting;
    VekUpdater* updater_ = nullptr;
    float startTime_ = 0.0f;
    std::optional<std::string> name_;
    uint32_t id_ = 0;
};

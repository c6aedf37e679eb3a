#pragma once

#include "demo/show/BaseActivity.h"

#include <cstdint>
#include <vector>

class VekObject;

// A part of the show that is not built yet: it takes its part's place and time, clears to a
// plain mid grey (so the fades show) and draws nothing else. Like a real part it looks up the
// resources of its group on its first activation (preparing them) and holds them until it is
// destroyed.
class StandInPart : public BaseActivity {
public:
    static constexpr float Grey = 0.5f;

    explicit StandInPart(int32_t activityId);
    ~StandInPart() override;

    int32_t activate(bool firstTime) override;
    int8_t frame(double dt) override;

    int32_t activityId() const { return activityId_; }
    // Borrowed (this part holds one reference of each): what the first activation looked up.
    const std::vector<VekObject*>& resources() const { return resources_; }

private:
    int32_t activityId_;
    std::vector<VekObject*> resources_;
};

#pragma once

#include "demo/StandInPart.h"

// The end scroller's stand-in: with looping on it runs until Escape or Return; with looping off
// it ends the show (Application::finishDemo) once its text would have passed, a fixed time after
// its first frame.
class EndScrollerStandIn : public StandInPart {
public:
    // Seconds from the first frame to the end of the show when not looping.
    static constexpr double RunSeconds = 20.0;

    EndScrollerStandIn();
    ~EndScrollerStandIn() override;

    int8_t frame(double dt) override;

private:
    double elapsed_ = 0.0;
    bool finished_ = false;
};

#pragma once

#include "app/VekActivity.h"

#include <cstdint>

class VekScene3D;

// The base of every screen of the show (parts, launcher, report): an activity that knows whether
// its subclass has run its first frame, so a scene part can set its scene clock once, on that
// frame, to the time passed since the show's last time-line point and so stay in step with the
// music. Subclasses call VekActivity::frame first, then (on the first frame) align the clock,
// clear the flag and draw, whatever the base frame returned.
class BaseActivity : public VekActivity {
public:
    BaseActivity() = default;
    ~BaseActivity() override;

    // Work a part can do once before it shows, while nothing is on screen (the preload calls
    // them for the parts the part table marks): nothing by default. prepareAhead builds; then,
    // after the driver's warm-up, drawAhead may draw into the back buffer, which it leaves
    // cleared to black.
    virtual void prepareAhead() {}
    virtual void drawAhead() {}

    bool isFirstFrame() const { return firstFrame_ != 0; }
    void clearFirstFrame() { firstFrame_ = 0; }

    // The scene clock's position in seconds; nothing for a null scene or one without a clock.
    static void setSceneClockTime(VekScene3D* scene, double seconds);
    // Lets a paused or reversed scene clock run forward again; nothing without scene or clock.
    static void resumeSceneClock(VekScene3D* scene);

private:
    uint8_t firstFrame_ = 1;
};

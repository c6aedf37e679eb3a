/*
 * Declares the application object that the host steps once per frame and feeds input. Its one-shot
 * flag bits are shared between setActivity, step, and the frame-clear and finish requests. Virtual
 * hooks either return 0 by default or forward to the current activity, and the protected setters
 * hand owned objects to it.
 */
#pragma once

#include "core/math/VekPoint2I.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <string>
#include <vector>

class VekKey;
class VekMouseState;
class VekObjectUpdateManager;
class VekUIKit;

// Bits of the application's activity-change flags.
namespace VekApplicationFlags {
// Passed with setActivity: when the switch is applied, the previous id goes to activityFinished.
constexpr uint8_t FinishPrevious = 1;
// The next step clears the screen instead of drawing an activity; applying a switch also clears
// this bit.
constexpr uint8_t ClearOneFrame = 2;
// The next step runs with a delta of 0.
constexpr uint8_t ZeroDeltaOnce = 4;
// Set by requestFinish; the next step returns 2 and clears it.
constexpr uint8_t FinishRequested = 8;
} // namespace VekApplicationFlags

// The one application object. It knows the current activity by id, applies requested switches
// at the start of the next step, owns the pointer state, the UI kit and its own update manager.
class VekApplication : public VekObject {
public:
    // The latest constructed application becomes shared(); destroying it clears that pointer only
    // if it is still the one shared.
    VekApplication();
    ~VekApplication() override;

    static VekApplication* shared() { return sharedInstance_; }

    // 0: a frame was drawn (swap); 1: nothing new (no swap); 2: the application has finished.
    virtual int8_t step();
    virtual int8_t mouseMoved(const VekPoint2I& position);
    // Returns -1 when there is no mouse state or it rejects the event; otherwise the activity's
    // answer, or 0 without a current activity.
    virtual int8_t mouseButtonDown(int32_t button, const VekPoint2I& position);
    virtual int8_t mouseButtonUp(int32_t button, const VekPoint2I& position);
    virtual int8_t mouseDragged(int32_t button, const VekPoint2I& position);
    virtual int8_t keyDown(const VekKey& key);
    virtual int8_t keyUp(const VekKey& key);
    virtual int8_t keyEvent3(const VekKey& key);
    virtual int32_t init(const std::vector<std::string>& arguments);
    virtual int32_t terminate() { return 0; }
    virtual int32_t event17();
    virtual int32_t event18();
    virtual int32_t windowActivated();
    virtual int32_t windowDeactivated();
    virtual int32_t willEnterFullscreen() { return 0; }
    virtual int32_t didEnterFullscreen() { return 0; }
    virtual int32_t willLeaveFullscreen() { return 0; }
    virtual int32_t didLeaveFullscreen() { return 0; }
    virtual int32_t displayResized(double oldWidth, double oldHeight, double oldAspect,
                                   double newWidth, double newHeight, double newAspect);
    virtual void requestFinish() { flags_ |= VekApplicationFlags::FinishRequested; }
    virtual void clearFrame();
    virtual void showActivity(int32_t) {}
    virtual void activityFinished(int32_t) {}

    void setActivity(int32_t activityId, uint8_t flags);
    int32_t currentActivityId() const { return currentActivityId_; }
    int32_t pendingActivityId() const { return pendingActivityId_; }
    uint8_t flags() const { return flags_; }

    VekObjectUpdateManager* updateManager(bool create);
    void releaseUpdateManager();

    void requestClearFrame() { flags_ |= VekApplicationFlags::ClearOneFrame; }
    void cancelClearFrame() { flags_ &= uint8_t(~VekApplicationFlags::ClearOneFrame); }
    bool isFrameClearDone() const { return !(flags_ & VekApplicationFlags::ClearOneFrame); }
    void setZeroDeltaOnce(bool on);

    int16_t runMode() const { return runMode_; }
    void setRunMode(int16_t mode) { runMode_ = mode; }
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    VekMouseState* mouseState() const { return mouseState_; }

protected:
    void applyPendingActivity();
    // Takes ownership of the pointer state or the UI kit (null allowed).
    void setMouseState(VekMouseState* state);
    void setUIKit(VekUIKit* kit);

private:
    // Starts at 0, so the first step's delta is the whole clock reading unless ZeroDeltaOnce is
    // set.
    double lastTime_ = 0.0;
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    int16_t runMode_ = 0;
    uint8_t flags_ = 0;
    int32_t currentActivityId_ = 0;
    // 0 when no switch is waiting.
    int32_t pendingActivityId_ = 0;
    VekMouseState* mouseState_ = nullptr;
    VekUIKit* uiKit_ = nullptr;
    VekObjectUpdateManager* updateManager_ = nullptr;

    static inline VekApplication* sharedInstance_ = nullptr;
};

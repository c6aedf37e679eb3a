#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekColor4F;
class VekKey;
class VekMouseState;
class VekObjectUpdateManager;
class VekUIView;

// Bits of an activity's flag byte.
namespace VekActivityFlags {
constexpr uint8_t ClearColor = 1;
constexpr uint8_t ClearDepth = 2;
constexpr uint8_t Activated = 4;
constexpr uint8_t SkipNextFrame = 8;
} // namespace VekActivityFlags

// One screen of the program. Exactly one activity is current; it receives the frames and the
// input. It owns its root view and update manager (one reference each) and its clear colour.
class VekActivity : public VekObject {
public:
    VekActivity();
    ~VekActivity() override;

    // 0 when drawn, 1 when the frame was skipped (the host then does not swap).
    virtual int8_t frame(double dt);
    virtual void willLayoutRootView() {}
    virtual void didLayoutRootView() {}
    // Pointer events go to the root view, held while it is called (an action may release it).
    virtual int8_t mouseMoved(VekMouseState* mouse);
    virtual int8_t mouseButtonDown(int32_t button, VekMouseState* mouse);
    virtual int8_t mouseDragged(int32_t button, VekMouseState* mouse);
    virtual int8_t mouseButtonUp(int32_t button, VekMouseState* mouse);
    virtual int32_t keyDown(const VekKey&) { return 0; }
    virtual int32_t keyUp(const VekKey&) { return 0; }
    virtual int32_t keyEvent3(const VekKey&) { return 0; }
    virtual int32_t event17() { return 0; }
    virtual int32_t event18() { return 0; }
    virtual int32_t windowActivated() { return 0; }
    virtual int32_t windowDeactivated() { return 0; }
    // Refits the current camera when it fits itself to the display, and marks the view tree for
    // layout. The sizes are not used.
    virtual int32_t displayResized(double oldWidth, double oldHeight, double oldAspect,
                                   double newWidth, double newHeight, double newAspect);
    virtual int32_t activate(bool firstTime);
    virtual int32_t deactivate() { return 0; }

    void setClearColor(float red, float green, float blue, float alpha);
    void setClearFlags(uint8_t flags);
    uint8_t activityFlags() const { return activityFlags_; }
    uint32_t clearMask() const { return clearMask_; }
    void skipNextFrame() { activityFlags_ |= VekActivityFlags::SkipNextFrame; }
    bool wasActivated() const { return activityFlags_ & VekActivityFlags::Activated; }

    VekUIView* rootView() const { return rootView_; }
    // Takes one reference to the view (null removes it).
    void setRootView(VekUIView* view);
    VekObjectUpdateManager* updateManager(bool create);
    void setUpdateManager(VekObjectUpdateManager* manager);
    void releaseUpdateManager();

    // Fits, lays out and draws the root view. Under a 2D camera with a pixel aspect other than 1
    // the tree is drawn scaled by it; the model-view matrix is left as it was.
    void drawUserInterface();

    static VekActivity* current() { return currentActivity_; }
    static void setCurrent(VekActivity* activity);
    void makeCurrent() { setCurrent(this); }

private:
    VekUIView* rootView_ = nullptr;
    VekObjectUpdateManager* updateManager_ = nullptr;
    VekColor4F* clearColor_ = nullptr;
    uint32_t clearMask_ = 0;
    uint8_t activityFlags_ = VekActivityFlags::SkipNextFrame;

    static inline VekActivity* currentActivity_ = nullptr;
};

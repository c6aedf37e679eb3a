#pragma once

#include "app/VekApplication.h"

class Launcher;
class VekCamera;

// The application of the settings screen shown before the show (run mode 1, a 600 x 320
// window). Activity 1 makes the Launcher screen and shows it (3); 2 starts the demo (the
// preferences saved), 4 quits (saved, then let go of). The host reads the id the application
// finished with: 4 means quit, anything else starts the demo. Return starts, Escape quits, when
// no control takes the key. Owns the camera and the screen (one reference each).
class LauncherApp : public VekApplication {
public:
    static constexpr int32_t CreateLauncherActivity = 1;
    static constexpr int32_t StartDemoActivity = 2;
    static constexpr int32_t ShowLauncherActivity = 3;
    static constexpr int32_t QuitActivity = 4;

    LauncherApp();
    ~LauncherApp() override;

    // The shared resource manager (none when the list is unusable), the camera fitted to the
    // window, the show's UI theme; then one cleared frame before the screen is made. 0, or -1
    // when the base failed.
    int32_t init(const std::vector<std::string>& arguments) override;
    int8_t step() override;
    // Lets go of the screen, the camera, the theme, the shared resource manager and the other
    // singletons init made. Once only: a second call does nothing.
    int32_t terminate() override;
    int8_t keyDown(const VekKey& key) override;
    int8_t keyUp(const VekKey& key) override;
    int32_t event17() override;
    int32_t event18() override;
    int32_t windowActivated() override;
    int32_t windowDeactivated() override;
    // The base, and with no screen current (the window's first size comes before the launcher
    // exists) the camera refitted here, or the screen would be laid out for the old size.
    int32_t displayResized(double oldWidth, double oldHeight, double oldAspect, double newWidth,
                           double newHeight, double newAspect) override;
    void showActivity(int32_t activityId) override;
    void activityFinished(int32_t activityId) override;

    // Borrowed; null before activity 1 or when it could not be made.
    Launcher* launcher() const { return launcher_; }

private:
    VekCamera* camera_ = nullptr;
    Launcher* launcher_ = nullptr;
    bool terminated_ = false;
};

#pragma once

#include "app/VekApplication.h"

// The settings screen shown before the show. Return starts the demo, Escape quits (the host
// reads the activity id the launcher finished with: 4 means quit).
class LauncherApp : public VekApplication {
public:
    static constexpr int32_t ShowLauncherActivity = 3;
    static constexpr int32_t StartDemoActivity = 2;
    static constexpr int32_t QuitActivity = 4;

    LauncherApp();
    ~LauncherApp() override;

    // Reads the resource list into the shared manager (none when the list is unusable).
    int32_t init(const std::vector<std::string>& arguments) override;
    // Lets go of the screen and the shared resource manager.
    int32_t terminate() override;
    int8_t keyDown(const VekKey& key) override;
    void showActivity(int32_t activityId) override;
};

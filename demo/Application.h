#pragma once

#include "app/VekApplication.h"

// The demo's application: until the show is built it clears the display and finishes on Escape
// or Return.
class Application : public VekApplication {
public:
    Application();
    ~Application() override;

    int32_t init(const std::vector<std::string>& arguments) override;
    int8_t keyDown(const VekKey& key) override;
    void showActivity(int32_t activityId) override;
    int32_t didEnterFullscreen() override;
    int32_t didLeaveFullscreen() override;
};

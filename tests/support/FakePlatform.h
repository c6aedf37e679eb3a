#pragma once

#include "TempDir.h"

#include "platform/VekPlatform.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// A platform for testing the host's logic: a virtual clock that only moves when the host waits or
// a frame costs time, scripted messages, a configurable display database and a log of the
// display calls the host made.
class FakePlatform : public VekPlatform {
public:
    FakePlatform();
    ~FakePlatform() override;

    // Script and knobs.
    void queueMessage(const VekWindowMessage& message, int64_t atMicros = -1);
    void queueKey(uint16_t rawCode, uint16_t qualifier = 0, uint16_t character = 0,
                  int64_t atMicros = -1);
    int32_t initResult = 0;
    bool glContextWorks = true;
    bool windowOpens = true;
    bool fullscreenWorks = true;
    int64_t frameCost = 1000; // virtual time each swap takes
    int64_t wakeLatency = 0;  // how late a timed wait returns past its deadline
    int64_t now = 5'000'000'000;
    VekPlatformMode desktop{0x07800438, 1920, 1080, 32, 60000};
    int desktopQueries = 0;
    std::vector<VekPlatformMode> modes;
    std::vector<std::string> log;
    std::vector<int64_t> swapTimes;
    bool starved = false; // the loop waited with nothing left to happen
    int32_t innerWidth = 0, innerHeight = 0, left = 0, top = 0;
    int32_t borderWidth = 0, borderHeight = 0;
    bool windowOpen = false, onScreen = false, attached = false, pointerVisible = true;
    int32_t priority = -1;

    // The interface.
    int32_t init() override;
    void shutdown() override;
    const char* lastError() const override { return error.c_str(); }
    int64_t monotonicMicros() override { return now; }
    bool waitMessage(int64_t deadlineMicros) override;
    bool nextMessage(VekWindowMessage& out) override;
    bool desktopMode(VekPlatformMode& out) override;
    void displayModes(std::vector<VekPlatformMode>& out) override { out = modes; }
    bool modeFromId(uint32_t modeId, VekPlatformMode& out) override;
    bool createGLContext() override;
    void destroyGLContext() override;
    bool attachGLContext() override;
    void detachGLContext() override;
    void swapBuffers() override;
    bool openScreen(const VekPlatformMode& mode, VekPlatformMode& out) override;
    void closeScreen() override;
    bool openWindow(const VekWindowSpec& spec) override;
    void closeWindow() override;
    bool windowInnerSize(int32_t& width, int32_t& height) override;
    bool windowPosition(int32_t& x, int32_t& y) override;
    void windowBorders(int32_t& horizontal, int32_t& vertical) override;
    void moveWindowBy(int32_t dx, int32_t dy) override;
    void sizeWindowBy(int32_t dw, int32_t dh) override;
    bool isWindowActive() override { return windowOpen; }
    void screenToFront() override { log.push_back("screenToFront"); }
    void setPointerVisible(bool visible) override { pointerVisible = visible; }
    bool requestScreenMode(uint8_t, VekPlatformMode&) override { return false; }
    bool requestFile(const VekFileRequest& request, std::string& path) override;
    void systemInfo(VekSystemInfo& out) override;
    std::string programDirectory() override { return programPath; }
    std::string preferencesDirectory() override { return preferencesPath; }
    std::string userDataDirectory() override { return userDataPath; }
    void setTaskPriority(int32_t value) override { priority = value; }
    VekAudioBackend* audioBackend() override { return nullptr; }

    std::string error = "fake failure";
    // A folder of the platform's own holding the least data set a start needs (writeEmptyDataSet).
    // A folder without one starts nothing.
    std::string programPath;
    std::string preferencesPath = "/nonexistent/preferences/";
    std::string userDataPath = "/nonexistent/data/";
    // What systemInfo answers for the machine (empty: the firmware named nothing).
    std::string machineName = "Test Machine";
    std::string vendorName = "Test Vendor";
    // The file requester answers the initial path joined, or cancels.
    bool fileRequesterCancels = false;
    std::vector<VekFileRequest> fileRequests;

private:
    struct Scripted {
        int64_t at;
        VekWindowMessage message;
    };
    std::deque<Scripted> script_;
    TempDir programFolder_;
    VekPlatformMode screenMode_;
};

#pragma once

#include "app/VekHostLink.h"
#include "host/HostState.h"

#include <cstdint>
#include <string>

class VekPlatform;

// The top of the program: start-up and shutdown, the main loop with its frame timer and input,
// and the run modes with their display. Written against VekPlatform only.
class Host : public VekHostLink {
public:
    // hostInit results.
    static constexpr int32_t Started = 0;
    static constexpr int32_t HelpShown = 1;
    static constexpr int32_t FailedTimer = -6;
    static constexpr int32_t FailedGLContext = -7;
    static constexpr int32_t FailedWindow = -8;
    static constexpr int32_t FailedDataSet = -9;

    static constexpr int32_t LauncherWidth = 600;
    static constexpr int32_t LauncherHeight = 320;
    static constexpr int32_t MinimumWidth = 320;
    static constexpr int32_t MinimumHeight = 180;
    static constexpr uint8_t MinimumRequesterDepth = 16;

    explicit Host(VekPlatform& platform);
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Start-up, shutdown and the loop.
    void parseArguments(int argc, const char* const* argv, int first);
    int32_t hostInit();
    void hostShutdown();
    // Runs until the program is to end; returns the exit status (0, or 1 after a failure).
    int32_t runLoop();
    void fillSystemReport();
    void setDirectories();
    // What failed during start-up or while running; empty when nothing did.
    const std::string& failure() const { return failure_; }

    // One frame, and its parts; 1 means quit.
    int32_t frameTick();
    int32_t frameUpdate();
    int16_t handleWindowMessages();

    // The frame timer: a deadline the loop waits for.
    int32_t openFrameTimer();
    void startFrameTimer(int64_t intervalMicros);
    void abortFrameTimer();
    void closeFrameTimer();
    void restartFrameTimerIfIdle();

    // Run modes and the display.
    int8_t setRunMode(RunMode mode);
    void stopRunMode() { setRunMode(RunMode::None); }
    void computeWindowSize(RunMode mode);
    int32_t openDisplay(bool fullscreen, bool resizable, bool reportMouse);
    void openDisplayForDemo(bool fullscreen);
    void openLauncherDisplay() { openDisplay(false, false, true); }
    void closeDisplay();
    VekScreenMode requestScreenMode(uint8_t minimumDepth);
    VekScreenMode getWorkbenchScreenMode();
    VekSize2I getWorkbenchScreenSize();
    // Vertical rate in millihertz (0 when unknown) and horizontal rate in hertz (always unknown
    // here, 0); returns 0, -1 (no mode id) or -2 (the database does not know the mode).
    int32_t getRefreshRates(uint32_t modeId, uint32_t* vertical, uint32_t* horizontal);
    int16_t fitWindowToScreen();
    void toggleFullscreen(bool toScreen);
    void toggleFullscreenNow() { toggleFullscreen(!state_.screen); }
    void setTaskPriority(bool onScreen, bool active);

    // The GL context: created once, attached to whatever display is open.
    int16_t createGLContext();
    void destroyGLContext();
    int16_t attachGLContext();
    int16_t detachGLContext();

    // What the engine may ask of the host.
    bool isFullscreen() override { return state_.screen; }
    int32_t requestFullscreen() override;
    int32_t requestWindowed() override;
    void screenToFront() override;
    bool isWindowActive();

    // The frame interval in microseconds for a refresh rate in millihertz (0: unknown, 60 Hz).
    static int64_t frameIntervalForRate(uint32_t refreshMilliHz);

    const HostState& state() const { return state_; }

private:
    // Hands the key to the application (all but Alt+Return) and answers the host's own chords
    // (HostKeyMap::chordOf) on a press; true when the key asks to quit.
    bool handleKeyMessage(const VekWindowMessage& message, bool quitSoFar);
    void fail(const std::string& message);

    VekPlatform& platform_;
    HostState state_;
    std::string failure_;
};

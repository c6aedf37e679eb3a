// Platform: SDL2 on Linux (X11, Wayland, or SDL's offscreen driver for tests), with the system's
// OpenGL in its compatibility profile.
//
// Implemented:
//  [X] one window for the whole run carrying one GL context (created hidden; "closing" hides it)
//  [X] no display is a failed start: SDL's drivers that show nothing (offscreen, dummy) are used
//      only when SDL_VIDEODRIVER names them, never as SDL's fallback
//  [X] full screen at the display mode closest to the one asked for, else desktop full screen
//  [X] input messages: keys as raw codes with qualifiers and the character of the text event
//      that follows the press, pointer buttons and moves, close, resize, focus, expose, quit
//  [X] a monotonic clock; waiting for messages until a deadline without spinning
//  [X] Ctrl-C (SIGINT) and SIGTERM become the break message from construction on, also while
//      start-up is still running
//  [X] the display database: SDL's modes of display 0, 0-sized modes dropped, equal sizes merged,
//      mode id = width << 16 | height; the desktop's mode can be asked before init
//  [X] pointer hiding, system information from /sys, /proc, sysinfo and uname
//  [X] sound through SDL2_mixer (VekSdlAudioBackend); its end notifications become messages
//  [X] directories: the executable's directory (or $FLUTTERINE_PROGDIR), $XDG_CONFIG_HOME/<app>/,
//      $XDG_DATA_HOME/<app>/ for files the user asks for
// Not available here:
//  [ ] a screen-mode requester (answers "cancelled")
//  [ ] a file requester: it answers the initial drawer and file joined (an empty drawer is the
//      per-user data directory) without asking, and prints the path in save mode
//  [ ] task priorities (stored only)
#pragma once

#include "platform/VekPlatform.h"
#include "platform/sdl/VekSdlAudioBackend.h"

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

class VekSdlPlatform : public VekPlatform {
public:
    // appName names the preferences folder.
    explicit VekSdlPlatform(const char* appName);
    ~VekSdlPlatform() override;

    int32_t init() override;
    void shutdown() override;
    const char* lastError() const override { return error_.c_str(); }

    int64_t monotonicMicros() override;
    bool waitMessage(int64_t deadlineMicros) override;
    bool nextMessage(VekWindowMessage& out) override;

    bool desktopMode(VekPlatformMode& out) override;
    void displayModes(std::vector<VekPlatformMode>& out) override;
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
    bool windowPosition(int32_t& left, int32_t& top) override;
    void windowBorders(int32_t& horizontal, int32_t& vertical) override;
    void moveWindowBy(int32_t dx, int32_t dy) override;
    void sizeWindowBy(int32_t dw, int32_t dh) override;
    bool isWindowActive() override;
    void screenToFront() override;
    void setPointerVisible(bool visible) override;
    bool requestScreenMode(uint8_t minimumDepth, VekPlatformMode& out) override;
    bool requestFile(const VekFileRequest& request, std::string& path) override;
    void systemInfo(VekSystemInfo& out) override;
    std::string programDirectory() override;
    std::string preferencesDirectory() override;
    std::string userDataDirectory() override;
    void setTaskPriority(int32_t priority) override { taskPriority_ = priority; }
    VekAudioBackend* audioBackend() override { return &audio_; }
    int32_t taskPriority() const { return taskPriority_; }

    // The raw key code of an SDL scancode; 0xFF when it has none.
    static uint8_t rawKeyOf(SDL_Scancode scancode);
    static uint32_t modeIdOf(int width, int height);
    // Whether the video driver shows nothing and the requested list (SDL_VIDEODRIVER's
    // comma-separated names; null or empty for none) does not name it.
    static bool showsNothingUnasked(const char* driver, const char* requested);

    // Translates one SDL event into queued messages (tests feed events through it too).
    void translate(const SDL_Event& event);
    SDL_Window* window() const { return window_; }

private:
    static constexpr size_t QueueSize = 512;
    static constexpr int64_t InterruptSliceMs = 50;

    void push(const VekWindowMessage& message);
    // Pushes the break message once for each interrupt that arrived since the last check.
    void takeInterrupt();
    void loadDisplayModes();
    uint16_t qualifierFromState(uint16_t keyModifiers, uint32_t buttons) const;
    uint16_t characterFollowing(const SDL_KeyboardEvent& key);
    void setError(const char* what);
    // SDL's video and event systems, started by init or by a desktop query before it.
    bool startVideoSystem();
    void stopVideoSystem();
    void fitOffscreenSurface();

    std::string appName_;
    std::string error_;
    // init has run: the video system is started and the GL library loaded.
    bool videoOpen_ = false;
    bool videoSystem_ = false;
    // The desktop was asked about before init: the video system is started for that once only.
    bool desktopAskedEarly_ = false;
    // SDL came up only on a driver that shows nothing: there is no display to start on.
    bool noDisplay_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool windowShown_ = false;
    bool screenOpen_ = false;
    bool offscreen_ = false;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    bool reportMouse_ = true;
    SDL_DisplayMode screenMode_{};
    bool screenIsDesktop_ = false;
    std::vector<VekPlatformMode> modes_;
    int32_t taskPriority_ = 0;
    VekSdlAudioBackend audio_;
    uint16_t characterOfScancode_[SDL_NUM_SCANCODES] = {};

    // A fixed ring of translated messages: no allocation while events flow.
    VekWindowMessage queue_[QueueSize];
    size_t queueHead_ = 0;
    size_t queueCount_ = 0;
};

#pragma once

#include "core/math/VekPoint2I.h"
#include "core/math/VekScreenMode.h"
#include "core/math/VekSize2I.h"
#include "core/object/VekKey.h"
#include "platform/VekPlatform.h"

#include <cstdint>
#include <string>
#include <vector>

class VekApplication;

// Run modes of the host: nothing, the launcher in its window, the demo.
enum class RunMode : int16_t { None = 0, Launcher = 1, Demo = 2 };

// The host's global state, one instance for the life of the program.
struct HostState {
    static constexpr int32_t Unset = INT32_MIN;

    bool platformOpen = false;
    bool window = false; // the one window is open (shown)
    bool screen = false; // the program's own full-screen display is open
    bool glContext = false;
    int32_t glAttachState = 0; // 0 not attached, 1 to the window, 2 to the screen
    int16_t running = 0;       // 0 while the display changes or after shutdown began
    int16_t fullscreenToggleRequested = 0;
    int16_t resizePending = 1;
    VekApplication* application = nullptr; // one reference
    std::vector<std::string> arguments;    // without the program name

    bool timerOpen = false;
    int16_t timerPending = 0;
    int64_t timerDeadline = 0; // monotonic microseconds
    int64_t frameInterval = 0; // microseconds between frames
    int64_t tickStartTime = 0; // monotonic microseconds at the start of the current tick

    VekSize2I windowSize{Unset, Unset};
    VekPoint2I windowPosition{Unset, Unset};
    VekScreenMode requestedScreenMode;
    VekPlatformMode screenMode; // the mode the program's screen opened with
    char windowTitle[64] = {};
    VekKey keyRecord;
    int32_t taskPriority = 0;
};

// The services the engine and the host need from the operating system: a window or full-screen
// display with one GL context, input messages, a monotonic clock, the display database, the
// pointer, requesters, system information and directories. VekSdlPlatform implements it on SDL2;
// tests use a fake. Nothing above this layer includes an OS or SDL header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VekAudioBackend;

// One input message, in the window system's own vocabulary: raw key codes (bit 0x80 set on
// release), qualifier bits and pointer-button codes as the host's tables expect them.
struct VekWindowMessage {
    enum Class : uint32_t {
        None = 0,
        NewSize = 0x2,
        RefreshWindow = 0x4,
        MouseButtons = 0x8,
        MouseMove = 0x10,
        CloseWindow = 0x200,
        RawKey = 0x400,
        ActiveWindow = 0x40000,
        InactiveWindow = 0x80000,
        Break = 0x1000000,    // Ctrl-C or a quit request from the system
        AudioEnd = 0x2000000, // a sound channel ended; token names the channel
        Other = 0x80000000,
    };

    uint32_t messageClass = None;
    uint16_t code = 0;      // raw key code or pointer-button code
    uint16_t qualifier = 0; // qualifier bits (see VekQualifier)
    uint16_t character = 0; // the character a key produces, 0 when none
    int32_t mouseX = 0;     // pointer position relative to the window's inner area
    int32_t mouseY = 0;
    uint64_t token = 0; // AudioEnd: the channel's token
};

// Qualifier bits of a window message.
namespace VekQualifier {
constexpr uint16_t LeftShift = 0x0001;
constexpr uint16_t RightShift = 0x0002;
constexpr uint16_t CapsLock = 0x0004;
constexpr uint16_t Control = 0x0008;
constexpr uint16_t LeftAlt = 0x0010;
constexpr uint16_t RightAlt = 0x0020;
constexpr uint16_t LeftCommand = 0x0040;
constexpr uint16_t RightCommand = 0x0080;
constexpr uint16_t NumericPad = 0x0100;
constexpr uint16_t Repeat = 0x0200;
constexpr uint16_t MiddleButton = 0x1000;
constexpr uint16_t RightButton = 0x2000;
constexpr uint16_t LeftButton = 0x4000;
} // namespace VekQualifier

// A display mode of the display database. The id is stable across runs (preferences store it);
// it is never 0 and never 0xFFFFFFFF.
struct VekPlatformMode {
    uint32_t modeId = 0xFFFFFFFF;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
    uint32_t refreshMilliHz = 0; // 0 when the system does not know it
};

// How to open the one window: on the desktop, or covering the program's own full-screen display.
struct VekWindowSpec {
    bool onScreen = false; // full screen on the mode given to openScreen
    int32_t left = 0;      // desktop window: position of the inner area
    int32_t top = 0;
    int32_t width = 0; // inner size
    int32_t height = 0;
    int32_t minWidth = 0; // inner minimum size
    int32_t minHeight = 0;
    bool resizable = false;
    bool reportMouse = true; // pointer moves become messages
    std::string title;
};

struct VekSystemInfo {
    std::string deviceName;   // machine
    std::string producerName; // vendor
    std::string cpuName;      // processor description
    std::string systemName;
    std::string systemVersion;
    uint64_t ramSize = 0;  // bytes
    uint64_t cpuClock = 0; // Hz
};

// What the program asks of the file requester.
struct VekFileRequest {
    std::string title;
    std::string drawer; // initial directory; empty means the per-user data directory
    std::string file;   // initial file name
    std::string pattern;
    bool saveMode = false;
    bool useProgramWindow = false; // over the program's window rather than the desktop
};

class VekPlatform {
public:
    virtual ~VekPlatform();

    // The platform the engine talks to; set once by the program (or a test).
    static VekPlatform* shared();
    static void setShared(VekPlatform* platform);

    // Start-up: 0, or a negative code with lastError() naming what failed.
    virtual int32_t init() = 0;
    virtual void shutdown() = 0;
    virtual const char* lastError() const = 0;

    // Time: a monotonic clock in microseconds; only differences matter.
    virtual int64_t monotonicMicros() = 0;

    // Waits until a message is queued or the monotonic clock reaches the deadline. Returns true
    // when a message is available.
    virtual bool waitMessage(int64_t deadlineMicros) = 0;
    // Takes the next queued message; false when none is left.
    virtual bool nextMessage(VekWindowMessage& out) = 0;

    // Display database. The desktop's mode may be asked before init (the preferences' defaults
    // are made before the display opens); false when there is no display to ask.
    virtual bool desktopMode(VekPlatformMode& out) = 0;
    virtual void displayModes(std::vector<VekPlatformMode>& out) = 0;
    virtual bool modeFromId(uint32_t modeId, VekPlatformMode& out) = 0;

    // GL context and the one window that carries it.
    virtual bool createGLContext() = 0;
    virtual void destroyGLContext() = 0;
    virtual bool attachGLContext() = 0;
    virtual void detachGLContext() = 0;
    virtual void swapBuffers() = 0;

    // The program's own full-screen display at the mode closest to the one asked for. The mode
    // actually chosen is stored in out. The window opened next covers it.
    virtual bool openScreen(const VekPlatformMode& mode, VekPlatformMode& out) = 0;
    virtual void closeScreen() = 0;
    virtual bool openWindow(const VekWindowSpec& spec) = 0;
    virtual void closeWindow() = 0;
    virtual bool windowInnerSize(int32_t& width, int32_t& height) = 0;
    virtual bool windowPosition(int32_t& left, int32_t& top) = 0;
    // Sizes of the window decoration: left + right and top + bottom. 0 when unknown.
    virtual void windowBorders(int32_t& horizontal, int32_t& vertical) = 0;
    virtual void moveWindowBy(int32_t dx, int32_t dy) = 0;
    virtual void sizeWindowBy(int32_t dw, int32_t dh) = 0;
    virtual bool isWindowActive() = 0;
    virtual void screenToFront() = 0;

    virtual void setPointerVisible(bool visible) = 0;

    // Requesters: the screen-mode requester is not available here (answers false: cancelled).
    virtual bool requestScreenMode(uint8_t minimumDepth, VekPlatformMode& out) = 0;
    // The file requester: true with the chosen path, false when the user cancelled.
    virtual bool requestFile(const VekFileRequest& request, std::string& path) = 0;

    virtual void systemInfo(VekSystemInfo& out) = 0;
    // Directories, each ending in a separator: where the program's data lies, and where the
    // user's preferences are kept (created when missing).
    virtual std::string programDirectory() = 0;
    virtual std::string preferencesDirectory() = 0;
    // Where files the user asks the program to write (reports) go by default, ending in a
    // separator (created when missing).
    virtual std::string userDataDirectory() = 0;

    // Priority of the program's task (stored only here).
    virtual void setTaskPriority(int32_t priority) = 0;

    // The sound output; null where there is none.
    virtual VekAudioBackend* audioBackend() = 0;
};

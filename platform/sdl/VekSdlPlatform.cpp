/*
 * Implements the platform on SDL2. While any instance lives, SIGINT and SIGTERM only set a flag,
 * which reading or waiting for messages turns into a Break message. SDL events are translated into
 * window messages held in a fixed ring queue: keys go through a scancode table to raw codes with
 * their typed character, and mouse, window and audio-end events are translated too. One hidden
 * window carrying the GL context is made together with the context; openWindow shows and shapes
 * it, and full screen reuses it at the mode openScreen chose. Display modes are merged by size,
 * and directories follow the XDG variables.
 */
#include "platform/sdl/VekSdlPlatform.h"

#include "core/io/VekFileSystem.h"
#include "platform/VekLinuxSystemInfo.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <thread>

namespace {

// Marks a scancode that has no raw code; such keys send no message.
constexpr uint8_t NoRaw = 0xFF;

struct ScancodeToRaw {
    SDL_Scancode scancode;
    uint8_t raw;
};

// Each key's position code, the raw code its messages carry: the main block row by row from the
// top left (the digits from 0x01, Q from 0x10, A from 0x20, Z from 0x31), the keypad's digits at
// the rows' ends, then the other keys from 0x40 and the modifiers from 0x60. A scancode not
// listed has none and sends nothing. The host's own table turns the code into an engine key.
constexpr ScancodeToRaw rawKeys[] = {
    {SDL_SCANCODE_GRAVE, 0x00},
    {SDL_SCANCODE_1, 0x01},
    {SDL_SCANCODE_2, 0x02},
    {SDL_SCANCODE_3, 0x03},
    {SDL_SCANCODE_4, 0x04},
    {SDL_SCANCODE_5, 0x05},
    {SDL_SCANCODE_6, 0x06},
    {SDL_SCANCODE_7, 0x07},
    {SDL_SCANCODE_8, 0x08},
    {SDL_SCANCODE_9, 0x09},
    {SDL_SCANCODE_0, 0x0A},
    {SDL_SCANCODE_MINUS, 0x0B},
    {SDL_SCANCODE_EQUALS, 0x0C},
    {SDL_SCANCODE_BACKSLASH, 0x0D},
    {SDL_SCANCODE_KP_0, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_KP_1, 0x1D},
    {SDL_SCANCODE_KP_2, 0x1E},
    {SDL_SCANCODE_KP_3, 0x1F},
    {SDL_SCANCODE_A, 0x20},
    {SDL_SCANCODE_S, 0x21},
    {SDL_SCANCODE_D, 0x22},
    {SDL_SCANCODE_F, 0x23},
    {SDL_SCANCODE_G, 0x24},
    {SDL_SCANCODE_H, 0x25},
    {SDL_SCANCODE_J, 0x26},
    {SDL_SCANCODE_K, 0x27},
    {SDL_SCANCODE_L, 0x28},
    {SDL_SCANCODE_SEMICOLON, 0x29},
    {SDL_SCANCODE_APOSTROPHE, 0x2A},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_KP_4, 0x2D},
    {SDL_SCANCODE_KP_5, 0x2E},
    {SDL_SCANCODE_KP_6, 0x2F},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x30},
    {SDL_SCANCODE_Z, 0x31},
    {SDL_SCANCODE_X, 0x32},
    {SDL_SCANCODE_C, 0x33},
    {SDL_SCANCODE_V, 0x34},
    {SDL_SCANCODE_B, 0x35},
    {SDL_SCANCODE_N, 0x36},
    {SDL_SCANCODE_M, 0x37},
    {SDL_SCANCODE_COMMA, 0x38},
    {SDL_SCANCODE_PERIOD, 0x39},
    {SDL_SCANCODE_SLASH, 0x3A},
    {SDL_SCANCODE_KP_PERIOD, 0x3C},
    {SDL_SCANCODE_KP_7, 0x3D},
    {SDL_SCANCODE_KP_8, 0x3E},
    {SDL_SCANCODE_KP_9, 0x3F},
    {SDL_SCANCODE_SPACE, 0x40},
    {SDL_SCANCODE_BACKSPACE, 0x41},
    {SDL_SCANCODE_TAB, 0x42},
    {SDL_SCANCODE_KP_ENTER, 0x43},
    {SDL_SCANCODE_RETURN, 0x44},
    {SDL_SCANCODE_ESCAPE, 0x45},
    {SDL_SCANCODE_DELETE, 0x46},
    {SDL_SCANCODE_INSERT, 0x47},
    {SDL_SCANCODE_PAGEUP, 0x48},
    {SDL_SCANCODE_PAGEDOWN, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_F11, 0x4B},
    {SDL_SCANCODE_UP, 0x4C},
    {SDL_SCANCODE_DOWN, 0x4D},
    {SDL_SCANCODE_RIGHT, 0x4E},
    {SDL_SCANCODE_LEFT, 0x4F},
    {SDL_SCANCODE_F1, 0x50},
    {SDL_SCANCODE_F2, 0x51},
    {SDL_SCANCODE_F3, 0x52},
    {SDL_SCANCODE_F4, 0x53},
    {SDL_SCANCODE_F5, 0x54},
    {SDL_SCANCODE_F6, 0x55},
    {SDL_SCANCODE_F7, 0x56},
    {SDL_SCANCODE_F8, 0x57},
    {SDL_SCANCODE_F9, 0x58},
    {SDL_SCANCODE_F10, 0x59},
    {SDL_SCANCODE_KP_DIVIDE, 0x5C},
    {SDL_SCANCODE_KP_MULTIPLY, 0x5D},
    {SDL_SCANCODE_KP_PLUS, 0x5E},
    {SDL_SCANCODE_HELP, 0x5F},
    {SDL_SCANCODE_LSHIFT, 0x60},
    {SDL_SCANCODE_RSHIFT, 0x61},
    {SDL_SCANCODE_CAPSLOCK, 0x62},
    {SDL_SCANCODE_LCTRL, 0x63},
    {SDL_SCANCODE_RCTRL, 0x63},
    {SDL_SCANCODE_LALT, 0x64},
    {SDL_SCANCODE_RALT, 0x65},
    {SDL_SCANCODE_LGUI, 0x66},
    {SDL_SCANCODE_RGUI, 0x67},
    {SDL_SCANCODE_SCROLLLOCK, 0x6B},
    {SDL_SCANCODE_PRINTSCREEN, 0x6C},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x6D},
    {SDL_SCANCODE_PAUSE, 0x6E},
    {SDL_SCANCODE_F12, 0x6F},
    {SDL_SCANCODE_HOME, 0x70},
    {SDL_SCANCODE_END, 0x71},
};

// Expands the sparse rawKeys list at compile time into a table indexed by scancode, with every
// unlisted entry holding NoRaw. Both Ctrl keys map to 0x63, so left and right Ctrl send the same
// code.
struct RawTable {
    uint8_t raw[SDL_NUM_SCANCODES];
    constexpr RawTable() : raw() {
        for (auto& entry : raw)
            entry = NoRaw;
        for (const ScancodeToRaw& entry : rawKeys)
            raw[entry.scancode] = entry.raw;
    }
};
constexpr RawTable rawTable;

// Relies on SDL's scancode order, in which the keypad keys run without a gap from divide to
// period, keypad Enter included.
bool isKeypad(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

// The characters the keymap gives to keys that produce no text event.
uint16_t controlCharacter(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_DELETE:
        return 127;
    default:
        return 0;
    }
}

// The first code point of a UTF-8 text as one UTF-16 unit; 0 when outside the basic plane or
// malformed.
uint16_t firstCharacter(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] < 0x80)
        return s[0];
    // Two-byte sequence: é (C3 A9) gives (0x03 << 6) | 0x29 = 0xE9. A failed continuation check on
    // the terminator stops before reading past the text.
    if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80)
        return uint16_t(((s[0] & 0x1F) << 6) | (s[1] & 0x3F));
    // Three-byte sequence: € (E2 82 AC) gives 0x2000 | 0x80 | 0x2C = 0x20AC. Surrogate values are
    // refused, and four-byte sequences fall through to 0.
    if ((s[0] & 0xF0) == 0xE0 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
        uint16_t c = uint16_t(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
        return (c >= 0xD800 && c <= 0xDFFF) ? 0 : c;
    }
    return 0;
}

// Sizes are clamped into 16 bits, and a refresh rate in Hz becomes millihertz (60 gives 60000),
// with an unknown rate staying 0. The id depends on the size alone, so modes that differ only in
// depth or rate share an id.
VekPlatformMode toPlatformMode(const SDL_DisplayMode& mode) {
    VekPlatformMode out;
    out.width = uint16_t(std::clamp(mode.w, 0, 65535));
    out.height = uint16_t(std::clamp(mode.h, 0, 65535));
    out.depth = uint8_t(SDL_BITSPERPIXEL(mode.format));
    out.refreshMilliHz = mode.refresh_rate > 0 ? uint32_t(mode.refresh_rate) * 1000u : 0;
    out.modeId = VekSdlPlatform::modeIdOf(out.width, out.height);
    return out;
}

} // namespace

namespace {

// Interrupts are caught by our own handler from the first moment, so one that arrives during
// start-up ends the program like any later one instead of killing it. SDL leaves a handler that
// is not the default alone, so this flag is the only route.
volatile std::sig_atomic_t interruptPending = 0;
// Counts live instances, so the first one installs the handlers and the last one restores the
// previous ones.
int platformsAlive = 0;
// The handlers found when the first instance installed its own; the destructor puts them back.
struct sigaction previousInt;
struct sigaction previousTerm;

// Only sets the flag; takeInterrupt makes the Break message later, on the thread that reads
// messages.
void noteInterrupt(int) {
    interruptPending = 1;
}

} // namespace

// A null name falls back to a default. The name titles the window and names the folders under the
// XDG directories.
VekSdlPlatform::VekSdlPlatform(const char* appName) : appName_(appName ? appName : "vekora") {
    if (platformsAlive++ == 0) {
        struct sigaction action {};
        action.sa_handler = noteInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt);
        sigaction(SIGTERM, &action, &previousTerm);
    }
}

VekSdlPlatform::~VekSdlPlatform() {
    // SDL is shut down before the last instance restores the previous signal handlers.
    shutdown();
    if (--platformsAlive == 0) {
        sigaction(SIGINT, &previousInt, nullptr);
        sigaction(SIGTERM, &previousTerm, nullptr);
    }
}

void VekSdlPlatform::takeInterrupt() {
    // Several signals that arrive before one read become a single Break; push drops it if the
    // queue is full.
    if (!interruptPending)
        return;
    interruptPending = 0;
    VekWindowMessage message;
    message.messageClass = VekWindowMessage::Break;
    push(message);
}

void VekSdlPlatform::setError(const char* what) {
    error_ = what;
    // SDL's own error text is appended when there is one, giving for example "could not open the
    // video system: " followed by SDL's message.
    const char* detail = SDL_GetError();
    if (detail && *detail) {
        error_ += ": ";
        error_ += detail;
    }
}

// Starts SDL's video and events once. videoSystem_ tracks the start, so desktopMode and init share
// it and init carries on with a start desktopMode made.
bool VekSdlPlatform::startVideoSystem() {
    if (videoSystem_)
        return true;
    // noDisplay_ remembers a fallback already seen, so SDL is not started again for nothing. A
    // plain SDL_Init failure sets nothing and may be retried.
    if (noDisplay_ || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    // Where no desktop answers, SDL falls back to a driver that shows nothing: a show played
    // where nobody sees it is no start, unless that driver was asked for.
    if (showsNothingUnasked(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        SDL_Quit();
        noDisplay_ = true;
        return false;
    }
    videoSystem_ = true;
    return true;
}

// Example: driver "dummy" with the hint "x11,dummy" gives false because it was asked for; with no
// hint it gives true. The hint is a comma-separated list and names compare without case.
bool VekSdlPlatform::showsNothingUnasked(const char* driver, const char* requested) {
    if (!driver ||
        (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
        return false;
    const size_t length = SDL_strlen(driver);
    for (const char* name = requested; name && *name;) {
        const char* end = SDL_strchr(name, ',');
        const size_t nameLength = end ? size_t(end - name) : SDL_strlen(name);
        if (nameLength == length && SDL_strncasecmp(name, driver, length) == 0)
            return false;
        name = end ? end + 1 : nullptr;
    }
    return true;
}

void VekSdlPlatform::stopVideoSystem() {
    if (!videoSystem_)
        return;
    SDL_Quit();
    videoSystem_ = false;
}

int32_t VekSdlPlatform::init() {
    // A second init after a successful one does nothing.
    if (videoOpen_)
        return 0;
    if (!startVideoSystem()) {
        // noDisplay_ here means SDL started but fell back to a driver that shows nothing; any
        // other failure carries SDL's message.
        if (noDisplay_)
            error_ = "there is no display to open the window on: set DISPLAY (X11) or "
                     "WAYLAND_DISPLAY (Wayland) to a running desktop";
        else
            setError("could not open the video system");
        return -1;
    }
    videoOpen_ = true;
    // Loads the default GL library. On failure the video start is undone and -5 is returned,
    // distinct from -1 for no video.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        setError("could not load the OpenGL library");
        stopVideoSystem();
        videoOpen_ = false;
        return -5;
    }
    // Text input is on, so key presses are followed by the text events that characterFollowing
    // reads.
    SDL_StartTextInput();
    loadDisplayModes();
    return 0;
}

void VekSdlPlatform::shutdown() {
    // Before init, or after a failed one, only a video start made by desktopMode may need
    // stopping.
    if (!videoOpen_) {
        // Started only to tell the desktop's mode.
        stopVideoSystem();
        return;
    }
    // Audio is closed before SDL quits, and the context and window go before the GL library is
    // unloaded.
    audio_.close();
    destroyGLContext();
    SDL_GL_UnloadLibrary();
    stopVideoSystem();
    videoOpen_ = false;
    // Undelivered messages are dropped. queueHead_ may stay anywhere, since only the count decides
    // whether the queue is empty.
    queueCount_ = 0;
}

int64_t VekSdlPlatform::monotonicMicros() {
    using namespace std::chrono;
    // steady_clock never goes backwards; its epoch is arbitrary, so only differences mean
    // anything.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void VekSdlPlatform::push(const VekWindowMessage& message) {
    // A full queue means nobody reads: newer messages are dropped rather than old ones.
    if (queueCount_ == QueueSize)
        return;
    // Head plus count, modulo QueueSize, is the slot behind the newest message, wrapping round to
    // the start of the array.
    queue_[(queueHead_ + queueCount_) % QueueSize] = message;
    ++queueCount_;
}

bool VekSdlPlatform::nextMessage(VekWindowMessage& out) {
    // A pending signal is queued first, so its Break comes before any event polled in this call.
    takeInterrupt();
    if (queueCount_ == 0) {
        SDL_Event event;
        // Polling stops as soon as one event yields a message, and the rest wait in SDL's queue
        // for later calls. Many events yield nothing, such as unlisted keys or anything while the
        // window is hidden. Nothing is polled once video is closed.
        while (queueCount_ == 0 && videoOpen_ && SDL_PollEvent(&event))
            translate(event);
        if (queueCount_ == 0)
            return false;
    }
    // Messages come out oldest first.
    out = queue_[queueHead_];
    queueHead_ = (queueHead_ + 1) % QueueSize;
    --queueCount_;
    return true;
}

// Loops until a message is queued. It returns false only when video is closed, or when the
// deadline has passed and SDL has no event left.
bool VekSdlPlatform::waitMessage(int64_t deadlineMicros) {
    SDL_Event event;
    while (queueCount_ == 0) {
        takeInterrupt();
        if (queueCount_ != 0)
            break;
        if (!videoOpen_)
            return false;
        int64_t remaining = deadlineMicros - monotonicMicros();
        // Past the deadline, events already waiting are still translated one at a time; false
        // comes only once SDL has none.
        if (remaining <= 0) {
            if (!SDL_PollEvent(&event))
                return false;
            translate(event);
            continue;
        }
        if (remaining >= 1000) {
            // Waits are cut into slices so an interrupt is seen soon even during a long wait.
            int ms = int(std::min<int64_t>(remaining / 1000, InterruptSliceMs));
            if (SDL_WaitEventTimeout(&event, ms))
                translate(event);
            continue;
        }
        // Less than a millisecond left: no event wait is that fine-grained, so sleep it off.
        if (SDL_PollEvent(&event)) {
            translate(event);
            continue;
        }
        // After the sleep the deadline has passed, so the next pass takes the polling path above.
        std::this_thread::sleep_for(std::chrono::microseconds(remaining));
    }
    return true;
}

// Both Ctrl keys give the single Control bit, while Shift, Alt and GUI keep left and right apart.
// Num lock and other modifiers set nothing, and of the buttons only left, right and middle count.
uint16_t VekSdlPlatform::qualifierFromState(uint16_t keyModifiers, uint32_t buttons) const {
    uint16_t q = 0;
    if (keyModifiers & KMOD_LSHIFT)
        q |= VekQualifier::LeftShift;
    if (keyModifiers & KMOD_RSHIFT)
        q |= VekQualifier::RightShift;
    if (keyModifiers & KMOD_CAPS)
        q |= VekQualifier::CapsLock;
    if (keyModifiers & KMOD_CTRL)
        q |= VekQualifier::Control;
    if (keyModifiers & KMOD_LALT)
        q |= VekQualifier::LeftAlt;
    if (keyModifiers & KMOD_RALT)
        q |= VekQualifier::RightAlt;
    if (keyModifiers & KMOD_LGUI)
        q |= VekQualifier::LeftCommand;
    if (keyModifiers & KMOD_RGUI)
        q |= VekQualifier::RightCommand;
    if (buttons & SDL_BUTTON_LMASK)
        q |= VekQualifier::LeftButton;
    if (buttons & SDL_BUTTON_RMASK)
        q |= VekQualifier::RightButton;
    if (buttons & SDL_BUTTON_MMASK)
        q |= VekQualifier::MiddleButton;
    return q;
}

uint16_t VekSdlPlatform::characterFollowing(const SDL_KeyboardEvent& key) {
    // The text event of a press is queued right behind it; any other next event means none.
    SDL_Event next;
    // Peeks at the very next event of any type. Only a text event is then removed, so translate
    // never sees it as an event of its own.
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        // Only the first character counts; any further characters in the same text event are
        // dropped.
        return firstCharacter(next.text.text);
    }
    // Keys with no text get their control character, for example 13 for Return; keys such as F1
    // get 0.
    return controlCharacter(key.keysym.scancode);
}

// Turns one SDL event into at most one queued message. Quit becomes Break even with no window
// shown. Window, key and mouse events count only while the window is shown, and any other event is
// dropped unless it is an audio end.
void VekSdlPlatform::translate(const SDL_Event& event) {
    VekWindowMessage message;
    switch (event.type) {
    case SDL_QUIT:
        message.messageClass = VekWindowMessage::Break;
        push(message);
        return;
    case SDL_WINDOWEVENT:
        // Events that arrive while the window is hidden are ignored, for example during its
        // creation or after closeWindow.
        if (!windowShown_)
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            message.messageClass = VekWindowMessage::CloseWindow;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            message.messageClass = VekWindowMessage::NewSize;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            message.messageClass = VekWindowMessage::ActiveWindow;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            message.messageClass = VekWindowMessage::InactiveWindow;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            message.messageClass = VekWindowMessage::RefreshWindow;
            break;
        default:
            return;
        }
        push(message);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (!windowShown_)
            return;
        SDL_Scancode scancode = event.key.keysym.scancode;
        uint8_t raw = rawKeyOf(scancode);
        if (raw == NoRaw)
            return;
        bool press = event.type == SDL_KEYDOWN;
        uint16_t character;
        if (press) {
            character = characterFollowing(event.key);
            // The character is remembered per scancode, because a release has no text event but
            // should carry the same character as its press.
            characterOfScancode_[scancode] = character;
        } else {
            character = characterOfScancode_[scancode];
        }
        int x = 0;
        int y = 0;
        // Key events carry no pointer data, so position and buttons are read from SDL's current
        // state.
        uint32_t buttons = SDL_GetMouseState(&x, &y);
        message.messageClass = VekWindowMessage::RawKey;
        // Bit 0x80 marks a release: A (0x20) sends 0x20 when pressed and 0xA0 when released.
        message.code = uint16_t(press ? raw : raw | 0x80);
        message.qualifier = qualifierFromState(event.key.keysym.mod, buttons);
        if (isKeypad(scancode))
            message.qualifier |= VekQualifier::NumericPad;
        if (event.key.repeat)
            message.qualifier |= VekQualifier::Repeat;
        message.character = character;
        message.mouseX = x;
        message.mouseY = y;
        push(message);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!windowShown_)
            return;
        uint16_t code;
        switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            // Buttons use codes 0x68 to 0x6A, with 0x80 added on release as for keys. Other
            // buttons, such as the side buttons, send nothing.
            code = 0x68;
            break;
        case SDL_BUTTON_RIGHT:
            code = 0x69;
            break;
        case SDL_BUTTON_MIDDLE:
            code = 0x6A;
            break;
        default:
            return;
        }
        message.messageClass = VekWindowMessage::MouseButtons;
        message.code = uint16_t(event.type == SDL_MOUSEBUTTONDOWN ? code : code | 0x80);
        message.qualifier =
            qualifierFromState(uint16_t(SDL_GetModState()), SDL_GetMouseState(nullptr, nullptr));
        message.mouseX = event.button.x;
        message.mouseY = event.button.y;
        push(message);
        return;
    }
    case SDL_MOUSEMOTION:
        // Motion is also dropped when the window was opened with reportMouse false.
        if (!windowShown_ || !reportMouse_)
            return;
        message.messageClass = VekWindowMessage::MouseMove;
        message.qualifier = qualifierFromState(uint16_t(SDL_GetModState()), event.motion.state);
        message.mouseX = event.motion.x;
        message.mouseY = event.motion.y;
        push(message);
        return;
    default:
        // endEventType is 0 until audio first opens; the type check keeps that 0 from ever
        // matching an event.
        if (event.type != 0 && event.type == VekSdlAudioBackend::endEventType()) {
            message.messageClass = VekWindowMessage::AudioEnd;
            // The token is read back out of the pointer field that postEnd stored it in.
            message.token = uint64_t(reinterpret_cast<uintptr_t>(event.user.data1));
            push(message);
        }
        return;
    }
}

uint8_t VekSdlPlatform::rawKeyOf(SDL_Scancode scancode) {
    // An out-of-range scancode gets NoRaw instead of indexing past the table.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return NoRaw;
    return rawTable.raw[scancode];
}

uint32_t VekSdlPlatform::modeIdOf(int width, int height) {
    // Width goes in the high 16 bits and height in the low 16: 1920×1080 gives 0x07800438. Only
    // 65535×65535 would give 0xFFFFFFFF.
    uint32_t id = (uint32_t(width & 0xFFFF) << 16) | uint32_t(height & 0xFFFF);
    // Neither "no mode" nor the invalid id may come out of a real mode.
    if (id == 0xFFFFFFFF)
        id = 0xFFFFFFFE;
    return id;
}

void VekSdlPlatform::loadDisplayModes() {
    // Rebuilt from scratch on each init.
    modes_.clear();
    // Only display 0 is listed; a negative count from an error runs the loop zero times.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode sdlMode;
        if (SDL_GetDisplayMode(0, i, &sdlMode) != 0 || sdlMode.w <= 0 || sdlMode.h <= 0)
            continue;
        VekPlatformMode mode = toPlatformMode(sdlMode);
        // Modes of one size merge into one entry that keeps the highest depth and the highest
        // refresh, which may come from different SDL modes. The id carries only the size.
        auto same = std::find_if(modes_.begin(), modes_.end(), [&](const VekPlatformMode& m) {
            return m.width == mode.width && m.height == mode.height;
        });
        if (same == modes_.end()) {
            modes_.push_back(mode);
        } else {
            same->depth = std::max(same->depth, mode.depth);
            same->refreshMilliHz = std::max(same->refreshMilliHz, mode.refreshMilliHz);
        }
    }
    // The desktop's own mode is always offered, even where the list leaves it out.
    VekPlatformMode desktop;
    VekPlatformMode listed;
    // The desktop's id comes from the same size formula, so it is added only when no listed mode
    // has its size.
    if (desktopMode(desktop) && !modeFromId(desktop.modeId, listed))
        modes_.push_back(desktop);
}

bool VekSdlPlatform::desktopMode(VekPlatformMode& out) {
    // The preferences' defaults ask before anything is open: the video system starts for the
    // answer (once; init carries on with it), so a first start is sized by the real desktop.
    if (!videoOpen_ && !videoSystem_ && !desktopAskedEarly_) {
        desktopAskedEarly_ = true;
        startVideoSystem();
    }
    SDL_DisplayMode mode;
    // Fails while the video system is not running, for example after SDL fell back to a driver
    // that shows nothing.
    if (!videoSystem_ || SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return false;
    out = toPlatformMode(mode);
    return true;
}

void VekSdlPlatform::displayModes(std::vector<VekPlatformMode>& out) {
    out = modes_;
}

bool VekSdlPlatform::modeFromId(uint32_t modeId, VekPlatformMode& out) {
    for (const VekPlatformMode& mode : modes_) {
        if (mode.modeId == modeId) {
            out = mode;
            return true;
        }
    }
    return false;
}

bool VekSdlPlatform::createGLContext() {
    if (context_)
        return true;
    if (!videoOpen_) {
        error_ = "the video system is not open";
        return false;
    }
    // A compatibility profile is requested because engine code calls GL 1.x directly. It has 8
    // bits per colour channel and double buffering.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // A 24-bit depth buffer is tried first, then 16. Each try makes a fresh hidden 640×360 window,
    // since the attributes take effect when a window is made; a window whose context fails is
    // destroyed.
    for (int depthBits : {24, 16}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
        window_ =
            SDL_CreateWindow(appName_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             640, 360, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_)
            continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            // These sizes let fitOffscreenSurface tell when the window has outgrown the surface it
            // was made with.
            surfaceWidth_ = 640;
            surfaceHeight_ = 360;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        setError("could not create an OpenGL context");
        return false;
    }
    // As smooth as the display allows: adaptive sync where offered, else plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    // The context is left detached after creation; attachGLContext makes it current.
    SDL_GL_MakeCurrent(window_, nullptr);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Only the offscreen driver needs the surface refitting done by fitOffscreenSurface.
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    return true;
}

// SDL's offscreen driver gives a window a pbuffer of the size the window had when it was made and
// never resizes it: everything drawn beyond it would be lost. A window whose size changed is made
// again at its new size and the context moved onto it.
void VekSdlPlatform::fitOffscreenSurface() {
    if (!offscreen_ || !window_ || !context_)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Sizes are compared with those the surface was made at, not with the window's previous size.
    if (w == surfaceWidth_ && h == surfaceHeight_)
        return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // Visibility, border and resizability carry over, and OpenGL is added so the context can be
    // used on the new window.
    const Uint32 keptFlags =
        SDL_GetWindowFlags(window_) &
        (SDL_WINDOW_HIDDEN | SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE);
    SDL_Window* fresh =
        SDL_CreateWindow(SDL_GetWindowTitle(window_), x, y, w, h, SDL_WINDOW_OPENGL | keptFlags);
    if (!fresh)
        return;
    // The context moves to the fresh window only if it was current; otherwise the next
    // attachGLContext picks up window_.
    const bool current = SDL_GL_GetCurrentContext() == context_;
    // If the move fails, the old window and its surface size are kept.
    if (current && SDL_GL_MakeCurrent(fresh, context_) != 0) {
        SDL_DestroyWindow(fresh);
        return;
    }
    SDL_DestroyWindow(window_);
    window_ = fresh;
    surfaceWidth_ = w;
    surfaceHeight_ = h;
}

void VekSdlPlatform::destroyGLContext() {
    if (context_) {
        // The context is detached and deleted before the window it was made on. The shown and
        // screen flags reset because the window itself is gone.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    windowShown_ = false;
    screenOpen_ = false;
}

bool VekSdlPlatform::attachGLContext() {
    if (!context_ || !window_)
        return false;
    // Makes the context current on the one window, which may be hidden at this point.
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        setError("could not attach the OpenGL context");
        return false;
    }
    return true;
}

void VekSdlPlatform::detachGLContext() {
    if (window_)
        SDL_GL_MakeCurrent(window_, nullptr);
}

void VekSdlPlatform::swapBuffers() {
    // Nothing is swapped while the window is hidden.
    if (window_ && windowShown_)
        SDL_GL_SwapWindow(window_);
}

// Only chooses and remembers the mode for openWindow; nothing is shown or switched yet.
bool VekSdlPlatform::openScreen(const VekPlatformMode& mode, VekPlatformMode& out) {
    if (!videoOpen_)
        return false;
    SDL_DisplayMode wanted{};
    wanted.w = mode.width;
    wanted.h = mode.height;
    SDL_DisplayMode chosen{};
    // A size of 0, or no close match, falls back to the desktop's mode. openWindow then covers it
    // with desktop full screen instead of a mode switch.
    if (mode.width > 0 && mode.height > 0 && SDL_GetClosestDisplayMode(0, &wanted, &chosen)) {
        screenIsDesktop_ = false;
    } else if (SDL_GetDesktopDisplayMode(0, &chosen) == 0) {
        screenIsDesktop_ = true;
    } else {
        setError("no display mode for full screen");
        return false;
    }
    screenMode_ = chosen;
    screenOpen_ = true;
    out = toPlatformMode(chosen);
    return true;
}

void VekSdlPlatform::closeScreen() {
    // Only leaves full screen; the window stays as it is until openWindow or closeWindow.
    if (window_ && screenOpen_)
        SDL_SetWindowFullscreen(window_, 0);
    screenOpen_ = false;
}

bool VekSdlPlatform::openWindow(const VekWindowSpec& spec) {
    // The window exists only together with the GL context, so createGLContext must come first.
    if (!window_) {
        error_ = "there is no window without a GL context";
        return false;
    }
    SDL_SetWindowTitle(window_, spec.title.c_str());
    reportMouse_ = spec.reportMouse;
    // onScreen without an open screen falls through to a desktop window.
    if (spec.onScreen && screenOpen_) {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowResizable(window_, SDL_FALSE);
        // A window manager places a full-screen window itself; without one (a bare X server) the
        // window would keep the corner it had as a smaller window.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0)
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, screenMode_.w, screenMode_.h);
        bool fullscreen = false;
        // A real mode switch is tried only for a chosen non-desktop mode. When it fails, or for
        // the desktop mode, desktop full screen at the current resolution is used.
        if (!screenIsDesktop_ && SDL_SetWindowDisplayMode(window_, &screenMode_) == 0)
            fullscreen = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
        if (!fullscreen)
            fullscreen = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        if (!fullscreen) {
            setError("could not switch to full screen");
            return false;
        }
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, spec.resizable ? SDL_TRUE : SDL_FALSE);
        // Full screen is left first, and any size or minimum of 0 or less becomes 1.
        SDL_SetWindowMinimumSize(window_, std::max(1, spec.minWidth), std::max(1, spec.minHeight));
        SDL_SetWindowSize(window_, std::max(1, spec.width), std::max(1, spec.height));
        SDL_SetWindowPosition(window_, spec.left, spec.top);
    }
    // The offscreen surface is refitted to the new size before the window is shown.
    fitOffscreenSurface();
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    windowShown_ = true;
    return true;
}

void VekSdlPlatform::closeWindow() {
    if (!window_)
        return;
    // Full screen is left before hiding. screenOpen_ stays set, so the next onScreen openWindow
    // goes full screen again.
    if (screenOpen_)
        SDL_SetWindowFullscreen(window_, 0);
    SDL_HideWindow(window_);
    windowShown_ = false;
}

bool VekSdlPlatform::windowInnerSize(int32_t& width, int32_t& height) {
    if (!window_)
        return false;
    int w = 0;
    int h = 0;
    // This is the drawable size in pixels, which can differ from the window's size on high-density
    // displays.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    width = w;
    height = h;
    return true;
}

bool VekSdlPlatform::windowPosition(int32_t& left, int32_t& top) {
    if (!window_)
        return false;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    left = x;
    top = y;
    return true;
}

void VekSdlPlatform::windowBorders(int32_t& horizontal, int32_t& vertical) {
    int top = 0, left = 0, bottom = 0, right = 0;
    horizontal = 0;
    vertical = 0;
    // SDL gives top, left, bottom and right; when it fails both sums stay 0.
    if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        horizontal = left + right;
        vertical = top + bottom;
    }
}

void VekSdlPlatform::moveWindowBy(int32_t dx, int32_t dy) {
    if (!window_)
        return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_SetWindowPosition(window_, x + dx, y + dy);
}

void VekSdlPlatform::sizeWindowBy(int32_t dw, int32_t dh) {
    if (!window_)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Each side is kept at least 1 pixel, and the offscreen surface follows the new size.
    SDL_SetWindowSize(window_, std::max(1, w + dw), std::max(1, h + dh));
    fitOffscreenSurface();
}

bool VekSdlPlatform::isWindowActive() {
    // True only while the shown window holds the input focus.
    return window_ && windowShown_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

void VekSdlPlatform::screenToFront() {
    if (window_)
        SDL_RaiseWindow(window_);
}

void VekSdlPlatform::setPointerVisible(bool visible) {
    if (videoOpen_)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool VekSdlPlatform::requestScreenMode(uint8_t, VekPlatformMode&) {
    // Always answers cancelled and leaves out untouched.
    return false;
}

void VekSdlPlatform::systemInfo(VekSystemInfo& out) {
    VekLinuxSystemInfo::read(out);
}

std::string VekSdlPlatform::programDirectory() {
    // A non-empty override variable wins, with a slash added when it does not end in one.
    const char* override = std::getenv("FLUTTERINE_PROGDIR");
    if (override && *override) {
        std::string directory = override;
        if (directory.back() != '/')
            directory += '/';
        return directory;
    }
    std::string directory;
    // Otherwise SDL's base path is used, or "./" when SDL cannot tell.
    if (char* base = SDL_GetBasePath()) {
        directory = base;
        SDL_free(base);
    }
    return directory.empty() ? std::string("./") : directory;
}

namespace {

// "<base>/<app>/" under an XDG variable, else under $HOME/<fallback>; "./" without a home.
// Each level is created in turn, so a fresh home gets its .config or .local/share too.
std::string xdgDirectory(const char* variable, const char* fallback, const std::string& app) {
    std::string base;
    const char* xdg = std::getenv(variable);
    // An empty or relative XDG value is ignored, and so is a HOME that is not absolute.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/')
            return std::string("./");
        base = std::string(home) + "/" + fallback;
    }
    std::string directory = base + "/" + app + "/";
    // Each prefix that ends before a slash is made in turn, skipping the root. For base
    // /home/me/.config and app x it tries /home, /home/me, /home/me/.config, then
    // /home/me/.config/x. A level that exists already is fine; any other error stops the loop, and
    // the path is returned all the same.
    for (size_t slash = 1; slash < directory.size(); ++slash) {
        if (directory[slash] != '/')
            continue;
        std::string level = directory.substr(0, slash);
        if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            break;
    }
    return directory;
}

} // namespace

std::string VekSdlPlatform::preferencesDirectory() {
    return xdgDirectory("XDG_CONFIG_HOME", ".config", appName_);
}

std::string VekSdlPlatform::userDataDirectory() {
    return xdgDirectory("XDG_DATA_HOME", ".local/share", appName_);
}

// There is no requester to show: the initial path is the answer. In save mode the path is
// printed so the user knows where the file went.
bool VekSdlPlatform::requestFile(const VekFileRequest& request, std::string& path) {
    // An empty drawer means the user data directory.
    path = request.drawer.empty() ? userDataDirectory() : request.drawer;
    if (!request.file.empty()) {
        VekFileSystem::appendSeparator(path);
        path += request.file;
    }
    // Nothing is printed in load mode, and the answer is true either way: this requester is never
    // cancelled.
    if (request.saveMode) {
        std::printf("%s: %s\n", request.title.empty() ? "Saving" : request.title.c_str(),
                    path.c_str());
        std::fflush(stdout);
    }
    return true;
}

// The main loop: the frame timer, one frame per tick, and the window's input.
#include "host/Host.h"

#include "app/VekApplication.h"
#include "app/VekAudio.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "demo/launcher/LauncherApp.h"
#include "host/HostKeyMap.h"
#include "platform/VekPlatform.h"

#include <limits>

// Each pass sleeps in waitMessage until a message comes or the pending deadline passes (with no
// timer pending there is no deadline), drains the messages, then runs at most one frame if the
// deadline has come. A quit from the messages or a frame, or any recorded failure, ends the loop.
int32_t Host::runLoop() {
    for (;;) {
        int64_t deadline =
            state_.timerPending ? state_.timerDeadline : std::numeric_limits<int64_t>::max();
        if (platform_.waitMessage(deadline) && handleWindowMessages())
            break;
        if (state_.timerPending && platform_.monotonicMicros() >= state_.timerDeadline) {
            // Pending is cleared before the tick, so frameTick's own startFrameTimer sets the next
            // deadline; a tick that ends the program leaves none.
            state_.timerPending = 0;
            if (frameTick())
                break;
        }
        if (!failure_.empty())
            break;
    }
    return failure_.empty() ? 0 : 1;
}

int32_t Host::frameTick() {
    state_.tickStartTime = platform_.monotonicMicros();
    // The next tick is due one interval after this one was due, not after it woke: waking late
    // must not lengthen every frame.
    int64_t deadline = state_.timerDeadline + state_.frameInterval;

    // Toggles asked for by key chords or by requestFullscreen/requestWindowed are carried out
    // here, at the start of a tick, never while messages are handled.
    if (state_.fullscreenToggleRequested == 1) {
        toggleFullscreen(!state_.screen);
        state_.fullscreenToggleRequested = 0;
    }

    int32_t result = frameUpdate();

    // A frame slower than that is followed at once, and the cadence starts again from there
    // rather than building up.
    int64_t now = platform_.monotonicMicros();
    // Example: interval 16664, due at 1000000, so the next is due at 1016664; done at 1005000, the
    // wait is 11664. Done at 1020000, the wait is 1 µs.
    startFrameTimer(now < deadline ? deadline - now : 1);
    return result;
}

int32_t Host::frameUpdate() {
    // Example: 2500000 µs gives 2.5 seconds and 2500 milliseconds.
    double seconds = double(state_.tickStartTime) * 0.000001;
    VekCoreClock::setSeconds(seconds);
    VekCoreClock::setMilliseconds(uint64_t(seconds * 1000.0));

    VekDevice* device = VekDevice::shared();
    // A resize is taken only with a window and a device; otherwise it stays pending.
    if (state_.resizePending == 1 && state_.window && device) {
        state_.resizePending = 0;
        int32_t width = 0;
        int32_t height = 0;
        platform_.windowInnerSize(width, height);
        if (device->displaySizeDiffers(float(width), float(height)) ||
            device->pixelAspect() != 1.0f) {
            float oldWidth = device->displayWidth();
            float oldHeight = device->displayHeight();
            float oldAspect = device->pixelAspect();
            device->setPixelAspect(1.0f);
            device->setDisplaySize(float(width), float(height));
            // Orientation is 1 when the area is taller than wide. The context is re-attached and
            // the application gets the old and new sizes.
            device->setOrientation(width < height ? 1 : 0);
            attachGLContext();
            if (state_.application)
                state_.application->displayResized(oldWidth, oldHeight, oldAspect, width, height,
                                                   1.0);
        }
    }

    // With running at 0 or no application, a tick updates the clock and device but neither steps
    // nor swaps.
    if (state_.running != 1 || !state_.application)
        return 0;

    int8_t result = state_.application->step();
    // Step result 1 returns without swapping; 2 means the application finished; any other value
    // swaps and goes on.
    if (result == 1)
        return 0;
    if (result == 2) {
        VekApplication* finished = state_.application;
        // A launcher that finishes on anything but its quit activity starts the demo in its place.
        // Any other finish stops the timer and quits after one last swap.
        if (finished->runMode() == int16_t(RunMode::Launcher) &&
            finished->currentActivityId() != LauncherApp::QuitActivity) {
            setRunMode(RunMode::Demo);
            if (!state_.window) {
                fail(std::string("could not open the window: ") + platform_.lastError());
                return 1;
            }
            platform_.swapBuffers();
            return 0;
        }
        abortFrameTimer();
        platform_.swapBuffers();
        return 1;
    }
    platform_.swapBuffers();
    return 0;
}

// Drains every queued message in one call and returns 1 when any of them asked to quit. After
// that, later key messages are not passed on.
int16_t Host::handleWindowMessages() {
    int16_t quit = 0;
    VekWindowMessage message;
    while (platform_.nextMessage(message)) {
        VekApplication* application = state_.application;
        VekPoint2I position(message.mouseX, message.mouseY);
        switch (message.messageClass) {
        case VekWindowMessage::CloseWindow:
        case VekWindowMessage::Break:
            quit = 1;
            break;
        case VekWindowMessage::RawKey:
            if (handleKeyMessage(message, quit != 0))
                quit = 1;
            break;
        case VekWindowMessage::MouseButtons:
            if (!application)
                break;
            switch (message.code) {
            case 0x68:
            case 0x69:
            case 0x6A:
                // Press codes 0x68 to 0x6A and release codes 0xE8 to 0xEA, 0x80 apart, both become
                // button indices 0 to 2.
                application->mouseButtonDown(message.code - 0x68, position);
                break;
            case 0xE8:
            case 0xE9:
            case 0xEA:
                application->mouseButtonUp(message.code - 0xE8, position);
                break;
            default:
                break;
            }
            break;
        case VekWindowMessage::MouseMove:
            if (!application)
                break;
            // A move with several buttons held is reported as a drag of the first of left, right
            // and middle.
            if (message.qualifier & VekQualifier::LeftButton)
                application->mouseDragged(0, position);
            else if (message.qualifier & VekQualifier::RightButton)
                application->mouseDragged(1, position);
            else if (message.qualifier & VekQualifier::MiddleButton)
                application->mouseDragged(2, position);
            else
                application->mouseMoved(position);
            break;
        case VekWindowMessage::AudioEnd:
            if (VekAudio* mixer = VekAudio::shared())
                mixer->handleEndMessage(message.token);
            break;
        case VekWindowMessage::NewSize:
            // The new size is read in the next frameUpdate.
            state_.resizePending = 1;
            break;
        case VekWindowMessage::ActiveWindow:
            if (application)
                application->windowActivated();
            // Priority changes even when there is no application.
            setTaskPriority(state_.screen, true);
            break;
        case VekWindowMessage::InactiveWindow:
            if (application)
                application->windowDeactivated();
            setTaskPriority(state_.screen, false);
            break;
        default:
            break;
        }
    }
    return quit;
}

// The key is dropped while a toggle is pending or a quit is already set. Codes with no engine key
// still reach the application as NoKey. A release goes only to keyUp; a repeat goes to keyDown but
// runs no chord. Alt+Return never reaches the application. Returns true only for the quit chord on
// a fresh press.
bool Host::handleKeyMessage(const VekWindowMessage& message, bool quitSoFar) {
    bool release = message.code & HostKeyMap::ReleaseBit;
    uint16_t raw = message.code & 0x7F;
    uint32_t engineKey = HostKeyMap::engineKey(raw);
    if (state_.fullscreenToggleRequested || quitSoFar)
        return false;
    uint16_t modifiers = HostKeyMap::qualifierToModifiers(message.qualifier);
    bool repeat = message.qualifier & VekQualifier::Repeat;
    VekApplication* application = state_.application;
    if (application && !HostKeyMap::isHostOnly(engineKey, modifiers)) {
        state_.keyRecord.set(engineKey, modifiers, message.character, repeat ? 1 : 0);
        if (release) {
            application->keyUp(state_.keyRecord);
            return false;
        }
        application->keyDown(state_.keyRecord);
    }
    if (release || repeat)
        return false;
    switch (HostKeyMap::chordOf(engineKey, modifiers)) {
    case HostKeyMap::Chord::ToggleFullscreen:
        state_.fullscreenToggleRequested = 1;
        return false;
    case HostKeyMap::Chord::Quit:
        return true;
    case HostKeyMap::Chord::None:
        break;
    }
    return false;
}

// The timer is only a deadline in the state, so opening it always succeeds.
int32_t Host::openFrameTimer() {
    state_.timerOpen = true;
    state_.timerPending = 0;
    return 0;
}

void Host::startFrameTimer(int64_t intervalMicros) {
    state_.timerDeadline = platform_.monotonicMicros() + intervalMicros;
    state_.timerPending = 1;
}

// The deadline value stays; with pending at 0, runLoop waits with no deadline.
void Host::abortFrameTimer() {
    if (state_.timerOpen && state_.timerPending)
        state_.timerPending = 0;
}

void Host::closeFrameTimer() {
    abortFrameTimer();
    state_.timerOpen = false;
}

// At start-up this makes the first tick due one interval from now; tickStartTime is set too, so
// the clock has a value before any tick.
void Host::restartFrameTimerIfIdle() {
    if (state_.timerOpen && !state_.timerPending) {
        state_.tickStartTime = platform_.monotonicMicros();
        startFrameTimer(state_.frameInterval);
    }
}

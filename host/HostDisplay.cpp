// Run modes, the display they open, the full-screen toggle and the GL context.
#include "host/Host.h"

#include "app/VekApplication.h"
#include "app/VekAudio.h"
#include "app/VekDisplay.h"
#include "demo/launcher/LauncherApp.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "platform/VekPlatform.h"

#include <algorithm>
#include <cstdio>
#include <new>

// Switching to the mode already running returns 0 and leaves the display and application as they
// are. Any other switch ends the old application, closes the display and opens one for the new
// mode. RunMode::None opens nothing and, like a failed allocation, returns 0 with no application;
// 1 means a new application was set up.
int8_t Host::setRunMode(RunMode mode) {
    if (VekApplication* old = state_.application) {
        if (old->runMode() == int16_t(mode))
            return 0;
        // terminate comes before release, and the state stops pointing at the object before it is
        // released.
        old->terminate();
        state_.application = nullptr;
        vekRelease(old);
    }
    // The context is detached before the window it sits on closes; openDisplay attaches it again
    // to the new one.
    detachGLContext();
    closeDisplay();
    computeWindowSize(mode);

    VekApplication* application = nullptr;
    if (mode == RunMode::Launcher) {
        // The launcher always opens a fixed 600 by 320 window, never a screen, so any mode
        // requested for the demo is dropped.
        state_.requestedScreenMode.reset();
        openDisplay(false, false, true);
        application = new (std::nothrow) LauncherApp;
    } else if (mode == RunMode::Demo) {
        AppPreferences* preferences = AppPreferences::instance();
        bool fullscreen = false;
        if (preferences) {
            const VekSize2US* size = preferences->screenSize();
            // The preferred size, depth and mode id become the requested mode, the first one
            // openDisplay tries when full screen is wanted.
            state_.requestedScreenMode.set(size->width(), size->height(),
                                           preferences->screenDepth(), preferences->screenModeId());
            fullscreen = preferences->fullscreen() == 1;
        }
        openDisplayForDemo(fullscreen);
        application = new (std::nothrow) Application;
    }
    if (!application)
        return 0;
    state_.application = application;
    // Priority is set before init, from whether a screen opened and whether the window is active.
    setTaskPriority(state_.screen, isWindowActive());
    // The run mode is given before init; frameUpdate and toggleFullscreen later read it back
    // through runMode().
    application->setRunMode(int16_t(mode));
    application->init(state_.arguments);
    // An application that starts straight onto a screen gets didEnterFullscreen with no
    // willEnterFullscreen before it.
    if (state_.screen)
        application->didEnterFullscreen();
    return 1;
}

// The position always goes back to Unset, so fitWindowToScreen centres the new window. Example: a
// 2560 by 150 preference on a 1920 by 1080 desktop becomes 1920 by 180. A desktop size of 0
// (unknown) skips the cut but not the minimum.
void Host::computeWindowSize(RunMode mode) {
    state_.windowPosition.set(HostState::Unset, HostState::Unset);
    if (mode == RunMode::Launcher) {
        state_.windowSize.set(LauncherWidth, LauncherHeight);
    } else if (mode == RunMode::Demo) {
        AppPreferences* preferences = AppPreferences::instance();
        const VekSize2US* size = preferences ? preferences->windowSize() : nullptr;
        // With no preferences, or no window size in them, the demo window falls back to the
        // launcher's 600 by 320.
        state_.windowSize.set(size ? size->width() : LauncherWidth,
                              size ? size->height() : LauncherHeight);
    } else {
        state_.windowSize.set(HostState::Unset, HostState::Unset);
        return;
    }
    // The size comes from the preferences or the command line: keep it on the desktop and
    // above the smallest window the program can lay out.
    VekSize2I desktop = getWorkbenchScreenSize();
    int32_t width = state_.windowSize.width();
    int32_t height = state_.windowSize.height();
    if (desktop.width() > 0 && width > desktop.width())
        width = desktop.width();
    if (desktop.height() > 0 && height > desktop.height())
        height = desktop.height();
    state_.windowSize.set(std::max(width, MinimumWidth), std::max(height, MinimumHeight));
}

// Returns 0 with a window open, -5 with none. Without full screen, or when no mode id is found, a
// window of windowSize opens; stored coordinates not above 0 become 0.
int32_t Host::openDisplay(bool fullscreen, bool resizable, bool reportMouse) {
    VekWindowSpec spec;
    if (fullscreen) {
        VekScreenMode mode = state_.requestedScreenMode;
        // A stored mode id is outside input: use it only when the display database knows it.
        VekScreenMode known;
        // The mode comes from three sources in order: the stored id if the database resolves it,
        // then the platform's chooser with at least MinimumRequesterDepth bits, then the desktop's
        // own mode. A screen is opened only when the result has an id other than NoModeId.
        if (mode.modeId() != VekDisplay::NoModeId &&
            VekDisplay::screenModeFromId(mode.modeId(), &known) != 0) {
            std::fprintf(stderr, "flutterine: screen mode id 0x%08X is unknown, using another\n",
                         unsigned(mode.modeId()));
            mode.reset();
        }
        if (mode.modeId() == VekDisplay::NoModeId)
            mode = requestScreenMode(MinimumRequesterDepth);
        if (mode.modeId() == VekDisplay::NoModeId)
            mode = getWorkbenchScreenMode();
        if (mode.modeId() != VekDisplay::NoModeId) {
            // A mode with a zero width or height takes its size from the database entry for its
            // id; if that lookup fails, the zero size goes to the platform unchanged.
            if (mode.width() == 0 || mode.height() == 0) {
                VekScreenMode fromId;
                if (VekDisplay::screenModeFromId(mode.modeId(), &fromId) == 0)
                    mode.setSize(fromId.width(), fromId.height());
            }
            VekPlatformMode wanted;
            wanted.modeId = mode.modeId();
            wanted.width = mode.width();
            wanted.height = mode.height();
            wanted.depth = mode.depth();
            // The platform writes the mode it actually opened into screenMode. The chosen mode is
            // stored back as requested only on success, so the next full-screen open asks for the
            // same one.
            if (platform_.openScreen(wanted, state_.screenMode)) {
                state_.screen = true;
                state_.requestedScreenMode = mode;
            }
        }
    }
    // On a screen the window covers it from the origin, at the size of the mode that opened rather
    // than the one requested.
    if (state_.screen) {
        spec.onScreen = true;
        spec.left = 0;
        spec.top = 0;
        spec.width = state_.screenMode.width;
        spec.height = state_.screenMode.height;
    } else {
        spec.left = state_.windowPosition.x() > 0 ? state_.windowPosition.x() : 0;
        spec.top = state_.windowPosition.y() > 0 ? state_.windowPosition.y() : 0;
        spec.width = state_.windowSize.width();
        spec.height = state_.windowSize.height();
    }
    spec.minWidth = MinimumWidth;
    spec.minHeight = MinimumHeight;
    spec.resizable = resizable;
    spec.reportMouse = reportMouse;
    spec.title = state_.windowTitle;

    bool opened = platform_.openWindow(spec);
    if (!opened && state_.screen) {
        // No full screen to be had: the demo's resizable window of the preferred size instead.
        platform_.closeScreen();
        state_.screen = false;
        spec.onScreen = false;
        spec.resizable = true;
        spec.left = 0;
        spec.top = 0;
        spec.width = state_.windowSize.width();
        spec.height = state_.windowSize.height();
        opened = platform_.openWindow(spec);
    }
    // On -5 state_.window stays false; callers detect the failure from that flag.
    if (!opened)
        return -5;
    state_.window = true;
    // The next frameUpdate reads the new inner size into the device.
    state_.resizePending = 1;
    fitWindowToScreen();

    // The frame interval follows the opened screen's refresh rate, or the desktop mode's for a
    // window. If the rate lookup fails, vertical stays 0 and the interval is that of 60 Hz.
    uint32_t modeId = state_.screen ? state_.screenMode.modeId : getWorkbenchScreenMode().modeId();
    uint32_t vertical = 0;
    getRefreshRates(modeId, &vertical, nullptr);
    state_.frameInterval = frameIntervalForRate(vertical);

    // Attaching needs the window just opened; it does nothing until createGLContext has succeeded.
    attachGLContext();
    return 0;
}

void Host::openDisplayForDemo(bool fullscreen) {
    // A demo screen is not resizable; a demo window is.
    if (fullscreen)
        openDisplay(true, false, true);
    else
        openDisplay(false, true, true);
}

// The window closes before the screen it may be open on, and each flag is cleared only for what
// was open.
void Host::closeDisplay() {
    if (state_.window) {
        platform_.closeWindow();
        state_.window = false;
    }
    if (state_.screen) {
        platform_.closeScreen();
        state_.screen = false;
    }
}

VekScreenMode Host::requestScreenMode(uint8_t minimumDepth) {
    VekPlatformMode chosen;
    VekScreenMode mode;
    // When the platform's chooser offers nothing, the mode stays unset.
    if (platform_.requestScreenMode(minimumDepth, chosen))
        mode.set(chosen.width, chosen.height, chosen.depth, chosen.modeId);
    return mode;
}

VekScreenMode Host::getWorkbenchScreenMode() {
    VekScreenMode mode;
    VekDisplay::workbenchScreenMode(&mode);
    return mode;
}

// 0 by 0 when the platform knows no desktop mode; callers treat a size not above 0 as unknown.
VekSize2I Host::getWorkbenchScreenSize() {
    VekPlatformMode mode;
    if (!platform_.desktopMode(mode))
        return VekSize2I(0, 0);
    return VekSize2I(mode.width, mode.height);
}

int32_t Host::getRefreshRates(uint32_t modeId, uint32_t* vertical, uint32_t* horizontal) {
    if (modeId == VekDisplay::NoModeId)
        return -1;
    VekPlatformMode mode;
    // On -1 or -2 the outputs are left untouched, so callers preset them, as openDisplay does with
    // vertical = 0.
    if (!platform_.modeFromId(modeId, mode))
        return -2;
    if (vertical)
        *vertical = mode.refreshMilliHz;
    // The display database here does not know the line timing.
    if (horizontal)
        *horizontal = 0;
    return 0;
}

// Example at 60000 mHz: period 16666 µs, rate 1000000000 / 16666 + 5 = 60007, interval 1000000000
// / 60007 = 16664 µs, two below the period.
int64_t Host::frameIntervalForRate(uint32_t refreshMilliHz) {
    // Unknown rates (virtual displays report none) run at 60 Hz.
    if (refreshMilliHz == 0)
        refreshMilliHz = 60000;
    // The period in whole microseconds, then the rate it stands for, nudged up, so the interval
    // comes out just below the period and the timer never falls behind the display.
    uint64_t period = 1000000000ull / refreshMilliHz;
    // Rates above 1000000000 mHz would give a zero period and a division by zero on the next line.
    if (period == 0)
        period = 1;
    uint64_t rate = 1000000000ull / period + 5;
    return std::max<int64_t>(1, int64_t(1000000000ull / rate));
}

// Works on the outer size (inner plus borders): it shrinks it to the desktop and centres each axis
// whose stored position is Unset. Example: desktop 1920 wide, outer width 616, so x = 652. It then
// records the window's final position and inner size as its remembered place. Returns 0 on a
// screen or with no window.
int16_t Host::fitWindowToScreen() {
    if (state_.screen || !state_.window)
        return 0;
    VekSize2I desktop = getWorkbenchScreenSize();
    int32_t innerWidth = 0;
    int32_t innerHeight = 0;
    platform_.windowInnerSize(innerWidth, innerHeight);
    int32_t borderWidth = 0;
    int32_t borderHeight = 0;
    platform_.windowBorders(borderWidth, borderHeight);
    int32_t outerWidth = innerWidth + borderWidth;
    int32_t outerHeight = innerHeight + borderHeight;
    int32_t fittedWidth = desktop.width() > 0 ? std::min(outerWidth, desktop.width()) : outerWidth;
    int32_t fittedHeight =
        desktop.height() > 0 ? std::min(outerHeight, desktop.height()) : outerHeight;

    int32_t left = 0;
    int32_t top = 0;
    platform_.windowPosition(left, top);
    int32_t x = left;
    int32_t y = top;
    if (state_.windowPosition.x() == HostState::Unset)
        x = (desktop.width() - fittedWidth) / 2;
    if (state_.windowPosition.y() == HostState::Unset)
        y = (desktop.height() - fittedHeight) / 2;
    if (fittedWidth != outerWidth || fittedHeight != outerHeight)
        platform_.sizeWindowBy(fittedWidth - outerWidth, fittedHeight - outerHeight);
    if (x != left || y != top)
        platform_.moveWindowBy(x - left, y - top);

    platform_.windowPosition(left, top);
    state_.windowPosition.set(left, top);
    platform_.windowInnerSize(innerWidth, innerHeight);
    state_.windowSize.set(innerWidth, innerHeight);
    return 1;
}

void Host::toggleFullscreen(bool toScreen) {
    if (state_.screen == toScreen)
        return;
    VekApplication* application = state_.application;
    if (application) {
        // Before going to a screen, fitting the window records its place, and a later windowed
        // reopen takes that position and size back.
        if (toScreen) {
            fitWindowToScreen();
            application->willEnterFullscreen();
        } else {
            application->willLeaveFullscreen();
        }
    }
    // running is 0 while no display is open.
    state_.running = 0;
    closeDisplay();
    // Only a launcher or demo application gets a display back. With no application nothing
    // reopens, the window stays closed, and the failure recorded below ends runLoop.
    int16_t mode = application ? application->runMode() : 0;
    if (mode == int16_t(RunMode::Launcher))
        openDisplay(false, false, true);
    else if (mode == int16_t(RunMode::Demo))
        openDisplayForDemo(toScreen);
    state_.running = 1;
    state_.resizePending = 1;
    if (application) {
        if (toScreen)
            application->didEnterFullscreen();
        else
            application->didLeaveFullscreen();
    }
    setTaskPriority(state_.screen, isWindowActive());
    if (!state_.window)
        fail(std::string("could not reopen the window: ") + platform_.lastError());
}

void Host::setTaskPriority(bool onScreen, bool active) {
    // 2 is active on a screen, 1 active in a window, 0 inactive; the mixer's groups get the same
    // value.
    state_.taskPriority = active ? (onScreen ? 2 : 1) : 0;
    platform_.setTaskPriority(state_.taskPriority);
    if (VekAudio* mixer = VekAudio::shared())
        mixer->setGroupPriorities(state_.taskPriority, state_.taskPriority);
}

// Creating twice is harmless; a new context starts unattached.
int16_t Host::createGLContext() {
    if (state_.glContext)
        return 1;
    if (!platform_.createGLContext())
        return 0;
    state_.glContext = true;
    state_.glAttachState = 0;
    return 1;
}

void Host::destroyGLContext() {
    detachGLContext();
    if (state_.glContext) {
        platform_.destroyGLContext();
        state_.glContext = false;
    }
    state_.glAttachState = 0;
}

// It detaches first, so calling it again, as frameUpdate does after a resize, re-attaches to the
// current window. Attach state 2 marks a screen, 1 a window.
int16_t Host::attachGLContext() {
    if (!state_.glContext)
        return 0;
    detachGLContext();
    if (!state_.window)
        return 0;
    if (!platform_.attachGLContext())
        return 0;
    state_.glAttachState = state_.screen ? 2 : 1;
    return 1;
}

// Returns 1 only when something was attached.
int16_t Host::detachGLContext() {
    if (state_.glAttachState == 0)
        return 0;
    platform_.detachGLContext();
    state_.glAttachState = 0;
    return 1;
}

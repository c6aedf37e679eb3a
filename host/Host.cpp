// Start-up, shutdown and the system report.
#include "host/Host.h"

#include "app/VekApplication.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "core/text/VekUtils.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/ResourcesManager.h"
#include "platform/VekPlatform.h"

#include <clocale>
#include <cstdio>

Host::Host(VekPlatform& platform) : platform_(platform) {
    VekHostLink::setShared(this);
}

Host::~Host() = default;

void Host::fail(const std::string& message) {
    if (failure_.empty())
        failure_ = message;
}

void Host::parseArguments(int argc, const char* const* argv, int first) {
    state_.arguments.clear();
    for (int i = first; i < argc; ++i)
        if (argv[i])
            state_.arguments.emplace_back(argv[i]);
}

void Host::setDirectories() {
    std::string program = platform_.programDirectory();
    VekFileSystem::setProgramDirectory(program);
    VekFileSystem::setPreferencesDirectory(platform_.preferencesDirectory());
    VekFileSystem::setDataDirectory(program);
}

int32_t Host::hostInit() {
    std::setlocale(LC_ALL, "C");

    state_.glContext = false;
    state_.screen = false;
    state_.window = false;
    state_.application = nullptr;
    state_.requestedScreenMode.reset();
    state_.fullscreenToggleRequested = 0;
    state_.running = 0;
    state_.resizePending = 1;
    state_.windowPosition.set(HostState::Unset, HostState::Unset);
    state_.windowSize.set(HostState::Unset, HostState::Unset);

    VekCoreClock::reset();
    setDirectories();

    // Help is printed alone, before the preferences are made: their defaults ask the display
    // for its size, and help needs no display.
    if (AppPreferences::asksForHelp(state_.arguments)) {
        AppPreferences::printHelp();
        return HelpShown;
    }
    AppPreferences* preferences = AppPreferences::create();
    if (preferences)
        preferences->parseCommandLine(state_.arguments);

    // Without its resource list neither the launcher nor the show has anything to show: that is
    // a failed start, said before any display opens. The list read here is the one the first
    // application takes on.
    if (!VekResourceManager::shared() && ResourcesManager::createShared() < 0) {
        fail("the data set is made by the build (`make run` makes it) and must be in data/ beside "
             "the program");
        return FailedDataSet;
    }

    int32_t opened = platform_.init();
    if (opened < 0) {
        fail(platform_.lastError());
        return opened;
    }
    state_.platformOpen = true;

    std::snprintf(state_.windowTitle, sizeof(state_.windowTitle), "%s %s by %s", "Flutterine",
                  VekUtils::applicationVersion(true).c_str(), "Vekora");

    fillSystemReport();

    RunMode mode = preferences && preferences->launcher() == 1 ? RunMode::Launcher : RunMode::Demo;

    // Without a context or a window there is nothing to show: that is a failed start.
    if (!createGLContext()) {
        fail(std::string("could not create the GL context: ") + platform_.lastError());
        return FailedGLContext;
    }
    setRunMode(mode);
    if (!state_.window) {
        fail(std::string("could not open the window: ") + platform_.lastError());
        return FailedWindow;
    }
    state_.running = 1;

    if (openFrameTimer() != 0) {
        fail("could not open the frame timer");
        return FailedTimer;
    }
    restartFrameTimerIfIdle();
    return Started;
}

void Host::hostShutdown() {
    state_.running = 0;
    state_.arguments.clear();
    closeFrameTimer();
    setRunMode(RunMode::None);
    AppPreferences::destroyInstance();
    // The list read at start-up, when no application took it on.
    VekResourceManager::destroyShared();
    VekCoreClock::shutdown();
    destroyGLContext();
    closeDisplay();
    VekDevice::destroyShared();
    if (state_.platformOpen) {
        platform_.shutdown();
        state_.platformOpen = false;
    }
}

void Host::fillSystemReport() {
    VekSize2I display;
    int32_t width = 0;
    int32_t height = 0;
    if (state_.window && platform_.windowInnerSize(width, height))
        display.set(width, height);
    else
        display = getWorkbenchScreenSize();

    VekSystemInfo info;
    info.systemName = "Linux";
    info.systemVersion = "0.0";
    platform_.systemInfo(info);

    VekDevice* device = VekDevice::shared();
    if (!device)
        return;
    device->setDisplaySize(float(display.width()), float(display.height()));
    device->setDeviceKind(VekDeviceKind::Desktop);
    device->setPixelAspect(1.0f);
    device->setDeviceFlag(VekDeviceFlag::Filled);
    // An empty name is no name: unset, the report leaves its line out (the device line shows
    // whatever the platform found, the architecture at least).
    if (!info.producerName.empty())
        device->setProducerName(info.producerName.c_str());
    device->setDeviceName(info.deviceName.empty() ? nullptr : info.deviceName.c_str());
    device->setCpuName(info.cpuName.c_str());
    device->setSystemName(info.systemName.c_str());
    device->setSystemVersion(info.systemVersion.c_str());
    device->setRamSize(info.ramSize);
    device->setCpuClock(info.cpuClock);
}

int32_t Host::requestFullscreen() {
    if (state_.screen)
        return 0;
    state_.fullscreenToggleRequested = 1;
    return 1;
}

int32_t Host::requestWindowed() {
    if (!state_.screen)
        return 0;
    state_.fullscreenToggleRequested = 1;
    return 1;
}

void Host::screenToFront() {
    if (state_.screen)
        platform_.screenToFront();
}

bool Host::isWindowActive() {
    return state_.window && platform_.isWindowActive();
}

/*
 * Implements the platform interface in memory so host logic can be tested without a display. It
 * keeps a virtual clock in now and a deque of scripted messages sorted by due time, and flags
 * decide whether each display call succeeds. Only waitMessage and swapBuffers move the clock, and
 * nextMessage hands out only messages already due, so a host waits and then drains. Display calls
 * append text to log and set the public window fields, which tests read back.
 */
#include "FakePlatform.h"

#include "EmptyDataSet.h"

#include <algorithm>
#include <limits>

FakePlatform::FakePlatform() {
    // The list holds a copy of desktop as it was at construction, plus one 1280x800 mode; later
    // edits to desktop do not reach this copy.
    modes = {desktop, {0x05000320, 1280, 800, 32, 60000}};
    programPath = programFolder_.path();
    writeEmptyDataSet(programFolder_);
}

FakePlatform::~FakePlatform() = default;

void FakePlatform::queueMessage(const VekWindowMessage& message, int64_t atMicros) {
    // A negative time means due now. upper_bound puts the entry after every entry with the same
    // time, so messages queued for one moment come out in queue order and script_ stays sorted.
    Scripted entry{atMicros < 0 ? now : atMicros, message};
    auto position =
        std::upper_bound(script_.begin(), script_.end(), entry.at,
                         [](int64_t at, const Scripted& other) { return at < other.at; });
    script_.insert(position, entry);
}

void FakePlatform::queueKey(uint16_t rawCode, uint16_t qualifier, uint16_t character,
                            int64_t atMicros) {
    VekWindowMessage message;
    message.messageClass = VekWindowMessage::RawKey;
    message.code = rawCode;
    message.qualifier = qualifier;
    message.character = character;
    queueMessage(message, atMicros);
}

int32_t FakePlatform::init() {
    log.push_back("init");
    return initResult;
}

void FakePlatform::shutdown() {
    log.push_back("shutdown");
}

// A due message returns at once without moving the clock. A message before the deadline moves the
// clock to it. Otherwise the wait times out. A message at exactly the deadline counts as a
// timeout, but the clock then reaches it, so nextMessage returns it.
bool FakePlatform::waitMessage(int64_t deadlineMicros) {
    if (!script_.empty() && script_.front().at <= now)
        return true;
    if (!script_.empty() && script_.front().at < deadlineMicros) {
        now = script_.front().at;
        return true;
    }
    if (deadlineMicros == std::numeric_limits<int64_t>::max()) {
        // Nothing would ever wake the loop: end it instead of hanging the test.
        starved = true;
        VekWindowMessage stop;
        stop.messageClass = VekWindowMessage::Break;
        // Put at the front with the current time so the very next nextMessage returns the Break
        // ahead of everything later.
        script_.push_front({now, stop});
        return true;
    }
    // Never moves the clock backwards. For example, with now 5,000,000,000, deadline
    // 5,000,002,000, wakeLatency 500 and the next message at 5,000,003,000, the clock becomes
    // 5,000,002,500 and the wait returns false.
    now = std::max(now, deadlineMicros + wakeLatency);
    return false;
}

bool FakePlatform::nextMessage(VekWindowMessage& out) {
    // A message due later stays queued until a wait or a swap moves the clock.
    if (script_.empty() || script_.front().at > now)
        return false;
    out = script_.front().message;
    script_.pop_front();
    return true;
}

bool FakePlatform::desktopMode(VekPlatformMode& out) {
    ++desktopQueries;
    if (desktop.width == 0)
        return false;
    out = desktop;
    return true;
}

bool FakePlatform::modeFromId(uint32_t modeId, VekPlatformMode& out) {
    for (const VekPlatformMode& mode : modes) {
        if (mode.modeId == modeId) {
            out = mode;
            return true;
        }
    }
    return false;
}

bool FakePlatform::createGLContext() {
    log.push_back(glContextWorks ? "createGLContext" : "createGLContext failed");
    return glContextWorks;
}

void FakePlatform::destroyGLContext() {
    log.push_back("destroyGLContext");
}

bool FakePlatform::attachGLContext() {
    attached = true;
    log.push_back(onScreen ? "attach screen" : "attach window");
    return true;
}

void FakePlatform::detachGLContext() {
    attached = false;
    log.push_back("detach");
}

void FakePlatform::swapBuffers() {
    // With the defaults, the first swap is recorded at 5,000,001,000.
    now += frameCost;
    swapTimes.push_back(now);
}

bool FakePlatform::openScreen(const VekPlatformMode& mode, VekPlatformMode& out) {
    log.push_back("openScreen " + std::to_string(mode.width) + "x" + std::to_string(mode.height));
    screenMode_ = mode;
    // A requested width of 0 opens at the desktop mode, and out reports the mode actually used.
    if (mode.width == 0)
        screenMode_ = desktop;
    out = screenMode_;
    return true;
}

void FakePlatform::closeScreen() {
    log.push_back("closeScreen");
    onScreen = false;
}

bool FakePlatform::openWindow(const VekWindowSpec& spec) {
    // Fails when windows are switched off, or when a full-screen window is asked for and
    // fullscreenWorks is false; the log line says which kind failed.
    if (!windowOpens || (spec.onScreen && !fullscreenWorks)) {
        log.push_back(spec.onScreen ? "openWindow screen failed" : "openWindow failed");
        return false;
    }
    windowOpen = true;
    onScreen = spec.onScreen;
    innerWidth = spec.width;
    innerHeight = spec.height;
    left = spec.left;
    top = spec.top;
    log.push_back((spec.onScreen ? "openWindow screen " : "openWindow ") +
                  std::to_string(spec.width) + "x" + std::to_string(spec.height) +
                  (spec.resizable ? " resizable" : ""));
    return true;
}

void FakePlatform::closeWindow() {
    log.push_back("closeWindow");
    windowOpen = false;
}

bool FakePlatform::windowInnerSize(int32_t& width, int32_t& height) {
    width = innerWidth;
    height = innerHeight;
    return windowOpen;
}

bool FakePlatform::windowPosition(int32_t& x, int32_t& y) {
    x = left;
    y = top;
    return windowOpen;
}

void FakePlatform::windowBorders(int32_t& horizontal, int32_t& vertical) {
    horizontal = borderWidth;
    vertical = borderHeight;
}

void FakePlatform::moveWindowBy(int32_t dx, int32_t dy) {
    left += dx;
    top += dy;
}

void FakePlatform::sizeWindowBy(int32_t dw, int32_t dh) {
    innerWidth += dw;
    innerHeight += dh;
}

void FakePlatform::systemInfo(VekSystemInfo& out) {
    out.deviceName = machineName;
    out.producerName = vendorName;
    out.cpuName = "Test CPU";
    out.ramSize = 1ull << 30;
    out.cpuClock = 2'000'000'000ull;
}

bool FakePlatform::requestFile(const VekFileRequest& request, std::string& path) {
    fileRequests.push_back(request);
    if (fileRequesterCancels)
        return false;
    // An empty drawer falls back to userDataPath. A slash goes between folder and file only when
    // missing: drawer "/a/b" and file "c.txt" give "/a/b/c.txt".
    path = request.drawer.empty() ? userDataPath : request.drawer;
    if (!request.file.empty()) {
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += request.file;
    }
    return true;
}

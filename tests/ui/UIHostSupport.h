#pragma once

// Input over the whole path: real SDL events under the offscreen driver, the SDL platform, the
// host, the application, the current activity and its view tree.
#include "EmptyDataSet.h"
#include "TempDir.h"
#include "TestGL.h"

#include "app/VekActivity.h"
#include "app/VekDevice.h"
#include "host/Host.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UITest {

// The tests' SDL platform with start-up, shutdown and the context left alone, so a host can
// start and stop on it without taking the GL context from the other tests; its program folder
// holds the least data set a start needs.
class SharedContextPlatform : public VekPlatform {
public:
    explicit SharedContextPlatform(VekPlatform& real) : real_(real) {
        writeEmptyDataSet(programFolder_);
    }

    int32_t init() override { return 0; }
    void shutdown() override {}
    const char* lastError() const override { return real_.lastError(); }
    int64_t monotonicMicros() override { return real_.monotonicMicros(); }
    bool waitMessage(int64_t deadline) override { return real_.waitMessage(deadline); }
    bool nextMessage(VekWindowMessage& out) override { return real_.nextMessage(out); }
    bool desktopMode(VekPlatformMode& out) override { return real_.desktopMode(out); }
    void displayModes(std::vector<VekPlatformMode>& out) override { real_.displayModes(out); }
    bool modeFromId(uint32_t id, VekPlatformMode& out) override {
        return real_.modeFromId(id, out);
    }
    bool createGLContext() override { return true; }
    void destroyGLContext() override {}
    bool attachGLContext() override { return real_.attachGLContext(); }
    void detachGLContext() override { real_.detachGLContext(); }
    void swapBuffers() override { real_.swapBuffers(); }
    bool openScreen(const VekPlatformMode& mode, VekPlatformMode& out) override {
        return real_.openScreen(mode, out);
    }
    void closeScreen() override { real_.closeScreen(); }
    bool openWindow(const VekWindowSpec& spec) override { return real_.openWindow(spec); }
    void closeWindow() override { real_.closeWindow(); }
    bool windowInnerSize(int32_t& width, int32_t& height) override {
        return real_.windowInnerSize(width, height);
    }
    bool windowPosition(int32_t& left, int32_t& top) override {
        return real_.windowPosition(left, top);
    }
    void windowBorders(int32_t& horizontal, int32_t& vertical) override {
        real_.windowBorders(horizontal, vertical);
    }
    void moveWindowBy(int32_t dx, int32_t dy) override { real_.moveWindowBy(dx, dy); }
    void sizeWindowBy(int32_t dw, int32_t dh) override { real_.sizeWindowBy(dw, dh); }
    bool isWindowActive() override { return real_.isWindowActive(); }
    void screenToFront() override { real_.screenToFront(); }
    void setPointerVisible(bool visible) override { real_.setPointerVisible(visible); }
    bool requestScreenMode(uint8_t depth, VekPlatformMode& out) override {
        return real_.requestScreenMode(depth, out);
    }
    bool requestFile(const VekFileRequest& request, std::string& path) override {
        return real_.requestFile(request, path);
    }
    void systemInfo(VekSystemInfo& out) override { real_.systemInfo(out); }
    std::string programDirectory() override { return programFolder_.path(); }
    std::string preferencesDirectory() override { return real_.preferencesDirectory(); }
    std::string userDataDirectory() override { return real_.userDataDirectory(); }
    void setTaskPriority(int32_t priority) override { real_.setTaskPriority(priority); }
    VekAudioBackend* audioBackend() override { return real_.audioBackend(); }

private:
    VekPlatform& real_;
    TempDir programFolder_;
};

// A started host on the shared context (the launcher's 600 x 320 window, units are its pixels),
// a UI kit, and a current activity whose root fills the window. Events pushed with the helpers
// reach the views once deliver() runs the host's message handling.
class HostedUI : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure());
        platform.emplace(*TestGL::platform());
        VekPlatform::setShared(&*platform);
        host = std::make_unique<Host>(*platform);
        const char* argv[] = {"flutterine", "-launcher", "1"};
        host->parseArguments(3, argv, 1);
        ASSERT_EQ(host->hostInit(), Host::Started);
        VekDevice::shared()->setPixelAspect(1.0f);
        VekDevice::shared()->setDisplaySize(600, 320);
        // The launcher fitted its camera to the window it opened; the views here fill 600 x 320.
        if (VekCamera* camera = VekCamera::current())
            camera->fitToDisplay();
        kit.emplace();
        activity = new VekActivity;
        root = new VekUIView(VekUIViewFlags::FillParentWidth | VekUIViewFlags::FillParentHeight);
        activity->setRootView(root);
        VekActivity::setCurrent(activity);
        deliver(); // what the window's opening queued
    }
    void TearDown() override {
        VekUIView* held = root;
        root = nullptr;
        vekRelease(held);
        VekActivity::setCurrent(nullptr);
        vekRelease(activity);
        kit.reset();
        if (host)
            host->hostShutdown();
        host.reset();
        VekPlatform::setShared(nullptr);
        platform.reset();
        TestGL::ensure();
    }

    static void push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void button(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    // A key press, followed by the text it types when text is not null (UTF-8, as the
    // platform's text input gives it), and its release.
    static void key(SDL_Scancode scancode, const char* text) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = scancode;
        event.key.timestamp = SDL_GetTicks();
        push(event);
        if (text) {
            SDL_Event input{};
            input.type = SDL_TEXTINPUT;
            input.text.timestamp = event.key.timestamp;
            SDL_strlcpy(input.text.text, text, sizeof(input.text.text));
            push(input);
        }
        SDL_Event up = event;
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        push(up);
    }
    // Types a script: plain ASCII characters, "{text}" for one character given as UTF-8, and
    // "<Name>" for Left, Right, Up, Down, Home, End, BS, Del and Ret. Delivered at the end.
    void type(const std::string& script) {
        static const std::pair<const char*, SDL_Scancode> names[] = {
            {"Left", SDL_SCANCODE_LEFT},    {"Right", SDL_SCANCODE_RIGHT},
            {"Up", SDL_SCANCODE_UP},        {"Down", SDL_SCANCODE_DOWN},
            {"Home", SDL_SCANCODE_HOME},    {"End", SDL_SCANCODE_END},
            {"BS", SDL_SCANCODE_BACKSPACE}, {"Del", SDL_SCANCODE_DELETE},
            {"Ret", SDL_SCANCODE_RETURN}};
        for (size_t i = 0; i < script.size(); ++i) {
            const char c = script[i];
            if (c == '<' || c == '{') {
                const size_t end = script.find(c == '<' ? '>' : '}', i);
                ASSERT_NE(end, std::string::npos) << script;
                const std::string inner = script.substr(i + 1, end - i - 1);
                i = end;
                if (c == '{') {
                    key(SDL_SCANCODE_A, inner.c_str());
                    continue;
                }
                bool known = false;
                for (const auto& [name, code] : names)
                    if (inner == name) {
                        key(code, nullptr);
                        known = true;
                    }
                ASSERT_TRUE(known) << inner;
                continue;
            }
            const char text[2] = {c, 0};
            SDL_Scancode code = SDL_SCANCODE_A;
            if (c >= 'a' && c <= 'z')
                code = SDL_Scancode(SDL_SCANCODE_A + (c - 'a'));
            else if (c >= 'A' && c <= 'Z')
                code = SDL_Scancode(SDL_SCANCODE_A + (c - 'A'));
            else if (c == ' ')
                code = SDL_SCANCODE_SPACE;
            else if (c >= '1' && c <= '9')
                code = SDL_Scancode(SDL_SCANCODE_1 + (c - '1'));
            else if (c == '0')
                code = SDL_SCANCODE_0;
            key(code, text);
        }
        deliver();
    }
    void click(int x, int y) {
        button(true, x, y);
        button(false, x, y);
        deliver();
    }
    void deliver() { host->handleWindowMessages(); }
    // The activity's per-frame layout and drawing.
    void layout() { activity->drawUserInterface(); }

    std::optional<SharedContextPlatform> platform;
    std::unique_ptr<Host> host;
    std::optional<VekUIKit> kit;
    VekActivity* activity = nullptr;
    VekUIView* root = nullptr;
};

} // namespace UITest

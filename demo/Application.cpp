/*
 * Runs the demo's application shell. init builds the key name table, the current matrix stack and
 * a mouse state, then asks for the start activity. showActivity answers with a plain activity that
 * clears colour and depth to black. Keys the base class does not take end the program on Escape,
 * Return or keypad Enter. The pointer is hidden in fullscreen and shown again in a window.
 */
#include "demo/Application.h"

#include "app/VekActivity.h"
#include "app/VekMouseState.h"
#include "core/object/VekKey.h"
#include "render/VekMatrixStack.h"
#include "ui/VekUIKit.h"

#include <new>

namespace {
// The activity id that init passes to setActivity; showActivity ignores the id.
constexpr int32_t DemoStartActivity = 3;
} // namespace

Application::Application() {
    setUIKit(new (std::nothrow) VekUIKit);
}

Application::~Application() {
    // Undoes init's global setup: the current activity first, then the matrix stack and the key
    // table.
    VekActivity::setCurrent(nullptr);
    VekMatrixStack::destroyCurrent();
    VekKey::destroyNameTable();
}

int32_t Application::init(const std::vector<std::string>&) {
    VekKey::createNameTable();
    // Views and scenes save and restore the GL matrices through it.
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    setMouseState(new (std::nothrow) VekMouseState(2));
    // The first step sees the whole clock as its dt: clear one frame before anything runs.
    setActivity(DemoStartActivity, VekApplicationFlags::ClearOneFrame);
    return 0;
}

void Application::showActivity(int32_t) {
    auto* activity = new (std::nothrow) VekActivity;
    if (!activity)
        return;
    activity->setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    activity->setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
    VekActivity::setCurrent(activity);
    // Releases the reference from new once the activity has been made current.
    vekRelease(activity);
}

int8_t Application::keyDown(const VekKey& key) {
    // The base class sees each key first; only keys it does not take can finish the program.
    if (VekApplication::keyDown(key))
        return 1;
    if (key.code() == VekKeyCode::Escape || key.code() == VekKeyCode::Return ||
        key.code() == VekKeyCode::KeypadEnter) {
        requestFinish();
        return 1;
    }
    return 0;
}

int32_t Application::didEnterFullscreen() {
    VekMouseState::hidePointer();
    return 0;
}

int32_t Application::didLeaveFullscreen() {
    VekMouseState::showPointer();
    return 0;
}

/*
 * Runs the launcher before the show. init makes the shared resource manager only if there is none,
 * then builds the key name table, a model-view matrix stack and the mouse state, and asks for the
 * launcher activity. showActivity gives that a plain screen cleared to a dark colour. Return or
 * keypad Enter asks for the start activity and Escape for the quit activity, and showActivity ends
 * the application on either.
 */
#include "demo/LauncherApp.h"

#include "app/VekActivity.h"
#include "app/VekMouseState.h"
#include "core/object/VekKey.h"
#include "demo/ResourcesManager.h"
#include "render/VekMatrixStack.h"
#include "ui/VekUIKit.h"

#include <new>

LauncherApp::LauncherApp() {
    setUIKit(new (std::nothrow) VekUIKit);
}

LauncherApp::~LauncherApp() {
    // The current activity goes before the matrix stack and the key name table that init made are
    // destroyed.
    VekActivity::setCurrent(nullptr);
    VekMatrixStack::destroyCurrent();
    VekKey::destroyNameTable();
}

int32_t LauncherApp::init(const std::vector<std::string>& arguments) {
    if (VekApplication::init(arguments) < 0)
        return -1;
    if (!VekResourceManager::shared())
        ResourcesManager::createShared();
    VekKey::createNameTable();
    // Views and scenes save and restore the GL matrices through it.
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    setMouseState(new (std::nothrow) VekMouseState(2));
    setActivity(ShowLauncherActivity, 0);
    return 0;
}

int32_t LauncherApp::terminate() {
    if (VekApplication::terminate() < 0)
        return -1;
    VekActivity::setCurrent(nullptr);
    VekResourceManager::destroyShared();
    return 0;
}

void LauncherApp::showActivity(int32_t activityId) {
    // Either id ends the launcher without building a screen.
    if (activityId == StartDemoActivity || activityId == QuitActivity) {
        requestFinish();
        return;
    }
    auto* activity = new (std::nothrow) VekActivity;
    if (!activity)
        return;
    activity->setClearColor(0.11f, 0.12f, 0.16f, 1.0f);
    activity->setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
    VekActivity::setCurrent(activity);
    // The local reference is dropped once the activity is current.
    vekRelease(activity);
}

int8_t LauncherApp::keyDown(const VekKey& key) {
    if (VekApplication::keyDown(key))
        return 1;
    if (key.code() == VekKeyCode::Return || key.code() == VekKeyCode::KeypadEnter) {
        setActivity(StartDemoActivity, VekApplicationFlags::FinishPrevious);
        return 1;
    }
    if (key.code() == VekKeyCode::Escape) {
        setActivity(QuitActivity, VekApplicationFlags::FinishPrevious);
        return 1;
    }
    return 0;
}

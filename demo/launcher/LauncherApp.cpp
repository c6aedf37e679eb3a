/*
 * Runs the launcher window. init sets up the shared services (resources, key names, cameras,
 * randomizer, strings in the preferred language, matrix stack, mouse state, theme) and asks for
 * the create activity. showActivity then makes the Launcher screen and switches to showing it, or,
 * for start and quit, clears the current activity, saves the preferences and requests finish.
 * Return starts and Escape quits whenever the base handler leaves the key unhandled.
 * activityFinished releases the screen, and terminate tears everything down once, whether it is
 * called directly or from the destructor.
 */
#include "demo/launcher/LauncherApp.h"

#include "app/VekActivity.h"
#include "app/VekMouseState.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekKey.h"
#include "core/text/VekStringManager.h"
#include "demo/launcher/Launcher.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/ResourcesManager.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekMatrixStack.h"
#include "ui/VekUIKit.h"
#include "ui/VekUITheme.h"

#include <ctime>
#include <new>

LauncherApp::LauncherApp() {
    // Allocated with nothrow, so a failed allocation hands null to setUIKit.
    setUIKit(new (std::nothrow) VekUIKit);
}

LauncherApp::~LauncherApp() {
    // Released without terminate (a start-up cut short): what init made goes now.
    LauncherApp::terminate();
}

int32_t LauncherApp::init(const std::vector<std::string>& arguments) {
    if (VekApplication::init(arguments) < 0)
        return -1;
    // Cleared here so that the next terminate, direct or from the destructor, tears down what this
    // init makes.
    terminated_ = false;
    // Without a usable list the screen still works: every lookup then finds nothing.
    if (!VekResourceManager::shared())
        ResourcesManager::createShared();
    VekKey::createNameTable();
    VekCamera::createCurrent(0, 0);
    // Seeded from the wall clock, so each run draws a different sequence.
    VekRandomizer::createShared(true, uint32_t(std::time(nullptr)));
    AppPreferences* preferences = AppPreferences::instance();
    // Uses the preferences' language, or "en" when there are no preferences.
    VekStringManager::createShared(preferences ? preferences->languageCode().c_str() : "en");
    // Views and scenes save and restore the GL matrices through it.
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    setMouseState(new (std::nothrow) VekMouseState(2));
    camera_ = new (std::nothrow) VekCamera(0);
    // Without a camera, init carries on; only the fitting is skipped.
    if (camera_) {
        camera_->setAutoFit(true);
        camera_->makeCurrent();
        camera_->fitToDisplay();
    }
    VekUITheme::loadCurrent(Application::themePath().c_str());
    // The create id makes the Launcher in showActivity, which then moves straight on to the show
    // id.
    setActivity(CreateLauncherActivity,
                VekApplicationFlags::FinishPrevious | VekApplicationFlags::ClearOneFrame);
    return 0;
}

int8_t LauncherApp::step() {
    const int8_t result = VekApplication::step();
    if (result == 0)
        glFlush();
    return result;
}

int8_t LauncherApp::keyDown(const VekKey& key) {
    if (VekApplication::keyDown(key))
        return 1;
    if (key.code() == VekKeyCode::Return) {
        // Saved here when changed, and again as the demo starts.
        if (AppPreferences* preferences = AppPreferences::instance())
            preferences->saveIfModified();
        setActivity(StartDemoActivity, VekApplicationFlags::FinishPrevious);
        return 1;
    }
    if (key.code() == VekKeyCode::Escape) {
        setActivity(QuitActivity, VekApplicationFlags::FinishPrevious);
        return 1;
    }
    return 0;
}

int8_t LauncherApp::keyUp(const VekKey& key) {
    return VekApplication::keyUp(key) ? 1 : 0;
}

// Each of these forwarders reduces the base result to 1 when positive and to 0 otherwise, so a
// negative result also becomes 0.
int32_t LauncherApp::event17() {
    return VekApplication::event17() > 0 ? 1 : 0;
}

int32_t LauncherApp::event18() {
    return VekApplication::event18() > 0 ? 1 : 0;
}

int32_t LauncherApp::windowActivated() {
    return VekApplication::windowActivated() > 0 ? 1 : 0;
}

int32_t LauncherApp::windowDeactivated() {
    return VekApplication::windowDeactivated() > 0 ? 1 : 0;
}

int32_t LauncherApp::displayResized(double oldWidth, double oldHeight, double oldAspect,
                                    double newWidth, double newHeight, double newAspect) {
    const int32_t result = VekApplication::displayResized(oldWidth, oldHeight, oldAspect, newWidth,
                                                          newHeight, newAspect);
    // The auto-fitting camera is refitted here only while no activity is current.
    if (!VekActivity::current())
        if (VekCamera* camera = VekCamera::current(); camera && camera->isAutoFit())
            camera->fitToDisplay();
    return result;
}

void LauncherApp::showActivity(int32_t activityId) {
    switch (activityId) {
    case CreateLauncherActivity:
        // A screen that could not be made leaves the cleared window; the keys still work.
        launcher_ = new (std::nothrow) Launcher;
        // When the allocation failed, the show id simply sets a null current activity.
        setActivity(ShowLauncherActivity,
                    VekApplicationFlags::FinishPrevious | VekApplicationFlags::ZeroDeltaOnce);
        return;
    // Start saves all preferences before finishing. Quit saves too, then destroys the preferences
    // instance.
    case StartDemoActivity:
        VekActivity::setCurrent(nullptr);
        if (AppPreferences* preferences = AppPreferences::instance())
            preferences->saveAll();
        requestFinish();
        return;
    case ShowLauncherActivity:
        VekActivity::setCurrent(launcher_);
        return;
    case QuitActivity:
        VekActivity::setCurrent(nullptr);
        requestFinish();
        if (AppPreferences* preferences = AppPreferences::instance())
            preferences->saveAll();
        AppPreferences::destroyInstance();
        return;
    default:
        VekActivity::setCurrent(nullptr);
        return;
    }
}

void LauncherApp::activityFinished(int32_t activityId) {
    // The launcher screen is the only activity owned here; other ids leave everything alone.
    if (activityId != ShowLauncherActivity)
        return;
    // Unset as current before the release, so the current activity never points at a released
    // screen.
    VekActivity::setCurrent(nullptr);
    vekReleaseAndClear(launcher_);
}

int32_t LauncherApp::terminate() {
    // Once is all: a second call would end singletons that someone else has made since.
    if (terminated_)
        return 0;
    // A failing base terminate returns -1 with terminated_ still false, so a later call tries the
    // whole teardown again.
    if (VekApplication::terminate() < 0)
        return -1;
    VekActivity::setCurrent(nullptr);
    // Owned objects go first, then the shared services that init created.
    vekReleaseAndClear(camera_);
    vekReleaseAndClear(launcher_);
    VekUITheme::releaseCurrent();
    VekMatrixStack::destroyCurrent();
    VekCamera::destroyCurrent();
    VekRandomizer::destroyShared();
    VekStringManager::destroyShared();
    VekKey::destroyNameTable();
    VekResourceManager::destroyShared();
    terminated_ = true;
    return 0;
}

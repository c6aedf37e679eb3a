// Start-up, the frame with its overlay and fps text, keys, window events, music and shutdown.
#include "demo/show/Application.h"

#include "app/VekActivity.h"
#include "app/VekAppReporter.h"
#include "app/VekAudio.h"
#include "app/VekDevice.h"
#include "app/VekMouseState.h"
#include "app/VekSound.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekKey.h"
#include "core/text/VekStringManager.h"
#include "core/text/VekStringU16.h"
#include "core/text/VekUtils.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/DemoTimeLine.h"
#include "demo/show/ResourcesManager.h"
#include "demo/show/ShowRatio.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekMatrixStack.h"
#include "render/VekSprite2D.h"
#include "render/VekTextAlignment.h"
#include "scene/particles/VekParticlesSystem.h"
#include "ui/VekUIKit.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <new>

namespace {

// Top left, the text hanging below its anchor.
constexpr uint32_t FpsTextAlignment = 9;
constexpr float FpsTextX = 2.0f;
constexpr float FpsTextY = 2.0f;

} // namespace

Application::Application() {
    setUIKit(new (std::nothrow) VekUIKit);
}

Application::~Application() {
    // Released without terminate (a start-up cut short, a preload on its own): whatever is still
    // held goes now.
    Application::terminate();
}

std::string Application::themePath() {
    return VekFileSystem::joinPath(
        "vth", {VekFileSystem::resourcesDirectory().c_str(), "data/themes/", "default_theme"});
}

Application* Application::shared() {
    return dynamic_cast<Application*>(VekApplication::shared());
}

int32_t Application::init(const std::vector<std::string>& arguments) {
    if (VekApplication::init(arguments) < 0)
        return -1;
    terminated_ = false;
    // Without a usable list the show still runs: every lookup then finds nothing.
    if (!VekResourceManager::shared())
        ResourcesManager::createShared();
    VekKey::createNameTable();
    AppPreferences* preferences = AppPreferences::instance();
    VekStringManager::createShared(preferences ? preferences->languageCode().c_str() : "en");
    if (preferences && preferences->sound() > 0 && VekAudio::create() >= 0)
        VekAudio::shared()->setDelegate(this);
    VekCamera::createCurrent(0, 0);
    VekRandomizer::createShared(true, uint32_t(std::time(nullptr)));
    // Views and scenes save and restore the GL matrices through it.
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    particlesSystem_.reset(new (std::nothrow) VekParticlesSystem);
    setMouseState(new (std::nothrow) VekMouseState(2));

    camera_ = new (std::nothrow) VekCamera(0);
    if (camera_) {
        camera_->makeCurrent();
        camera_->setFixedAspect(ShowAspect);
        camera_->setAutoFit(true);
        camera_->fitToDisplay();
    }

    // The launcher's and the report's widgets take their looks from it; without the file they
    // go unstyled.
    VekUITheme::loadCurrent(themePath().c_str());

    overlay_ = new (std::nothrow) VekSprite2D;
    if (overlay_) {
        const VekDevice* device = VekDevice::shared();
        overlay_->setSize(device ? device->displayWidth() : 0.0f,
                          device ? device->displayHeight() : 0.0f);
        overlay_->setHidden(1);
        overlay_->setColor(0.0f, 0.0f, 0.0f, 0.0f);
        overlay_->setPivot(0.0f, 0.0f);
        overlay_->setPosition(0.0f, 0.0f);
    }

    if (preferences) {
        preferences->setLastAppVersion(VekUtils::applicationVersion(false).c_str());
        if (preferences->firstAppStart() == 1)
            preferences->setFirstAppStart(0);
        preferences->saveIfModified();
    }

    const bool fpsCounter = preferences && preferences->fpsCounter();
    if (fpsCounter || (preferences && preferences->report())) {
        if (VekResourceManager* manager = VekResourceManager::shared()) {
            // A list may name anything for slot 0: only a font is kept.
            VekObject* found = manager->preparedResource(FontId);
            fpsFont_ = dynamic_cast<VekFont*>(found);
            if (!fpsFont_)
                vekRelease(found);
        }
        reporter_ = new (std::nothrow) VekAppReporter;
    }
    if (fpsCounter) {
        fpsTextStyle_ = new (std::nothrow) VekDrawTextStyle(1, nullptr, 1);
        if (fpsTextStyle_) {
            fpsTextStyle_->setColor(255, VekColor4F(1.0f, 1.0f, 1.0f, 1.0f));
            fpsTextStyle_->setColor(1, VekColor4F(0.0f, 0.0f, 0.0f, 0.6f));
        }
        fpsText_ = new (std::nothrow) VekStringU16;
        if (reporter_)
            reporter_->start(VekAppReporter::MeasureFps, true);
    }
    layoutOverlays();
    setActivity(DemoActivityId::Preload,
                VekApplicationFlags::FinishPrevious | VekApplicationFlags::ClearOneFrame);
    return 0;
}

int8_t Application::step() {
    const int8_t result = VekApplication::step();
    if (result != 0)
        return result;
    drawOverlay();
    if (reporter_ && reporter_->update(this, deltaTime()) > 0 && reporter_->fpsCounter())
        drawFpsText();
    frameFence_.endFrame();
    return result;
}

void Application::drawOverlay() {
    if (!overlay_ || overlay_->isHidden())
        return;
    if (VekCamera* camera = VekCamera::current())
        camera->applyOrtho();
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    // Over everything without depth: the same pixels as clearing the depth first, without a
    // clear of the whole frame in its middle (nothing after the overlay reads depth).
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    overlay_->update(this, deltaTime());
    overlay_->draw();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void Application::drawFpsText() {
    // Without the font there is nothing to draw it with.
    if (!fpsFont_ || !fpsText_ || !fpsTextStyle_)
        return;
    if (VekCamera* camera = VekCamera::current())
        camera->applyOrtho();
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    glDisable(GL_DEPTH_TEST);
    // The counter publishes once a second: the text is made again only then, so the frames
    // between allocate nothing.
    const float fps = reporter_->fpsCounter()->fps;
    if (fps != shownFps_ || fpsText_->length() == 0) {
        // Bounded: an absurd value is cut short, never written past the buffer.
        char text[16];
        std::snprintf(text, sizeof(text), "%.1f fps", double(fps));
        fpsText_->setText(text, 0);
        shownFps_ = fps;
    }
    fpsFont_->drawString(fpsText_, FpsTextAlignment, fpsTextStyle_, nullptr, FpsTextX, FpsTextY);
    glEnable(GL_DEPTH_TEST);
}

int8_t Application::keyDown(const VekKey& key) {
    if (VekApplication::keyDown(key))
        return 1;
    if (key.code() == VekKeyCode::Escape || key.code() == VekKeyCode::Return) {
        finishDemo();
        return 1;
    }
    return 0;
}

int8_t Application::keyUp(const VekKey& key) {
    return VekApplication::keyUp(key) ? 1 : 0;
}

int32_t Application::event17() {
    return VekApplication::event17() > 0 ? 1 : 0;
}

int32_t Application::event18() {
    return VekApplication::event18() > 0 ? 1 : 0;
}

int32_t Application::windowActivated() {
    return VekApplication::windowActivated() > 0 ? 1 : 0;
}

int32_t Application::windowDeactivated() {
    return VekApplication::windowDeactivated() > 0 ? 1 : 0;
}

int32_t Application::willEnterFullscreen() {
    return VekApplication::willEnterFullscreen() > 0 ? 1 : 0;
}

int32_t Application::didEnterFullscreen() {
    if (VekApplication::didEnterFullscreen() > 0)
        return 1;
    VekMouseState::hidePointer();
    return 0;
}

int32_t Application::willLeaveFullscreen() {
    return VekApplication::willLeaveFullscreen() > 0 ? 1 : 0;
}

int32_t Application::didLeaveFullscreen() {
    if (VekApplication::didLeaveFullscreen() > 0)
        return 1;
    VekMouseState::showPointer();
    return 0;
}

int32_t Application::displayResized(double oldWidth, double oldHeight, double oldAspect,
                                    double newWidth, double newHeight, double newAspect) {
    const int32_t result = VekApplication::displayResized(oldWidth, oldHeight, oldAspect, newWidth,
                                                          newHeight, newAspect);
    // Only an activity refits the camera: the first size arrives during the preload, with none
    // current, and the overlay and the fps text would be placed for the old display.
    if (!VekActivity::current())
        if (VekCamera* camera = VekCamera::current(); camera && camera->isAutoFit())
            camera->fitToDisplay();
    layoutOverlays();
    return result;
}

void Application::layoutOverlays() {
    AppPreferences* preferences = AppPreferences::instance();
    if (preferences && preferences->fpsCounter())
        scaleFpsText();
    const VekDevice* device = VekDevice::shared();
    if (overlay_ && device)
        overlay_->setSize(device->displayWidth(), device->displayHeight());
}

void Application::scaleFpsText() {
    // A missing font, or one of no height, leaves the text unscaled (it is not drawn then).
    const VekDevice* device = VekDevice::shared();
    if (!fpsTextStyle_ || !fpsFont_ || fpsFont_->getHeight() <= 0.0f || !device)
        return;
    const float side = std::min(device->displayWidth(), device->displayHeight());
    fpsTextStyle_->setScale(side * FpsTextHeight / fpsFont_->getHeight());
}

void Application::channelFinished(VekAudioChannel*) {}

int32_t Application::playMusic(uint32_t resourceId, bool loop, bool notify) {
    vekReleaseAndClear(music_);
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* found = manager ? manager->preparedResource(resourceId) : nullptr;
    music_ = dynamic_cast<VekSound*>(found);
    if (!music_) {
        vekRelease(found);
        return -1;
    }
    music_->play(0.0f, loop, notify);
    AppPreferences* preferences = AppPreferences::instance();
    music_->setVolumeOf(preferences ? preferences->musicVolume() : 1.0f);
    return 0;
}

void Application::stopMusic(bool release) {
    if (!music_)
        return;
    music_->stop();
    if (release)
        vekReleaseAndClear(music_);
}

int32_t Application::terminate() {
    // Once is all: a second call would end singletons that someone else has made since.
    if (terminated_)
        return 0;
    frameFence_.release();
    unloadAll();
    AppPreferences* preferences = AppPreferences::instance();
    const bool sound = preferences && preferences->sound() > 0;
    if (sound)
        stopMusic(false);
    if (VekApplication::terminate() < 0)
        return -1;
    VekActivity::setCurrent(nullptr);
    for (VekActivity*& activity : activities_)
        vekReleaseAndClear(activity);
    vekReleaseAndClear(music_);
    vekReleaseAndClear(reporter_);
    vekReleaseAndClear(fpsFont_);
    vekReleaseAndClear(fpsTextStyle_);
    vekReleaseAndClear(fpsText_);
    vekReleaseAndClear(timeLine_);
    vekReleaseAndClear(overlay_);
    vekReleaseAndClear(camera_);
    particlesSystem_.reset();
    VekUITheme::releaseCurrent();
    VekMatrixStack::destroyCurrent();
    VekCamera::destroyCurrent();
    // Without a sound device no mixer was made: there is nothing to let go.
    if (VekAudio* mixer = VekAudio::shared(); sound && mixer) {
        if (mixer->delegate() == this)
            mixer->setDelegate(nullptr);
        VekAudio::destroy();
    }
    VekRandomizer::destroyShared();
    VekStringManager::destroyShared();
    VekKey::destroyNameTable();
    VekResourceManager::destroyShared();
    terminated_ = true;
    return 0;
}

VekActivity* Application::activityAt(int32_t activityId) const {
    if (activityId < DemoActivityId::FirstPart || activityId > DemoActivityId::Report)
        return nullptr;
    return activities_[size_t(activityId - DemoActivityId::FirstPart)];
}

// Activity switching: the preload, the demo start, the parts, the report and the way out.
#include "demo/show/Application.h"

#include "app/VekActivity.h"
#include "app/VekAppReporter.h"
#include "app/VekFrameSample.h"
#include "app/VekObjectUpdateManager.h"
#include "demo/parts/DemoParts.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/BaseActivity.h"
#include "demo/show/DemoTimeLine.h"
#include "demo/show/Report.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "scene/resources/VekResourceManager.h"

#include <new>

namespace {

// Both helpers read the preferences on each call; with none, there is no report and the sound mode
// is 0, disabled.
bool reportEnabled() {
    AppPreferences* preferences = AppPreferences::instance();
    return preferences && preferences->report();
}

int8_t soundMode() {
    AppPreferences* preferences = AppPreferences::instance();
    return preferences ? preferences->sound() : 0;
}

} // namespace

// Preload, quit, demo start and report are handled by id. Any other id is looked up as a part,
// made on first use into its slot in activities_, and made current.
void Application::showActivity(int32_t activityId) {
    switch (activityId) {
    case DemoActivityId::Preload:
        preloadAll();
        // Once everything is loaded, the demo start replaces the preload activity.
        setActivity(DemoActivityId::DemoStart,
                    VekApplicationFlags::FinishPrevious | VekApplicationFlags::ZeroDeltaOnce);
        return;
    case DemoActivityId::Quit:
        VekActivity::setCurrent(nullptr);
        requestFinish();
        return;
    case DemoActivityId::DemoStart:
        // The demo start shows the overlay fully black, so the first part comes out of black.
        // createTimeLine makes the time line only once.
        createTimeLine();
        if (overlay_) {
            overlay_->setHidden(0);
            overlay_->setAlpha(1.0f);
        }
        if (soundMode() > 0)
            playMusic(MusicId, false, true);
        // Clears the finished mark that finishDemo sets.
        if (timeLine_)
            timeLine_->clearFinished();
        return;
    case DemoActivityId::Report: {
        if (soundMode() > 0)
            stopMusic(true);
        // Measuring stops here, so the report screen's own frames are not counted.
        if (reportEnabled() && reporter_)
            reporter_->stop(VekAppReporter::MeasureFps | VekAppReporter::MeasureSamples, false);
        // Left during a fade, or before the first part faded in, the black would cover it.
        hideOverlay();
        VekActivity*& slot = activities_[size_t(activityId - DemoActivityId::FirstPart)];
        if (!slot)
            slot = new (std::nothrow) Report(ReportFileName);
        VekActivity::setCurrent(slot);
        return;
    }
    default:
        break;
    }
    // An id handled neither above nor as a part leaves no activity current.
    const DemoPart* part = DemoParts::find(activityId);
    if (!part) {
        VekActivity::setCurrent(nullptr);
        return;
    }
    VekActivity*& slot = activities_[size_t(activityId - DemoActivityId::FirstPart)];
    if (!slot)
        slot = part->create();
    // A part that could not be made leaves the screen to the next event.
    if (slot)
        slot->makeCurrent();
    // Each part starts a new sample. activityFinished stops it and keys it with the part's id, the
    // key the report looks it up by.
    if (reportEnabled() && reporter_)
        reporter_->start(VekAppReporter::MeasureSamples, true);
}

// Releases a finished report's activity. For a part, it commits its sample, releases its activity,
// then releases its resource group. Ids that are neither a report nor a part do nothing.
void Application::activityFinished(int32_t activityId) {
    if (activityId == DemoActivityId::Report) {
        VekActivity::setCurrent(nullptr);
        vekReleaseAndClear(activities_[size_t(activityId - DemoActivityId::FirstPart)]);
        return;
    }
    const DemoPart* part = DemoParts::find(activityId);
    if (!part)
        return;
    if (reportEnabled() && reporter_) {
        reporter_->stop(VekAppReporter::MeasureSamples, false);
        // The sample is read only after stopping, so the key lands on the sample just measured.
        if (VekFrameSample* sample = reporter_->currentSample())
            sample->key = uint32_t(activityId);
        reporter_->commitSample();
    }
    VekActivity::setCurrent(nullptr);
    vekReleaseAndClear(activities_[size_t(activityId - DemoActivityId::FirstPart)]);
    // The part's group goes as the part ends; preloadAll had used every group at the start.
    if (VekResourceManager* manager = VekResourceManager::shared())
        manager->releaseResources(part->group);
}

void Application::preloadAll() {
    VekResourceManager* manager = VekResourceManager::shared();
    if (!manager)
        return;
    // Every file is read first, with texture uploads held back; then every group is prepared
    // (each scene's preparation step, then the uploads), so that no part's first frame pays for
    // them while the music runs.
    const uint8_t loadFlags = VekTexture::loadDefaults.loadFlags;
    VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
    manager->useResources(DemoParts::applicationGroup());
    for (const DemoPart& part : DemoParts::parts())
        manager->useResources(part.group);
    VekTexture::loadDefaults.loadFlags = loadFlags;
    manager->prepareResources(DemoParts::applicationGroup());
    for (const DemoPart& part : DemoParts::parts())
        manager->prepareResources(part.group);
    // Nothing is on screen yet: the driver's first compiles cost nothing here.
    warmUpDriver();
    prepareAhead();
    presentBlackFrame();
}

// Only parts marked madeAhead are created now, into the slots showActivity fills, so showing one
// later reuses it. Those that are BaseActivity are prepared and drawn once.
void Application::prepareAhead() {
    for (const DemoPart& part : DemoParts::parts()) {
        if (!part.madeAhead)
            continue;
        VekActivity*& slot = activities_[size_t(part.activityId - DemoActivityId::FirstPart)];
        if (!slot)
            slot = part.create();
        if (auto* activity = dynamic_cast<BaseActivity*>(slot)) {
            activity->prepareAhead();
            activity->drawAhead();
        }
    }
}

// Releases the application group and each part's group, matching what preloadAll used; without a
// resource manager it does nothing.
void Application::unloadAll() {
    VekResourceManager* manager = VekResourceManager::shared();
    if (!manager)
        return;
    manager->releaseResources(DemoParts::applicationGroup());
    for (const DemoPart& part : DemoParts::parts())
        manager->releaseResources(part.group);
}

void Application::createTimeLine() {
    if (timeLine_)
        return;
    timeLine_ = new (std::nothrow) DemoTimeLine;
    if (!timeLine_)
        return;
    // With this application as listener, the time line's events come back here; the update manager
    // is what advances it.
    timeLine_->setListener(this);
    if (VekObjectUpdateManager* manager = updateManager(true))
        manager->addObject(timeLine_, false);
}

void Application::finishDemo() {
    if (timeLine_)
        timeLine_->setFinished();
    // Outside the report and with reports on, the demo goes to the report. From the report, or
    // with reports off, it quits.
    const bool toReport = currentActivityId() != DemoActivityId::Report && reportEnabled();
    setActivity(toReport ? DemoActivityId::Report : DemoActivityId::Quit,
                VekApplicationFlags::FinishPrevious);
}

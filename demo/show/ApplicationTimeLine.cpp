// The time line's events: part switches and the black overlay's fades.
#include "demo/show/Application.h"

#include "anim/VekColor1FUpdater.h"
#include "app/VekObjectUpdateManager.h"
#include "demo/show/DemoTimeLine.h"
#include "render/VekSprite2D.h"

#include <new>

// Each time line event arrives with its tag as index: a fade, black, clear, or a part tag. A part
// tag is offset into that part's activity id and switched to, finishing the previous part. Other
// tags are ignored.
void Application::setAnimatedProperty(VekObject*, uint32_t, uint32_t index, const void*) {
    switch (index) {
    case DemoTimeLineTag::FadeOutSlow:
    case DemoTimeLineTag::FadeOutMedium:
    case DemoTimeLineTag::FadeOutFast:
        // The duration comes from the tag, so slow, medium and fast differ only there.
        fadeOut(DemoTimeLine::fadeDuration(index));
        break;
    case DemoTimeLineTag::Black:
        if (overlay_) {
            overlay_->setHidden(0);
            overlay_->setAlpha(1.0f);
        }
        break;
    case DemoTimeLineTag::FadeInSlow:
    case DemoTimeLineTag::FadeInMedium:
    case DemoTimeLineTag::FadeInFast:
        fadeIn(DemoTimeLine::fadeDuration(index));
        break;
    case DemoTimeLineTag::Clear:
        hideOverlay();
        break;
    default:
        if (index >= DemoTimeLineTag::FirstPart && index <= DemoTimeLineTag::LastPart)
            setActivity(int32_t(index) + DemoActivityId::PartTagOffset,
                        VekApplicationFlags::FinishPrevious);
        break;
    }
}

void Application::fadeOut(float duration) {
    startFade(duration, 0.0f, 1.0f, false);
}

void Application::fadeIn(float duration) {
    startFade(duration, 1.0f, 0.0f, true);
}

// Shows the overlay and runs its alpha from one value to the other over the duration. Only
// fade-ins notify, so the overlay is hidden once it is fully clear.
void Application::startFade(float duration, float from, float to, bool notify) {
    if (!overlay_)
        return;
    overlay_->setHidden(0);
    auto* fade = new (std::nothrow)
        VekColor1FUpdater(uint16_t(VekAnimatedPropertyId::Alpha), 0, 1, 0, duration, from, to);
    VekObjectUpdateManager* manager = updateManager(true);
    // With no fade or no manager, nothing animates: the overlay stays shown at whatever alpha it
    // had.
    if (!fade || !manager) {
        vekRelease(fade);
        return;
    }
    fade->addTarget(overlay_);
    if (notify)
        fade->setListener(this, static_cast<VekUpdaterCallback>(&Application::fadeInFinished));
    // Events fire while the manager updates: the fade joins from the next pass.
    manager->addObject(fade, false);
    // lastFade_ remembers the fade so hideOverlay can take its target away.
    lastFade_.set(fade);
    vekRelease(fade);
}

// Called when a fade-in ends: the overlay, now clear, is hidden.
void Application::fadeInFinished(uint32_t, VekUpdater*) {
    if (overlay_)
        overlay_->setHidden(1);
}

void Application::hideOverlay() {
    if (!overlay_)
        return;
    // A fade still running (or about to start) would bring the black back: it loses its target
    // and ends without a step.
    if (VekObjectUpdateManager* manager = updateManager(false))
        manager->detachUpdatersFrom(uint32_t(VekAnimatedPropertyId::Alpha), 0, overlay_);
    if (auto* fade = static_cast<VekUpdater*>(lastFade_.get()))
        fade->clearTargets(true);
    // The overlay ends hidden and at alpha 0, whatever step a fade had reached.
    overlay_->setHidden(1);
    overlay_->setAlpha(0.0f);
}

/*
 * Shows a message as a label that fades in, holds and fades out. show builds the label around a
 * private clone of the factory's text style. It chains three updaters (fade-in, wait, fade-out)
 * that animate the alpha of that style's main colour, and starts only the first on the current
 * activity's update manager. The fade-out's listener, markFinished, sets a flag that update turns
 * into the result 2, after which the manager drops the message.
 */
#include "ui/VekMessageFadeInOut.h"

#include "anim/VekColor4FUpdater.h"
#include "anim/VekPoint1FUpdater.h"
#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekColor4F.h"
#include "render/VekDrawTextStyle.h"
#include "ui/VekMessageFactory.h"
#include "ui/VekUILabel.h"

#include <new>

VekMessageFadeInOut::VekMessageFadeInOut(const char* text, uint32_t escapes, uint32_t type,
                                         VekMessageFactory* factory, float duration)
    : VekMessage(text, escapes, type, factory, duration) {}

VekMessageFadeInOut::VekMessageFadeInOut(const char* text, uint32_t escapes, uint32_t type,
                                         VekMessageFactory* factory, float fadeIn, float fadeOut,
                                         float duration)
    : VekMessage(text, escapes, type, factory, duration), fadeIn_(fadeIn), fadeOut_(fadeOut) {}

VekMessageFadeInOut::~VekMessageFadeInOut() = default;

VekUIView* VekMessageFadeInOut::show(const VekSize2F*) {
    // A second call returns the view already kept, so the fades start only once per message.
    if (view_)
        return view_;
    VekMessageFactory* maker = factory();
    VekActivity* activity = VekActivity::current();
    VekObjectUpdateManager* manager = activity ? activity->updateManager(true) : nullptr;
    // Without any of these, no view is kept, and update falls back to VekMessage::update.
    if (!maker || !maker->font() || !maker->textStyle() || !manager)
        return keepShownView(nullptr);
    VekDrawTextStyle* style = maker->textStyle()->clone();
    auto* label =
        new (std::nothrow) VekUILabel(VekRect2F(), maker->labelFlags(), maker->viewFlags());
    auto* fadeIn = new (std::nothrow) VekColor4FUpdater();
    // No target is added to this updater; it only fills the time between the two fades.
    auto* wait = new (std::nothrow) VekPoint1FUpdater(1, 0, duration_, 0.0f, duration_);
    auto* fadeOut = new (std::nothrow) VekColor4FUpdater();
    VekUIView* shown = nullptr;
    // All five objects must exist. Otherwise nothing is started and no view is kept, and the
    // releases below still drop whatever was created.
    if (style && label && fadeIn && wait && fadeOut) {
        label->setTextStyle(style);
        label->setFont(maker->font());
        label->setTextAlignment(maker->textAlignment());
        label->setLineMode(maker->lineMode());
        label->setText(text_);
        // The fades always run between alpha 0 and 1, whatever alpha the style's main colour had.
        // With no main colour, the text fades in as white.
        const VekColor4F* main = style->getColor(VekDrawStyleColor::Main);
        const VekColor4F opaque = main ? VekColor4F(main->red(), main->green(), main->blue(), 1.0f)
                                       : VekColor4F(1.0f, 1.0f, 1.0f, 1.0f);
        const VekColor4F clear(opaque.red(), opaque.green(), opaque.blue(), 0.0f);
        // Invisible until the first fade step, not at full alpha for a frame.
        style->setColor(VekDrawStyleColor::Main, clear);
        fadeIn->setIndex(VekDrawStyleColor::Main);
        fadeIn->setTransition(&clear, &opaque, 1, 0, fadeIn_);
        fadeIn->addTarget(style);
        fadeOut->setIndex(VekDrawStyleColor::Main);
        fadeOut->setTransition(&opaque, &clear, 1, 0, fadeOut_);
        fadeOut->addTarget(style);
        fadeOut->setListener(this,
                             static_cast<VekUpdaterCallback>(&VekMessageFadeInOut::markFinished));
        // Only fadeIn goes to the update manager; wait and fadeOut run through this chain, in that
        // order.
        fadeIn->addNextUpdater(wait);
        wait->addNextUpdater(fadeOut);
        manager->addObject(fadeIn, false);
        // An extra reference for keepShownView, because the creation reference of label is
        // released below.
        shown = label->retain();
    }
    vekRelease(fadeOut);
    vekRelease(wait);
    vekRelease(fadeIn);
    vekRelease(label);
    vekRelease(style);
    return keepShownView(shown);
}

int32_t VekMessageFadeInOut::update(VekObject* sender, double dt) {
    if (!view_)
        return VekMessage::update(sender, dt);
    // finished_ is set only by markFinished, so the message reports 1 until the fade-out ends and
    // 2 after it.
    return finished_ ? 2 : 1;
}

// The code and the updater are not looked at; any call of this listener ends the message.
void VekMessageFadeInOut::markFinished(uint32_t, VekUpdater*) {
    finished_ = 1;
}

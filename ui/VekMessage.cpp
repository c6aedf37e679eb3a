/*
 * Holds a decoded text, its type, a duration and a weakly held factory, and records whether show
 * ran and which view it built. The base show builds nothing; a subclass builds a view and hands it
 * to keepShownView, which sets shown_. After that, update answers 2 only when show produced no
 * view.
 */
#include "ui/VekMessage.h"

#include "core/text/VekStringU16.h"
#include "ui/VekMessageFactory.h"
#include "ui/VekUIView.h"

#include <new>

VekMessage::VekMessage() = default;

VekMessage::VekMessage(const char* text, uint32_t escapes, uint32_t type,
                       VekMessageFactory* factory, float duration)
    : duration_(duration), type_(type) {
    if (text && *text) {
        text_ = new (std::nothrow) VekStringU16(text, escapes);
        // A text that decodes to nothing is dropped, so text() returns null rather than an empty
        // string.
        if (text_ && text_->length() == 0)
            vekReleaseAndClear(text_);
    }
    factory_.set(factory);
}

VekMessage::~VekMessage() {
    vekReleaseAndClear(text_);
    if (view_) {
        view_->removeFromParent();
        vekReleaseAndClear(view_);
    }
    factory_.clear();
}

VekMessageFactory* VekMessage::factory() {
    return static_cast<VekMessageFactory*>(factory_.get());
}

int32_t VekMessage::update(VekObject*, double) {
    // Before show, or while a view exists, this answers 1.
    return shown_ && !view_ ? 2 : 1;
}

VekUIView* VekMessage::show(const VekSize2F*) {
    return keepShownView(nullptr);
}

VekUIView* VekMessage::keepShownView(VekUIView* view) {
    shown_ = true;
    view_ = view;
    return view;
}

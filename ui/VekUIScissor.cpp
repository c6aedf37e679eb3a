#include "ui/VekUIScissor.h"

#include "app/VekDevice.h"
#include "core/math/VekRect2F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekQuadBatch.h"

#include <cmath>

void VekUIScissor::begin() {
    active_ = true;
    known_ = false;
    boxKnown_ = false;
    wantOn_ = false;
}

void VekUIScissor::want(bool on, const VekRect2I& box) {
    wantOn_ = on;
    if (on)
        wantBox_ = box;
}

void VekUIScissor::apply() {
    const bool enable = !known_ || glOn_ != wantOn_;
    const bool box = wantOn_ && (!boxKnown_ || !glBox_.isEqual(&wantBox_));
    // What was gathered under the old state draws under it.
    if (enable || box)
        VekQuadBatch::flush();
    if (enable) {
        if (wantOn_)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        glOn_ = wantOn_;
        known_ = true;
    }
    if (box) {
        glScissor(wantBox_.x(), wantBox_.y(), wantBox_.width(), wantBox_.height());
        glBox_ = wantBox_;
        boxKnown_ = true;
    }
}

void VekUIScissor::prepare(const VekRect2I* bounds) {
    // Outside a tree's drawing the scissor is the caller's.
    if (!active_)
        return;
    if (bounds && known_) {
        // Nothing of the draw lies outside either box: kept or not, the box cuts nothing.
        const bool insideWanted = !wantOn_ || wantBox_.containsRect(bounds);
        const bool insideGL = !glOn_ || glBox_.containsRect(bounds);
        if (insideWanted && insideGL)
            return;
    }
    apply();
}

void VekUIScissor::end() {
    VekQuadBatch::flush();
    glDisable(GL_SCISSOR_TEST);
    active_ = false;
    known_ = false;
    boxKnown_ = false;
    wantOn_ = false;
}

bool VekUIScissor::windowBounds(const VekRect2F& rect, VekRect2I* bounds) {
    VekDevice* device = VekDevice::shared();
    auto pixels = [device](float units) {
        return double(device ? device->unitsToPixels(units) : units);
    };
    double originX = 0.0, originY = 0.0;
    if (const VekCamera* camera = VekCamera::current()) {
        originX = camera->getViewportOrigin()->x();
        originY = camera->getViewportOrigin()->y();
    }
    const double displayHeight = device ? double(device->displayHeight()) : 0.0;
    // As the clips' boxes are placed (VekUIView::scissorBoxForClip), rounded outwards.
    const double x0 = std::floor(pixels(rect.x()) + originX);
    const double x1 = std::ceil(pixels(rect.maxX()) + originX);
    const double y0 = std::floor(displayHeight - (pixels(rect.maxY()) + originY));
    const double y1 = std::ceil(displayHeight - (pixels(rect.y()) + originY));
    // Far beyond any window, and small enough that the sums below fit GL's integers.
    constexpr double Limit = double(1 << 29);
    for (double v : {x0, x1, y0, y1})
        if (!(std::fabs(v) <= Limit))
            return false;
    bounds->set(int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0));
    return true;
}

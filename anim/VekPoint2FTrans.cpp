#include "anim/VekPoint2FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekPoint2FTrans::VekPoint2FTrans() : VekPoint2FTrans(nullptr, nullptr, 1, 0) {}

VekPoint2FTrans::VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops,
                                 uint8_t flags) {
    if (from)
        from_.copyFrom(*from);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    progress_ = new (std::nothrow) VekProgress(loops, flags, distance());
    copyFrom(from_);
}

VekPoint2FTrans::VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to)
    : VekPoint2FTrans(from, to, 1, 0) {}

VekPoint2FTrans::~VekPoint2FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekPoint2FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint2FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint2FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint2FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekPoint2FTrans::restart() {
    if (progress_)
        progress_->reset();
    copyFrom(from_);
}

void VekPoint2FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    copyFrom(to_);
}

void VekPoint2FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_.copyFrom(*this);
    updateDelta();
}

void VekPoint2FTrans::finish() {
    if (progress_)
        progress_->finish();
    copyFrom(to_);
}

void VekPoint2FTrans::apply() {
    if (!progress_)
        return;
    float f = progress_->fraction();
    setX(from_.x() + f * delta_.x());
    setY(from_.y() + f * delta_.y());
}

void VekPoint2FTrans::setFromTo(const VekPoint2F* from, const VekPoint2F* to) {
    if (from)
        from_.copyFrom(*from);
    else
        from_.copyFrom(*this);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    if (progress_) {
        float fraction = progress_->fraction();
        progress_->setDuration(distance());
        progress_->setFraction(fraction);
    }
    apply();
}

VekPoint2F VekPoint2FTrans::valueAtFraction(float fraction) const {
    return VekPoint2F(from_.x() + fraction * delta_.x(), from_.y() + fraction * delta_.y());
}

VekPoint2F VekPoint2FTrans::valueAtPosition(float position) const {
    if (!progress_)
        return VekPoint2F(*this);
    VekProgress copy(*progress_);
    copy.setPosition(position);
    return valueAtFraction(copy.fraction());
}

VekPoint2F VekPoint2FTrans::valueAfterAdvance(float dt) const {
    if (!progress_)
        return VekPoint2F(*this);
    VekProgress copy(*progress_);
    copy.advance(dt);
    return valueAtFraction(copy.fraction());
}

void VekPoint2FTrans::copyFrom(const VekPoint2FTrans* other) {
    if (!other)
        return;
    copyFrom(*other);
    from_.copyFrom(other->from_);
    to_.copyFrom(other->to_);
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekPoint2FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}

void VekPoint2FTrans::updateDelta() {
    delta_.set(to_.x() - from_.x(), to_.y() - from_.y());
}

float VekPoint2FTrans::distance() const {
    return std::sqrt(delta_.x() * delta_.x() + delta_.y() * delta_.y());
}

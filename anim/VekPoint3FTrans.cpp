#include "anim/VekPoint3FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekPoint3FTrans::VekPoint3FTrans() : VekPoint3FTrans(nullptr, nullptr, 1, 0) {}

VekPoint3FTrans::VekPoint3FTrans(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops,
                                 uint8_t flags) {
    if (from)
        from_.copyFrom(*from);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    progress_ = new (std::nothrow) VekProgress(loops, flags, distance());
    copyFrom(from_);
}

VekPoint3FTrans::~VekPoint3FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekPoint3FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint3FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint3FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint3FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekPoint3FTrans::restart() {
    if (progress_)
        progress_->reset();
    copyFrom(from_);
}

void VekPoint3FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    copyFrom(to_);
}

void VekPoint3FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_.copyFrom(*this);
    updateDelta();
}

void VekPoint3FTrans::finish() {
    if (progress_)
        progress_->finish();
    copyFrom(to_);
}

void VekPoint3FTrans::apply() {
    if (!progress_)
        return;
    float f = progress_->fraction();
    setX(from_.x() + f * delta_.x());
    setY(from_.y() + f * delta_.y());
    setZ(from_.z() + f * delta_.z());
}

void VekPoint3FTrans::setFromTo(const VekPoint3F* from, const VekPoint3F* to) {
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

void VekPoint3FTrans::restartFromTo(const float* from, const float* to) {
    if (from)
        from_.setFromFloatArray(from);
    else
        from_.copyFrom(*this);
    if (to)
        to_.setFromFloatArray(to);
    updateDelta();
    if (progress_) {
        progress_->setDuration(distance());
        progress_->setCurrentLoop(0);
        progress_->setPosition(0.0f);
    }
    copyFrom(from_);
}

void VekPoint3FTrans::holdValue(const float* value) {
    if (value) {
        restartFromTo(value, value);
        return;
    }
    from_.copyFrom(*this);
    to_.copyFrom(*this);
    updateDelta();
    if (progress_) {
        progress_->setDuration(distance());
        progress_->setCurrentLoop(0);
        progress_->setPosition(0.0f);
    }
    copyFrom(from_);
}

VekPoint3F VekPoint3FTrans::valueAtFraction(float fraction) const {
    return VekPoint3F(from_.x() + fraction * delta_.x(), from_.y() + fraction * delta_.y(),
                      from_.z() + fraction * delta_.z());
}

VekPoint3F VekPoint3FTrans::valueAtPosition(float position) const {
    if (!progress_)
        return VekPoint3F(*this);
    VekProgress copy(*progress_);
    copy.setPosition(position);
    return valueAtFraction(copy.fraction());
}

VekPoint3F VekPoint3FTrans::valueAfterAdvance(float dt) const {
    if (!progress_)
        return VekPoint3F(*this);
    VekProgress copy(*progress_);
    copy.advance(dt);
    return valueAtFraction(copy.fraction());
}

void VekPoint3FTrans::copyFrom(const VekPoint3FTrans* other) {
    if (!other)
        return;
    copyFrom(*other);
    from_.copyFrom(other->from_);
    to_.copyFrom(other->to_);
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekPoint3FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}

void VekPoint3FTrans::updateDelta() {
    delta_.set(to_.x() - from_.x(), to_.y() - from_.y(), to_.z() - from_.z());
}

float VekPoint3FTrans::distance() const {
    return std::sqrt(delta_.x() * delta_.x() + delta_.y() * delta_.y() + delta_.z() * delta_.z());
}

#include "anim/VekColor3FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekColor3FTrans::VekColor3FTrans() : VekColor3FTrans(nullptr, nullptr, 1, 0) {}

VekColor3FTrans::VekColor3FTrans(const VekColor3F* from, const VekColor3F* to, uint16_t loops,
                                 uint8_t flags) {
    if (from)
        from_.copyFrom(*from);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    progress_ = new (std::nothrow) VekProgress(loops, flags, distance());
    copyFrom(from_);
}

VekColor3FTrans::~VekColor3FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekColor3FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor3FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor3FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor3FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekColor3FTrans::restart() {
    if (progress_)
        progress_->reset();
    copyFrom(from_);
}

void VekColor3FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    copyFrom(to_);
}

void VekColor3FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_.copyFrom(*this);
    updateDelta();
}

void VekColor3FTrans::finish() {
    if (progress_)
        progress_->finish();
    copyFrom(to_);
}

void VekColor3FTrans::apply() {
    if (!progress_)
        return;
    float f = progress_->fraction();
    if (from_.red() != to_.red())
        setRed(from_.red() + delta_.red() * f);
    if (from_.green() != to_.green())
        setGreen(from_.green() + delta_.green() * f);
    if (from_.blue() != to_.blue())
        setBlue(from_.blue() + delta_.blue() * f);
}

void VekColor3FTrans::setFromTo(const VekColor3F* from, const VekColor3F* to) {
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

void VekColor3FTrans::restartFromTo(const float* from, const float* to) {
    if (from)
        from_.setFromFloats(from, 3);
    else
        from_.copyFrom(*this);
    if (to)
        to_.setFromFloats(to, 3);
    updateDelta();
    if (progress_) {
        progress_->setDuration(distance());
        progress_->setCurrentLoop(0);
        progress_->setPosition(0.0f);
    }
    copyFrom(from_);
}

void VekColor3FTrans::holdValue(const float* value) {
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

void VekColor3FTrans::copyFrom(const VekColor3FTrans* other) {
    if (!other)
        return;
    copyFrom(*other);
    from_.copyFrom(other->from_);
    to_.copyFrom(other->to_);
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekColor3FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}

void VekColor3FTrans::updateDelta() {
    delta_.set(to_.red() - from_.red(), to_.green() - from_.green(), to_.blue() - from_.blue());
}

float VekColor3FTrans::distance() const {
    return delta_.maxAbsComponent();
}

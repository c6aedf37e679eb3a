/*
 * Implements the pointer tracker. Init allocates an array of owned button records. Each press,
 * release or move checks the index, stores the new position and forwards to that button's record,
 * and the queries read the records back. The pointer-hide count is shared by all instances, and
 * only the first hide and the last show reach the platform.
 */
#include "app/VekMouseState.h"

#include "platform/VekPlatform.h"

#include <new>

VekMouseState::VekMouseState(uint8_t buttonCount) {
    init(buttonCount);
}

VekMouseState::~VekMouseState() {
    freeButtons();
}

// Deletes every record and the array, then sets the count to 0, so both init and the destructor
// can call it on any state.
void VekMouseState::freeButtons() {
    if (buttons_) {
        for (int i = 0; i < buttonCount_; ++i)
            delete buttons_[i];
        delete[] buttons_;
        buttons_ = nullptr;
    }
    buttonCount_ = 0;
}

void VekMouseState::init(uint8_t count) {
    freeButtons();
    if (count == 0)
        count = 1;
    position_.setZero();
    // If the array allocation fails, buttons_ stays null and buttonCount_ stays 0, so every later
    // index check fails. If one record fails, its slot is null, and press, release, move and the
    // queries skip it.
    buttons_ = new (std::nothrow) VekMouseButton*[count];
    if (!buttons_)
        return;
    buttonCount_ = count;
    for (int i = 0; i < count; ++i)
        buttons_[i] = new (std::nothrow) VekMouseButton;
}

VekMouseButton* VekMouseState::button(int32_t index) const {
    if (index < 0 || index >= buttonCount_)
        return nullptr;
    return buttons_[index];
}

int8_t VekMouseState::setPosition(const VekPoint2I& position) {
    position_ = position;
    return 0;
}

int8_t VekMouseState::press(int32_t index, const VekPoint2I& position) {
    if (index < 0 || index >= buttonCount_)
        return -1;
    position_ = position;
    if (buttons_[index])
        buttons_[index]->press(position);
    return 0;
}

int8_t VekMouseState::release(int32_t index, const VekPoint2I& position) {
    if (index < 0 || index >= buttonCount_)
        return -1;
    position_ = position;
    if (buttons_[index])
        buttons_[index]->release();
    return 0;
}

int8_t VekMouseState::move(int32_t index, const VekPoint2I& position) {
    if (index < 0 || index >= buttonCount_)
        return -1;
    position_ = position;
    if (buttons_[index])
        buttons_[index]->move(position);
    return 0;
}

int8_t VekMouseState::isButtonPressed(int32_t index) const {
    VekMouseButton* record = button(index);
    return record ? record->isPressed() : 0;
}

int32_t VekMouseState::pressedButtonCount() const {
    int32_t count = 0;
    for (int i = 0; i < buttonCount_; ++i)
        if (buttons_[i] && buttons_[i]->isPressed() == 1)
            ++count;
    return count;
}

void VekMouseState::clearPressed() {
    for (int i = 0; i < buttonCount_; ++i)
        if (buttons_[i])
            buttons_[i]->clearPressed();
}

void VekMouseState::hidePointer() {
    if (pointerHideCount_ == 0)
        if (VekPlatform* platform = VekPlatform::shared())
            platform->setPointerVisible(false);
    ++pointerHideCount_;
}

void VekMouseState::showPointer() {
    // Hides nest. Two hides followed by one show leave the count at 1, so the pointer stays hidden
    // until the second show.
    if (--pointerHideCount_ == 0)
        if (VekPlatform* platform = VekPlatform::shared())
            platform->setPointerVisible(true);
}

#pragma once

#include "app/VekMouseButton.h"
#include "core/math/VekPoint2I.h"

#include <cstdint>

// The pointer as the application tracks it: its position and one record per button. Also owns
// the program-wide, nesting pointer-hide count.
class VekMouseState {
public:
    explicit VekMouseState(uint8_t buttonCount = 1);
    ~VekMouseState();
    VekMouseState(const VekMouseState&) = delete;
    VekMouseState& operator=(const VekMouseState&) = delete;

    // Re-creates the button records; a count of 0 is taken as 1.
    void init(uint8_t count);

    int8_t setPosition(const VekPoint2I& position);
    // Each returns -1 for a button index outside the records, else 0.
    int8_t press(int32_t button, const VekPoint2I& position);
    int8_t release(int32_t button, const VekPoint2I& position);
    int8_t move(int32_t button, const VekPoint2I& position);

    const VekPoint2I& position() const { return position_; }
    int32_t x() const { return position_.x(); }
    int32_t y() const { return position_.y(); }
    uint8_t buttonCount() const { return buttonCount_; }
    VekMouseButton* button(int32_t index) const;
    int8_t isButtonPressed(int32_t index) const;
    int32_t pressedButtonCount() const;
    void clearPressed();

    static void hidePointer();
    static void showPointer();
    static bool isPointerHidden() { return pointerHideCount_ > 0; }
    static int32_t pointerHideCount() { return pointerHideCount_; }
    static void resetPointerHideCount() { pointerHideCount_ = 0; }

private:
    void freeButtons();

    uint8_t buttonCount_ = 0;
    VekPoint2I position_;
    VekMouseButton** buttons_ = nullptr;

    static inline int32_t pointerHideCount_ = 0;
};

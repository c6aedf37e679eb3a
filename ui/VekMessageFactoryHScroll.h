#pragma once

#include "ui/VekMessageFactory.h"

#include <cstdint>

// Makes horizontal-scroll messages: full-width single-line labels whose ticker enters from the
// right and runs once, and the mode and speeds each new message copies (mode 0; speeds 0.05 and
// 0.1 of the display diagonal in units per second, taken when the factory is made).
class VekMessageFactoryHScroll : public VekMessageFactory {
public:
    VekMessageFactoryHScroll();
    VekMessageFactoryHScroll(VekFont* font, VekDrawTextStyle* style);
    ~VekMessageFactoryHScroll() override;

    // The mode and speeds, and the label settings of this kind back to their defaults: 0.
    int32_t configure(uint8_t mode, float speedA, float speedB);
    // The speed as that many line heights of the font (with the text style) a second: 0; -1
    // without a font.
    int32_t setSpeedAInLines(float lines);
    int32_t setSpeedBInLines(float lines);
    uint8_t mode() const { return mode_; }
    float speedA() const { return speedA_; }
    float speedB() const { return speedB_; }

    // As VekMessageFactoryFadeInOut's.
    int32_t addMessage(const char* text, uint32_t escapes, uint32_t type,
                       VekMessageManager* manager, float duration);
    int32_t addMessage(const char* text, uint32_t escapes, VekMessageManager* manager,
                       float duration);
    int32_t addMessage(const char* text, uint32_t escapes, uint32_t type,
                       VekMessageManager* manager);
    int32_t addMessage(const char* text, uint32_t escapes, VekMessageManager* manager);

private:
    void init();

    float speedA_ = 0.0f;
    float speedB_ = 0.0f;
    uint8_t mode_ = 0;
};

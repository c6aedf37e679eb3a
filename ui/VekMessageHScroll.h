#pragma once

#include "ui/VekMessage.h"

#include <cstdint>

// A message that scrolls once across its line as a label ticker. Mode 0 runs the text through at
// speed A; mode 1 eases it into the centre of the line at speed B, pauses there for the message's
// duration and moves it on; mode 2 does the same when the text fits the container, else runs it
// through at speed A. Speeds are in units per second, by default 0.05 (A) and 0.1 (B) of the
// display diagonal in units when the message is made. The message has finished once the text has
// left the line. show builds nothing without a factory, a font or a text.
class VekMessageHScroll : public VekMessage {
public:
    // Display diagonals per second.
    static constexpr float DefaultSpeedA = 0.05f;
    static constexpr float DefaultSpeedB = 0.1f;

    VekMessageHScroll();
    VekMessageHScroll(const char* text, uint32_t escapes, uint32_t type, VekMessageFactory* factory,
                      float duration);
    ~VekMessageHScroll() override;

    // On a shown message the speed its ticker runs at changes too, keeping its place; the
    // choice between pausing and running through stays.
    void setSpeedA(float unitsPerSecond);
    void setSpeedB(float unitsPerSecond);
    // Read by show.
    void setMode(uint8_t mode) { mode_ = mode; }
    float speedA() const { return speedA_; }
    float speedB() const { return speedB_; }
    uint8_t mode() const { return mode_; }
    // What show chose: true when the text pauses in the centre.
    bool pausesInCentre() const { return pauses_; }

    // Borrowed (the message owns it).
    VekUIView* show(const VekSize2F* containerSize) override;
    // 2 once the text has left the line, or at once when show built nothing.
    int32_t update(VekObject* sender, double dt) override;

private:
    float speedA_;
    float speedB_;
    uint8_t mode_ = 0;
    bool pauses_ = false;
};

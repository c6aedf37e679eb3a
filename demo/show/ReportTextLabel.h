#pragma once

#include "ui/VekUILabel.h"

#include <cstdint>
#include <string>

// A report column: a label that reveals its full text character by character, 50 a second of
// elapsed time, driven by the report's countdown (the remaining seconds of a day-long timer).
// Owns its full text; shows nothing until the first step.
class ReportTextLabel : public VekUILabel {
public:
    // Seconds of the driving countdown, and seconds per revealed character.
    static constexpr float CountdownSeconds = 86400.0f;
    static constexpr float SecondsPerCharacter = 0.02f;

    ReportTextLabel(uint16_t labelFlags, uint32_t viewFlags);
    ~ReportTextLabel() override;

    void setFullText(std::string text) { fullText_ = std::move(text); }
    const std::string& fullText() const { return fullText_; }
    // Characters on screen.
    uint32_t shown() const { return shown_; }

    // Shows as many characters as the elapsed time allows: 1 once the whole text shows (also for
    // an empty text), else 0. A countdown at or below 0 changes nothing.
    int8_t revealStep(float remaining);

private:
    std::string fullText_;
    uint32_t shown_ = 0;
};

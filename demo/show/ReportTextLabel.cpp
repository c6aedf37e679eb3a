#include "demo/show/ReportTextLabel.h"

ReportTextLabel::ReportTextLabel(uint16_t labelFlags, uint32_t viewFlags)
    : VekUILabel(labelFlags, viewFlags) {}

ReportTextLabel::~ReportTextLabel() = default;

int8_t ReportTextLabel::revealStep(float remaining) {
    const size_t length = fullText_.size();
    if (length <= shown_)
        return 1;
    if (remaining <= 0.0f)
        return 0;
    const float elapsed = CountdownSeconds - remaining;
    // Single precision, as the countdown itself runs.
    const int32_t n = int32_t(elapsed / SecondsPerCharacter);
    if (n < 0 || uint32_t(n) == shown_)
        return 0;
    shown_ = uint32_t(n);
    // The text is plain bytes: no escapes, so a cut never changes what the rest means.
    if (size_t(n) >= length) {
        setText(fullText_.c_str(), 0);
        return 1;
    }
    setText(fullText_.substr(0, size_t(n)).c_str(), 0);
    return 0;
}

#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekDrawTextStyle;
class VekFont;
class VekMessage;
class VekMessageManager;

// Status of the factories' addMessage; 0 and -1 are the manager's own (queued, queue full).
namespace VekMessageAddStatus {
constexpr int32_t Queued = 0;
constexpr int32_t Refused = -1; // no manager, or its queue is full
constexpr int32_t NoMemory = -2;
} // namespace VekMessageAddStatus

// The look its messages share (font, text style, and the flags, alignment and line mode of their
// labels), how many of its messages may show at once (0: no limit) and the duration its short
// addMessage forms give. The base has no kind of message of its own. Font and style are retained.
class VekMessageFactory : public VekObject {
public:
    static constexpr uint16_t DefaultMaxActive = 3;
    static constexpr float DefaultDuration = 2.0f;

    VekMessageFactory();
    VekMessageFactory(VekFont* font, VekDrawTextStyle* style);
    ~VekMessageFactory() override;

    // The same object again does nothing; else retained (null removes it).
    void setFont(VekFont* font);
    void setTextStyle(VekDrawTextStyle* style);
    // Borrowed (the factory holds them); null when none.
    VekFont* font() const { return font_; }
    VekDrawTextStyle* textStyle() const { return textStyle_; }

    uint16_t labelFlags() const { return labelFlags_; }
    uint32_t viewFlags() const { return viewFlags_; }
    uint8_t textAlignment() const { return textAlignment_; }
    uint32_t lineMode() const { return lineMode_; }
    void setMaxActive(uint16_t count) { maxActive_ = count; }
    uint16_t maxActive() const { return maxActive_; }
    void setDefaultDuration(float seconds) { defaultDuration_ = seconds; }
    float defaultDuration() const { return defaultDuration_; }

protected:
    void setLabelSettings(uint16_t labelFlags, uint32_t viewFlags, uint8_t alignment,
                          uint32_t lineMode);
    // Hands a new message (the caller's reference) to the manager, which retains it, and drops
    // the caller's reference: the manager's result, or NoMemory for a null message.
    static int32_t queue(VekMessage* message, VekMessageManager* manager);

private:
    VekDrawTextStyle* textStyle_ = nullptr;
    VekFont* font_ = nullptr;
    uint16_t labelFlags_ = 0;
    uint32_t viewFlags_ = 0;
    uint8_t textAlignment_ = 0;
    uint32_t lineMode_ = 5;
    uint16_t maxActive_ = DefaultMaxActive;
    float defaultDuration_ = DefaultDuration;
};

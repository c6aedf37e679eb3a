#pragma once

#include <cstdint>

class VekColor1F;
class VekColor2F;
class VekColor3F;
class VekColor4F;
class VekPoint2F;
class VekPoint3F;

// A message of a property id, an index and one owned value, handed to receivers through
// VekObject::setAnimatedProperty. The receiver reads the payload as the value type that the
// property id names; the event does not record which setter ran. Not reference counted.
class VekEvent {
public:
    VekEvent(uint16_t type, uint32_t code) : type_(type), code_(code) {}
    VekEvent(const VekEvent&) = delete;
    VekEvent& operator=(const VekEvent&) = delete;
    virtual ~VekEvent();

    uint16_t type() const { return type_; }
    uint32_t code() const { return code_; }
    // Null until a payload setter ran (or when its allocation failed).
    const void* payload() const { return payload_; }

    // Each replaces the payload with a copy of the value.
    void setPayloadUInt8(uint8_t value);
    void setPayloadByte(int8_t value);
    void setPayloadUInt16(uint16_t value);
    void setPayloadInt16(int16_t value);
    void setPayloadUInt32(uint32_t value);
    void setPayloadInt32(int32_t value);
    void setPayloadFloat(float value);
    void setPayloadDouble(double value);
    void setPayloadColor1F(const VekColor1F& value);
    void setPayloadColor2F(const VekColor2F& value);
    void setPayloadColor3F(const VekColor3F& value);
    void setPayloadColor4F(const VekColor4F& value);
    void setPayloadPoint2F(const VekPoint2F& value);
    void setPayloadPoint3F(const VekPoint3F& value);

private:
    template <class T> void setPayload(const T& value);
    void freePayload();

    uint16_t type_;
    uint32_t code_;
    void* payload_ = nullptr;
    // Deletes the payload as the type it was made with.
    void (*destroyPayload_)(void*) = nullptr;
};

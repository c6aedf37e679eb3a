#pragma once

#include <cstdint>

// How a key's value moves towards the next key's.
namespace VekKeyInterpolation {
// The key's value stays for its whole time.
constexpr uint8_t Hold = 0;
constexpr uint8_t Linear = 1;
// The value array holds three blocks of n: values, incoming controls, outgoing controls.
constexpr uint8_t Bezier = 2;
} // namespace VekKeyInterpolation

// One key of a key-frame animation: how long it lasts and how it leads into the next key. The
// base has no payload: it answers 0, 0.0 or null and ignores setters; each subclass answers for
// its own payload. Owned by its animation, not reference counted.
class VekFrameAnimKey {
public:
    VekFrameAnimKey() = default;
    explicit VekFrameAnimKey(float time);
    VekFrameAnimKey(const VekFrameAnimKey&) = delete;
    VekFrameAnimKey& operator=(const VekFrameAnimKey&) = delete;
    virtual ~VekFrameAnimKey();

    // 0 base, 1 frame id, 2 floats, 3 bytes, 4 32-bit integers.
    virtual uint8_t keyType() const;
    virtual uint32_t frameId() const;
    virtual void setFrameId(uint32_t frameId);
    // Frees the values and allocates n zeroed ones, unless the count is already n.
    virtual void setValueCount(uint16_t count);
    virtual uint16_t valueCount() const;
    // n of a key that animates n channels: the count for Hold and Linear, a third for Bezier.
    virtual uint8_t channelCount() const;

    // The value array; value i (null when i is past the count); value 0; set value 0; value i
    // and set value i. The At forms do not check i: callers stay below valueCount.
    virtual float* floatValues() const;
    virtual float* floatValuePtr(uint32_t index) const;
    virtual float floatValue() const;
    virtual void setFloatValue(float value);
    virtual float floatValueAt(uint32_t index) const;
    virtual void setFloatValueAt(uint32_t index, float value);
    virtual uint8_t* uint8Values() const;
    virtual uint8_t* uint8ValuePtr(uint32_t index) const;
    virtual uint8_t uint8Value() const;
    virtual void setUint8Value(uint8_t value);
    virtual uint8_t uint8ValueAt(uint32_t index) const;
    virtual void setUint8ValueAt(uint32_t index, uint8_t value);
    virtual int32_t* int32Values() const;
    virtual int32_t* int32ValuePtr(uint32_t index) const;
    virtual int32_t int32Value() const;
    virtual void setInt32Value(int32_t value);
    virtual int32_t int32ValueAt(uint32_t index) const;
    virtual void setInt32ValueAt(uint32_t index, int32_t value);

    float time() const { return time_; }
    // A key never lasts a negative time: players walk keys until their times are used up.
    void setTime(float time) { time_ = time > 0.0f ? time : 0.0f; }
    // Held to what a file can store and read back as a signed count (a huge or infinite time
    // would otherwise convert undefined).
    uint32_t timeMilliseconds() const {
        float milliseconds = time_ * 1000.0f;
        return milliseconds < 2147483647.0f ? uint32_t(milliseconds) : 2147483647u;
    }
    // Milliseconds are read as a signed number, as files store them; negative gives 0.
    void setTimeMilliseconds(uint32_t milliseconds) {
        setTime(float(int32_t(milliseconds)) * 0.001f);
    }
    uint8_t interpolation() const { return interpolation_; }
    void setInterpolation(uint8_t interpolation) { interpolation_ = interpolation; }

protected:
    // The channel rule shared by the value keys.
    uint8_t channelsOf(uint16_t count) const;

private:
    float time_ = 0.0f;
    uint8_t interpolation_ = VekKeyInterpolation::Hold;
};

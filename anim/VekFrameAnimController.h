#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekFrameAnim;
class VekFrameAnimKey;

// Bits of a key-frame controller's flag byte.
namespace VekFrameAnimControllerFlag {
// Keys are played from the last key of the range down to the first.
constexpr uint8_t Backward = 1;
constexpr uint8_t Stopped = 2;
// At the end of a pass the direction flips instead of wrapping.
constexpr uint8_t PingPong = 4;
// The next update reports Started.
constexpr uint8_t JustReset = 8;
} // namespace VekFrameAnimControllerFlag

// Plays a key-frame animation: the current key, the time spent in it, passes counted in either
// direction. update returns a VekProgressStatus (with Started and NextKey). Time always runs
// forwards inside a key; playing backwards only reverses the order of the keys.
class VekFrameAnimController : public VekObject {
public:
    VekFrameAnimController() = default;
    explicit VekFrameAnimController(VekFrameAnim* anim);
    ~VekFrameAnimController() override;

    // Steps the controller itself; the object's per-frame update stays as the base has it.
    using VekObject::update;
    int32_t update(float dt);
    // Keeps a reference; places the controller at the start of its direction over all keys.
    void setFrameAnim(VekFrameAnim* anim);
    VekFrameAnim* frameAnim() const { return frameAnim_; }

    void play();
    void pause();
    int32_t isStopped() const;
    void playForward();
    void playBackward();
    void setPingPong();
    void clearPingPong();
    int32_t isPingPong() const;
    int32_t isBackward() const;
    uint8_t flags() const { return flags_; }

    void rewind();
    // Stop at the start, or the end, of the play direction.
    void stopAtStart();
    void stopAtEnd();
    void toLastKey();

    // 0 is endless.
    void setLoopCount(uint32_t count);
    uint32_t loopCount() const { return loopCount_; }
    uint32_t currentLoop() const { return currentLoop_; }
    void setEndless();
    int32_t isEndless() const { return loopCount_ == 0 ? 1 : 0; }

    // -1 past the other bound; the current key is pulled inside the new range.
    int32_t setFirstKey(uint32_t index);
    int32_t setLastKey(uint32_t index);
    uint32_t firstKey() const { return firstKey_; }
    uint32_t lastKey() const { return lastKey_; }
    uint32_t currentKeyIndex() const { return currentKey_; }
    void setCurrentKey(uint32_t index) { currentKey_ = index; }
    float elapsedInKey() const { return elapsed_; }
    // elapsed / key time while switched on; -1 when off. A zero-length key counts as complete.
    float keyProgress() const { return keyProgress_; }
    void clampProgress();
    void disableProgress() { keyProgress_ = -1.0f; }

    // Null without an animation or for an empty slot.
    VekFrameAnimKey* currentKey() const;
    // The key after the current one in the play direction, wrapping within the range.
    VekFrameAnimKey* nextKey() const;
    uint32_t nextKeyIndex() const;

    uint32_t currentKeyFrameId() const;
    float currentKeyFloatValue() const;
    float* currentKeyFloatValues() const;
    float currentKeyFloatValueAt(uint32_t value) const;
    uint8_t currentKeyUint8Value() const;
    uint8_t* currentKeyUint8Values() const;
    uint8_t currentKeyUint8ValueAt(uint32_t value) const;
    int32_t currentKeyInt32Value() const;
    int32_t* currentKeyInt32Values() const;
    int32_t currentKeyInt32ValueAt(uint32_t value) const;
    float currentKeyTime() const;
    uint8_t currentKeyInterpolation() const;

    uint32_t keyFrameId(uint32_t index) const;
    float* keyFloatValues(uint32_t index) const;
    float keyFloatValueAt(uint32_t index, uint32_t value) const;
    uint8_t* keyUint8Values(uint32_t index) const;
    uint8_t keyUint8ValueAt(uint32_t index, uint32_t value) const;
    int32_t* keyInt32Values(uint32_t index) const;
    int32_t keyInt32ValueAt(uint32_t index, uint32_t value) const;
    float keyTime(uint32_t index) const;
    uint8_t keyInterpolation(uint32_t index) const;
    VekFrameAnimKey* keyAt(uint32_t index) const;
    uint32_t keyCount() const;

    VekFrameAnimController* retain() {
        VekObject::retain();
        return this;
    }
    void printInfo() const;

private:
    // The first key of the given direction, as a fresh pass starts there.
    void placeAtStart(bool backward);
    void setKeyProgress(float value) {
        if (keyProgress_ >= 0.0f)
            keyProgress_ = value;
    }
    uint32_t lastLoop() const { return loopCount_ == 0 ? 0 : loopCount_ - 1; }

    VekFrameAnim* frameAnim_ = nullptr;
    uint32_t loopCount_ = 1;
    uint32_t currentLoop_ = 0;
    uint32_t currentKey_ = 0;
    uint32_t firstKey_ = 0;
    uint32_t lastKey_ = 0;
    uint8_t flags_ = VekFrameAnimControllerFlag::JustReset;
    float elapsed_ = 0.0f;
    float keyProgress_ = -1.0f;
};

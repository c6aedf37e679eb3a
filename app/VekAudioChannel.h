#pragma once

#include "core/object/VekObject.h"
#include "core/object/VekWeakReference.h"

#include <cstdint>
#include <memory>

class VekAudioStream;
class VekSound;

// Bits of a channel's flags.
namespace VekAudioChannelFlags {
constexpr uint8_t Loop = 1;
constexpr uint8_t Notify = 2;
} // namespace VekAudioChannelFlags

// One playing instance of a sound: a decoding source with its output. The sound is held weakly;
// the source keeps what it decodes from alive.
class VekAudioChannel : public VekObject {
public:
    explicit VekAudioChannel(VekSound* sound);
    ~VekAudioChannel() override;

    VekAudioChannel* retain() {
        VekObject::retain();
        return this;
    }

    // 1 when already playing, else as applySettingsAndStart.
    int32_t play();
    // -1 without an output (or when it cannot start), else 0.
    int32_t applySettingsAndStart();
    int32_t pause();
    int32_t stop();
    int32_t restart();
    // 1 play, 2 pause, 0 stop; anything else does nothing and returns 0.
    int32_t setState(int32_t state);
    // 0 stopped, 1 playing, 2 paused, -1 otherwise.
    int32_t state() const;
    bool isPlaying() const;
    bool isPaused() const;
    bool isStopped() const;

    int32_t setLoop(bool on);
    bool isLooping() const { return flags_ & VekAudioChannelFlags::Loop; }
    int32_t setNotify(bool on);
    bool notifies() const { return flags_ & VekAudioChannelFlags::Notify; }
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setPriority(int32_t priority);
    void setTag(uint32_t tag) { tag_ = tag; }
    uint32_t tag() const { return tag_; }

    // The sound while it lives, else null.
    VekSound* sound() const;
    bool hasOutput() const { return output_ != nullptr; }
    // True when the end notification with this token is this channel's current start.
    bool ownsToken(uint64_t token) const;
    // The task priority of the group the channel plays in.
    int32_t groupPriority() const;
    bool isMusic() const;

    // 16.16 fixed point: 0x10000 at or above 1 (and for NaN), 0 at or below 0.
    static uint32_t volumeToFixed(float volume);

private:
    VekWeakHolder sound_;
    float volume_ = 1.0f;
    uint32_t tag_ = 0;
    uint8_t flags_ = 0;
    bool music_ = false;
    std::unique_ptr<VekAudioStream> output_;
};

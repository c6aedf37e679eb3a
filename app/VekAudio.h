#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VekAudioBackend;
class VekAudioChannel;
class VekAudioDelegate;
class VekSound;

// The mixer: owns the playing channels (one reference each), the two priority groups (sounds and
// music) and the delegate told of finished channels. One exists while an application plays
// sound.
class VekAudio {
public:
    // 1 created, 0 one exists already, -1 no sound output here.
    static int32_t create();
    static void destroy();
    static VekAudio* shared() { return sharedInstance_; }
    static bool isAvailable() { return sharedInstance_ && sharedInstance_->available_; }

    int32_t addChannel(VekAudioChannel* channel);
    int32_t removeChannel(VekAudioChannel* channel);
    int32_t stopChannelsOfSound(VekSound* sound, uint32_t max);
    void stopAll();
    void setChannelState(VekAudioChannel* channel, int32_t state);
    void setGroupState(int32_t state, bool sounds, bool music);
    void setGroupVolume(bool sounds, bool music, float volume);
    void setGroupPriorities(int32_t soundPriority, int32_t musicPriority);
    void applyGroupPriorities();
    // A natural end: -1 for no token, 0 when no channel's current start has it, else 1 after
    // the channel was removed (the delegate told when it asked to be).
    int32_t handleEndMessage(uint64_t token);
    int32_t notifyChannelFinished(VekAudioChannel* channel);

    void setDelegate(VekAudioDelegate* delegate) { delegate_ = delegate; }
    VekAudioDelegate* delegate() const { return delegate_; }
    int32_t soundPriority() const { return soundPriority_; }
    int32_t musicPriority() const { return musicPriority_; }
    const std::vector<VekAudioChannel*>& channels() const { return channels_; }
    VekAudioBackend* backend() const { return backend_; }

private:
    explicit VekAudio(VekAudioBackend* backend);
    ~VekAudio();
    VekAudio(const VekAudio&) = delete;
    VekAudio& operator=(const VekAudio&) = delete;

    bool inGroup(const VekAudioChannel* channel, bool sounds, bool music) const;
    // Removes the entry at index and drops the mixer's reference.
    void dropAt(size_t index);

    std::vector<VekAudioChannel*> channels_;
    bool available_ = false;
    VekAudioDelegate* delegate_ = nullptr;
    VekAudioBackend* backend_ = nullptr;
    int32_t soundPriority_ = 0;
    int32_t musicPriority_ = 0;

    static inline VekAudio* sharedInstance_ = nullptr;
};

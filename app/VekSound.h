#pragma once

#include "core/object/VekObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VekAudioChannel;

// Bits of a sound's flags: 1 sound effect in memory, 3 music in memory, 7 streamed music.
namespace VekSoundFlags {
constexpr uint8_t Shareable = 1;
constexpr uint8_t Music = 2;
constexpr uint8_t Stream = 4;
} // namespace VekSoundFlags

// A sound asset: a whole file in memory, or the path of a file streamed while it plays. Sounds
// are requested by path and shared; every live sound is in one process-wide list.
class VekSound : public VekObject {
public:
    // Files above this size are refused (the output takes sizes in 32 bits).
    static constexpr size_t MaxFileSize = 0x7FFFFFFF;

    VekSound();
    ~VekSound() override;

    // 0 created, 1 reused (one more reference), -1 no memory, -2 bad arguments.
    static int32_t getOrCreate(uint32_t hash, VekSound** out, uint8_t reuseMode, uint8_t flags);
    static VekSound* findInList(uint32_t hash, uint8_t mode);
    // As getOrCreate for the path's hash; a new sound is loaded: -3 when that fails.
    static int32_t request(const char* path, VekSound** out, uint8_t reuseMode = 1,
                           uint8_t flags = VekSoundFlags::Shareable);
    static int32_t getOrCreateShared(uint32_t hash, VekSound** out);
    static const std::vector<VekSound*>& soundList() { return soundList_; }
    static void dumpSounds();

    // -1 no path or read failure, -2 empty path for a stream, -3 the open sound output cannot
    // open it (noise, a cut header), 0 read into memory, 1 unchanged or stream path stored.
    // Without an open output nothing is checked. A file cut short after a good header opens
    // and later plays shorter.
    int32_t load(const char* path);
    int32_t readFile(const char* path);
    int32_t unload();

    // The channel that plays, or null (not ready, no mixer, no memory). The mixer owns it.
    VekAudioChannel* play(float volume = 1.0f, bool loop = false, bool notify = false);
    void stop();
    VekAudioChannel* channelOf() const;
    int32_t channelCount() const;
    std::vector<VekAudioChannel*> channelsOf() const;
    void setVolumeOf(float volume);
    int32_t groupPriority() const;

    void setName(const char* text);
    const std::string* name() const { return name_ ? &*name_ : nullptr; }
    const std::string* path() const { return path_ ? &*path_ : nullptr; }
    uint32_t nameHash() const { return nameHash_; }
    uint8_t flags() const { return flags_; }
    void setFlags(uint8_t flags) { flags_ = flags; }
    bool isStream() const { return flags_ & VekSoundFlags::Stream; }
    bool isMusic() const { return flags_ & VekSoundFlags::Music; }
    bool isShareable() const { return flags_ & VekSoundFlags::Shareable; }
    const uint8_t* data() const { return data_.get(); }
    std::shared_ptr<const uint8_t[]> sharedData() const { return data_; }
    int32_t size() const { return size_; }
    // How often a file was read into memory (each sound counts its own reads).
    uint32_t readCount() const { return readCount_; }

private:
    // False when the sound output is open and cannot open what was loaded.
    bool outputOpensIt() const;

    std::optional<std::string> name_;
    std::optional<std::string> path_;
    uint32_t nameHash_ = 0;
    uint8_t flags_ = VekSoundFlags::Shareable;
    std::shared_ptr<const uint8_t[]> data_;
    int32_t size_ = 0;
    uint32_t readCount_ = 0;

    static inline std::vector<VekSound*> soundList_;
};

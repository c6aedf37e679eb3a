/*
 * Manages sound assets kept in a process-wide list that every constructor joins and every
 * destructor leaves. Request hashes a path and either reuses a listed sound with that hash, when
 * the reuse mode allows, or creates one and loads it. Load either reads the whole file into a
 * shared buffer or keeps only the path for streaming, then checks that an open output can open it.
 * Playback goes through the shared mixer: play adds a channel for this sound, and the channel
 * queries walk the mixer's channels for those whose sound is this one.
 */
#include "app/VekSound.h"

#include "app/VekAudio.h"
#include "app/VekAudioChannel.h"
#include "core/io/VekFileSystem.h"
#include "core/text/VekUtils.h"
#include "platform/VekAudioBackend.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <sys/stat.h>

VekSound::VekSound() {
    soundList_.push_back(this);
}

VekSound::~VekSound() {
    unload();
    auto it = std::find(soundList_.begin(), soundList_.end(), this);
    if (it != soundList_.end())
        soundList_.erase(it);
}

VekSound* VekSound::findInList(uint32_t hash, uint8_t mode) {
    // Mode bit 1 accepts shareable sounds and bit 2 non-shareable ones; both bits accept any. For
    // example, mode 2 skips a sound with flags 1 but returns one with flags 2. Hash 0 never
    // matches.
    if (hash == 0 || (mode & 3) == 0)
        return nullptr;
    for (VekSound* sound : soundList_) {
        if (!sound || sound->nameHash_ != hash)
            continue;
        bool shareable = sound->isShareable();
        if ((mode & 3) == 3 || ((mode & 1) && shareable) || ((mode & 2) && !shareable))
            return sound;
    }
    return nullptr;
}

int32_t VekSound::getOrCreate(uint32_t hash, VekSound** out, uint8_t reuseMode, uint8_t flags) {
    // The out pointer must be null on entry, so a reference the caller already holds is never
    // overwritten.
    if (!out || *out)
        return -2;
    if (reuseMode & 3) {
        if (VekSound* found = findInList(hash, reuseMode)) {
            // The caller gets one more reference to the reused sound. Its flags stay as they were,
            // because the passed flags apply only to a new sound.
            found->retain();
            *out = found;
            return 1;
        }
    }
    auto* sound = new (std::nothrow) VekSound;
    if (!sound) {
        *out = nullptr;
        return -1;
    }
    sound->flags_ = flags;
    sound->nameHash_ = hash;
    *out = sound;
    return 0;
}

int32_t VekSound::request(const char* path, VekSound** out, uint8_t reuseMode, uint8_t flags) {
    if (!path)
        return -2;
    if (!out || *out)
        return -2;
    VekSound* sound = nullptr;
    int32_t result = getOrCreate(VekUtils::hashString(path), &sound, reuseMode, flags);
    // A reuse (1) or a failure passes through as it is. A reused sound is returned without
    // loading, and only a newly created sound reaches load.
    if (result != 0) {
        *out = sound;
        return result;
    }
    // On a failed load the new sound's reference is released and the out pointer stays null.
    if (sound->load(path) < 0) {
        vekRelease(sound);
        return -3;
    }
    *out = sound;
    return 0;
}

// Unlike getOrCreate, this reuses only shareable sounds, and a new sound keeps the default flags.
int32_t VekSound::getOrCreateShared(uint32_t hash, VekSound** out) {
    if (!out || *out)
        return -2;
    if (hash != 0) {
        for (VekSound* sound : soundList_) {
            if (sound && sound->nameHash_ == hash && sound->isShareable()) {
                sound->retain();
                *out = sound;
                return 1;
            }
        }
    }
    auto* sound = new (std::nothrow) VekSound;
    if (!sound)
        return -1;
    sound->nameHash_ = hash;
    *out = sound;
    return 0;
}

void VekSound::dumpSounds() {
    std::printf("----------------- sounds ----------------\n");
    for (size_t i = 0; i < soundList_.size(); ++i) {
        if (soundList_[i])
            std::printf("%d: %s\n", int(i), soundList_[i]->description(0, 1).c_str());
        else
            std::printf("%d: ptr=NULL\n", int(i));
    }
    std::printf("----------------------------------------\n");
}

int32_t VekSound::readFile(const char* path) {
    if (!path)
        return -1;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return -1;
    // Only a regular file of a size the output can take is read.
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        uint64_t(info.st_size) > MaxFileSize) {
        std::fclose(file);
        return -1;
    }
    size_t size = size_t(info.st_size);
    // A zero-length file still gets a one-byte buffer, so the null test means only allocation
    // failure; the read is skipped for it.
    std::shared_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size ? size : 1]);
    if (!buffer) {
        std::fclose(file);
        return -1;
    }
    size_t got = size ? std::fread(buffer.get(), 1, size, file) : 0;
    std::fclose(file);
    // Counted once the file has been opened and read, whether or not the read was complete.
    ++readCount_;
    if (got != size) {
        // A short read also drops any data loaded before.
        data_.reset();
        size_ = 0;
        return -1;
    }
    data_ = std::move(buffer);
    size_ = int32_t(size);
    return 0;
}

int32_t VekSound::load(const char* path) {
    if (!path)
        return -1;
    uint32_t hash = VekUtils::hashString(path);
    int32_t result;
    // A stream keeps only the path. Loading the same path again (same hash) returns 1 without
    // work, while a different path unloads first.
    if (isStream()) {
        if (path_) {
            if (nameHash_ == hash)
                return 1;
            unload();
        }
        if (*path == '\0') {
            result = -2;
        } else {
            path_ = path;
            result = 1;
        }
    } else {
        // The same short cut applies to a sound already in memory.
        if (data_ && size_ > 0) {
            if (nameHash_ == hash)
                return 1;
            unload();
        }
        result = readFile(path) == 0 ? 0 : -1;
    }
    // A file the output cannot open would only play silence later, where nobody can name it.
    if (result >= 0 && !outputOpensIt()) {
        data_.reset();
        size_ = 0;
        path_.reset();
        result = -3;
    }
    if (result < 0) {
        // Failure clears the name and the hash, so findInList no longer finds this sound.
        name_.reset();
        nameHash_ = 0;
        return result;
    }
    std::string fileName = VekFileSystem::fileName(path);
    setName(fileName.c_str());
    // The hash of the full path, not of the file name, is kept, so request finds the sound again
    // by the same path.
    nameHash_ = hash;
    return result;
}

bool VekSound::outputOpensIt() const {
    VekAudio* mixer = VekAudio::shared();
    VekAudioBackend* backend = mixer ? mixer->backend() : nullptr;
    // Without a mixer, a backend or an open output, the check passes, so load fails at this step
    // only when an output is open.
    if (!backend || !backend->isOpen())
        return true;
    // Opened as a channel would open it, then dropped at once: nothing plays.
    std::unique_ptr<VekAudioStream> output =
        isStream() ? backend->createFileStream(path_ ? path_->c_str() : nullptr)
                   : backend->createMemoryStream(data_, size_t(size_), isMusic());
    return output != nullptr;
}

int32_t VekSound::unload() {
    if (VekAudio* mixer = VekAudio::shared())
        mixer->stopChannelsOfSound(this, 0);
    data_.reset();
    size_ = 0;
    name_.reset();
    path_.reset();
    return 0;
}

VekAudioChannel* VekSound::play(float volume, bool loop, bool notify) {
    bool ready = isStream() ? path_.has_value() : (data_ && size_ > 0);
    VekAudio* mixer = VekAudio::shared();
    if (!ready || !mixer || !VekAudio::isAvailable())
        return nullptr;
    // A music sound that already has a channel resumes that channel instead of starting a second
    // one.
    if (isMusic()) {
        if (VekAudioChannel* playing = channelOf()) {
            playing->play();
            return playing;
        }
    }
    auto* channel = new (std::nothrow) VekAudioChannel(this);
    if (!channel)
        return nullptr;
    if (mixer->addChannel(channel) != 0) {
        // When the mixer refuses the channel, this releases the reference taken at creation.
        vekRelease(channel);
        return nullptr;
    }
    channel->setLoop(loop);
    channel->setVolume(volume);
    channel->setNotify(notify);
    channel->play();
    vekRelease(channel); // the mixer keeps it until it is removed
    return channel;
}

void VekSound::stop() {
    if (VekAudio* mixer = VekAudio::shared())
        mixer->stopChannelsOfSound(this, 0);
}

namespace {
// Calls f on every mixer channel that plays the sound, in mixer order, until f returns true.
template <class F> void forChannelsOf(const VekSound* sound, F f) {
    if (VekAudio* mixer = VekAudio::shared())
        for (VekAudioChannel* channel : mixer->channels())
            if (channel->sound() == sound && f(channel))
                return;
}
} // namespace

VekAudioChannel* VekSound::channelOf() const {
    VekAudioChannel* first = nullptr;
    // Stops at the first match, so the result is the earliest of this sound's channels in mixer
    // order.
    forChannelsOf(this, [&](VekAudioChannel* channel) {
        first = channel;
        return true;
    });
    return first;
}

int32_t VekSound::channelCount() const {
    int32_t count = 0;
    forChannelsOf(this, [&](VekAudioChannel*) {
        ++count;
        return false;
    });
    return count;
}

std::vector<VekAudioChannel*> VekSound::channelsOf() const {
    std::vector<VekAudioChannel*> found;
    forChannelsOf(this, [&](VekAudioChannel* channel) {
        found.push_back(channel);
        return false;
    });
    return found;
}

void VekSound::setVolumeOf(float volume) {
    forChannelsOf(this, [&](VekAudioChannel* channel) {
        channel->setVolume(volume);
        return false;
    });
}

int32_t VekSound::groupPriority() const {
    VekAudio* mixer = VekAudio::shared();
    if (!mixer)
        return 0;
    // Music and other sounds take the mixer's separate priorities; without a mixer the result is
    // 0.
    return isMusic() ? mixer->musicPriority() : mixer->soundPriority();
}

void VekSound::setName(const char* text) {
    // A null text clears the name instead of storing an empty one.
    if (text)
        name_ = text;
    else
        name_.reset();
}

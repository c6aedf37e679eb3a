/*
 * Implements the audio backend on SDL_mixer. The mixer's finish callbacks carry no user data, so
 * process-wide atomics record which start token owns each channel and the single music stream. A
 * stream treats a channel as its own only while that token matches. A stop clears the token before
 * halting, so the callback finds 0 and posts nothing. A natural end swaps the token out and posts
 * it as a registered SDL event, which the platform turns into an AudioEnd message.
 */
#include "platform/sdl/VekSdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// SDL_mixer's callbacks carry no user data, so the state they read is process-wide. Each mixer
// channel (and the one music stream) holds the token of the start playing on it, or 0.
std::atomic<uint64_t> channelTokens[VekSdlAudioBackend::MaxChannels];
std::atomic<uint64_t> musicToken{0};
// Tokens start at 1 so that 0 can mean no start; fetch_add gives each start a distinct token.
std::atomic<uint64_t> nextToken{1};
// Registered on the first successful open and kept across closes, so later opens reuse the same
// event type.
uint32_t endEvent = 0;
bool audioOpen = false;

void postEnd(uint64_t token) {
    // Token 0 means the sound was halted or the channel was unowned; endEvent 0 means no event
    // type exists yet.
    if (token == 0 || endEvent == 0)
        return;
    SDL_Event event{};
    event.type = endEvent;
    event.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(token));
    SDL_PushEvent(&event);
}

// Both run on the audio thread for natural ends, and inside a halt on the caller's thread; a
// halt clears the token first, so only natural ends are posted.
void SDLCALL channelFinished(int channel) {
    if (channel >= 0 && channel < VekSdlAudioBackend::MaxChannels)
        postEnd(channelTokens[channel].exchange(0));
}

void SDLCALL musicFinished() {
    postEnd(musicToken.exchange(0));
}

class ChunkStream : public VekAudioStream {
public:
    // Owns the chunk: the destructor halts its channel if it still holds it, then frees the chunk.
    explicit ChunkStream(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~ChunkStream() override {
        stop();
        Mix_FreeChunk(chunk_);
    }

    bool start(uint32_t volumeFixed, bool loop, int32_t priority) override {
        priority_ = priority;
        if (!audioOpen)
            return false;
        // A paused start of this same stream resumes in place with the new volume and keeps its
        // token; the loop flag is not applied again.
        if (ours() && Mix_Paused(channel_)) {
            Mix_Volume(channel_, VekSdlAudioBackend::mixerVolume(volumeFixed));
            Mix_Resume(channel_);
            return true;
        }
        stop();
        int free = -1;
        // A channel is free only when no token claims it and the mixer plays nothing on it. The
        // token check also covers a claim made just before its sound starts.
        for (int i = 0; i < VekSdlAudioBackend::MaxChannels && free < 0; ++i)
            if (channelTokens[i].load() == 0 && !Mix_Playing(i))
                free = i;
        if (free < 0)
            return false;
        token_ = nextToken.fetch_add(1);
        // The token is stored before playing, so even a very short sound's finish callback finds
        // it.
        channelTokens[free].store(token_);
        Mix_Volume(free, VekSdlAudioBackend::mixerVolume(volumeFixed));
        if (Mix_PlayChannel(free, chunk_, loop ? -1 : 0) < 0) {
            // On failure the claim is released, so the channel counts as free again.
            channelTokens[free].store(0);
            return false;
        }
        channel_ = free;
        return true;
    }
    void pause() override {
        if (ours())
            Mix_Pause(channel_);
    }
    void stop() override {
        if (ours()) {
            // The token is cleared before the halt, so channelFinished, which runs inside the
            // halt, posts nothing.
            channelTokens[channel_].store(0);
            Mix_HaltChannel(channel_);
        }
        // This is reset even when another start had already taken the channel, so this stream
        // never touches that channel again.
        channel_ = -1;
    }
    State state() override {
        if (!ours())
            return Stopped;
        if (Mix_Paused(channel_))
            return Paused;
        return Mix_Playing(channel_) ? Playing : Stopped;
    }
    void setVolume(uint32_t volumeFixed) override {
        if (ours())
            Mix_Volume(channel_, VekSdlAudioBackend::mixerVolume(volumeFixed));
    }
    // The loop flag reaches the mixer only through start; calls here change nothing.
    void setLoop(bool) override {}
    void setPriority(int32_t priority) override { priority_ = priority; }
    uint64_t token() const override { return token_; }

private:
    bool ours() const {
        // The channel counts as this stream's only while it still carries this stream's token.
        // After a natural end, a stop, another stream's claim or a close, every call here does
        // nothing.
        return audioOpen && channel_ >= 0 && token_ != 0 &&
               channelTokens[channel_].load() == token_;
    }

    Mix_Chunk* chunk_;
    int channel_ = -1;
    uint64_t token_ = 0;
    int32_t priority_ = 0;
};

class MusicStream : public VekAudioStream {
public:
    MusicStream(Mix_Music* music, std::shared_ptr<const uint8_t[]> data)
        : music_(music), data_(std::move(data)) {}
    ~MusicStream() override {
        stop();
        // Free the decoder before the data it reads from.
        Mix_FreeMusic(music_);
    }

    bool start(uint32_t volumeFixed, bool loop, int32_t priority) override {
        priority_ = priority;
        if (!audioOpen)
            return false;
        if (ours() && Mix_PausedMusic()) {
            Mix_VolumeMusic(VekSdlAudioBackend::mixerVolume(volumeFixed));
            Mix_ResumeMusic();
            return true;
        }
        // There is one music stream: whatever plays stops, without an end notification.
        musicToken.store(0);
        Mix_HaltMusic();
        token_ = nextToken.fetch_add(1);
        // The token is set before Mix_PlayMusic for the same reason as with chunks: an immediate
        // end still finds it.
        musicToken.store(token_);
        Mix_VolumeMusic(VekSdlAudioBackend::mixerVolume(volumeFixed));
        if (Mix_PlayMusic(music_, loop ? -1 : 0) < 0) {
            musicToken.store(0);
            return false;
        }
        return true;
    }
    void pause() override {
        if (ours())
            Mix_PauseMusic();
    }
    void stop() override {
        if (ours()) {
            musicToken.store(0);
            Mix_HaltMusic();
        }
    }
    State state() override {
        if (!ours())
            return Stopped;
        if (Mix_PausedMusic())
            return Paused;
        return Mix_PlayingMusic() ? Playing : Stopped;
    }
    void setVolume(uint32_t volumeFixed) override {
        if (ours())
            Mix_VolumeMusic(VekSdlAudioBackend::mixerVolume(volumeFixed));
    }
    void setLoop(bool) override {}
    void setPriority(int32_t priority) override { priority_ = priority; }
    uint64_t token() const override { return token_; }

private:
    // Any later music start overwrites musicToken, so the stream it replaced stops being ours from
    // then on.
    bool ours() const { return audioOpen && token_ != 0 && musicToken.load() == token_; }

    Mix_Music* music_;
    // Empty for a file stream; for a memory stream it keeps the bytes the decoder reads while
    // playing.
    std::shared_ptr<const uint8_t[]> data_;
    uint64_t token_ = 0;
    int32_t priority_ = 0;
};

} // namespace

VekSdlAudioBackend::VekSdlAudioBackend() = default;

VekSdlAudioBackend::~VekSdlAudioBackend() {
    close();
}

uint32_t VekSdlAudioBackend::endEventType() {
    return endEvent;
}

int VekSdlAudioBackend::mixerVolume(uint32_t volumeFixed) {
    // The volume is clamped to full, then scaled to 0..128: 0x8000 (half) gives 64 and 0x10000
    // gives 128.
    return int((uint64_t(std::min<uint32_t>(volumeFixed, 0x10000)) * MIX_MAX_VOLUME) >> 16);
}

bool VekSdlAudioBackend::isOpen() const {
    return audioOpen;
}

bool VekSdlAudioBackend::open() {
    if (audioOpen)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (endEvent == 0) {
        uint32_t type = SDL_RegisterEvents(1);
        // SDL_RegisterEvents returns (Uint32)-1 when no user event types are left; the audio start
        // is then undone.
        if (type == uint32_t(-1)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        endEvent = type;
    }
    // Codecs that are missing only make their files unplayable.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    // Opens at 44.1 kHz, stereo, with a 1024-sample buffer. On failure the mixer and the audio
    // subsystem are shut down again in reverse order.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Tokens left from an earlier session are cleared, so no older stream counts as owning a
    // channel.
    for (auto& token : channelTokens)
        token.store(0);
    musicToken.store(0);
    // MaxChannels equals the size of channelTokens, so every channel number a callback reports can
    // be used as an index.
    Mix_AllocateChannels(MaxChannels);
    Mix_ChannelFinished(channelFinished);
    Mix_HookMusicFinished(musicFinished);
    audioOpen = true;
    return true;
}

void VekSdlAudioBackend::close() {
    if (!audioOpen)
        return;
    // Tokens are cleared before everything is halted, so these halts post no ends. The hooks come
    // off before the device closes.
    for (auto& token : channelTokens)
        token.store(0);
    musicToken.store(0);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    // audioOpen falls before the device closes, so streams that outlive the close do nothing from
    // then on.
    audioOpen = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<VekAudioStream> VekSdlAudioBackend::createFileStream(const char* path) {
    if (!audioOpen || !path)
        return nullptr;
    Mix_Music* music = Mix_LoadMUS(path);
    if (!music)
        return nullptr;
    // There is no data to keep alive here: SDL_mixer reads the file itself.
    return std::make_unique<MusicStream>(music, nullptr);
}

std::unique_ptr<VekAudioStream>
VekSdlAudioBackend::createMemoryStream(std::shared_ptr<const uint8_t[]> data, size_t size,
                                       bool music) {
    // SDL_RWFromConstMem takes an int size, hence the INT_MAX bound.
    if (!audioOpen || !data || size == 0 || size > size_t(INT_MAX))
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(data.get(), int(size));
    if (!source)
        return nullptr;
    if (music) {
        // The 1 hands the RWops to the loader to free.
        Mix_Music* stream = Mix_LoadMUS_RW(source, 1);
        if (!stream)
            return nullptr;
        // The music stream keeps the shared data, because the decoder reads from it while playing.
        return std::make_unique<MusicStream>(stream, std::move(data));
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        return nullptr;
    // A chunk is decoded at once, so the chunk stream does not keep the data.
    return std::make_unique<ChunkStream>(chunk);
}

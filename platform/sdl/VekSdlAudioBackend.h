// Audio back end: SDL2_mixer.
//
// Implemented:
//  [X] effects as chunks decoded from memory, played on up to 64 mixer channels at once
//  [X] music as a music stream from memory or from a file, decoded while it plays
//  [X] volume, looping, pause, stop and a state query per stream
//  [X] natural ends reported as SDL events carrying a never-reused token; halts are not reported
// Not available here:
//  [ ] more than one music stream at a time (SDL_mixer has one): starting music stops the other
//  [ ] changing the loop setting of a stream that is already playing (it applies from the next
//      start)
//  [ ] output task priorities (stored only)
#pragma once

#include "platform/VekAudioBackend.h"

#include <cstdint>

class VekSdlAudioBackend : public VekAudioBackend {
public:
    static constexpr int MaxChannels = 64;

    VekSdlAudioBackend();
    ~VekSdlAudioBackend() override;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    std::unique_ptr<VekAudioStream> createFileStream(const char* path) override;
    std::unique_ptr<VekAudioStream> createMemoryStream(std::shared_ptr<const uint8_t[]> data,
                                                       size_t size, bool music) override;

    // The SDL event type of end notifications (token in data1); 0 before the first open.
    static uint32_t endEventType();
    // 16.16 fixed point to SDL_mixer's 0 to 128.
    static int mixerVolume(uint32_t volumeFixed);
};

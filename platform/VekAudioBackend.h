// The sound output the engine plays through: decoding sources made from memory or a file, each
// with one output that plays, pauses, stops and reports its state. A stream that ends on its own
// (never one that was stopped) is reported back as a window message of class AudioEnd carrying
// the token of that start; tokens are never reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class VekAudioStream {
public:
    enum State : int32_t { Playing = 1, Paused = 2, Stopped = 3 };

    virtual ~VekAudioStream();

    // Starts (or resumes) with the given settings; returns false when it cannot play.
    virtual bool start(uint32_t volumeFixed, bool loop, int32_t priority) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual State state() = 0;
    // Volume as 16.16 fixed point, 0x10000 full.
    virtual void setVolume(uint32_t volumeFixed) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setPriority(int32_t priority) = 0;
    // The token of the current start; 0 before the first.
    virtual uint64_t token() const = 0;
};

class VekAudioBackend {
public:
    virtual ~VekAudioBackend();

    // Opens the output device; false when there is none.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // A source that streams the file while it plays. Null when the file cannot be opened or
    // decoded.
    virtual std::unique_ptr<VekAudioStream> createFileStream(const char* path) = 0;
    // A source over data in memory. Music is decoded while it plays; an effect is decoded at once.
    // The stream keeps the data alive.
    virtual std::unique_ptr<VekAudioStream>
    createMemoryStream(std::shared_ptr<const uint8_t[]> data, size_t size, bool music) = 0;
};

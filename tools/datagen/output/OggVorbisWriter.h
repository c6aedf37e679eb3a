#pragma once

#include <cstdint>
#include <vector>

// Encodes planar stereo float samples (-1 to 1) as an Ogg Vorbis stream in memory: variable bit
// rate at the given quality, one logical stream with a fixed serial number and fixed comments, so
// the same samples always give the same bytes.
class OggVorbisWriter {
public:
    // Comments: "TITLE" and "ARTIST" (either may be null; borrowed: they must outlive the
    // writer).
    OggVorbisWriter(const char* title, const char* artist);

    // 0 done; -1 the channels differ in length or are empty; -2 the encoder refused the settings;
    // -3 the encoder failed while writing.
    int32_t encode(const std::vector<float>& left, const std::vector<float>& right, long sampleRate,
                   float quality, int serial, std::vector<uint8_t>* out) const;

private:
    const char* title_;
    const char* artist_;
};

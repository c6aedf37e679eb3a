#pragma once

#include "music/MusicDsp.h"

#include <cstdint>
#include <string>
#include <vector>

class DataGenOutput;
class DataGenRandom;
class DataGenWorkers;

// The show's music: an original track synthesised section by section (one per part of the
// show, each starting at that part's start), mixed, limited so it never clips, and encoded as
// 44.1 kHz stereo Ogg Vorbis. Sections render on the worker threads; the result is the same
// for any number of them.
class MusicGenerator {
public:
    // Where the resource list finds the track: "<data>/sounds/flutterine.ogg" (the music kinds
    // add no extension, so the file name carries it).
    static constexpr const char* Folder = "sounds";
    static constexpr const char* FileName = "flutterine.ogg";
    static constexpr long SampleRate = long(MusicDsp::SampleRate);
    // The Ogg stream's serial number, fixed so every build writes the same bytes.
    static constexpr int OggSerial = 0x56454B4D;
    // The highest sample the mix may reach before encoding, below full scale so the encoded
    // file decodes without clipping.
    static constexpr float Ceiling = 0.8f;

    // Writes the track into the output's folder; false with the failure recorded in out.
    static bool write(DataGenOutput& out);

    // The mixed track, planar stereo at SampleRate; empty with *error set when the music cannot
    // be composed.
    static bool render(DataGenRandom& random, const DataGenWorkers& workers,
                       std::vector<float>* left, std::vector<float>* right, std::string* error);
};

#pragma once

#include "music/MusicSynth.h"

#include <cstdint>
#include <string>
#include <vector>

class DataGenRandom;

// One section of the track: the music of one part of the show, from that part's start to the
// next part's start (the last one to the track's end), in whole bars of its own tempo.
struct MusicSection {
    // Seconds in the track.
    double start = 0.0;
    // Seconds until the next section starts.
    double length = 0.0;
    // Seconds a beat.
    double beat = 0.5;
    int beatsPerBar = 4;
    int bars = 0;
    // Loudness the section is brought to (RMS, linear full scale).
    float loudness = 0.1f;
    // The room: size and damping 0 to 1, and how much of it is heard.
    float roomSize = 0.5f;
    float roomDamping = 0.5f;
    float roomLevel = 1.0f;
    // An echo this many beats after the sound, with its feedback.
    double echoBeats = 0.75;
    float echoFeedback = 0.3f;
    // True for the last section: it fades out instead of breathing before a next one.
    bool ending = false;
    // Seeds this section's noises.
    uint64_t seed = 0;
    std::vector<MusicNote> notes;
};

// The composition: one section per part start of the show's schedule, each with a key, tempo
// and instruments of its own after the mood of its part, opening on an accent; the last one
// ends the track. The variations (ticks, sparkles) come from the given generator.
class MusicScore {
public:
    // The sections in track order; empty, with the reason in *error, when the show's schedule
    // is not the one the music is written for.
    static std::vector<MusicSection> compose(DataGenRandom& random, std::string* error);
    // The note number of a name such as "C4", "F#3" or "Bb2" (C4 = 60); -1 when it is none.
    static int noteNumber(const char* name, const char** end = nullptr);
};

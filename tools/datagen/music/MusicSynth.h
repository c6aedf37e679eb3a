#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The instruments of the track: drums and noises, then pitched voices.
enum class MusicInstrument : uint8_t {
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Crash,
    Tom,
    Shaker,
    Block,
    Crackle,
    Riser,
    Bass,
    Pad,
    Strings,
    Lead,
    Flute,
    Pluck,
    Bell,
    EPiano,
    Brass,
    Whistle,
    Creak,
};

// One note of a section's score.
struct MusicNote {
    MusicInstrument instrument;
    // Seconds from the section's start.
    double start;
    // Seconds the note is held; drums ring their own length, noises use it whole.
    double length;
    // MIDI note number; 0 gives a drum its own tuning.
    float pitch;
    // 0 to 1.
    float velocity;
    // -1 left to 1 right.
    float pan;
};

// What notes are rendered into: the dry mix in planar stereo and the reverb and delay sends
// (the sum of both sides: the effects take one input), all of one length in frames.
struct MusicBus {
    std::vector<float> dryLeft, dryRight;
    std::vector<float> reverb;
    std::vector<float> delay;
    // Where one voice is rendered before it is mixed in.
    std::vector<float> voiceLeft, voiceRight;

    void resize(size_t frames);
    size_t frames() const { return dryLeft.size(); }
};

// Renders notes: each instrument is synthesised from oscillators, noise and filters, panned and
// sent to the effects by its own mix settings. Pure computation: safe on any thread.
class MusicSynth {
public:
    // Adds the note at its start; what falls past the bus's end is dropped. The seed drives
    // this note's noise alone, so the result does not depend on the order notes are rendered.
    static void render(const MusicNote& note, uint64_t seed, MusicBus& bus);
    // Seconds the note sounds from its start, its release or ring included.
    static double soundingLength(const MusicNote& note);
};

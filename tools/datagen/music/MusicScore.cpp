// Index: note names; the arranger (grid, steps, chords, melodies); one composer per part of the
// show, in show order; the plan that ties them to the show's schedule.
#include "music/MusicScore.h"

#include "DataGenRandom.h"

#include "demo/show/DemoTimeLine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using I = MusicInstrument;

// ---- Note names --------------------------------------------------------------------------------

int MusicScore::noteNumber(const char* name, const char** end) {
    // Semitones above C, indexed by the letter minus 'A'. The check below keeps that index within
    // 0 to 6.
    static constexpr int Letters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // Null, an empty string or a first character outside 'A' to 'G' (lowercase included) gives -1,
    // and *end is left untouched.
    if (!name || *name < 'A' || *name > 'G')
        return -1;
    int semitone = Letters[*name - 'A'];
    const char* at = name + 1;
    // Only one accidental is read: '#' raises a semitone and a lowercase 'b' lowers one, which may
    // cross the octave. For example, "Cb4" gives 5 * 12 - 1 = 59, the same as B3.
    if (*at == '#') {
        ++semitone;
        ++at;
    } else if (*at == 'b') {
        --semitone;
        ++at;
    }
    // The octave is a single digit, so "C10" reads as C1 with *end left on the '0'.
    if (*at < '0' || *at > '9')
        return -1;
    const int octave = *at++ - '0';
    // *end points just past the octave digit, so callers can go on parsing from there.
    if (end)
        *end = at;
    // MIDI numbering, which matches midiToHz: C4 = (4 + 1) * 12 = 60 and A4 = 5 * 12 + 9 = 69.
    // "Bb1" gives 2 * 12 + 10 = 34.
    return (octave + 1) * 12 + semitone;
}

namespace {

// ---- The arranger ------------------------------------------------------------------------------

// Note names separated by spaces, as numbers.
std::vector<float> notesOf(const char* names) {
    // Null or empty input gives an empty list. Parsing stops at the first unreadable name and
    // keeps the pitches read before it.
    std::vector<float> pitches;
    for (const char* at = names; at && *at;) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        // On failure noteNumber leaves at where it was, so the break below is what ends the loop.
        // Without it the loop would retry the same character forever.
        const int number = MusicScore::noteNumber(at, &at);
        if (number < 0)
            break;
        pitches.push_back(float(number));
    }
    return pitches;
}

// Writes notes into one section on its bar-and-beat grid.
class Arranger {
public:
    // Holds references to the section and a random stream, so it must not outlive either. Every
    // call appends to section.notes in call order.
    Arranger(MusicSection& section, DataGenRandom& random) : section_(section), random_(random) {}

    DataGenRandom& random() { return random_; }
    int bars() const { return section_.bars; }
    // Seconds from the section's start to a beat of a bar (both from 0).
    double at(double bar, double beat = 0.0) const {
        // Bars and beats may be fractional. With 4 beats a bar and a 0.5 s beat, at(2, 1) = (2 * 4
        // + 1) * 0.5 = 4.5 s.
        return (bar * section_.beatsPerBar + beat) * section_.beat;
    }
    double beats(double count) const { return count * section_.beat; }
    // A sixteenth is a quarter of a beat.
    double sixteenths(double count) const { return count * section_.beat / 4.0; }

    void note(I instrument, double time, double length, float pitch, float velocity,
              float pan = 0.0f) {
        // Only the start time is checked, and notes outside the window are dropped silently. The
        // last section also takes notes starting up to 8 s past its length, for chords left to
        // ring out.
        if (time < 0.0 || time >= section_.length + (section_.ending ? 8.0 : 0.0))
            return;
        // renderSection seeds each note from its index in this list, so reordering the calls that
        // add notes changes the sound and not just the order.
        section_.notes.push_back({instrument, time, length, pitch, velocity, pan});
    }
    void note(I instrument, double time, double length, const char* name, float velocity,
              float pan = 0.0f) {
        // An unreadable name becomes pitch -1 and is still added.
        note(instrument, time, length, float(MusicScore::noteNumber(name)), velocity, pan);
    }
    void drum(I instrument, double time, float velocity, float pan = 0.0f) {
        // Drums carry pitch 0 and a fixed 0.1 s length, whatever the instrument.
        note(instrument, time, 0.1, 0.0f, velocity, pan);
    }

    // Every note of a chord, spread across the stereo field; strum staggers them (seconds).
    void chord(I instrument, double time, double length, const char* names, float velocity,
               float spread = 0.5f, double strum = 0.0) {
        // The pan runs evenly from -spread on the first note to +spread on the last. With four
        // notes and spread 0.5 the pans are -0.5, -0.167, 0.167 and 0.5. A single note sits at the
        // centre, which also avoids dividing by zero.
        const std::vector<float> pitches = notesOf(names);
        for (size_t i = 0; i < pitches.size(); ++i) {
            const float pan = pitches.size() > 1
                                  ? spread * (float(i) / float(pitches.size() - 1) * 2.0f - 1.0f)
                                  : 0.0f;
            // Each later note starts strum * i later and is shortened by the same amount, so all
            // the notes end together. With a strum of 0.012 over five notes, the last one starts
            // 0.048 s late.
            note(instrument, time + strum * double(i), length - strum * double(i), pitches[i],
                 velocity, pan);
        }
    }

    // A rhythm of one character a step ('X' accent, 'x' normal, 'o' ghost, anything else a
    // rest), perBeat steps a beat, repeated over bars [from, to). Swing delays the off steps.
    void steps(I instrument, const char* pattern, int from, int to, float velocity = 1.0f,
               float pitch = 0.0f, float pan = 0.0f, int perBeat = 4, double swing = 0.0) {
        // The pattern's length sets the steps a bar. Sixteen characters at 4 steps a beat fill a
        // 4/4 bar, and so do eight at 2 a beat. A longer pattern runs into the next bar's time.
        const size_t count = std::strlen(pattern);
        const double step = section_.beat / perBeat;
        const double barLength = at(1.0);
        for (int bar = from; bar < to; ++bar) {
            for (size_t i = 0; i < count; ++i) {
                const double level = levelOf(pattern[i]);
                if (level == 0.0)
                    continue;
                // Each bar starts at a whole multiple of at(1), so bars [from, to) are laid out
                // from the section's start, not from the pattern's.
                double time = bar * barLength + double(i) * step;
                // Odd steps move later by a share of a step. With swing 0.33, 2 steps a beat and a
                // 0.5 s beat, each step is 0.25 s and off steps come 0.0825 s late.
                if (i % 2 == 1)
                    time += swing * step;
                // Each hit lasts 90% of a step. Its velocity is the character's level times
                // velocity, so an 'o' at 0.8 sounds at 0.45 * 0.8 = 0.36.
                note(instrument, time, step * 0.9, pitch, float(level) * velocity, pan);
            }
        }
    }

    // A tune in note names with lengths in sixteenths ("D5:4 F5:2 r:2 ..."), from a bar. Legato
    // is the share of each length a note is held; swing delays notes on the off eighths.
    void melody(I instrument, double fromBar, const char* text, float velocity, float pan = 0.0f,
                double legato = 0.92, double swing = 0.0, float transpose = 0.0f) {
        // Counts sixteenths from the start of fromBar. Only the written lengths move it, and the
        // bar lines are not checked against it.
        double step = 0.0;
        const char* cursor = text;
        while (cursor && *cursor) {
            // Spaces and '|' are skipped anywhere, so bar lines are only for reading.
            if (*cursor == ' ' || *cursor == '|') {
                ++cursor;
                continue;
            }
            int pitch = -1;
            // A rest moves time on like a note but draws no random value and adds nothing.
            if (*cursor == 'r') {
                ++cursor;
            } else {
                pitch = MusicScore::noteNumber(cursor, &cursor);
                // An unreadable note name ends the whole melody silently and keeps the notes
                // already written.
                if (pitch < 0)
                    return;
            }
            // Every token must carry ":length". Without it the rest of the text is ignored.
            if (*cursor != ':')
                return;
            char* end = nullptr;
            // The length is in sixteenths and may be fractional.
            const double length = std::strtod(cursor + 1, &end);
            cursor = end;
            if (pitch >= 0) {
                double time = at(fromBar) + sixteenths(step);
                // Only notes starting on the second eighth of a beat are swung, delayed by swing
                // times two sixteenths. In "D5:3 C5:3 D5:2" the D5 at step 6 qualifies, since 6
                // mod 4 = 2.
                if (std::fmod(step, 4.0) == 2.0)
                    time += swing * sixteenths(2.0);
                // A little life in the dynamics, the same every build.
                const float lively = velocity * random_.range(0.9f, 1.0f);
                // Held for legato of the written length. transpose is in semitones and may be
                // fractional: 12 puts the line an octave up and 0.5 makes it a quarter tone sharp.
                note(instrument, time, sixteenths(length) * legato, float(pitch) + transpose,
                     lively, pan);
            }
            step += length;
        }
    }

    // Rising sixteenths on a drum, from soft to loud, over the beats [fromBeat, toBeat) of a bar.
    void roll(I instrument, int bar, double fromBeat, double toBeat, float pitch = 0.0f) {
        // The count is the number of whole sixteenths in the span: beats 2 to 4 give 8 hits.
        const int count = int((toBeat - fromBeat) * 4.0);
        for (int i = 0; i < count; ++i) {
            // Levels climb linearly from 0.3 to 1.0; with 8 hits the last is 0.3 + 0.7 * 7 / 7 =
            // 1.0. max(1, ...) keeps a single hit from dividing by zero.
            const float level = 0.3f + 0.7f * float(i) / float(std::max(1, count - 1));
            // Hits alternate between pan -0.15 and +0.15, starting on the left.
            note(instrument, at(bar, fromBeat + i * 0.25), 0.1, pitch, level,
                 (i % 2 ? 0.15f : -0.15f));
        }
    }

    // Short high notes at random sixteenths of a bar: sparkles, particles.
    void sparkles(I instrument, int bar, const char* scale, int count, float low, float high) {
        const std::vector<float> pitches = notesOf(scale);
        if (pitches.empty())
            return;
        for (int i = 0; i < count; ++i) {
            // Any of the bar's beatsPerBar * 4 sixteenths can be chosen, with repeats allowed, so
            // two sparkles may land together.
            const int slot = random_.below(section_.beatsPerBar * 4);
            const float pitch = pitches[size_t(random_.below(int(pitches.size())))];
            note(instrument, at(bar) + sixteenths(slot), 0.2, pitch, random_.range(low, high),
                 random_.range(-0.8f, 0.8f));
        }
    }

    // The chord tones of a bar, picked by a pattern of indexes, one a step.
    void arpeggio(I instrument, int bar, const char* names, const int* order, int count,
                  int perBeat, double length, float velocity, float pan = 0.0f) {
        const std::vector<float> pitches = notesOf(names);
        if (pitches.empty())
            return;
        // One bar's worth of steps: 4 beats at 4 a beat gives 16 notes, each lasting length
        // seconds, which may overlap the next step.
        const double step = section_.beat / perBeat;
        const int steps = section_.beatsPerBar * perBeat;
        for (int i = 0; i < steps; ++i) {
            // order is cycled every count steps, and each index wraps around the chord's size. An
            // index of 4 on a three-note chord therefore picks the second note.
            const float pitch = pitches[size_t(order[i % count]) % pitches.size()];
            // The first step of every beat sounds at full velocity and the others at 80%.
            const float accent = i % perBeat == 0 ? 1.0f : 0.8f;
            note(instrument, at(bar) + i * step, length, pitch, velocity * accent, pan);
        }
    }

private:
    // The only levels are these exact literals, so the caller's comparison with 0.0 for rests
    // holds exactly.
    static double levelOf(char c) {
        switch (c) {
        case 'X':
            return 1.0;
        case 'x':
            return 0.75;
        case 'o':
            return 0.45;
        default:
            return 0.0;
        }
    }

    // A reference into the section being composed; compose moves the section only after composing
    // has finished.
    MusicSection& section_;
    DataGenRandom& random_;
};

// ---- The composers, in show order --------------------------------------------------------------

// Men in hoods: a slow dark start in D minor, a deep drum, tolling bells, a heartbeat.
void hoods(Arranger& a) {
    // Every composer opens with a hit at time 0, where the part starts and the previous section
    // has just fallen back.
    a.note(I::Tom, 0.0, 0.1, "D1", 1.0f);
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.45f);
    a.chord(I::Strings, 0.0, a.at(2), "D2 A2 D3 F3", 0.8f);
    // The pad is held three bars less 0.3 s, so its release begins before the section ends.
    a.chord(I::Pad, 0.0, a.at(3) - 0.3, "D2 A2", 0.8f, 0.3f);
    a.chord(I::Strings, a.at(2), a.beats(2), "Bb1 F2 Bb2 D3", 0.75f);
    a.chord(I::Strings, a.at(2, 2), a.beats(2), "A1 E2 A2 C#3", 0.8f);
    // Each bar gets a tolling D3 and a double kick on beat 2, the second 0.35 beat later and
    // softer, like a heartbeat.
    for (int bar = 0; bar < 3; ++bar) {
        a.note(I::Bell, a.at(bar), 2.0, "D3", 0.7f, -0.2f);
        a.drum(I::Kick, a.at(bar, 2), 0.5f);
        a.drum(I::Kick, a.at(bar, 2.35), 0.32f);
    }
    a.note(I::Bell, a.at(1, 2), 2.0, "A3", 0.4f, 0.3f);
    // The lengths add up to 30 sixteenths from bar 1, so the flute ends at beat 3.5 of the last
    // bar.
    a.melody(I::Flute, 1, "D4:4 F4:4 E4:6 C#4:2 | D4:8 A3:6", 0.55f, 0.1f);
    // Starts at bar 2, beat 1 and lasts 2.75 beats, ending at beat 3.75, just before the next
    // part's accent.
    a.note(I::Riser, a.at(2, 1), a.beats(2.75), 0.0f, 0.7f);
    // Four toms on the last beat's sixteenths, rising from pitch 38 to 41 and in velocity from 0.3
    // to 0.66.
    for (int i = 0; i < 4; ++i)
        a.note(I::Tom, a.at(2, 3 + i * 0.25), 0.1, float(38 + i), 0.3f + 0.12f * i);
}

// The title: a big hit, then a driving beat and a brass hook in D minor.
void title(Arranger& a) {
    // Indexed by bar; the loop below reads only entries 1 to 4, as bar 0 is the opening hit.
    const char* stabs[] = {"D4 F4 A4", "D4 F4 A4", "D4 F4 Bb4", "D4 G4 Bb4", "E4 G4 C5"};
    const char* roots[] = {"D2", "D2", "Bb1", "G1", "C2"};
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 1.0f);
    a.note(I::Tom, 0.0, 0.1, "D2", 0.9f);
    a.chord(I::Brass, 0.0, a.beats(2.5), "D3 F3 A3 D4", 1.0f);
    a.chord(I::Strings, 0.0, a.at(1), "D2 A2 D3 F3 A3", 1.0f);
    // The hit rolls on in the timpani until the beat comes in.
    for (int i = 0; i < 10; ++i)
        a.note(I::Tom, a.beats(1.5 + i * 0.25), 0.1, "D2", 0.25f + 0.04f * i, 0.2f);
    a.note(I::Bass, 0.0, a.beats(1), "D2", 1.0f);
    a.note(I::Bell, 0.0, 1.0, "D5", 0.5f, 0.3f);
    a.chord(I::Brass, a.beats(3), a.beats(0.4), "C4 E4 A4", 0.7f);
    a.chord(I::Brass, a.beats(3.5), a.beats(0.4), "D4 F4 A4", 0.8f);
    for (int bar = 1; bar < 5; ++bar) {
        a.steps(I::Kick, "X...X...X...X...", bar, bar + 1);
        a.steps(I::Clap, "....X.......X...", bar, bar + 1, 0.9f);
        a.steps(I::HatClosed, "o.x.o.x.o.x.o.x.", bar, bar + 1, 0.8f, 0.0f, 0.3f);
        const float root = float(MusicScore::noteNumber(roots[bar]));
        // Eighth notes alternating between the root and its octave, with the upper notes softer.
        for (int e = 0; e < 8; ++e)
            a.note(I::Bass, a.at(bar, e * 0.5), a.beats(0.4), root + (e % 2 ? 12.0f : 0.0f),
                   e % 2 ? 0.7f : 0.9f);
        a.chord(I::Strings, a.at(bar), a.at(1), stabs[bar], 0.5f);
        // A syncopated stab rhythm on the beats 0, 0.75, 1.5, 2.5 and 3 of each bar.
        const double hits[] = {0.0, 0.75, 1.5, 2.5, 3.0};
        for (double beat : hits)
            a.chord(I::Brass, a.at(bar, beat), a.beats(0.35), stabs[bar], 0.75f);
    }
    // Three bars of sixteen sixteenths each, from bar 2 to the section's end.
    a.melody(I::Lead, 2,
             "D5:3 C5:3 D5:2 F5:4 D5:4 | D5:3 C5:3 Bb4:2 G4:8 | C5:3 D5:3 E5:2 G5:4 E5:4", 0.8f);
    // A snare roll of 8 sixteenths over the last two beats, building into the next part.
    a.roll(I::Snare, 4, 2.0, 4.0);
}

// Technicolor: an old film's rag in F major, stride piano, swing and crackle.
void technicolor(Arranger& a) {
    const char* lows[] = {"F2", "D2", "G2", "C2", "F2"};
    const char* fifths[] = {"C2", "A1", "D2", "G1", "C2"};
    const char* chords[] = {"A3 C4 F4", "F#3 C4 D4", "F3 B3 D4", "E3 Bb3 C4", "A3 C4 F4"};
    // A share of a step, used by both the shaker and the melody.
    const double swing = 0.33;
    // One crackle note held for the whole five bars.
    a.note(I::Crackle, 0.0, a.at(5), 0.0f, 0.8f);
    a.drum(I::Kick, 0.0, 0.9f);
    a.drum(I::Crash, 0.0, 0.6f);
    a.chord(I::EPiano, 0.0, a.beats(1), "F3 A3 C4 F4", 1.0f);
    for (int bar = 0; bar < 5; ++bar) {
        // Bar 0's root is already in the opening chord.
        if (bar > 0)
            a.note(I::EPiano, a.at(bar), a.beats(0.8), lows[bar], 0.8f, -0.2f);
        a.note(I::EPiano, a.at(bar, 2), a.beats(0.8), fifths[bar], 0.7f, -0.2f);
        a.chord(I::EPiano, a.at(bar, 1), a.beats(0.4), chords[bar], 0.6f, 0.3f);
        a.chord(I::EPiano, a.at(bar, 3), a.beats(0.4), chords[bar], 0.6f, 0.3f);
        a.note(I::Bass, a.at(bar), a.beats(0.8), lows[bar], 0.5f);
        a.note(I::Bass, a.at(bar, 2), a.beats(0.8), fifths[bar], 0.45f);
        // Swung eighth notes at two steps a beat. The hats fall on beats 1 and 3, and the kick
        // joins from bar 1 on beats 0 and 2.
        a.steps(I::Shaker, "xoxoxoxo", bar, bar + 1, 0.9f, 0.0f, 0.2f, 2, swing);
        a.steps(I::HatClosed, "..x...x.", bar, bar + 1, 0.8f, 0.0f, -0.2f, 2);
        if (bar > 0)
            a.steps(I::Kick, "o...o...", bar, bar + 1, 1.0f, 0.0f, 0.0f, 2);
    }
    // Lengths add up to 76 sixteenths, so the tune ends 4 sixteenths before the section does.
    // Swing moves only the notes that start on an off eighth.
    a.melody(I::Lead, 0,
             "C5:2 D5:2 E5:2 F5:2 A5:4 F5:4 | F#5:4 A5:2 F#5:2 D5:4 C5:4 | "
             "B4:2 C5:2 D5:2 F5:2 G5:4 F5:2 D5:2 | E5:4 G5:2 E5:2 C5:4 Bb4:2 G4:2 | "
             "A4:4 C5:2 F5:6",
             0.55f, 0.15f, 0.85, swing);
    a.note(I::Bell, a.at(4, 2), 1.0, "F6", 0.3f, 0.4f);
}

// The live sketch: pizzicato, ticking blocks that boil like the drawing, A minor.
void sketch(Arranger& a) {
    const char* chords[] = {"A3 C4 E4", "F3 A3 C4", "C4 E4 G4",  "G3 B3 D4", "A3 C4 E4",
                            "F3 A3 C4", "D4 F4 A4", "E3 G#3 B3", "D4 F#4 A4"};
    const char* roots[] = {"A1", "F1", "C2", "G1", "A1", "F1", "D2", "E2", "D2"};
    // At 2 steps a beat a bar has 8 steps, so this order plays through exactly once per bar.
    const int order[] = {0, 2, 1, 2, 0, 2, 1, 2};
    a.drum(I::Kick, 0.0, 0.9f);
    a.drum(I::Crash, 0.0, 0.5f);
    a.chord(I::Pluck, 0.0, 0.6, "A2 E3 A3 C4 E4", 1.0f, 0.6f, 0.012);
    a.note(I::Block, 0.0, 0.1, "A5", 0.8f);
    a.note(I::Bass, 0.0, a.beats(1), "A1", 0.9f);
    for (int bar = 0; bar < 9; ++bar) {
        a.arpeggio(I::Pluck, bar, chords[bar], order, 8, 2, 0.1, 0.55f, -0.25f);
        // Bar 0 starts at beat 1, because the opening bass note already sounds on beat 0.
        for (int q = bar == 0 ? 1 : 0; q < 4; ++q)
            a.note(I::Bass, a.at(bar, q), a.beats(0.3), roots[bar], q == 0 ? 0.8f : 0.6f);
        if (bar > 0) {
            a.steps(I::Shaker, "oxoooxoooxoooxoo", bar, bar + 1, 0.7f, 0.0f, 0.35f);
            a.steps(I::Kick, "X.....x.X.......", bar, bar + 1, 0.8f);
        }
        if (bar > 1)
            a.steps(I::Snare, "........x.......", bar, bar + 1, 0.7f);
        // The boiling lines: blocks at random sixteenths.
        for (int s = bar == 0 ? 4 : 0; s < 16; ++s)
            if (a.random().chance(0.35f))
                a.note(I::Block, a.at(bar) + a.sixteenths(s), 0.1,
                       float(76 + 5 * a.random().below(3)), a.random().range(0.2f, 0.45f),
                       a.random().range(-0.6f, 0.6f));
    }
    // Five bars of 16 sixteenths from bar 4 fill the section to its end.
    a.melody(I::Bell, 4,
             "E5:4 C5:4 D5:4 B4:4 | C5:6 A4:2 F5:8 | F5:4 E5:4 D5:4 A4:4 | G#4:8 B4:8 | "
             "A4:4 C5:4 F#5:4 D5:4",
             0.55f, 0.2f);
}

// The garden: a pastoral G major, harp, flute and bells for the opening flowers.
void garden(Arranger& a) {
    const char* harp[] = {"G3 B3 D4 G4 B4 D5",   "E3 G3 B3 E4 G4 B4",  "C3 E3 G3 C4 E4 G4",
                          "D3 F#3 A3 D4 F#4 A4", "G3 B3 D4 G4 B4 D5",  "E3 G3 B3 E4 G4 B4",
                          "C3 E3 G3 C4 E4 G4",   "D3 F#3 C4 D4 F#4 A4"};
    const char* pads[] = {"G2 D3 G3 B3", "E2 B2 E3 G3", "C3 G3 C4 E4", "D3 A3 D4 F#4",
                          "G2 D3 G3 B3", "E2 B2 E3 G3", "C3 G3 C4 E4", "D3 A3 C4 F#4"};
    const char* roots[] = {"G1", "E2", "C2", "D2", "G1", "E2", "C2", "D2"};
    // Sixteen steps a bar at 4 a beat climb the six chord tones and come back down. Each is 0.25 s
    // long, so the notes overlap like a harp.
    const int order[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3};
    a.drum(I::Kick, 0.0, 0.85f);
    a.drum(I::Crash, 0.0, 0.55f);
    a.chord(I::Bell, 0.0, 1.0, "G4 B4 D5", 0.8f);
    a.chord(I::Pluck, 0.0, 0.8, "G2 D3 G3 B3 D4 G4", 0.9f, 0.6f, 0.015);
    a.note(I::Bass, 0.0, a.beats(2), roots[0], 0.9f);
    for (int bar = 0; bar < 8; ++bar) {
        // Each pad lasts one bar plus 0.2 s, overlapping the next chord.
        a.chord(I::Pad, a.at(bar), a.at(1) + 0.2, pads[bar], 0.7f);
        a.arpeggio(I::Pluck, bar, harp[bar], order, 16, 4, 0.25, 0.45f, 0.2f);
        if (bar > 0) {
            a.note(I::Bass, a.at(bar), a.beats(1.9), roots[bar], 0.8f);
            a.note(I::Bass, a.at(bar, 2), a.beats(1.9), roots[bar], 0.7f);
            a.steps(I::Shaker, "xoxoxoxo", bar, bar + 1, 0.8f, 0.0f, 0.3f, 2);
        }
        if (bar > 1)
            a.steps(I::Kick, "x.......x.......", bar, bar + 1, 0.8f);
        // From bar 4 on, each bar gets a bell run on beat 2: six notes half a sixteenth apart with
        // random velocity and pan.
        if (bar > 3) {
            a.steps(I::Clap, "....o.......o...", bar, bar + 1, 0.8f);
            // The bursts: a run of bells up the scale as flowers open.
            const std::vector<float> run = notesOf("G5 A5 B5 D6 E6 G6");
            for (size_t i = 0; i < run.size(); ++i)
                a.note(I::Bell, a.at(bar, 2) + a.sixteenths(double(i) * 0.5), 0.3, run[i],
                       a.random().range(0.2f, 0.35f), a.random().range(-0.7f, 0.7f));
        }
    }
    // Seven bars from bar 1. The last bar holds 14 sixteenths and ends just before the section
    // does.
    a.melody(I::Flute, 1,
             "B4:4 D5:4 E5:6 G5:2 | G5:6 E5:2 C5:4 E5:4 | D5:6 F#5:2 A5:8 | B5:4 A5:2 G5:2 D5:8 | "
             "E5:4 G5:4 B5:4 A5:2 G5:2 | E5:6 D5:2 C5:4 E5:4 | D5:4 F#5:4 A5:6",
             0.65f, -0.1f);
}

// The credits: a warm, unhurried groove in C major, electric piano and flute.
void credits(Arranger& a) {
    const char* chords[] = {"C3 G3 B3 E4", "A2 G3 C4 E4", "F2 A3 C4 E4", "G2 F3 B3 D4"};
    const char* roots[] = {"C2", "A1", "F1", "G1"};
    const char* fifths[] = {"G2", "E2", "C2", "D2"};
    a.drum(I::Kick, 0.0, 0.85f);
    a.drum(I::Crash, 0.0, 0.5f);
    a.note(I::Bell, 0.0, 1.0, "G5", 0.4f, 0.3f);
    for (int bar = 0; bar < 4; ++bar) {
        // Pairs of {start, length} in sixteenths that tile the bar as 0 to 6, 6 to 10, 10 to 14
        // and 14 to 16. Each chord is held for 90% of its length.
        const double hits[][2] = {{0, 6}, {6, 4}, {10, 4}, {14, 2}};
        for (const auto& hit : hits)
            a.chord(I::EPiano, a.at(bar) + a.sixteenths(hit[0]), a.sixteenths(hit[1]) * 0.9,
                    chords[bar], hit[0] == 0 ? 0.9f : 0.6f, 0.4f);
        // The bass lands on sixteenths 0, 6, 8 and 14, the last one on the chord's fifth.
        a.note(I::Bass, a.at(bar), a.sixteenths(5.5), roots[bar], 0.9f);
        a.note(I::Bass, a.at(bar) + a.sixteenths(6), a.sixteenths(1.8), roots[bar], 0.6f);
        a.note(I::Bass, a.at(bar) + a.sixteenths(8), a.sixteenths(3.6), roots[bar], 0.75f);
        a.note(I::Bass, a.at(bar) + a.sixteenths(14), a.sixteenths(1.8), fifths[bar], 0.6f);
        if (bar > 0)
            a.steps(I::Kick, "X.....x...x.....", bar, bar + 1, 0.85f);
        a.steps(I::Snare, "....x.......x...", bar, bar + 1, 0.6f);
        a.steps(I::HatClosed, "x.o.x.o.x.o.x.o.", bar, bar + 1, 0.6f, 0.0f, 0.25f);
    }
    // Bar 0's kick leaves out the downbeat, which the opening drum already covers.
    a.steps(I::Kick, "......x...x.....", 0, 1, 0.85f);
    // Opens on a one-beat rest, then fills four bars less a beat.
    a.melody(I::Flute, 0,
             "r:4 E5:2 G5:2 B5:4 A5:4 | G5:6 E5:2 C5:4 A4:4 | A4:2 C5:2 F5:4 E5:4 C5:4 | "
             "D5:8 B4:4",
             0.6f, 0.15f);
}

// The scary house: C minor with a tritone drone, a music box out of tune, a heartbeat,
// a clock and the creak of the swings.
void scaryHouse(Arranger& a) {
    a.note(I::Tom, 0.0, 0.1, "C2", 1.0f);
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.6f);
    a.chord(I::Strings, 0.0, a.at(2), "C2 G2 C3 F#3", 0.9f);
    a.chord(I::Pad, 0.0, a.at(4) - 0.3, "C2 F#2", 0.8f, 0.3f);
    a.chord(I::Strings, a.at(2), a.at(1), "Ab1 Eb2 Ab2 C3", 0.8f);
    a.chord(I::Strings, a.at(3), a.at(1), "G1 D2 G2 B2", 0.85f);
    a.note(I::Bell, 0.0, 1.0, "F#5", 0.5f, -0.3f);
    for (int bar = 0; bar < 4; ++bar) {
        // Heartbeat kicks on beats 0 and 2, each followed 0.3 beat later by a softer one. The very
        // first is skipped because the opening kick sits at time 0.
        for (double beat : {0.0, 2.0}) {
            if (bar > 0 || beat > 0.0)
                a.drum(I::Kick, a.at(bar, beat), 0.75f);
            a.drum(I::Kick, a.at(bar, beat + 0.3), 0.5f);
        }
        // A clock ticking every beat, alternating G6 and D6.
        for (int beat = 0; beat < 4; ++beat)
            a.note(I::Block, a.at(bar, beat), 0.1, beat % 2 ? "D6" : "G6", 0.2f, 0.5f);
        // Two creaks a bar, one left and one right, whose pitches swap every bar.
        a.note(I::Creak, a.at(bar, 0.5), a.beats(1.3), bar % 2 ? "G3" : "E3", 0.55f, -0.5f);
        a.note(I::Creak, a.at(bar, 2.5), a.beats(1.3), bar % 2 ? "E3" : "G3", 0.45f, 0.5f);
    }
    // The music box, a quarter tone sharp.
    a.melody(I::Bell, 0, "r:4 G5:4 Eb5:4 C5:4 | D5:4 B4:4 C5:8 | Ab5:4 G5:4 Eb5:4 D5:4 | B4:8",
             0.5f, 0.3f, 0.9, 0.0, 0.5f);
    // Ends at beat 3.75 of the last bar, leading into the next part.
    a.note(I::Riser, a.at(3, 1), a.beats(2.75), 0.0f, 0.6f);
}

// The face: a turning minor arpeggio in E, pulsing sub bass and sparkles for the particles.
void face(Arranger& a) {
    const char* arps[] = {"E3 B3 E4 G4 B4", "C3 G3 C4 E4 G4", "A2 E3 A3 C4 E4", "B2 F#3 B3 D#4 F#4",
                          "D3 A3 D4 F#4 A4"};
    const char* pads[] = {"E3 G3 B3", "C3 G3 E4", "A2 E3 C4", "B2 F#3 D#4", "D3 A3 F#4"};
    const char* roots[] = {"E1", "C2", "A1", "B1", "D2"};
    // Eight indexes cycled over 16 steps, reaching up to the fifth tone of each five-note chord.
    const int order[] = {0, 2, 4, 2, 1, 3, 4, 3};
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.7f);
    a.chord(I::Bell, 0.0, 1.0, "E5 B5", 0.5f);
    a.chord(I::Pluck, 0.0, 0.5, "E4 B4 E5", 0.9f, 0.5f, 0.01);
    for (int bar = 0; bar < 5; ++bar) {
        a.chord(I::Pad, a.at(bar), a.at(1) + 0.2, pads[bar], 0.6f);
        a.arpeggio(I::Pluck, bar, arps[bar], order, 8, 4, 0.12, 0.5f, 0.3f);
        const float root = float(MusicScore::noteNumber(roots[bar]));
        // The bass plays one octave above the root in a 3 + 3 + 2 eighth-note feel within each
        // half bar; only the downbeat is at full velocity.
        for (double beat : {0.0, 0.75, 1.5, 2.0, 2.75, 3.5})
            a.note(I::Bass, a.at(bar, beat), a.beats(0.6), root + 12.0f, beat == 0.0 ? 1.0f : 0.7f);
        if (bar > 0) {
            a.steps(I::Kick, "X.......X.......", bar, bar + 1);
            a.steps(I::Clap, "....x.......x...", bar, bar + 1, 0.8f);
            a.steps(I::HatClosed, "oxoooxoooxoooxoo", bar, bar + 1, 0.7f, 0.0f, 0.3f);
        }
        // Three sparkles in each bar.
        a.sparkles(I::Bell, bar, "E6 G6 A6 B6 D7", 3, 0.15f, 0.3f);
    }
}

// The arrows: hops that climb, a layer more every two bars until the picture is whole, A major.
void arrows(Arranger& a) {
    const char* chords[] = {"A4 C#5 E5", "E4 G#4 B4",  "F#4 A4 C#5", "D4 F#4 A4", "A4 C#5 E5",
                            "E4 G#4 B4", "F#4 A4 C#5", "D4 F#4 A4",  "B4 D5 F#5", "E4 G#4 B4"};
    const char* pads[] = {"A3 C#4 E4", "E3 G#3 B3",  "F#3 A3 C#4", "D3 F#3 A3", "A3 C#4 E4",
                          "E3 G#3 B3", "F#3 A3 C#4", "D3 F#3 A3",  "B2 D3 F#3", "E3 G#3 B3"};
    const char* roots[] = {"A1", "E2", "F#1", "D2", "A1", "E2", "F#1", "D2", "B1", "E2"};
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.8f);
    a.chord(I::Brass, 0.0, a.beats(1), "A3 C#4 E4 A4", 0.9f);
    a.note(I::Bass, 0.0, a.at(1) * 0.95, roots[0], 1.0f);
    for (int bar = 0; bar < 10; ++bar) {
        const std::vector<float> tones = notesOf(chords[bar]);
        for (int beat = 0; beat < 4; ++beat) {
            // An arrow's hop: a grace note below, then the landing, higher each beat.
            const float landing = tones[size_t(beat + bar) % tones.size()] + (beat > 1 ? 12 : 0);
            // The grace note falls on the beat and the landing comes a sixteenth later.
            a.note(I::Pluck, a.at(bar, beat), a.sixteenths(0.8), landing - 5.0f, 0.35f, -0.3f);
            a.note(I::Pluck, a.at(bar, beat) + a.sixteenths(1), a.sixteenths(1.5), landing, 0.7f,
                   0.3f);
        }
        const float root = float(MusicScore::noteNumber(roots[bar]));
        // Bars 0 and 1 hold long bass notes, with bar 0's coming from the opening. From bar 2 the
        // bass drives in eighths, jumping an octave on the fourth.
        if (bar < 2) {
            if (bar > 0)
                a.note(I::Bass, a.at(bar), a.at(1) * 0.95, root, 0.8f);
        } else {
            for (int e = 0; e < 8; ++e)
                a.note(I::Bass, a.at(bar, e * 0.5), a.beats(0.4), root + (e == 3 ? 12.0f : 0.0f),
                       e % 2 ? 0.65f : 0.85f);
            a.steps(I::Kick, "X...X...X...X...", bar, bar + 1);
        }
        // Layers come in at set bars: hats and claps from bar 4, pads from bar 6, and the lead
        // from bar 6 as well.
        if (bar > 3) {
            a.steps(I::HatOpen, "..x...x...x...x.", bar, bar + 1, 0.7f, 0.0f, 0.25f);
            a.steps(I::Clap, "....X.......X...", bar, bar + 1, 0.85f);
        }
        if (bar > 5)
            a.chord(I::Pad, a.at(bar), a.at(1) + 0.2, pads[bar], 0.6f);
    }
    // Four bars from bar 6. The last bar holds 14 sixteenths and leaves room for the roll and the
    // riser.
    a.melody(I::Lead, 6,
             "C#5:4 E5:4 A5:4 F#5:4 | F#5:6 E5:2 D5:4 A4:4 | B4:4 D5:4 F#5:4 E5:2 D5:2 | "
             "E5:8 G#5:6",
             0.75f);
    a.roll(I::Snare, 9, 2.0, 4.0);
    a.note(I::Riser, a.at(9), a.beats(3.75), 0.0f, 0.6f);
}

// The tunnel: four to the floor in E minor, a rolling bass and a saw riff streaming past.
void tunnel(Arranger& a) {
    const char* pads[] = {"E3 G3 B3", "E3 G3 B3", "C3 G3 E4", "D3 A3 F#4"};
    const char* roots[] = {"E2", "E2", "C2", "D2"};
    const char* riff = "E5:3 E5:3 G5:2 B5:3 A5:3 G5:2 | E5:3 E5:3 G5:2 D6:4 B5:4 | "
                       "C6:3 B5:3 G5:2 E5:8 | D5:3 E5:3 F#5:2 A5:4 F#5:4";
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.9f);
    a.chord(I::Brass, 0.0, a.beats(1), "E3 G3 B3 E4", 0.9f);
    a.chord(I::Strings, 0.0, a.at(4), "E2 B2 E3 G3 B3", 0.6f);
    for (int bar = 0; bar < 12; ++bar) {
        const bool last = bar == 11;
        // The accent has the first beat's kick.
        a.steps(I::Kick,
                bar == 0 ? "....X...X...X..."
                : last   ? "X...X...X......."
                         : "X...X...X...X...",
                bar, bar + 1);
        const float root = float(MusicScore::noteNumber(roots[bar % 4]));
        // The bass pitch is passed through steps. It sits on every sixteenth except each beat's
        // first, so it answers the kick, and it falls silent on the last beat of the last bar.
        a.steps(I::Bass, last ? ".xxx.xxx.xxx...." : ".xxx.xxx.xxx.xxx", bar, bar + 1, 0.9f, root);
        if (bar > 0)
            a.steps(I::HatOpen, "..x...x...x...x.", bar, bar + 1, 0.7f, 0.0f, 0.2f);
        if (bar > 1)
            a.steps(I::Clap, last ? "....X..........." : "....X.......X...", bar, bar + 1, 0.85f);
        if (bar > 3)
            a.steps(I::HatClosed, "xoxoxoxoxoxoxoxo", bar, bar + 1, 0.55f, 0.0f, -0.25f);
        if (bar > 3)
            a.chord(I::Pad, a.at(bar), a.at(1) + 0.2, pads[bar % 4], 0.55f);
        // A crash at the start of bars 4 and 8.
        if (bar % 4 == 0 && bar > 0)
            a.drum(I::Crash, a.at(bar), 0.7f);
    }
    // The four-bar riff plays from bar 4 and again from bar 8, where a softer bell an octave up
    // doubles it.
    a.melody(I::Lead, 4, riff, 0.75f);
    a.melody(I::Lead, 8, riff, 0.75f);
    a.melody(I::Bell, 8, riff, 0.35f, 0.3f, 0.92, 0.0, 12.0f);
    // 8 beats less 1.5 from bar 10 end at bar 11, beat 2.5.
    a.note(I::Riser, a.at(10), a.at(2) - a.beats(1.5), 0.0f, 0.55f);
}

// The train: a boogie in G at a chugging gallop, a steam whistle and a harmonica.
void train(Arranger& a) {
    const char* roots[] = {"G2", "G2", "C3", "G2", "D3", "G2"};
    // Semitones above the root for the bar's eight eighths, a walking boogie line.
    const int boogie[] = {0, 4, 7, 9, 10, 9, 7, 4};
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.7f);
    a.chord(I::Brass, 0.0, a.beats(1), "G3 B3 D4", 0.85f);
    a.note(I::Whistle, 0.0, a.beats(2), "G4", 0.9f);
    for (int bar = 0; bar < 6; ++bar) {
        a.steps(I::Shaker, "XoxoXoxoXoxoXoxo", bar, bar + 1, 0.9f, 0.0f, 0.3f);
        a.steps(I::HatClosed, "x.o.x.o.x.o.x.o.", bar, bar + 1, 0.5f, 0.0f, -0.3f);
        a.steps(I::Snare, "....x.......x...", bar, bar + 1, 0.55f);
        // Bar 0 leaves out the downbeat kick, which the opening drum covers.
        a.steps(I::Kick, bar == 0 ? "........X......." : "X.......X.......", bar, bar + 1);
        const float root = float(MusicScore::noteNumber(roots[bar]));
        for (int e = 0; e < 8; ++e)
            a.note(I::Bass, a.at(bar, e * 0.5), a.beats(0.42), root + float(boogie[e]),
                   e % 2 ? 0.7f : 0.9f);
    }
    a.melody(I::Lead, 1,
             "D5:2 E5:2 G5:4 E5:2 D5:2 B4:4 | E5:2 G5:2 A5:4 G5:2 E5:2 C5:4 | "
             "D5:2 B4:2 G4:4 B4:4 D5:4 | F#5:2 A5:2 C6:4 A5:2 F#5:2 D5:4 | G5:8",
             0.6f, -0.1f);
    // Whistle calls in bars 3 and 5, the second a triple toot.
    a.note(I::Whistle, a.at(3), a.beats(1.5), "G4", 0.6f);
    a.note(I::Whistle, a.at(5), a.beats(0.4), "G4", 0.5f);
    a.note(I::Whistle, a.at(5, 1), a.beats(0.4), "G4", 0.5f);
    a.note(I::Whistle, a.at(5, 2), a.beats(1.3), "G4", 0.6f);
}

// The slogans: stomp and clap in D minor, brass chants that change every two bars.
void slogans(Arranger& a) {
    const char* stabs[] = {"D4 F4 A4", "D4 F4 A4", "D4 F4 Bb4", "E4 G4 C5",
                           "D4 F4 A4", "D4 F4 A4", "D4 F4 Bb4", "C#4 E4 A4"};
    const char* roots[] = {"D2", "D2", "Bb1", "C2", "D2", "D2", "Bb1", "A1"};
    const char* strings[] = {"D2 A2 D3 F3", "Bb1 F2 Bb2 D3", "D2 A2 D3 F3", "Bb1 F2 A2 C#3"};
    // Brass rhythms in sixteenths; the 'X' steps sound. A new chant starts every two bars, chosen
    // by bar / 2.
    const char* chants[] = {"X..X..X.........", "X.X...X.X...X...", "X..X..X...X.X...",
                            "X.X.X.X.X..X..X."};
    a.drum(I::Kick, 0.0, 1.0f);
    a.drum(I::Crash, 0.0, 0.9f);
    a.drum(I::Clap, 0.0, 1.0f);
    a.note(I::Tom, 0.0, 0.1, "D2", 0.8f);
    for (int bar = 0; bar < 8; ++bar) {
        const bool last = bar == 7;
        a.steps(I::Kick, bar == 0 ? "........X.x....." : "X.......X.x.....", bar, bar + 1);
        a.steps(I::Clap, last ? "....X..........." : "....X.......X...", bar, bar + 1);
        a.steps(I::Snare, last ? "....x..........." : "....x.......x...", bar, bar + 1, 0.6f);
        // From bar 1 the hats play every sixteenth at a random velocity between 0.25 and 0.6, one
        // draw a hit.
        if (bar > 0)
            for (int s = 0; s < 16; ++s)
                a.note(I::HatClosed, a.at(bar) + a.sixteenths(s), 0.1, 0.0f,
                       a.random().range(0.25f, 0.6f), 0.3f);
        const float root = float(MusicScore::noteNumber(roots[bar]));
        // Eighth-note bass on the bar's root, stopping after beat 2 of the last bar.
        a.steps(I::Bass, last ? "x.x.x.x.x......." : "x.x.x.x.x.x.x.x.", bar, bar + 1, 0.9f, root);
        const char* chant = chants[bar / 2];
        for (int s = 0; s < 16; ++s)
            if (chant[s] == 'X')
                a.chord(I::Brass, a.at(bar) + a.sixteenths(s), a.sixteenths(1.5), stabs[bar],
                        s == 0 ? 0.9f : 0.7f);
        // A string chord every other bar, held for two bars, chosen by bar / 2.
        if (bar % 2 == 0)
            a.chord(I::Strings, a.at(bar), a.at(2), strings[bar / 2], 0.55f);
    }
    // A falling tom fill on the last two beats of the last bar, growing louder and panning from
    // left to right.
    const char* fill[] = {"D3", "C3", "A2", "F2"};
    for (int i = 0; i < 4; ++i)
        a.note(I::Tom, a.at(7, 2 + i * 0.5), 0.1, fill[i], 0.6f + 0.1f * i, -0.4f + 0.25f * i);
}

// The greetings: a bright D major tune with the whole band, a little brass and bells.
void greetings(Arranger& a) {
    const char* chords[] = {"D4 F#4 A4", "C#4 E4 A4", "D4 F#4 B4", "D4 G4 B4"};
    const char* strings[] = {"D3 A3 D4 F#4", "A2 E3 A3 C#4", "B2 F#3 B3 D4", "G2 D3 G3 B3"};
    const char* roots[] = {"D2", "A1", "B1", "G1"};
    const char* tune = "F#5:4 A5:4 D6:6 C#6:2 | C#6:4 B5:2 A5:2 E5:8 | D5:2 F#5:2 B5:4 A5:4 F#5:4 "
                       "| G5:6 F#5:2 E5:4 D5:4";
    a.drum(I::Crash, 0.0, 1.0f);
    a.chord(I::Brass, 0.0, a.beats(1), "D4 F#4 A4 D5", 0.85f);
    a.note(I::Bell, 0.0, 1.0, "A5", 0.5f, 0.3f);
    for (int bar = 0; bar < 12; ++bar) {
        const bool last = bar == 11;
        // The four-chord cycle repeats every four bars.
        const int c = bar % 4;
        a.steps(I::Kick, last ? "X...X...X......." : "X...X...X...X...", bar, bar + 1);
        a.steps(I::Snare, last ? "....x..........." : "....x.......x...", bar, bar + 1, 0.6f);
        a.steps(I::Clap, last ? "....X..........." : "....X.......X...", bar, bar + 1, 0.7f);
        a.steps(I::HatClosed, "x.o.x.o.x.o.x.o.", bar, bar + 1, 0.55f, 0.0f, 0.25f);
        if (bar > 3)
            a.steps(I::HatOpen, "..x...x...x...x.", bar, bar + 1, 0.5f, 0.0f, -0.25f);
        if (bar % 4 == 0 && bar > 0)
            a.drum(I::Crash, a.at(bar), 0.75f);
        const float root = float(MusicScore::noteNumber(roots[c]));
        // Eighth-note bass jumping an octave on the third and seventh eighths.
        for (int e = 0; e < 8; ++e)
            a.note(I::Bass, a.at(bar, e * 0.5), a.beats(0.4), root + (e == 2 || e == 6 ? 12 : 0),
                   e % 2 ? 0.65f : 0.85f);
        a.chord(I::Strings, a.at(bar), a.at(1) + 0.1, strings[c], 0.5f);
        for (double beat : {0.5, 1.5, 2.5, 3.5})
            a.chord(I::EPiano, a.at(bar, beat), a.beats(0.3), chords[c], 0.45f, 0.4f);
    }
    // Four sixteenths on the very last beat.
    a.roll(I::Snare, 11, 3.0, 4.0);
    // The tune in bars 0 to 3, a variant in bars 4 to 7, and the tune again in bars 8 to 11,
    // doubled by a softer bell an octave up.
    a.melody(I::Lead, 0, tune, 0.75f);
    a.melody(I::Lead, 4,
             "F#5:4 A5:4 D6:6 C#6:2 | C#6:4 E6:4 A5:8 | D5:2 F#5:2 B5:4 A5:4 F#5:4 | "
             "B5:6 A5:2 G5:4 E5:4",
             0.75f);
    a.melody(I::Lead, 8, tune, 0.8f);
    a.melody(I::Bell, 8, tune, 0.35f, 0.35f, 0.92, 0.0, 12.0f);
}

// The end scroller: a calm D major, piano arpeggios, a flute and a long last chord.
void ending(Arranger& a) {
    const char* chords[] = {"D3 A3 D4 F#4", "B2 F#3 B3 D4",   "G2 D3 G3 B3",  "A2 E3 A3 C#4",
                            "D3 A3 D4 F#4", "F#2 C#3 F#3 A3", "G2 D3 G3 B3",  "A2 E3 A3 C#4",
                            "B2 F#3 B3 D4", "G2 D3 G3 B3",    "D3 A3 D4 F#4", "A2 E3 A3 C#4",
                            "G2 D3 G3 B3",  "A2 E3 A3 C#4"};
    // Thirteen roots against fourteen chords; the loop reads roots only for bars 1 to 12.
    const char* roots[] = {"D2", "B1", "G1", "A1", "D2", "F#1", "G1",
                           "A1", "B1", "G1", "D2", "A1", "G1"};
    const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
    a.drum(I::Kick, 0.0, 0.75f);
    a.drum(I::Crash, 0.0, 0.45f);
    a.chord(I::Bell, 0.0, 1.0, "D5 F#5 A5", 0.6f);
    a.chord(I::EPiano, 0.0, a.beats(2), "D3 A3 D4 F#4", 0.9f, 0.4f);
    a.note(I::Bass, 0.0, a.beats(4), "D2", 0.8f);
    for (int bar = 0; bar < 14; ++bar) {
        a.chord(I::Pad, a.at(bar), a.at(1) + 0.3, chords[bar], 0.55f, 0.6f);
        if (bar > 0)
            a.arpeggio(I::EPiano, bar, chords[bar], order, 8, 2, a.beats(0.9), 0.4f, -0.2f);
        if (bar > 0 && bar < 13)
            a.note(I::Bass, a.at(bar), a.at(1) * 0.95, roots[bar], 0.7f);
        // The beat plays only in bars 4 to 11; the opening and the close are unmetered.
        if (bar >= 4 && bar < 12) {
            a.steps(I::Shaker, "xoxoxoxo", bar, bar + 1, 0.6f, 0.0f, 0.3f, 2);
            a.steps(I::Kick, "x.......x.......", bar, bar + 1, 0.6f);
        }
    }
    a.arpeggio(I::EPiano, 0, "D3 A3 D4 F#4", order, 8, 2, a.beats(0.9), 0.4f, -0.2f);
    // Twelve bars of 16 sixteenths, from bar 2 to the end of bar 13, with the rest leading into
    // the last chord.
    a.melody(I::Flute, 2,
             "B5:8 A5:4 G5:4 | A5:12 E5:4 | F#5:8 E5:4 D5:4 | C#5:8 E5:4 A5:4 | "
             "B5:6 A5:2 G5:4 F#5:4 | E5:12 r:4 | D5:4 F#5:4 B5:8 | A5:4 G5:4 D5:8 | "
             "F#5:4 A5:4 D6:8 | C#6:6 B5:2 A5:8 | B5:4 A5:4 G5:4 E5:4 | E5:8 C#5:4 A4:4",
             0.55f, 0.1f);
    // Two sparkles in each of bars 8, 10 and 12.
    for (int bar : {8, 10, 12})
        a.sparkles(I::Bell, bar, "D6 E6 F#6 A6 B6", 2, 0.12f, 0.22f);
    // The last chord, left to ring out.
    a.chord(I::EPiano, a.at(14), a.beats(8), "D3 A3 D4 F#4 A4 E5", 0.8f, 0.5f, 0.02);
    // Bars 14 and 15 are the ring-out. The 8-beat notes end right at the section's length, and the
    // release and fade carry them past it.
    a.chord(I::Pad, a.at(14), a.beats(8), "D2 A2 D3 F#3 A3", 0.6f, 0.6f);
    a.chord(I::Strings, a.at(14), a.beats(8), "D2 A2 F#3", 0.5f);
    a.note(I::Bass, a.at(14), a.beats(7), "D2", 0.8f);
    a.chord(I::Bell, a.at(14), 2.0, "D6 A5", 0.45f);
    // The last note the track writes: a single D6 on beat 2 of the final bar.
    a.note(I::Bell, a.at(15, 2), 2.0, "D6", 0.25f, 0.4f);
}

// ---- The plan ----------------------------------------------------------------------------------

struct Plan {
    // Fills one section through an Arranger. bars * beatsPerBar is the number of beats the part's
    // length is divided into.
    void (*compose)(Arranger&);
    int bars;
    int beatsPerBar;
    // Loudness in dB below full scale.
    float loudness;
    // Passed to MusicReverb as its size and damping. roomLevel scales the reverb's wet output,
    // which renderSection triples.
    float roomSize, roomDamping, roomLevel;
    // The echo delay in beats, so it follows the section's tempo.
    double echoBeats;
    float echoFeedback;
};

// One plan per part start, in show order; the tempo follows from the bars and the part's length.
constexpr Plan Plans[] = {
    {hoods, 3, 4, -21.0f, 0.85f, 0.5f, 1.3f, 0.75, 0.3f},
    {title, 5, 4, -16.5f, 0.6f, 0.4f, 0.9f, 0.75, 0.25f},
    {technicolor, 5, 4, -18.0f, 0.4f, 0.6f, 0.7f, 0.5, 0.2f},
    {sketch, 9, 4, -18.0f, 0.5f, 0.5f, 0.8f, 0.75, 0.3f},
    {garden, 8, 4, -18.0f, 0.7f, 0.4f, 1.0f, 0.75, 0.35f},
    {credits, 4, 4, -18.0f, 0.55f, 0.5f, 0.9f, 0.75, 0.25f},
    {scaryHouse, 4, 4, -19.0f, 0.9f, 0.3f, 1.4f, 1.5, 0.45f},
    {face, 5, 4, -17.0f, 0.65f, 0.4f, 1.0f, 0.75, 0.4f},
    {arrows, 10, 4, -16.5f, 0.55f, 0.5f, 0.8f, 0.75, 0.3f},
    {tunnel, 12, 4, -15.5f, 0.6f, 0.4f, 0.8f, 0.75, 0.35f},
    {train, 6, 4, -16.5f, 0.45f, 0.5f, 0.7f, 0.5, 0.2f},
    {slogans, 8, 4, -15.5f, 0.6f, 0.4f, 0.8f, 0.5, 0.25f},
    {greetings, 12, 4, -15.5f, 0.6f, 0.4f, 0.8f, 0.75, 0.3f},
    {ending, 16, 4, -19.0f, 0.85f, 0.5f, 1.2f, 0.75, 0.4f},
};

// The end scroller has no next part: its music is as long as 16 slow bars.
constexpr double EndingBeat = 60.0 / 72.0;

} // namespace

std::vector<MusicSection> MusicScore::compose(DataGenRandom& random, std::string* error) {
    // One event per part in show order; events[i] pairs with Plans[i].
    const std::span<const DemoTimeLineEvent> events = DemoTimeLine::events();
    std::vector<MusicSection> sections;
    // A mismatch in count gives an empty list. The error is filled in only when a pointer is
    // given.
    if (events.size() != std::size(Plans)) {
        if (error)
            *error = "the show has " + std::to_string(events.size()) +
                     " parts; the music is written for " + std::to_string(std::size(Plans));
        return sections;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const Plan& plan = Plans[i];
        MusicSection section;
        // Each section starts at its part's start time and runs until the next part begins.
        section.start = events[i].time;
        section.bars = plan.bars;
        section.beatsPerBar = plan.beatsPerBar;
        const int beats = plan.bars * plan.beatsPerBar;
        section.ending = i + 1 == events.size();
        // The last section has no next event, so its length comes from EndingBeat: 16 * 4 * 60 /
        // 72 ≈ 53.3 s.
        section.length = section.ending ? beats * EndingBeat : events[i + 1].time - section.start;
        // The tempo is derived from the part's length. For example, a 9 s part of 3 bars of 4
        // gives a 0.75 s beat, which is 80 beats a minute.
        section.beat = section.length / beats;
        // Converts decibels to a linear RMS target: -18 dB gives 10^(-0.9) ≈ 0.126, and -21 dB
        // gives about 0.089.
        section.loudness = float(std::pow(10.0, plan.loudness / 20.0));
        section.roomSize = plan.roomSize;
        section.roomDamping = plan.roomDamping;
        section.roomLevel = plan.roomLevel;
        section.echoBeats = plan.echoBeats;
        section.echoFeedback = plan.echoFeedback;
        // Each section's 64-bit seed is built from two 32-bit draws on the shared stream, made
        // before composing.
        section.seed = (uint64_t(random.next()) << 32) | random.next();
        // The composer draws only from own, so random is touched here only by the seed draws and
        // the split.
        DataGenRandom own = random.split();
        Arranger arranger(section, own);
        plan.compose(arranger);
        // The arranger refers to section, so the section is moved only after composing is done.
        sections.push_back(std::move(section));
    }
    return sections;
}

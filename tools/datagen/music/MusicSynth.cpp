// Index: mix settings per instrument; drums and noises; pitched voices; render.
#include "music/MusicSynth.h"

#include "DataGenRandom.h"
#include "music/MusicDsp.h"

#include <algorithm>
#include <cmath>

using namespace MusicDsp;

// Refills all four send channels with `frames` zeros, which also discards whatever was mixed into
// them before. The voiceLeft and voiceRight scratch is left alone; render grows that itself.
void MusicBus::resize(size_t frames) {
    for (std::vector<float>* channel : {&dryLeft, &dryRight, &reverb, &delay})
        channel->assign(frames, 0.0f);
}

namespace {

// ---- Mix settings per instrument ---------------------------------------------------------------

struct Mix {
    // Level of the voice on the dry bus; render multiplies it by the note's velocity.
    float gain;
    // Share of the panned signal (left plus right) also added to the reverb bus; 0 keeps the voice
    // dry.
    float reverb;
    // Share added to the delay bus in the same way; it is nonzero only for Block, Lead, Flute,
    // Pluck, Bell and EPiano.
    float delay;
    // The voice renders its own left and right; else it is mono and panned.
    bool stereo;
};

// The table has the stereo flag set for Crash, Riser, Pad and Strings, the voices whose functions
// write both scratch channels. Render reads the right scratch only when the flag is set, so the
// flag must follow the voice.
Mix mixOf(MusicInstrument instrument) {
    switch (instrument) {
    case MusicInstrument::Kick:
        return {0.6f, 0.04f, 0.0f, false};
    case MusicInstrument::Snare:
        return {0.5f, 0.22f, 0.0f, false};
    case MusicInstrument::Clap:
        return {0.6f, 0.28f, 0.0f, false};
    case MusicInstrument::HatClosed:
        return {0.2f, 0.06f, 0.0f, false};
    case MusicInstrument::HatOpen:
        return {0.16f, 0.1f, 0.0f, false};
    case MusicInstrument::Crash:
        return {0.2f, 0.18f, 0.0f, true};
    case MusicInstrument::Tom:
        return {0.75f, 0.3f, 0.0f, false};
    case MusicInstrument::Shaker:
        return {0.2f, 0.1f, 0.0f, false};
    case MusicInstrument::Block:
        return {0.3f, 0.2f, 0.1f, false};
    case MusicInstrument::Crackle:
        return {0.35f, 0.0f, 0.0f, false};
    case MusicInstrument::Riser:
        return {0.16f, 0.3f, 0.0f, true};
    case MusicInstrument::Bass:
        return {0.26f, 0.0f, 0.0f, false};
    case MusicInstrument::Pad:
        return {0.12f, 0.35f, 0.0f, true};
    case MusicInstrument::Strings:
        return {0.11f, 0.4f, 0.0f, true};
    case MusicInstrument::Lead:
        return {0.5f, 0.22f, 0.2f, false};
    case MusicInstrument::Flute:
        return {0.16f, 0.38f, 0.15f, false};
    case MusicInstrument::Pluck:
        return {0.8f, 0.28f, 0.2f, false};
    case MusicInstrument::Bell:
        return {0.2f, 0.45f, 0.2f, false};
    case MusicInstrument::EPiano:
        return {0.26f, 0.22f, 0.05f, false};
    case MusicInstrument::Brass:
        return {0.15f, 0.25f, 0.0f, false};
    case MusicInstrument::Whistle:
        return {0.22f, 0.35f, 0.0f, false};
    case MusicInstrument::Creak:
        return {0.06f, 0.45f, 0.0f, false};
    }
    // A value outside the listed instruments gets zero gain and no sends, so it renders silent.
    return {0.0f, 0.0f, 0.0f, false};
}

// The frequency ratios of the metal plates in hats and cymbals: inharmonic, so they ring.
constexpr double MetalRatios[] = {1.0, 1.4828, 1.8003, 2.5464, 2.6303, 3.8965};

// Render shapes these notes, and soundingLength adds each shape's release to the note length so
// the release tail fits inside the frames render writes. Changing a shape therefore changes both.
constexpr Adsr BassShape{0.004, 0.25, 0.75, 0.07};
constexpr Adsr PadShape{0.6, 1.5, 0.8, 1.4};
constexpr Adsr StringShape{0.3, 1.0, 0.85, 0.7};
constexpr Adsr LeadShape{0.008, 0.2, 0.7, 0.12};
constexpr Adsr FluteShape{0.06, 0.3, 0.85, 0.18};
constexpr Adsr BrassShape{0.02, 0.3, 0.8, 0.15};
constexpr Adsr WhistleShape{0.08, 0.5, 0.9, 0.25};

// A pitch of zero or below means the note carries none, so drums fall back to their own tuning;
// for example, a kick with pitch 0 plays at 46 Hz.
double pitchOr(const MusicNote& note, double fallback) {
    return note.pitch > 0.0f ? midiToHz(note.pitch) : fallback;
}

// A vibrato that fades in after `delay` seconds: the pitch factor at time t.
double vibrato(double t, double delay, double rate, double semitones) {
    // Before the delay the pitch is left exactly as it is.
    if (t <= delay)
        return 1.0;
    // The depth ramps in linearly over 0.4 s after the delay. With a delay of 0.25 s, at t = 0.45
    // s half the given semitones are used.
    const double depth = semitones * std::min(1.0, (t - delay) / 0.4);
    // The depth is in semitones, so 0.2 at the sine's peak gives a factor of 2^(0.2/12), about
    // 1.0116.
    return std::exp2(depth * sine(rate * t) / 12.0);
}

// ---- Drums and noises --------------------------------------------------------------------------

void kick(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    // The default tuning applies when the note has no pitch.
    const double base = pitchOr(note, 46.0);
    const double drive = 1.6;
    // Dividing by tanh(1.6), about 0.92, lets a full-scale input still reach 1 after the tanh
    // drive below.
    const double norm = 1.0 / std::tanh(drive);
    // For the first 4 ms, noise that fades linearly to zero is added as the beater's click.
    const size_t click = framesOf(0.004);
    Decay sweep(28.0), body(6.5);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        // The phase is in cycles. The sweep adds 120 Hz times its level, so the pitch drops from
        // above toward base as it falls.
        phase += (base + 120.0 * sweep.next()) / SampleRate;
        double v = sine(phase) * body.next();
        if (i < click)
            v += random.noise() * 0.35 * (1.0 - double(i) / double(click));
        // The tanh softly clips the drive, giving a rounder, louder body.
        out[i] = float(std::tanh(drive * v) * norm);
    }
}

void snare(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    const double base = pitchOr(note, 188.0);
    // Only the noise passes this high pass, so the rattle stays above about 1400 Hz while the tone
    // keeps its low body.
    OnePole highPass;
    highPass.set(1400.0);
    // Each part fades at its own rate; the rattle is the slowest of them.
    Decay bend(40.0), bodyLevel(22.0), ringLevel(30.0), rattleLevel(13.0);
    double body = 0.0, ring = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        // The body starts up to 10% sharp and bends down to base.
        body += base * (1.0 + 0.1 * bend.next()) / SampleRate;
        // The ring runs at 1.77 times base, an inharmonic partial that sounds like the drum's
        // shell.
        ring += base * 1.77 / SampleRate;
        const double tone =
            0.5 * sine(body) * bodyLevel.next() + 0.22 * sine(ring) * ringLevel.next();
        const double rattle = 0.8 * highPass.high(random.noise()) * rattleLevel.next();
        out[i] = float(tone + rattle);
    }
}

void clap(const MusicNote&, DataGenRandom& random, float* out, size_t frames) {
    Svf band;
    band.set(1150.0, 1.3);
    // The hand bursts fill the first 30 ms and restart every 10.5 ms, at 0, 10.5 and 21 ms, which
    // makes three hands.
    const size_t hands = framesOf(0.03);
    const size_t apart = framesOf(0.0105);
    // This is the per-frame factor for a 3.5 ms time constant, so each hand fades to about a third
    // within 3.5 ms.
    const double handFall = std::exp(-1.0 / (0.0035 * SampleRate));
    Decay tail(11.0);
    double hand = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        double level;
        if (i < hands) {
            // Several hands a few milliseconds apart.
            if (i % apart == 0)
                hand = 1.0;
            level = hand;
            hand *= handFall;
        } else {
            // The tail's Decay is first stepped here, so it starts from its own beginning at 30
            // ms.
            level = tail.next();
        }
        band.process(random.noise());
        // The filter runs on every frame, so the band keeps its state across the change from hands
        // to tail.
        out[i] = float(2.2 * band.band() * level);
    }
}

// The square waves of a metal plate's modes, summed.
class Metal {
public:
    // Each mode's step is its frequency in cycles per frame; `scale` raises all modes together,
    // and the crash uses this to sound higher.
    Metal(double base, double scale) {
        for (size_t m = 0; m < std::size(MetalRatios); ++m)
            steps_[m] = base * MetalRatios[m] * scale / SampleRate;
    }
    double next() {
        double sum = 0.0;
        for (size_t m = 0; m < std::size(MetalRatios); ++m) {
            phases_[m] += steps_[m];
            // Wrapping keeps each phase in [0, 1).
            phases_[m] -= std::floor(phases_[m]);
            // A pulse of width 0.5 is a square wave.
            sum += pulse(phases_[m], steps_[m], 0.5);
        }
        return sum;
    }

private:
    double steps_[std::size(MetalRatios)] = {};
    double phases_[std::size(MetalRatios)] = {};
};

// The rate sets the length alone: render passes 45 for the closed hat and 7 for the open one.
void hat(const MusicNote& note, DataGenRandom& random, float* out, size_t frames, double rate) {
    Metal metal(pitchOr(note, 410.0), 1.0);
    Svf highPass;
    highPass.set(7200.0, 0.8);
    Decay level(rate);
    for (size_t i = 0; i < frames; ++i) {
        // Noise dominates the mix and the metal tone only colours it; the 7200 Hz high pass keeps
        // just the sizzle.
        highPass.process(float(metal.next() * 0.12 + random.noise() * 0.6));
        out[i] = float(highPass.high() * level.next());
    }
}

void crash(const MusicNote& note, DataGenRandom& random, float* left, float* right, size_t frames) {
    // This uses the same plate as the hat, but lower and scaled 1.7 times, so the modes spread
    // higher.
    Metal metal(pitchOr(note, 340.0), 1.7);
    Svf highLeft, highRight;
    highLeft.set(3600.0, 0.7);
    highRight.set(3600.0, 0.7);
    // A 1 ms linear fade-in keeps the start from clicking.
    const size_t attack = framesOf(0.001);
    Decay fall(1.6);
    for (size_t i = 0; i < frames; ++i) {
        const double level = std::min(1.0, double(i) / double(attack)) * fall.next();
        const double plate = metal.next() * 0.08;
        // The plate tone is shared, but each side draws its own noise, which makes the cymbal
        // wide.
        highLeft.process(float(plate + random.noise()));
        highRight.process(float(plate + random.noise()));
        left[i] = float(highLeft.high() * level);
        right[i] = float(highRight.high() * level);
    }
}

void tom(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    const double base = pitchOr(note, 98.0);
    OnePole lowPass;
    lowPass.set(1000.0);
    // Low drums ring longer, as a timpani does.
    Decay bend(18.0), body(2.5 + base / 40.0), skin(35.0);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        // The pitch starts up to 60% above base and settles.
        phase += base * (1.0 + 0.6 * bend.next()) / SampleRate;
        const double hit = 0.25 * lowPass.low(random.noise()) * skin.next();
        // The tanh keeps the sum of body and skin hit within ±1.
        out[i] = float(std::tanh(1.3 * (sine(phase) * body.next() + hit)));
    }
}

void shaker(const MusicNote&, DataGenRandom& random, float* out, size_t frames) {
    Svf band;
    band.set(6500.0, 1.5);
    // The level rises linearly over 8 ms, then the fall takes over from its own start.
    const size_t attack = framesOf(0.008);
    Decay fall(35.0);
    for (size_t i = 0; i < frames; ++i) {
        const double level = i < attack ? double(i) / double(attack) : fall.next();
        band.process(random.noise());
        out[i] = float(1.6 * band.band() * level);
    }
}

void block(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    // This is a wood block with a default of 660 Hz.
    const double base = pitchOr(note, 660.0);
    const size_t click = framesOf(0.0015);
    Decay body(38.0), overtone(60.0);
    for (size_t i = 0; i < frames; ++i) {
        const double t = secondsOf(i);
        // The phase is taken from absolute time because the pitch is fixed. The overtone at 2.76
        // times base fades faster than the body.
        double v = sine(base * t) * body.next() + 0.4 * sine(base * 2.76 * t) * overtone.next();
        if (i < click)
            v += 0.3 * random.noise();
        out[i] = float(v);
    }
}

// Old film: dust pops, a hiss and the flutter of the projector.
void crackle(const MusicNote&, DataGenRandom& random, float* out, size_t frames) {
    Svf band;
    band.set(3200.0, 0.8);
    // This is the per-frame factor for a 0.7 ms time constant, so each pop is a short spike.
    const float popFall = float(std::exp(-1.0 / (0.0007 * SampleRate)));
    float pop = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        // A chance of 22/SampleRate per frame gives about 22 pops a second on average, independent
        // of the sample rate.
        if (random.uniform() < float(22.0 / SampleRate))
            pop += random.range(0.3f, 1.0f) * (random.chance(0.5f) ? 1.0f : -1.0f);
        pop *= popFall;
        band.process(random.noise());
        // A 24 Hz flutter swings the hiss level between 0.5 and 1.0.
        const double flutter = 0.75 + 0.25 * sine(24.0 * secondsOf(i));
        out[i] = float(pop + 0.12 * band.band() * flutter);
    }
}

void riser(const MusicNote& note, DataGenRandom& random, float* left, float* right, size_t frames) {
    // The length is at least 0.05 s, so neither the progress nor the tail divides by zero or a
    // tiny number.
    const double length = std::max(note.length, 0.05);
    Svf bandLeft, bandRight;
    for (size_t i = 0; i < frames; ++i) {
        const double t = secondsOf(i);
        const double progress = std::min(1.0, t / length);
        // The filters are retuned every 16 frames rather than every frame.
        if (i % 16 == 0) {
            // The cutoff sweeps exponentially from 300 Hz to 9000 Hz over the note; halfway
            // through it is about 1640 Hz.
            const double cutoff = 300.0 * std::pow(30.0, progress);
            bandLeft.set(cutoff, 2.0);
            // The right side sits 5% higher than the left, which widens the sweep.
            bandRight.set(cutoff * 1.05, 2.0);
        }
        // The tail fades the last 15 ms to zero. After the note's length it goes negative, and the
        // max below holds it at 0.
        const double tail = std::min(1.0, (length - t) / 0.015);
        // Squaring the progress makes the riser swell mostly near its end.
        const double level = progress * progress * std::max(0.0, tail);
        bandLeft.process(random.noise());
        bandRight.process(random.noise());
        left[i] = float(2.0 * bandLeft.band() * level);
        right[i] = float(2.0 * bandRight.band() * level);
    }
}

// ---- Pitched voices ----------------------------------------------------------------------------

void bass(const MusicNote& note, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    // The two saws are detuned by ±0.23%. At 55 Hz they beat about 0.25 times a second.
    const double da = f * 1.0023 / SampleRate, db = f * 0.9977 / SampleRate;
    Svf lowPass;
    AdsrRunner level(BassShape, note.length);
    // The second saw starts a quarter cycle ahead, so the two saws do not begin in phase.
    double a = 0.0, b = 0.25, sub = 0.0, opening = 1.0;
    // Opening is multiplied once every 8 frames, so it falls as exp(-9 t).
    const double openingFall = std::exp(-9.0 * 8.0 / SampleRate);
    for (size_t i = 0; i < frames; ++i) {
        if (i % 8 == 0) {
            // The cutoff starts at 2f + 160 + 1700 × velocity and closes toward 2f + 160. At 55 Hz
            // and velocity 1, that is 2070 Hz falling toward 270 Hz.
            lowPass.set(f * 2.0 + 160.0 + 1700.0 * note.velocity * opening, 1.1);
            opening *= openingFall;
        }
        a += da;
        a -= std::floor(a);
        b += db;
        b -= std::floor(b);
        // The sub sine sits an octave below, at f/2, and is added unfiltered.
        sub += f * 0.5 / SampleRate;
        lowPass.process(0.5f * (saw(a, da) + saw(b, db)));
        out[i] = float((lowPass.low() + 0.55 * sine(sub)) * level.next());
    }
}

// Detuned saws, alternately left and right, through a slowly moving low pass.
void pad(const MusicNote& note, DataGenRandom& random, float* left, float* right, size_t frames,
         const Adsr& shape, double cutoff, int voices, double detuneCents, double vibratoDepth) {
    const double f = midiToHz(note.pitch);
    double phases[8];
    double steps[8];
    // The voice count is capped at 8, the size of the phase and step arrays.
    voices = std::min(voices, 8);
    for (int v = 0; v < voices; ++v) {
        // Random start phases keep the saws from lining up at the note's start.
        phases[v] = random.uniform();
        // The spread runs from -1 to 1 across the voices. With 4 voices and 12 cents it gives -12,
        // -4, +4 and +12 cents.
        const double spread = voices > 1 ? double(v) / (voices - 1) * 2.0 - 1.0 : 0.0;
        steps[v] = f * std::exp2(spread * detuneCents / 1200.0) / SampleRate;
    }
    Svf lowLeft, lowRight;
    AdsrRunner level(shape, note.length);
    // Each side receives only half the voices, hence 2/voices rather than 1/voices.
    const double gain = 2.0 / voices;
    double wobble = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        if (i % 16 == 0) {
            const double t = secondsOf(i);
            // The cutoff drifts ±25% at a slow rate, and the right side is kept 7% higher.
            const double moving = cutoff * (1.0 + 0.25 * sine(0.13 * t + 0.25));
            lowLeft.set(moving, 0.8);
            lowRight.set(moving * 1.07, 0.8);
            // In render only Strings pass a vibrato depth; Pad passes 0 and stays steady.
            if (vibratoDepth > 0.0)
                wobble = vibrato(t, 0.3, 5.0, vibratoDepth);
        }
        double sums[2] = {0.0, 0.0};
        for (int v = 0; v < voices; ++v) {
            const double dt = steps[v] * wobble;
            phases[v] += dt;
            phases[v] -= std::floor(phases[v]);
            // Even voices go to the left sum and odd voices to the right.
            sums[v & 1] += saw(phases[v], dt);
        }
        lowLeft.process(float(sums[0] * gain));
        lowRight.process(float(sums[1] * gain));
        const double amp = level.next();
        left[i] = float(lowLeft.low() * amp);
        right[i] = float(lowRight.low() * amp);
    }
}

void lead(const MusicNote& note, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    Svf lowPass;
    AdsrRunner level(LeadShape, note.length);
    // Applied every 8 frames, this factor makes the filter's opening fall as exp(-6 t).
    const double openingFall = std::exp(-6.0 * 8.0 / SampleRate);
    double phase = 0.0, opening = 1.0, wobble = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        if (i % 8 == 0) {
            // The cutoff starts 2600 × velocity above 3f + 700 and closes toward it.
            lowPass.set(f * 3.0 + 700.0 + 2600.0 * note.velocity * opening, 1.3);
            opening *= openingFall;
            wobble = vibrato(secondsOf(i), 0.25, 5.5, 0.2);
        }
        const double dt = f * wobble / SampleRate;
        phase += dt;
        phase -= std::floor(phase);
        // The tone is 60% saw and 40% narrow pulse of width 0.3.
        lowPass.process(0.6f * saw(phase, dt) + 0.4f * pulse(phase, dt, 0.3));
        out[i] = float(lowPass.low() * level.next());
    }
}

void flute(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    Svf breath;
    // The breath noise is band-passed around the second harmonic.
    breath.set(f * 2.0, 1.5);
    AdsrRunner level(FluteShape, note.length);
    double phase = 0.0, wobble = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        if (i % 8 == 0)
            wobble = vibrato(secondsOf(i), 0.2, 4.8, 0.15);
        phase += f * wobble / SampleRate;
        breath.process(random.noise());
        // A sine with weak second and third harmonics gives a soft, hollow tone.
        const double tone = sine(phase) + 0.18 * sine(2.0 * phase) + 0.06 * sine(3.0 * phase);
        out[i] = float((tone + 0.35 * breath.band()) * level.next());
    }
}

// A plucked string (Karplus-Strong): a noise burst circulating in a delay line of one period.
void pluck(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    // The period is the string's length in frames. The line is 3 frames longer so the read point
    // can trail the write point by a fraction.
    const double period = SampleRate / f;
    const size_t size = size_t(period) + 3;
    std::vector<float> line(size, 0.0f);
    OnePole brightness;
    brightness.set(1200.0 + 6000.0 * note.velocity);
    // The whole line is filled with low-passed noise. Higher velocity opens the filter, so a
    // harder pluck is brighter.
    for (size_t i = 0; i < size; ++i)
        line[i] = brightness.low(random.noise());
    // Low notes ring longer: pitch 48 gives 2.2 s, pitch 78 gives 1.2 s, and the result is kept
    // between 0.5 and 2.5.
    const double ring = std::clamp(2.2 - (note.pitch - 48.0) / 30.0, 0.5, 2.5);
    // The string makes f × ring passes in ring seconds, so after that time this per-pass loss has
    // brought it down 60 dB.
    const float loss = float(std::pow(10.0, -3.0 / (f * ring)));
    const size_t held = framesOf(note.length);
    const size_t damping = framesOf(0.12);
    // The read point trails the write point by one period.
    const double lag = double(size) - period;
    // For example, a period of 100.4 gives size 103, lag 2.6, whole 2 and fraction 0.6. The slots
    // read were written 101 and 100 frames ago, and interpolating 0.6 toward the newer one gives a
    // delay of 100.4.
    const size_t whole = size_t(lag);
    const float fraction = float(lag - double(whole));
    size_t write = 0;
    float previous = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        const size_t index = (write + whole) % size;
        const float delayed = line[index] + fraction * (line[(index + 1) % size] - line[index]);
        // Averaging each sample with the one before is the string's low pass, so high harmonics
        // die sooner than low ones.
        line[write] = loss * 0.5f * (delayed + previous);
        previous = delayed;
        write = write + 1 == size ? 0 : write + 1;
        // A held string rings on; a released one is damped by the hand.
        const double damp =
            i < held ? 1.0 : std::max(0.0, 1.0 - double(i - held) / double(damping));
        out[i] = float(delayed * damp);
    }
}

// Two-operator FM: a struck metal bar.
void bell(const MusicNote& note, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    // The modulation index of 1.5 + 2 × velocity is divided by 2π so it is in cycles, the unit
    // every phase here is counted in.
    const double depth = (1.5 + 2.0 * note.velocity) / (2.0 * Pi);
    const size_t attack = framesOf(0.002);
    Decay index(2.5), body(1.1), second(2.0), high(6.0);
    for (size_t i = 0; i < frames; ++i) {
        const double t = secondsOf(i);
        // A modulator at 3.5 f, with a decaying index, makes the inharmonic strike that mellows as
        // it rings.
        const double struck = sine(f * t + depth * index.next() * sine(3.5 * f * t));
        // Partials at 2f and 5.4f are added, and the higher one dies fastest.
        const double v = struck * body.next() + 0.3 * sine(2.0 * f * t) * second.next() +
                         0.12 * sine(5.4 * f * t) * high.next();
        out[i] = float(v * std::min(1.0, double(i) / double(attack)));
    }
}

void epiano(const MusicNote& note, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    // This works like the bell, but the modulator sits at f itself, so the spectrum stays
    // harmonic.
    const double depth = (0.8 + note.velocity) / (2.0 * Pi);
    const size_t attack = framesOf(0.002);
    const size_t held = framesOf(note.length);
    const size_t release = framesOf(0.25);
    Decay index(3.0), body(0.9), tine(12.0);
    for (size_t i = 0; i < frames; ++i) {
        const double t = secondsOf(i);
        double level = body.next() * std::min(1.0, double(i) / double(attack));
        // After the held part, the level falls linearly over 250 ms, which matches the 0.25 s that
        // soundingLength adds for EPiano.
        if (i > held)
            level *= std::max(0.0, 1.0 - double(i - held) / double(release));
        // A constant index of 0.2 keeps some bite once the decaying index has faded.
        const double tone = sine(f * t + (depth * index.next() + 0.2 / (2.0 * Pi)) * sine(f * t)) +
                            0.15 * sine(4.0 * f * t) * tine.next();
        out[i] = float(tone * level);
    }
}

void brass(const MusicNote& note, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    double steps[3];
    const double cents[3] = {0.0, 7.0, -7.0};
    for (int v = 0; v < 3; ++v)
        steps[v] = f * std::exp2(cents[v] / 1200.0) / SampleRate;
    double phases[3] = {0.0, 0.33, 0.66};
    Svf lowPass;
    AdsrRunner level(BrassShape, note.length);
    for (size_t i = 0; i < frames; ++i) {
        if (i % 8 == 0) {
            const double t = secondsOf(i);
            const double open = std::min(1.0, t / 0.04);
            // The filter opens over 40 ms, then the velocity part settles to 60% at a rate of 4
            // per second. At 220 Hz and velocity 1, the cutoff peaks at 3330 Hz and settles toward
            // 2130 Hz.
            const double settle = t < 0.04 ? 1.0 : 0.6 + 0.4 * std::exp(-(t - 0.04) * 4.0);
            lowPass.set(f * 1.5 + 3000.0 * note.velocity * open * settle, 1.0);
        }
        double sum = 0.0;
        for (int v = 0; v < 3; ++v) {
            phases[v] += steps[v];
            phases[v] -= std::floor(phases[v]);
            sum += saw(phases[v], steps[v]);
        }
        // Dividing by 1.5 scales the three summed saws down.
        lowPass.process(float(sum / 1.5));
        out[i] = float(lowPass.low() * level.next());
    }
}

// A steam whistle: a major chord of pipes that scoops up to pitch.
void whistle(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    // The ratios are the equal-tempered major third and fifth above the root.
    const double ratios[3] = {1.0, 1.2599, 1.4983};
    double phases[3] = {};
    Svf breath;
    breath.set(f * 2.5, 1.0);
    AdsrRunner level(WhistleShape, note.length);
    Decay scoop(12.0);
    for (size_t i = 0; i < frames; ++i) {
        // The pipes start 3% flat and scoop up to pitch as the decay falls.
        const double bend = 1.0 - 0.03 * scoop.next();
        double v = 0.0;
        for (int p = 0; p < 3; ++p) {
            phases[p] += f * ratios[p] * bend / SampleRate;
            v += sine(phases[p]);
        }
        breath.process(random.noise());
        out[i] = float((v / 3.0 + 0.2 * breath.band()) * level.next());
    }
}

// A swing's rope creaking: a rough tone that bends up and back over the note.
void creak(const MusicNote& note, DataGenRandom& random, float* out, size_t frames) {
    const double f = midiToHz(note.pitch);
    // The length is at least 0.05 s, so the arc below never divides by zero.
    const double length = std::max(note.length, 0.05);
    Svf band;
    band.set(900.0, 5.0);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = secondsOf(i);
        // The arc is half a sine cycle over the note, rising from 0 to 1 at its middle and back to
        // 0, and it stays 0 after the note ends.
        const double arc = t < length ? sine(0.5 * t / length) : 0.0;
        // The pitch bends up to 25% higher at the arc's peak and jitters by 2% of random noise on
        // each frame, which makes the tone rough.
        const double dt = f * (1.0 + 0.25 * arc + 0.02 * random.noise()) / SampleRate;
        phase += dt;
        phase -= std::floor(phase);
        band.process(saw(phase, dt));
        // The arc squared is the envelope, so the creak is silent at the note's start and end.
        out[i] = float(2.5 * band.band() * arc * arc);
    }
}

} // namespace

// ---- Render ------------------------------------------------------------------------------------

double MusicSynth::soundingLength(const MusicNote& note) {
    // This is how long render writes a note for. Fixed-length drums ignore the note's length, and
    // sustained voices add their release so the tail is not cut.
    switch (note.instrument) {
    case MusicInstrument::Kick:
        return 0.7;
    case MusicInstrument::Snare:
        return 0.4;
    case MusicInstrument::Clap:
        return 0.45;
    case MusicInstrument::HatClosed:
        return 0.12;
    case MusicInstrument::HatOpen:
        return 0.6;
    case MusicInstrument::Crash:
        return 3.0;
    case MusicInstrument::Tom:
        return 2.0;
    case MusicInstrument::Shaker:
        return 0.15;
    case MusicInstrument::Block:
        return 0.15;
    case MusicInstrument::Crackle:
    case MusicInstrument::Riser:
    case MusicInstrument::Creak:
        // These three voices shape themselves inside the note's length, so nothing sounds after
        // it.
        return note.length;
    case MusicInstrument::Bass:
        return note.length + BassShape.release;
    case MusicInstrument::Pad:
        return note.length + PadShape.release;
    case MusicInstrument::Strings:
        return note.length + StringShape.release;
    case MusicInstrument::Lead:
        return note.length + LeadShape.release;
    case MusicInstrument::Flute:
        return note.length + FluteShape.release;
    case MusicInstrument::Pluck:
        return note.length + 0.12;
    case MusicInstrument::Bell:
        // A bell always rings for at least 3 s, however short the note.
        return std::max(3.0, note.length);
    case MusicInstrument::EPiano:
        return note.length + 0.25;
    case MusicInstrument::Brass:
        return note.length + BrassShape.release;
    case MusicInstrument::Whistle:
        return note.length + WhistleShape.release;
    }
    // An unknown instrument gets a length of 0, and render then writes nothing for it.
    return 0.0;
}

void MusicSynth::render(const MusicNote& note, uint64_t seed, MusicBus& bus) {
    const size_t first = framesOf(note.start);
    // A note that starts at or past the end of the bus is dropped.
    if (first >= bus.frames())
        return;
    // The frames are clipped to the end of the bus, so a note near the end loses its tail rather
    // than overrunning.
    const size_t frames = std::min(framesOf(soundingLength(note)), bus.frames() - first);
    if (frames == 0)
        return;
    // Every voice writes each of its frames; the scratch only grows, so a section's notes reuse
    // one allocation.
    const Mix mix = mixOf(note.instrument);
    if (bus.voiceLeft.size() < frames) {
        bus.voiceLeft.resize(frames);
        bus.voiceRight.resize(frames);
    }
    float* left = bus.voiceLeft.data();
    float* right = bus.voiceRight.data();
    // The generator is seeded for each note, so the same note and seed always render the same
    // noise.
    DataGenRandom random(seed);
    // Mono voices write into the left scratch only; the pan below spreads them.
    float* out = left;
    switch (note.instrument) {
    case MusicInstrument::Kick:
        kick(note, random, out, frames);
        break;
    case MusicInstrument::Snare:
        snare(note, random, out, frames);
        break;
    case MusicInstrument::Clap:
        clap(note, random, out, frames);
        break;
    case MusicInstrument::HatClosed:
        hat(note, random, out, frames, 45.0);
        break;
    case MusicInstrument::HatOpen:
        hat(note, random, out, frames, 7.0);
        break;
    case MusicInstrument::Crash:
        crash(note, random, out, right, frames);
        break;
    case MusicInstrument::Tom:
        tom(note, random, out, frames);
        break;
    case MusicInstrument::Shaker:
        shaker(note, random, out, frames);
        break;
    case MusicInstrument::Block:
        block(note, random, out, frames);
        break;
    case MusicInstrument::Crackle:
        crackle(note, random, out, frames);
        break;
    case MusicInstrument::Riser:
        riser(note, random, out, right, frames);
        break;
    case MusicInstrument::Bass:
        bass(note, out, frames);
        break;
    case MusicInstrument::Pad:
        // Pad uses a 1500 Hz cutoff, 4 voices, ±12 cents and no vibrato. Strings use a brighter
        // 2800 Hz, a narrower ±9 cents and a 0.12-semitone vibrato.
        pad(note, random, out, right, frames, PadShape, 1500.0, 4, 12.0, 0.0);
        break;
    case MusicInstrument::Strings:
        pad(note, random, out, right, frames, StringShape, 2800.0, 4, 9.0, 0.12);
        break;
    case MusicInstrument::Lead:
        lead(note, out, frames);
        break;
    case MusicInstrument::Flute:
        flute(note, random, out, frames);
        break;
    case MusicInstrument::Pluck:
        pluck(note, random, out, frames);
        break;
    case MusicInstrument::Bell:
        bell(note, out, frames);
        break;
    case MusicInstrument::EPiano:
        epiano(note, out, frames);
        break;
    case MusicInstrument::Brass:
        brass(note, out, frames);
        break;
    case MusicInstrument::Whistle:
        whistle(note, random, out, frames);
        break;
    case MusicInstrument::Creak:
        creak(note, random, out, frames);
        break;
    }

    // Constant-power pan; a stereo voice keeps its own image and the pan only leans it.
    const double angle = (std::clamp(double(note.pan), -1.0, 1.0) + 1.0) * Pi / 4.0;
    const float gain = mix.gain * note.velocity;
    // Scaling by √2 makes a centred note reach each side at the full gain. A hard-left note gets
    // √2 × gain on the left and nothing on the right.
    const float toLeft = float(std::cos(angle) * std::sqrt(2.0)) * gain;
    const float toRight = float(std::sin(angle) * std::sqrt(2.0)) * gain;
    // Mono voices feed the left scratch to both sides, so their right scratch is never read.
    const float* sourceRight = mix.stereo ? right : left;
    float* dryLeft = bus.dryLeft.data() + first;
    float* dryRight = bus.dryRight.data() + first;
    float* reverb = bus.reverb.data() + first;
    float* delay = bus.delay.data() + first;
    // Every bus is added to, not overwritten, so overlapping notes mix. The reverb and delay sends
    // are taken after the pan, from the sum of both sides.
    for (size_t i = 0; i < frames; ++i) {
        const float l = left[i] * toLeft;
        const float r = sourceRight[i] * toRight;
        dryLeft[i] += l;
        dryRight[i] += r;
        reverb[i] += (l + r) * mix.reverb;
        delay[i] += (l + r) * mix.delay;
    }
}

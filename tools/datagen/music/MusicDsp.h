#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// The building blocks the music's instruments share: a table sine, band-limited saw and pulse
// waves, a state-variable filter, a one-pole filter and pitch conversion. Phases are in cycles
// (0 to 1), frequencies in Hz, at the track's one sample rate.
namespace MusicDsp {

constexpr double SampleRate = 44100.0;
constexpr double Pi = 3.14159265358979323846;

// Whole frames in a span of seconds (0 for none).
inline size_t framesOf(double seconds) {
    return seconds > 0.0 ? size_t(std::llround(seconds * SampleRate)) : 0;
}

inline double secondsOf(size_t frame) {
    return double(frame) / SampleRate;
}

// Equal temperament, A4 = MIDI 69 = 440 Hz.
inline double midiToHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

// sin(2 pi phase) from a table with linear interpolation; any phase.
float sine(double phase);

// The step of a band-limited wave's discontinuity (PolyBLEP), for phase t and step dt.
inline double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A falling saw from 1 to -1 over a cycle, without the aliasing of a naive one.
inline float saw(double phase, double dt) {
    return float(2.0 * phase - 1.0 - blep(phase, dt));
}

// A pulse of the given width (0.5 square), centred on 0 whatever its width.
inline float pulse(double phase, double dt, double width) {
    double second = phase + (1.0 - width);
    second -= std::floor(second);
    const double naive = phase < width ? 1.0 : -1.0;
    return float(naive + blep(phase, dt) - blep(second, dt) - (2.0 * width - 1.0));
}

// The topology-preserving state-variable filter: low, band and high pass from one state.
class Svf {
public:
    // cutoff in Hz (kept below Nyquist), q above 0.5 for a resonance.
    void set(double cutoff, double q) {
        cutoff = std::fmin(std::fmax(cutoff, 10.0), SampleRate * 0.45);
        g_ = std::tan(Pi * cutoff / SampleRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    void process(float input) {
        const double v3 = input - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low_ = float(v2);
        band_ = float(v1);
        high_ = float(input - k_ * v1 - v2);
    }
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    double g_ = 0.0;
    double k_ = 1.0;
    double a1_ = 1.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
    float low_ = 0.0f;
    float band_ = 0.0f;
    float high_ = 0.0f;
};

// A one-pole low pass; its high pass is the input minus it.
class OnePole {
public:
    void set(double cutoff) { a_ = float(1.0 - std::exp(-2.0 * Pi * cutoff / SampleRate)); }
    float low(float input) {
        state_ += a_ * (input - state_);
        return state_;
    }
    float high(float input) { return input - low(input); }

private:
    float a_ = 1.0f;
    float state_ = 0.0f;
};

// Attack, decay to a sustain level, then release from wherever the held note stood. Seconds;
// the release falls as a square, which sounds natural and ends at 0.
struct Adsr {
    double attack;
    double decay;
    double sustain;
    double release;
};

// exp(-rate t), one sample at a time.
class Decay {
public:
    explicit Decay(double rate) : factor_(std::exp(-rate / SampleRate)) {}
    double next() {
        const double value = level_;
        level_ *= factor_;
        return value;
    }

private:
    double level_ = 1.0;
    double factor_;
};

// The levels of an Adsr for a note held `heldFor` seconds, one sample at a time.
class AdsrRunner {
public:
    AdsrRunner(const Adsr& shape, double heldFor)
        : shape_(shape), heldFor_(heldFor), factor_(std::exp(-1.0 / (shape.decay * SampleRate))) {}
    double next() {
        const double t = double(index_++) / SampleRate;
        if (t < heldFor_) {
            if (t < shape_.attack) {
                last_ = t / shape_.attack;
            } else {
                last_ = shape_.sustain + (1.0 - shape_.sustain) * decay_;
                decay_ *= factor_;
            }
            return last_;
        }
        const double fall = 1.0 - (t - heldFor_) / shape_.release;
        return fall > 0.0 ? last_ * fall * fall : 0.0;
    }

private:
    Adsr shape_;
    double heldFor_;
    double factor_;
    double decay_ = 1.0;
    double last_ = 0.0;
    size_t index_ = 0;
};

} // namespace MusicDsp

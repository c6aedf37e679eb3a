#include "music/MusicGenerator.h"

#include "DataGenWorkers.h"
#include "music/MusicDsp.h"
#include "music/MusicReverb.h"
#include "music/MusicScore.h"
#include "music/MusicSynth.h"
#include "output/DataGenOutput.h"
#include "output/OggVorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// Seconds a section sounds past its end: releases and the room's tail.
constexpr double Tail = 3.5;
// Seconds before a part start in which the section before it falls back, so every part opens
// on a clear accent, as the picture fades to black.
constexpr double Breath = 0.1;
// What is left of a section once it has fallen back, for its tail to carry over.
constexpr float TailLevel = 0.06f;
// Seconds of the last section's fade-out, after its last bar.
constexpr double EndFade = 2.5;
// Vorbis quality (-0.1 to 1): about 110 kbit/s, well inside the size budget.
constexpr float Quality = 0.3f;

// An echo of the delay send that bounces between the sides, darker on each repeat; the
// repeats also go to the room.
void echo(MusicBus& bus, const MusicSection& section) {
    const size_t delay = std::max<size_t>(1, MusicDsp::framesOf(section.echoBeats * section.beat));
    std::vector<float> lineLeft(delay, 0.0f), lineRight(delay, 0.0f);
    float darkLeft = 0.0f, darkRight = 0.0f;
    size_t at = 0;
    for (size_t i = 0; i < bus.frames(); ++i) {
        const float outLeft = lineLeft[at], outRight = lineRight[at];
        darkLeft += 0.35f * (outLeft - darkLeft);
        darkRight += 0.35f * (outRight - darkRight);
        lineLeft[at] = 0.5f * bus.delay[i] + darkRight * section.echoFeedback;
        lineRight[at] = darkLeft * section.echoFeedback;
        at = at + 1 == delay ? 0 : at + 1;
        bus.dryLeft[i] += outLeft;
        bus.dryRight[i] += outRight;
        bus.reverb[i] += 0.3f * (outLeft + outRight);
    }
}

// The level a section is heard at, t seconds from its start: whole, falling back just before
// the next part's accent (or fading out at the end of the track).
float envelope(const MusicSection& section, double t) {
    if (section.ending) {
        const double fadeFrom = section.length - section.beat * section.beatsPerBar * 0.5;
        if (t <= fadeFrom)
            return 1.0f;
        const double x = std::min(1.0, (t - fadeFrom) / (section.length + EndFade - fadeFrom));
        return float(std::pow(1.0 - x, 2.0));
    }
    const double fallFrom = section.length - Breath;
    if (t <= fallFrom)
        return 1.0f;
    if (t < section.length) {
        const double x = (t - fallFrom) / Breath;
        return float(TailLevel + (1.0 - TailLevel) * 0.5 * (1.0 + std::cos(MusicDsp::Pi * x)));
    }
    const double x = std::min(1.0, (t - section.length) / Tail);
    return TailLevel * float(1.0 - x);
}

// One section rendered alone, brought to its loudness: left and right from its start.
void renderSection(const MusicSection& section, std::vector<float>& left,
                   std::vector<float>& right) {
    MusicBus bus;
    bus.resize(MusicDsp::framesOf(section.length + (section.ending ? EndFade : Tail)));
    for (size_t i = 0; i < section.notes.size(); ++i)
        MusicSynth::render(section.notes[i],
                           section.seed ^ (uint64_t(i + 1) * 0x9E3779B97F4A7C15ULL), bus);
    echo(bus, section);
    MusicReverb room(section.roomSize, section.roomDamping);
    room.process(bus.reverb, 3.0f * section.roomLevel, bus.dryLeft, bus.dryRight);
    // The sends are spent: their memory goes back before the loudness pass.
    std::vector<float>().swap(bus.reverb);
    std::vector<float>().swap(bus.delay);

    // Loudness over the section's own time, before it falls back.
    const size_t body = std::min(bus.frames(), MusicDsp::framesOf(section.length));
    double sum = 0.0;
    for (size_t i = 0; i < body; ++i)
        sum += double(bus.dryLeft[i]) * bus.dryLeft[i] + double(bus.dryRight[i]) * bus.dryRight[i];
    const double rms = body ? std::sqrt(sum / (2.0 * double(body))) : 0.0;
    const float gain = rms > 1e-9 ? float(section.loudness / rms) : 0.0f;

    for (size_t i = 0; i < bus.frames(); ++i) {
        const float level = gain * envelope(section, MusicDsp::secondsOf(i));
        bus.dryLeft[i] *= level;
        bus.dryRight[i] *= level;
    }
    left = std::move(bus.dryLeft);
    right = std::move(bus.dryRight);
}

// Keeps every sample at or below the ceiling: the gain each sample needs, held as the lowest
// over a short window ahead and averaged over the window behind, so it turns down smoothly
// before a peak (each value averaged at a peak is at most that peak's need) and comes back
// slowly after it. Streams over the track with buffers of one window.
void limit(std::vector<float>& left, std::vector<float>& right, float ceiling) {
    const size_t frames = left.size();
    const size_t window = MusicDsp::framesOf(0.004);
    const size_t span = window + 1;
    std::vector<float> need(span), ahead(span);
    std::deque<size_t> lows;
    const float release = float(1.0 - std::exp(-1.0 / (0.15 * MusicDsp::SampleRate)));
    double running = 0.0;
    float gain = 1.0f;
    for (size_t n = 0; n < frames + window; ++n) {
        if (n < frames) {
            const float peak = std::max(std::fabs(left[n]), std::fabs(right[n]));
            need[n % span] = peak > ceiling ? ceiling / peak : 1.0f;
            while (!lows.empty() && need[lows.back() % span] >= need[n % span])
                lows.pop_back();
            lows.push_back(n);
        }
        if (n < window)
            continue;
        const size_t i = n - window;
        while (lows.front() < i)
            lows.pop_front();
        const float lowest = need[lows.front() % span];
        if (i >= span)
            running -= ahead[i % span];
        ahead[i % span] = lowest;
        running += lowest;
        const float smooth = float(running / double(std::min(i, window) + 1));
        gain = smooth < gain ? smooth : gain + release * (smooth - gain);
        left[i] *= gain;
        right[i] *= gain;
    }
}

} // namespace

bool MusicGenerator::render(DataGenRandom& random, const DataGenWorkers& workers,
                            std::vector<float>* left, std::vector<float>* right,
                            std::string* error) {
    const std::vector<MusicSection> sections = MusicScore::compose(random, error);
    if (sections.empty())
        return false;
    std::vector<std::vector<float>> lefts(sections.size()), rights(sections.size());
    workers.forEach(sections.size(),
                    [&](size_t i) { renderSection(sections[i], lefts[i], rights[i]); });

    size_t total = 0;
    for (size_t i = 0; i < sections.size(); ++i)
        total = std::max(total, MusicDsp::framesOf(sections[i].start) + lefts[i].size());
    left->assign(total, 0.0f);
    right->assign(total, 0.0f);
    // In a fixed order: the sum is the same whichever thread finished first.
    for (size_t i = 0; i < sections.size(); ++i) {
        const size_t first = MusicDsp::framesOf(sections[i].start);
        for (size_t f = 0; f < lefts[i].size(); ++f) {
            (*left)[first + f] += lefts[i][f];
            (*right)[first + f] += rights[i][f];
        }
    }
    // No voice should leave an offset, but a sum of filtered ones may: keep the track centred.
    for (std::vector<float>* channel : {left, right}) {
        MusicDsp::OnePole drift;
        drift.set(12.0);
        for (float& sample : *channel)
            sample = drift.high(sample);
    }
    limit(*left, *right, Ceiling);
    return true;
}

bool MusicGenerator::write(DataGenOutput& out) {
    std::vector<float> left, right;
    std::string error;
    if (!render(out.random(), out.workers(), &left, &right, &error))
        return out.fail(FileName, error);
    std::vector<uint8_t> bytes;
    const OggVorbisWriter writer("Flutterine", "Vekora");
    const int32_t result = writer.encode(left, right, SampleRate, Quality, OggSerial, &bytes);
    if (result != 0)
        return out.fail(FileName, "the Vorbis encoder failed (" + std::to_string(result) + ")");
    return out.writeFile(FileName, bytes.data(), bytes.size());
}

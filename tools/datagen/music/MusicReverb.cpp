/*
 * A stereo reverb: each channel sums eight parallel comb filters and passes the sum through four
 * all-pass filters in series. The constructor sizes every delay line, with the right side's lines
 * longer by StereoSpread. process scales each send sample by InputGain, runs it through both
 * channels and adds the wet results to the outputs. Line positions and comb stores carry over
 * between calls.
 */
#include "music/MusicReverb.h"

namespace {

// Mutually prime lengths in samples at 44.1 kHz, so the echoes never line up into a pitch.
constexpr size_t CombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t AllPassLengths[4] = {556, 441, 341, 225};
constexpr size_t StereoSpread = 23;
constexpr float InputGain = 0.015f;

} // namespace

MusicReverb::MusicReverb(float size, float damping)
    : feedback_(0.7f + 0.28f * size), damping_(0.4f * damping) {
    for (int i = 0; i < 8; ++i) {
        left_.combs[i].line.assign(CombLengths[i], 0.0f);
        right_.combs[i].line.assign(CombLengths[i] + StereoSpread, 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        left_.allPasses[i].line.assign(AllPassLengths[i], 0.0f);
        right_.allPasses[i].line.assign(AllPassLengths[i] + StereoSpread, 0.0f);
    }
}

float MusicReverb::channelSample(Channel& channel, float input) {
    float out = 0.0f;
    for (Comb& comb : channel.combs) {
        const float delayed = comb.line[comb.at];
        // A one-pole low pass inside each comb's loop. The larger damping_ is, the more of the old
        // store remains, so highs fade faster on each pass.
        comb.store = delayed * (1.0f - damping_) + comb.store * damping_;
        comb.line[comb.at] = input + comb.store * feedback_;
        comb.at = comb.at + 1 == comb.line.size() ? 0 : comb.at + 1;
        out += delayed;
    }
    for (AllPass& pass : channel.allPasses) {
        const float delayed = pass.line[pass.at];
        pass.line[pass.at] = out + delayed * 0.5f;
        pass.at = pass.at + 1 == pass.line.size() ? 0 : pass.at + 1;
        out = delayed - out;
    }
    return out;
}

void MusicReverb::process(const std::vector<float>& send, float wet, std::vector<float>& outLeft,
                          std::vector<float>& outRight) {
    // outLeft and outRight must hold at least send.size() samples.
    for (size_t i = 0; i < send.size(); ++i) {
        const float input = send[i] * InputGain;
        outLeft[i] += wet * channelSample(left_, input);
        outRight[i] += wet * channelSample(right_, input);
    }
}

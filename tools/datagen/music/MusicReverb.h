#pragma once

#include <cstddef>
#include <vector>

// A stereo room (eight damped comb filters and four all-pass filters a channel, the right one
// slightly longer so the two sides differ). Processes a whole send buffer at once.
class MusicReverb {
public:
    // size 0 to 1 (feedback of the combs), damping 0 to 1 (high frequencies lost per pass).
    MusicReverb(float size, float damping);

    // Adds the room's answer to the send into outLeft and outRight, scaled by wet. All buffers
    // have the same length.
    void process(const std::vector<float>& send, float wet, std::vector<float>& outLeft,
                 std::vector<float>& outRight);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    struct Channel {
        Comb combs[8];
        AllPass allPasses[4];
    };

    float channelSample(Channel& channel, float input);

    float feedback_;
    float damping_;
    Channel left_;
    Channel right_;
};

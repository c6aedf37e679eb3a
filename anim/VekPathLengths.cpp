#include "anim/VekPathLengths.h"

namespace VekPathLengths {

uint32_t segmentAt(const float* lengths, uint32_t tableSize, uint32_t n, float d) {
    auto at = [&](uint32_t i) { return lengths && i < tableSize ? lengths[i] : 0.0f; };
    if (n <= 2 || d == 0.0f)
        return 0;
    const float total = at(n - 1);
    if (d >= total)
        return n - 2;
    const float estimate = d / total * float(n);
    // Negative or NaN distances have no segment past the first.
    if (!(estimate >= 0.0f))
        return 0;
    // Rounding can put the guess on the last point; the answer is then below it.
    const uint32_t guess = estimate >= float(n - 1) ? n - 1 : uint32_t(estimate);
    // A table that is not in order may match nowhere: the guess stands, as a segment.
    const uint32_t fallback = guess < n - 2 ? guess : n - 2;
    if (d >= at(guess)) {
        for (uint32_t j = guess; j + 1 < n; ++j)
            if (at(j) <= d && d < at(j + 1))
                return j;
        return fallback;
    }
    for (uint32_t j = guess; j-- > 0;)
        if (at(j) <= d && d < at(j + 1))
            return j;
    return fallback;
}

} // namespace VekPathLengths

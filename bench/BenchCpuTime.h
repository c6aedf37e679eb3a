#pragma once

#include <ctime>

// The CPU time of the whole process (every thread, the GL driver's rasteriser threads too), in
// seconds: over a run of frames, what they cost the machine, which a shared machine's load
// changes less than the frames per second.
inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

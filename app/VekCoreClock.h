#pragma once

#include <cstdint>

// The global clock, written by the host at the start of every frame tick and read by the
// application's step. Only differences of it are meaningful.
class VekCoreClock {
public:
    static void reset();
    static void shutdown() {}

    static void setSeconds(double seconds) { timeSeconds_ = seconds; }
    static double seconds() { return timeSeconds_; }
    static void setMilliseconds(uint64_t milliseconds) { timeMilliseconds_ = milliseconds; }
    static uint64_t milliseconds() { return timeMilliseconds_; }

private:
    static inline double timeSeconds_ = 0.0;
    static inline uint64_t timeMilliseconds_ = 0;
};

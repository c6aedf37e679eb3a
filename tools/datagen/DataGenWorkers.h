#pragma once

#include <cstddef>
#include <functional>

// Runs pure computations (sound, pixels) on a few threads. A task may touch only its own data:
// the engine's containers and shared generator are main-thread only. Results never depend on
// the thread count, since each index is one whole task.
class DataGenWorkers {
public:
    // 0 threads counts as 1.
    explicit DataGenWorkers(unsigned threads);

    unsigned threads() const { return threads_; }
    // task(i) once for every i in [0, count), on any thread; returns when all are done.
    void forEach(size_t count, const std::function<void(size_t)>& task) const;

private:
    unsigned threads_ = 1;
};

/*
 * Runs count independent tasks on the calling thread plus helper threads. Every thread pulls the
 * next index from one shared atomic counter until it passes count, then the caller joins the
 * helpers.
 */
#include "DataGenWorkers.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

DataGenWorkers::DataGenWorkers(unsigned threads) : threads_(std::max(1u, threads)) {}

void DataGenWorkers::forEach(size_t count, const std::function<void(size_t)>& task) const {
    std::atomic<size_t> nextIndex{0};
    auto work = [&] {
        for (size_t i = nextIndex++; i < count; i = nextIndex++)
            task(i);
    };
    // The caller counts as one worker: 4 threads and 2 tasks give 1 helper, and 0 tasks give 0.
    const size_t helpers = std::min<size_t>(threads_, count) - (count > 0 ? 1 : 0);
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    // The caller works too, so a single thread starts no helper at all.
    work();
    for (std::thread& thread : pool)
        thread.join();
}

#pragma once

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

// Times when a CPU did not run what was due on it. One thread per CPU, pinned there, sleeps a
// few milliseconds at a time; a wake that comes much later than asked means that CPU ran
// nothing of ours meanwhile (on a virtual machine, the host left the virtual CPU unscheduled).
// A frame that spans such a stall can be late whatever the program does. The threads cost a
// few hundred short wakes a second.
class CpuStallProbe {
public:
    struct Stall {
        int64_t fromMicros; // when the wake was due
        int64_t toMicros;   // when it came
        int cpu;
    };

    static constexpr int64_t SleepMicros = 5000;
    // Later than this counts as a stall.
    static constexpr int64_t StallMicros = 10000;

    CpuStallProbe() = default;
    CpuStallProbe(const CpuStallProbe&) = delete;
    CpuStallProbe& operator=(const CpuStallProbe&) = delete;
    ~CpuStallProbe() { stop(); }

    // Watches the CPUs this process may run on (under taskset, only those).
    void start() {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                cpus_.push_back(cpu);
        perCpu_.assign(cpus_.size(), {});
        for (std::vector<Stall>& stalls : perCpu_)
            stalls.reserve(4096);
        running_ = true;
        for (size_t i = 0; i < cpus_.size(); ++i)
            threads_.emplace_back([this, i] { watch(i); });
    }

    void stop() {
        running_ = false;
        for (std::thread& thread : threads_)
            thread.join();
        threads_.clear();
    }

    // The longest stall that overlaps [from, to]; none when its cpu is -1. After stop() only.
    Stall longestWithin(int64_t fromMicros, int64_t toMicros) const {
        Stall longest{0, 0, -1};
        for (const std::vector<Stall>& stalls : perCpu_)
            for (const Stall& stall : stalls)
                if (stall.toMicros > fromMicros && stall.fromMicros < toMicros &&
                    stall.toMicros - stall.fromMicros > longest.toMicros - longest.fromMicros)
                    longest = stall;
        return longest;
    }

    int count() const {
        size_t n = 0;
        for (const std::vector<Stall>& stalls : perCpu_)
            n += stalls.size();
        return int(n);
    }

private:
    static int64_t nowMicros() {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }

    void watch(size_t index) {
        const int cpu = cpus_[index];
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        pthread_setaffinity_np(pthread_self(), sizeof set, &set);
        std::vector<Stall>& stalls = perCpu_[index];
        while (running_) {
            const int64_t due = nowMicros() + SleepMicros;
            std::this_thread::sleep_for(std::chrono::microseconds(SleepMicros));
            const int64_t woke = nowMicros();
            if (woke - due > StallMicros && stalls.size() < stalls.capacity())
                stalls.push_back({due, woke, cpu});
        }
    }

    std::vector<int> cpus_;
    std::vector<std::vector<Stall>> perCpu_;
    std::vector<std::thread> threads_;
    std::atomic<bool> running_{false};
};

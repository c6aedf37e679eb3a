#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Saves in a loop in a child process that is killed with SIGKILL after the given delay, in the
// middle of whatever save it was at. save(i) is called with i = 0, 1, 2, ... and never returns
// to the test in the child. True when the child was there and died of the kill.
inline bool killDuringSaves(const std::function<void(uint32_t)>& save, uint32_t delayMicros) {
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        for (uint32_t i = 0;; ++i)
            save(i);
    }
    usleep(delayMicros);
    kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The delays of the rounds of a kill test: spread over the first span microseconds (from 0, a
// kill before the first save), the same every run.
inline uint32_t killDelay(uint32_t round, uint32_t span) {
    return round == 0 ? 0 : (round * 7919u) % span;
}

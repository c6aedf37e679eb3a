#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, files this process writes cannot grow past the given size: a write beyond it
// fails part-way (SIGXFSZ is ignored, so the write reports the error instead). The limit is the
// soft one, which applies to every user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            return;
        rlimit tight = saved_;
        tight.rlim_cur = bytes;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit() {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &saved_);
        if (previous_ != SIG_ERR)
            std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_ERR;
    bool active_ = false;
};

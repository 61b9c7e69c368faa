#pragma once
// A full disk without a full disk: while a FileSizeLimit lives, no file
// this process writes may grow past the given size. A write that would is
// cut at the limit, and the next one fails with EFBIG ("File too large")
// as a write on a full disk fails with ENOSPC. The signal the system would
// send instead (SIGXFSZ) is ignored meanwhile.
//
// Keep the guarded scope to the call under test: test macros report after
// it.

#include <QString>

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return ok_; }

    // The reason the player reads when a write passes the limit.
    static QString reason() { return QString::fromUtf8("fichier trop volumineux"); }

private:
    rlimit saved_{};
    void (*handler_)(int) = SIG_DFL;
    bool ok_ = false;
};

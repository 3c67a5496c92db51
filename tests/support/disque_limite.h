// A disk that fills up, for as long as the object lives: the files this process writes cannot
// grow past a size (RLIMIT_FSIZE), and the signal the system sends then is ignored, so that a
// write fails with an error as it does on a full disk. POSIX only.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace melvorin::test {

class DisqueLimite {
public:
    explicit DisqueLimite(rlim_t octets_max) {
        getrlimit(RLIMIT_FSIZE, &avant_);
        gestionnaire_avant_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant_;
        limite.rlim_cur = octets_max;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DisqueLimite() {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, gestionnaire_avant_);
    }
    DisqueLimite(const DisqueLimite&) = delete;
    DisqueLimite& operator=(const DisqueLimite&) = delete;

private:
    rlimit avant_{};
    void (*gestionnaire_avant_)(int) = nullptr;
};

} // namespace melvorin::test

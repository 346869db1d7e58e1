/*
 * Bounds what a process may use through kernel resource limits, and writes a buffer whole to a
 * descriptor. LimitThisProcess sets the limits once; LimitProcessorTimeFromNow later moves only
 * the soft processor limit, so a process that serves one job after another can get a fresh
 * allowance each time.
 */
#include "pictures/process_limits.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define VOPRALIS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOPRALIS_ASAN 1
#endif
#endif

namespace vopralis {

bool WriteAll(int fd, const QByteArray& data) {
    const char* at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = write(fd, at, size_t(left));
        // A signal that came before any byte was written is no failure: the same rest is tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

void LimitProcessorTimeFromNow(int timeoutMs) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // RLIMIT_CPU counts from the start of the process, so the time already used is added. With 3.4
    // s of user and 0.3 s of system time and a timeout of 2500 ms, used is 3 + 0 + 1 = 4 and the
    // limit 4 + 3 = 7 s.
    const rlim_t used = rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
    rlimit cpu{};
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = used + rlim_t(timeoutMs / 1000 + 1);
    // setrlimit refuses a soft limit above the hard one.
    if (cpu.rlim_max != RLIM_INFINITY) cpu.rlim_cur = std::min(cpu.rlim_cur, cpu.rlim_max);
    setrlimit(RLIMIT_CPU, &cpu);
}

void LimitThisProcess(const ChildLimits& limits, bool dieWithParent) {
    if (dieWithParent) prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A crash handler inherited from the program (one that prints a report or starts a
    // debugger) must not run here: the child just dies and the parent sees how.
    for (const int fatal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU})
        std::signal(fatal, SIG_DFL);
    // A blocked SIGXCPU would not end the process at its soft limit, so no inherited signal mask
    // may remain.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (limits.timeoutMs > 0) {
        const rlim_t seconds = rlim_t(limits.timeoutMs / 1000 + 1);
        // 5000 ms give 6 s until SIGXCPU and 7 s until the kernel's SIGKILL.
        const rlimit cpu{seconds, seconds + 1};
        setrlimit(RLIMIT_CPU, &cpu);
    }
#ifndef VOPRALIS_ASAN  // the address sanitizer reserves terabytes of address space
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    // When the present size could not be read, the address space stays unbounded.
    if (pages > 0) {
        const rlim_t bytes =
            rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(limits.maxExtraMemoryBytes);
        const rlimit memory{bytes, bytes};
        setrlimit(RLIMIT_AS, &memory);
    }
#endif
}

}  // namespace vopralis

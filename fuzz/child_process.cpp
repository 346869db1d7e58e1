#include "fuzz/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cerrno>
#include <csignal>
#include <optional>

namespace vopralis {

namespace {

// The child keeps only the pipe; its standard output and error go nowhere, so that a
// library's chatter never mixes with the program's.
void isolateDescriptors(int& writeFd) {
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    if (writeFd != 3) {
        dup2(writeFd, 3);
        writeFd = 3;
    }
    close_range(4, ~0U, 0);
}

[[noreturn]] void runChild(const std::function<bool(QByteArray&)>& work, const ChildLimits& limits,
                           int writeFd) {
    isolateDescriptors(writeFd);
    LimitThisProcess(limits);
    // _exit: no atexit handlers, no flushing of the parent's buffers copied into this child.
    // An exception must not unwind into the parent's code running on in this copy.
    try {
        QByteArray output;
        if (!work(output)) _exit(1);
        _exit(WriteAll(writeFd, output) ? 0 : 2);
    } catch (...) {
        _exit(3);
    }
}

int waitForChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

ChildResult RunInChild(const std::function<bool(QByteArray& output)>& work,
                       const ChildLimits& limits) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        runChild(work, limits, fds[1]);
    }
    close(fds[1]);

    ChildResult result;
    QElapsedTimer clock;
    clock.start();
    std::optional<ChildStatus> killedFor;
    char buffer[65536];
    for (;;) {
        const qint64 left = limits.timeoutMs - clock.elapsed();
        if (left <= 0) {
            killedFor = ChildStatus::TimedOut;
            break;
        }
        pollfd reader{fds[0], POLLIN, 0};
        const int ready = poll(&reader, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the clock decides on the next turn
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;  // end of output: the child has closed its end
        if (result.output.size() + got > limits.maxOutputBytes) {
            killedFor = ChildStatus::OutputTooLarge;
            break;
        }
        result.output.append(buffer, got);
    }
    close(fds[0]);
    if (killedFor) kill(pid, SIGKILL);
    // After end of output the child is about to exit; only a child that closed its pipe
    // early and went on working is still bounded by the clock.
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, killedFor ? 0 : WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) break;
        if (done == 0) {
            if (clock.elapsed() >= limits.timeoutMs) {
                kill(pid, SIGKILL);
                killedFor = ChildStatus::TimedOut;
                status = waitForChild(pid);
                break;
            }
            usleep(1000);
        }
    }
    if (killedFor) {
        result.status = *killedFor;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result.status = ChildStatus::Finished;
        return result;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
        result.status = ChildStatus::Failed;
    } else {
        result.status = ChildStatus::Crashed;
    }
    result.output.clear();
    return result;
}

}  // namespace vopralis

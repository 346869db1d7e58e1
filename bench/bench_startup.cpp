// Start-up cost of the editor: time from the process's start to the first paint of its
// window, and the process's peak memory, against a plain Qt window with as many controls
// (44, as many as the editor window has members) measured in the same run. Every run is a
// child process of its own on the offscreen platform, so peak memory is per run; the
// figures are medians over the repetitions, runs of the kinds taking turns. The plain and
// bare windows run in a program linked against Qt Widgets alone, the editor in one linked
// as the program is, so that loading the editor's libraries counts. vopralis-run's whole start
// (to its window "Тестирование") runs in a program linked as that one is, against the
// editor's.
//
// On the offscreen platform nothing but the programs themselves is measured. With --x11
// the children run on the X server of DISPLAY, where the window is shown only once the
// window manager has mapped it: launch to visible window, as a teacher meets it, e.g.
//   tests/run-under-xvfb.sh build/bench/bench_startup --x11   (Xvfb with openbox)
//
//   bench_startup [--repetitions=N] [--x11]   (other arguments are ignored)

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "startup_child.h"

extern char** environ;

namespace {

// bare: QApplication and an empty window; plain: the plain window; window: the editor's
// window alone; editor: the program's whole start (instance check, translation, window);
// runner: vopralis-run's whole start.
enum class Kind { Bare, Plain, Window, Editor, Runner };
constexpr const char* kKindNames[] = {"bare", "plain", "window", "editor", "runner"};
constexpr Kind kKinds[] = {Kind::Bare, Kind::Plain, Kind::Window, Kind::Editor, Kind::Runner};

struct Run {
    double ms = 0;
    double peakMiB = 0;
};

bool spawnRun(Kind kind, const std::vector<std::string>& env, Run& run) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string spawned = std::to_string(startup_bench::monotonicNs());
    const bool editor = kind == Kind::Window || kind == Kind::Editor;
    const char* program = kind == Kind::Runner ? STARTUP_RUNNER_CHILD
                          : editor             ? STARTUP_EDITOR_CHILD
                                               : STARTUP_PLAIN_CHILD;
    const char* args[] = {program, kKindNames[int(kind)], spawned.c_str(), nullptr};
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, program, &actions, nullptr, const_cast<char**>(args), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run.ms = std::stod(text) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runParent(int repetitions, bool x11) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    const QString screen = scratch.filePath(QStringLiteral("screen.json"));
    QFile config(screen);
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":true,"screens":)"
                 R"([{"name":"S1","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96,)"
                 R"("logicalBaseDpi":96,"dpr":1.0}]})");
    config.close();

    // The children's own settings replace any of the same name.
    const std::string replaced[] = {"QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "QT_LOGGING_RULES="};
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (std::none_of(std::begin(replaced), std::end(replaced),
                         [&](const std::string& name) { return text.starts_with(name); }))
            env.emplace_back(text);
    }
    env.push_back(x11 ? std::string("QT_QPA_PLATFORM=xcb")
                      : "QT_QPA_PLATFORM=offscreen:configfile=" + screen.toStdString());
    env.push_back("QT_LOGGING_RULES=default.warning=false");  // the offscreen plugin's notes
    const size_t runtimeEntry = env.size();
    env.emplace_back();

    std::vector<double> ms[std::size(kKinds)], peak[std::size(kKinds)];
    for (int r = 0; r < repetitions + 1; ++r) {
        for (Kind kind : kKinds) {
            // A runtime folder of its own, so the editor never finds another instance.
            QTemporaryDir runtime;
            env[runtimeEntry] = "XDG_RUNTIME_DIR=" + runtime.path().toStdString();
            // The runner gets a data folder of its own: an attempt kept there by a real
            // pupil would be offered at its start.
            std::vector<std::string> childEnv = env;
            if (kind == Kind::Runner) {
                std::erase_if(childEnv, [](const std::string& entry) {
                    return entry.starts_with("XDG_DATA_HOME=");
                });
                childEnv.push_back("XDG_DATA_HOME=" + runtime.path().toStdString());
            }
            Run run;
            if (!spawnRun(kind, childEnv, run)) {
                std::fprintf(stderr, "the %s run failed\n", kKindNames[int(kind)]);
                return 1;
            }
            if (r == 0) continue;  // warms the file cache
            ms[int(kind)].push_back(run.ms);
            peak[int(kind)].push_back(run.peakMiB);
        }
    }
    std::printf("Start to first paint, %s, medians of %d runs each:\n",
                x11 ? "X server of DISPLAY" : "offscreen 1024x768", repetitions);
    for (Kind kind : kKinds)
        std::printf("  %-6s %8.1f ms %8.1f MiB peak\n", kKindNames[int(kind)],
                    median(ms[int(kind)]), median(peak[int(kind)]));
    const auto m = [&](Kind k) { return median(ms[int(k)]); };
    const auto p = [&](Kind k) { return median(peak[int(k)]); };
    // The aim is for launch to visible window under a window manager; offscreen there is no
    // mapping to wait for, so every font the window loads shows in full.
    std::printf("editor / plain window with as many controls: time %.2f (%s), peak memory %.2f\n",
                m(Kind::Editor) / m(Kind::Plain),
                x11 ? "aim: at most 1.10" : "offscreen; the aim of at most 1.10 is for --x11",
                p(Kind::Editor) / p(Kind::Plain));
    std::printf("editor window alone / plain window: time %.2f, peak memory %.2f\n",
                m(Kind::Window) / m(Kind::Plain), p(Kind::Window) / p(Kind::Plain));
    std::printf("editor / bare window: time %.2f, peak memory %.2f\n",
                m(Kind::Editor) / m(Kind::Bare), p(Kind::Editor) / p(Kind::Bare));
    std::printf("plain window / bare window: time %.2f, peak memory %.2f\n",
                m(Kind::Plain) / m(Kind::Bare), p(Kind::Plain) / p(Kind::Bare));
    std::printf("vopralis-run / editor: time %.2f (aim: at most 1.00), peak memory %.2f\n",
                m(Kind::Runner) / m(Kind::Editor), p(Kind::Runner) / p(Kind::Editor));
    std::printf("editor peak memory above the plain window: %+.1f MiB (aim: at most +10)\n",
                p(Kind::Editor) - p(Kind::Plain));
    std::printf("editor / plain, each less the bare start: time %.2f, peak memory %.2f\n",
                (m(Kind::Editor) - m(Kind::Bare)) / (m(Kind::Plain) - m(Kind::Bare)),
                (p(Kind::Editor) - p(Kind::Bare)) / (p(Kind::Plain) - p(Kind::Bare)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int repetitions = 15;
    bool x11 = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (std::strcmp(argv[i], "--x11") == 0)
            x11 = true;
    }
    if (x11 && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "--x11 needs an X server in DISPLAY\n");
        return 1;
    }
    return runParent(repetitions, x11);
}

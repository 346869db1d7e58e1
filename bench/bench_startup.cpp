// Start-up cost of the editor: time from the process's start to the first paint of its
// window, and the process's peak memory, against a plain Qt window with as many controls
// (44, as many as the editor window has members) measured in the same run. Every run is a
// child process of its own on the offscreen platform, so peak memory is per run; the
// figures are medians over the repetitions, runs of the three kinds taking turns.
//
//   bench_startup [--repetitions=N]   (other arguments are ignored)

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "editor/form.h"

extern char** environ;

namespace {

// bare: QApplication and an empty window; plain: the plain window; window: the editor's
// window alone; editor: the program's whole start (instance check, translation, window).
enum class Kind { Bare, Plain, Window, Editor };
constexpr const char* kKindNames[] = {"bare", "plain", "window", "editor"};
constexpr Kind kKinds[] = {Kind::Bare, Kind::Plain, Kind::Window, Kind::Editor};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Ends the child right after the first complete paint of a top-level window, reporting
// the time since the parent spawned it; teardown is not part of start-up.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(long long spawnedNs) : m_spawnedNs(spawnedNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_seen = true;
            // The children paint in the same pass; the next turn of the loop comes after.
            QTimer::singleShot(0, [this] {
                std::printf("%lld\n", monotonicNs() - m_spawnedNs);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    long long m_spawnedNs;
    bool m_seen = false;
};

QIcon plainGlyph(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The same kinds and numbers of controls as the editor window, with Qt's defaults.
void showPlainWindow() {
    auto* window = new QMainWindow;
    QMenu* work = window->menuBar()->addMenu(QStringLiteral("Работа с тестом"));
    for (const char* item :
         {"Создать новый тест", "Открыть файл ", "Сохранить как...", "Сохранить вопросы"})
        work->addAction(QString::fromUtf8(item));
    work->addSeparator();
    work->addAction(QStringLiteral("Выход"));
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("Справка"));
    help->addAction(QStringLiteral("Как пользоваться программой"));
    help->addAction(QStringLiteral("О программе"));

    auto* surface = new QWidget;
    auto* layout = new QVBoxLayout(surface);
    auto* tools = new QWidget;
    auto* toolsLayout = new QHBoxLayout(tools);
    for (int i = 0; i < 7; ++i) {
        auto* button = new QToolButton;
        button->setIcon(plainGlyph(QColor::fromHsv(i * 50, 200, 200)));
        button->setToolTip(QStringLiteral("Кнопка %1").arg(i + 1));
        toolsLayout->addWidget(button);
    }
    layout->addWidget(tools);
    layout->addWidget(new QLineEdit);
    for (const char* text : {"Вопрос", ""}) layout->addWidget(new QLabel(QString::fromUtf8(text)));
    layout->addWidget(new QLabel);  // the picture
    layout->addWidget(new QPlainTextEdit);
    auto* radios = new QWidget;
    auto* radiosLayout = new QVBoxLayout(radios);
    auto* group = new QButtonGroup(radios);
    for (int k = 1; k <= 5; ++k) {
        auto* radio = new QRadioButton(QStringLiteral("%1)").arg(k));
        group->addButton(radio, k);
        radiosLayout->addWidget(radio);
        layout->addWidget(new QPlainTextEdit);
    }
    layout->addWidget(radios);
    auto* settings = new QWidget;
    auto* settingsLayout = new QHBoxLayout(settings);
    for (const char* caption : {"Задавать вопросов", "Время", "\"5\"", "\"4\"", "\"3\""}) {
        settingsLayout->addWidget(new QLabel(QString::fromUtf8(caption)));
        settingsLayout->addWidget(new QLineEdit(QStringLiteral("10")));
    }
    layout->addWidget(settings);
    for (int i = 0; i < 4; ++i) new QObject(window);  // the dialogs' settings objects
    window->setCentralWidget(surface);
    window->show();
}

int runChild(Kind kind, long long spawnedNs, int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint(spawnedNs);
    app.installEventFilter(&firstPaint);
    switch (kind) {
        case Kind::Bare: {
            auto* window = new QWidget;
            window->show();
            break;
        }
        case Kind::Plain:
            showPlainWindow();
            break;
        case Kind::Window:
            (new vopralis::TTestForm)->show();
            break;
        case Kind::Editor:
            return vopralis::RunProgram(app);
    }
    return app.exec();
}

struct Run {
    double ms = 0;
    double peakMiB = 0;
};

bool spawnRun(const char* self, Kind kind, const std::vector<std::string>& env, Run& run) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string spawned = std::to_string(monotonicNs());
    const char* args[] = {self, "--child", kKindNames[int(kind)], spawned.c_str(), nullptr};
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, self, &actions, nullptr, const_cast<char**>(args), envp.data());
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

int runParent(const char* self, int repetitions) {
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
    env.push_back("QT_QPA_PLATFORM=offscreen:configfile=" + screen.toStdString());
    env.push_back("QT_LOGGING_RULES=default.warning=false");  // the offscreen plugin's notes
    const size_t runtimeEntry = env.size();
    env.emplace_back();

    std::vector<double> ms[std::size(kKinds)], peak[std::size(kKinds)];
    for (int r = 0; r < repetitions + 1; ++r) {
        for (Kind kind : kKinds) {
            // A runtime folder of its own, so the editor never finds another instance.
            QTemporaryDir runtime;
            env[runtimeEntry] = "XDG_RUNTIME_DIR=" + runtime.path().toStdString();
            Run run;
            if (!spawnRun(self, kind, env, run)) {
                std::fprintf(stderr, "the %s run failed\n", kKindNames[int(kind)]);
                return 1;
            }
            if (r == 0) continue;  // warms the file cache
            ms[int(kind)].push_back(run.ms);
            peak[int(kind)].push_back(run.peakMiB);
        }
    }
    std::printf("Start to first paint, offscreen 1024x768, medians of %d runs each:\n",
                repetitions);
    for (Kind kind : kKinds)
        std::printf("  %-6s %8.1f ms %8.1f MiB peak\n", kKindNames[int(kind)],
                    median(ms[int(kind)]), median(peak[int(kind)]));
    const auto m = [&](Kind k) { return median(ms[int(k)]); };
    const auto p = [&](Kind k) { return median(peak[int(k)]); };
    std::printf("editor / plain window with as many controls: time %.2f, peak memory %.2f\n",
                m(Kind::Editor) / m(Kind::Plain), p(Kind::Editor) / p(Kind::Plain));
    std::printf("editor window alone / plain window: time %.2f, peak memory %.2f\n",
                m(Kind::Window) / m(Kind::Plain), p(Kind::Window) / p(Kind::Plain));
    std::printf("editor / plain, each less the bare start: time %.2f, peak memory %.2f\n",
                (m(Kind::Editor) - m(Kind::Bare)) / (m(Kind::Plain) - m(Kind::Bare)),
                (p(Kind::Editor) - p(Kind::Bare)) / (p(Kind::Plain) - p(Kind::Bare)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            if (std::strcmp(argv[2], kKindNames[k]) == 0)
                return runChild(Kind(k), std::stoll(argv[3]), argc, argv);
        return 2;
    }
    int repetitions = 15;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
    return runParent("/proc/self/exe", repetitions);
}

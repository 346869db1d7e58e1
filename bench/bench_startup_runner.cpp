// Start-up benchmark child with vopralis-run: linked as the program is, it runs the
// program's whole start as main() does (locale, translation, the window "Тестирование").
//
//   bench_startup_runner runner SPAWNED_NS

#include <QApplication>
#include <string>

#include "core/russian_locale.h"
#include "runner/runner_startup.h"
#include "startup_child.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const long long spawnedNs = std::stoll(argv[2]);
    vopralis::UseRussianLocale();
    QApplication app(argc, argv);
    startup_bench::FirstPaint firstPaint(spawnedNs);
    app.installEventFilter(&firstPaint);
    return vopralis::RunRunner(app, {});
}

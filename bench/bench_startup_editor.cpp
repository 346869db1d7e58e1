// Start-up benchmark child with the editor: linked as the program is, so it loads the same
// libraries. "window" shows the editor's window alone; "editor" runs the program's whole
// start as main() does (locale, instance check, translation, window).
//
//   bench_startup_editor window|editor SPAWNED_NS

#include <QApplication>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "editor/form.h"
#include "startup_child.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const bool wholeStart = std::strcmp(argv[1], "editor") == 0;
    const long long spawnedNs = std::stoll(argv[2]);
    if (wholeStart) vopralis::UseRussianLocale();
    QApplication app(argc, argv);
    startup_bench::FirstPaint firstPaint(spawnedNs);
    app.installEventFilter(&firstPaint);
    if (wholeStart) return vopralis::RunProgram(app);
    (new vopralis::TTestForm)->show();
    return app.exec();
}

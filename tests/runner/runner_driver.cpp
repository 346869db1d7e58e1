// A pupil for the process tests: the real runner window on the offscreen platform, driven by
// real input events through a whole attempt, the first shown answer chosen each time. After
// each answer it prints "answered K" once the window has written it, and waits PAUSE ms.
//
//   runner_driver DATA_FOLDER RESULTS_FOLDER RESUME_FILE NAME PAUSE_MS

#include <QApplication>
#include <QTest>
#include <cstdio>

#include "runner/runner_window.h"
#include "runner_fixture.h"

using namespace vopralis;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 6) return 2;
    RunnerOptions options;
    options.dataFolder = QString::fromLocal8Bit(argv[1]);
    options.resultsFolder = QString::fromLocal8Bit(argv[2]);
    options.resumePath = QString::fromLocal8Bit(argv[3]);
    const QString name = QString::fromLocal8Bit(argv[4]);
    const int pause = std::atoi(argv[5]);
    RunnerWindow window(options);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 3;
    const testing::RunnerPage page(window);
    page.start(name, QStringLiteral("5 Б"));
    if (page.pageName() != u"QuestionPage") {
        std::fprintf(stderr, "the test did not begin\n");
        return 4;
    }
    for (int k = 1; page.pageName() == u"QuestionPage"; ++k) {
        for (int answer = 1; answer <= 5; ++answer) {
            auto* button = page.part<QRadioButton>(
                QStringLiteral("Answer%1").arg(answer).toLatin1().constData());
            if (!button->isVisible()) continue;
            page.answer(answer);
            if (!window.waitForStoredAttempt()) std::fprintf(stderr, "not written\n");
            break;
        }
        std::printf("answered %d\n", k);
        std::fflush(stdout);
        if (pause > 0) QTest::qWait(pause);
    }
    return page.pageName() == u"ResultPage" ? 0 : 5;
}

#pragma once

// The editor window of a benchmark, showing question 1 of a test whose six texts a question
// have a chosen size, and the click on "Следующий вопрос" that the window benchmarks take
// as their baseline.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/ansi.h"
#include "editor/form.h"
#include "editor_page.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis::bench {

// Lines of words, a different line for each box and question.
inline QByteArray TextOfLines(qsizetype size, int box, int question) {
    const QString line = QStringLiteral(
                             "Вопрос %1, поле %2: столица государства находится на "
                             "берегу реки.\r\n")
                             .arg(question)
                             .arg(box);
    const QByteArray bytes = *ToAnsi(line);
    return bytes.repeated(size / bytes.size() + 1).left(size);
}

// The window, made once, showing question 1 of `count` questions whose texts have `size`
// bytes; a new test is taken over only when the size changes.
inline testing::EditorPage& WindowWithTexts(qsizetype size, int count) {
    static QTemporaryDir dir;
    static TTestForm* form = [] {
        auto* f = new TTestForm(dir.path() + u'/');
        f->show();
        QApplication::processEvents();
        return f;
    }();
    static testing::EditorPage page(*form);
    static qsizetype shown = -1;
    if (shown != size) {
        TestFileContent test;
        for (int n = 1; n <= count; ++n) {
            Question q;
            q.question = TextOfLines(size, 0, n);
            for (int k = 1; k <= AnswersPerQuestion; ++k)
                q.answers[k - 1] = TextOfLines(size, k, n);
            q.rightAnswer = 1;
            test.table.setSlot(n, q);
        }
        test.questionCount = static_cast<std::uint8_t>(count);
        page.takeOver(std::move(test));
        QApplication::processEvents();
        shown = size;
    }
    return page;
}

// Question 2 shown from question 1; going back is not timed.
inline void ShowNextQuestion(benchmark::State& state, testing::EditorPage& page) {
    for (auto _ : state) {
        page.SpeedButton2->click();
        state.PauseTiming();
        page.SpeedButton1->click();
        state.ResumeTiming();
    }
    if (page.document().CurrentQuestion != 1) state.SkipWithError("the window did not move");
}

}  // namespace vopralis::bench

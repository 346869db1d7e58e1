#pragma once

// Helpers for the tests of the exchange formats: Windows-1251 texts, questions as the test
// holds them, and the outcome of importing a fixture.

#include <QFile>
#include <QString>
#include <QTest>

#include "core/ansi.h"
#include "document/question_table.h"
#include "exchange/exchange_files.h"

namespace vopralis::testing {

inline QByteArray ansi(const QString& text) { return ToAnsi(text).value(); }

inline QString fixturePath(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/exchange/") + name;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The question as the test keeps it, from Unicode texts; missing answers are empty.
inline Question testQuestion(const QString& text, const QStringList& answers, int right,
                             const QByteArray& picture = {}) {
    Question q;
    q.question = ansi(text);
    for (int k = 0; k < answers.size() && k < AnswersPerQuestion; ++k)
        q.answers[k] = ansi(answers[k]);
    q.rightAnswer = right;
    q.picture = picture;
    return q;
}

// A data table of the three formats, column "format".
inline void addFormatRows() {
    QTest::addColumn<ExchangeFormat>("format");
    QTest::newRow("moodle") << ExchangeFormat::Moodle;
    QTest::newRow("gift") << ExchangeFormat::Gift;
    QTest::newRow("aiken") << ExchangeFormat::Aiken;
}

inline QString describe(const Question& q) {
    QStringList parts{FromAnsi(q.question)};
    for (const QByteArray& a : q.answers) parts << FromAnsi(a);
    return parts.join(QStringLiteral(" | ")) + QStringLiteral(" | right %1 | picture %2")
                                                   .arg(q.rightAnswer)
                                                   .arg(QString::fromLatin1(q.picture));
}

inline QList<int> questionNumbers(const QList<ReportEntry>& entries) {
    QList<int> out;
    for (const ReportEntry& e : entries) out << e.question;
    return out;
}

}  // namespace vopralis::testing

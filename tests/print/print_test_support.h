#pragma once

// Tests made of the printed test: questions whose texts tell where they came from, and
// poppler's tools reading a PDF back.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include "core/ansi.h"
#include "print/print_options.h"

namespace vopralis::testing {

inline QByteArray ansiText(const QString& text) { return ToAnsi(text).value_or(QByteArray()); }

// Question n reads "Вопрос n", its answer k "Ответ n.k", the correct one being answer
// (n % 5) + 1. Pictures from tests/data/pictures go to every third question when asked.
inline PrintSource NumberedSource(int count, bool withPictures = false) {
    static const QList<QByteArray> pictures = {"picture.bmp", "picture.jpg", "picture.wmf",
                                               "picture.emf"};
    PrintSource source;
    source.title = QStringLiteral("Проверочная работа");
    source.settings.TestTime = 45;
    source.settings.Grade5Percent = 90;
    source.settings.Grade4Percent = 75;
    source.settings.Grade3Percent = 60;
    source.pictureFolder = QStringLiteral(VOPRALIS_TEST_DATA "/pictures");
    for (int n = 1; n <= count; ++n) {
        Question q;
        q.question = ansiText(QStringLiteral("Вопрос %1: что из названного верно?").arg(n));
        for (int k = 1; k <= AnswersPerQuestion; ++k)
            q.answers[k - 1] = ansiText(QStringLiteral("Ответ %1.%2").arg(n).arg(k));
        q.rightAnswer = n % 5 + 1;
        if (withPictures && n % 3 == 1) q.picture = pictures[(n / 3) % pictures.size()];
        source.questions.append(q);
    }
    return source;
}

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a poppler tool on a PDF held in memory: arguments, the file, then `after`.
inline ToolRun RunOnPdf(const QString& program, QStringList arguments, const QByteArray& pdf,
                        const QStringList& after = {}) {
    QTemporaryFile file;
    ToolRun run;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) return run;
    arguments.append(file.fileName());
    arguments += after;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline QString PdfText(const QByteArray& pdf) {
    return QString::fromUtf8(
        RunOnPdf(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")}, pdf,
                 {QStringLiteral("-")})
            .out);
}

// The pages of pdftotext's text, split at its form feeds.
inline QStringList PdfPages(const QString& text) {
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The key table as pdftotext -layout reads it: cells[column header][number on the sheet].
// The header rows ("№ 1 2 3 № 1 2 3 ...") say how many panels stand side by side and what
// the columns are; each row below holds, for each panel, a number and a cell a column.
inline QMap<QString, QMap<int, QString>> KeyTableCells(const QString& keyPage) {
    QMap<QString, QMap<int, QString>> cells;
    QStringList headers;
    for (const QString& line : keyPage.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        if (words[0] == u"№") {
            const qsizetype next = words.indexOf(QStringLiteral("№"), 1);
            headers = words.mid(1, next > 0 ? next - 1 : -1);
            continue;
        }
        if (headers.isEmpty()) continue;
        bool isNumber = false;
        words[0].toInt(&isNumber);
        if (!isNumber || words.size() % (headers.size() + 1) != 0) {
            if (!cells.isEmpty()) break;  // the table has ended
            continue;
        }
        for (qsizetype g = 0; g < words.size(); g += headers.size() + 1)
            for (qsizetype c = 0; c < headers.size(); ++c)
                cells[headers[c]][words[g].toInt()] = words[g + 1 + c];
    }
    return cells;
}

}  // namespace vopralis::testing

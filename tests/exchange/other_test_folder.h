#pragma once

// Two tests to merge, as a colleague's copies bring them: each in a program folder of its own
// (Answer/ with the test, Picture/ beside it), one plain and one coded under a ".txt" name,
// both with a picture "map.bmp" that differs from ours and from each other's.

#include <QDir>
#include <QFile>
#include <QImage>

#include "document/file_writer.h"

namespace vopralis::testing {

inline bool WriteBmp(const QString& path, QColor color) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "BMP");
}

inline QColor PixelOf(const QString& path) { return QImage(path).pixelColor(0, 0); }

inline Question MergeQuestion(const QByteArray& text, const QByteArray& picture) {
    Question q;
    q.question = text;
    q.answers = {"yes", "no", "", "", ""};
    q.rightAnswer = 1;
    q.picture = picture;
    return q;
}

// Writes `questions` as the test `name` in root/Answer, its variant chosen here, not by name.
inline bool WriteTestIn(const QString& root, const QString& name, TestFileVariant variant,
                        const QList<Question>& questions) {
    TestDocument doc;
    doc.settings = DefaultSettings(10);
    for (int i = 0; i < questions.size(); ++i) doc.table.setSlot(i + 1, questions[i]);
    doc.QuestionCount = static_cast<std::uint8_t>(questions.size());
    QDir(root).mkpath(QStringLiteral("Answer"));
    QDir(root).mkpath(QStringLiteral("Picture"));
    QFile file(root + QStringLiteral("/Answer/") + name);
    return file.open(QIODevice::WriteOnly) && WriteTestStream(file, doc, variant, nullptr);
}

// Ours: Picture/map.bmp red and same.bmp blue in `ours`. The plain test "plain.txt" in
// root/plain (map.bmp green, same.bmp blue, new.bmp cyan, gone.bmp nowhere) and the coded
// "coded.txt" in root/coded (map.bmp yellow). Gives the two test files' paths.
inline QStringList MakeTestsToMerge(const QString& root, const QString& ours) {
    QDir().mkpath(ours);
    const QString plain = root + QStringLiteral("/plain");
    const QString coded = root + QStringLiteral("/coded");
    const bool made =
        WriteBmp(ours + QStringLiteral("/map.bmp"), Qt::red) &&
        WriteBmp(ours + QStringLiteral("/same.bmp"), Qt::blue) &&
        WriteTestIn(plain, QStringLiteral("plain.txt"), TestFileVariant::Plain,
                    {MergeQuestion("plain map", "map.bmp"), MergeQuestion("plain same", "same.bmp"),
                     MergeQuestion("plain new", "new.bmp"), MergeQuestion("plain gone", "gone.bmp"),
                     MergeQuestion("plain map again", "map.bmp")}) &&
        WriteBmp(plain + QStringLiteral("/Picture/map.bmp"), Qt::green) &&
        WriteBmp(plain + QStringLiteral("/Picture/same.bmp"), Qt::blue) &&
        WriteBmp(plain + QStringLiteral("/Picture/new.bmp"), Qt::cyan) &&
        WriteTestIn(coded, QStringLiteral("coded.txt"), TestFileVariant::Scrambled,
                    {MergeQuestion("coded map", "map.bmp")}) &&
        WriteBmp(coded + QStringLiteral("/Picture/map.bmp"), Qt::yellow);
    if (!made) return {};
    return {plain + QStringLiteral("/Answer/plain.txt"),
            coded + QStringLiteral("/Answer/coded.txt")};
}

// What the merge of both gives, question by question: text and picture name.
inline QStringList MergedQuestions() {
    return {"plain map map_2.bmp", "plain same same.bmp",       "plain new new.bmp",
            "plain gone gone.bmp", "plain map again map_2.bmp", "coded map map_3.bmp"};
}

}  // namespace vopralis::testing

#pragma once

// Tests made at random (seeded) with texts full of what the exchange formats treat specially,
// and the pictures they show.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include "document/edited_document.h"
#include "exchange_test_support.h"

namespace vopralis::testing {

// Characters each format escapes or reads as structure, quotes, HTML, Cyrillic.
inline const QString& exchangeAlphabet() {
    static const QString alphabet =
        QStringLiteral("~=#{}:\\%[]()<>&;\"' \t\u00A0abcAB12.ЁёжЖ«»—№ АБВДабв");
    return alphabet;
}

// Beginnings that readers could take for structure.
inline const QStringList& trickyStarts() {
    static const QStringList starts = {
        "A) ", "B. ",         "Б) ",  "1) ", "ANSWER: ", "ответ: ", "::",  "[html]",
        "// ", "$CATEGORY: ", "%50%", "=",   "~",        "&#32;",   "<p>", "]]>"};
    return starts;
}

inline QByteArray exchangeText(QRandomGenerator& random) {
    QString text;
    if (random.bounded(4) == 0) text = trickyStarts()[random.bounded(int(trickyStarts().size()))];
    const int length = random.bounded(25);
    for (int i = 0; i < length; ++i)
        text += exchangeAlphabet()[random.bounded(int(exchangeAlphabet().size()))];
    if (random.bounded(8) == 0) text += QStringLiteral("]]>");
    return ansi(text);
}

// Writes `count` small pictures into `folder` (bitmaps of random pixels, the JPEG fixture) and
// gives their names.
inline QList<QByteArray> makePictures(const QString& folder, QRandomGenerator& random, int count) {
    QList<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        QImage image(1 + random.bounded(6), 1 + random.bounded(6), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000);
        const QString name = QStringLiteral("рис%1.bmp").arg(i);
        image.save(QDir(folder).filePath(name), "bmp");
        names << ansi(name);
    }
    QFile::copy(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/picture.jpg"),
                QDir(folder).filePath("photo.jpg"));
    names << "photo.jpg";
    return names;
}

inline TestDocument exchangeDocument(QRandomGenerator& random, const QList<QByteArray>& pictures,
                                     int count) {
    TestDocument doc;
    for (int slot = 1; slot <= count; ++slot) {
        Question q;
        q.question = exchangeText(random);
        for (QByteArray& a : q.answers)
            a = random.bounded(4) == 0 ? QByteArray() : exchangeText(random);
        q.rightAnswer = random.bounded(6);
        if (!pictures.isEmpty() && random.bounded(3) == 0)
            q.picture = pictures[random.bounded(int(pictures.size()))];
        doc.table.setSlot(slot, q);
    }
    doc.QuestionCount = static_cast<std::uint8_t>(count);
    return doc;
}

}  // namespace vopralis::testing

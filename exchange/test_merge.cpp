/*
 * Reads another test's bytes into questions and copies the pictures they name into our folder,
 * rewriting the name in a question when the copy had to take another one. ImportTestQuestions
 * parses the whole test first and then walks its questions in order, so a damaged test fails
 * before a single picture is written. One PictureBringer lives through the walk and remembers what
 * became of each name, so questions sharing a picture end up with the same name. Trouble with a
 * picture becomes a note on the question and never ends the import.
 */
#include "exchange/test_merge.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/ansi.h"
#include "core/regular_file.h"
#include "document/file_reader.h"
#include "document/save_file.h"

namespace vopralis {

namespace {

// No picture the program shows is larger; the picture helper refuses larger files.
constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;

// The bytes of a regular file of at most MaxPictureBytes; nothing with the reason otherwise.
std::optional<QByteArray> pictureBytes(const QString& path, QString* why) {
    QFile file;
    const RegularFileOpening opening = OpenRegularFile(path, MaxPictureBytes, file);
    switch (opening.outcome) {
        case RegularFileOpening::Outcome::Opened:
            break;
        case RegularFileOpening::Outcome::CannotOpen:
            *why = opening.reason;
            return std::nullopt;
        case RegularFileOpening::Outcome::NotRegular:
            *why = QStringLiteral("это не обычный файл");
            return std::nullopt;
        case RegularFileOpening::Outcome::TooLarge:
            *why = QStringLiteral("файл больше %1 байт").arg(MaxPictureBytes);
            return std::nullopt;
    }
    // Asking for one byte beyond the limit shows a file that grew after its size was checked: a
    // result of MaxPictureBytes + 1 bytes is refused instead of being cut short unnoticed.
    QByteArray bytes = file.read(MaxPictureBytes + 1);
    if (bytes.size() > MaxPictureBytes) {
        *why = QStringLiteral("файл больше %1 байт").arg(MaxPictureBytes);
        return std::nullopt;
    }
    return bytes;
}

// Brings the other test's pictures into ours, each name once.
class PictureBringer {
public:
    // For a test at /t/Answer/a the folders are /t/Picture, /t/Answer/Picture and /t/Answer,
    // searched in that order. absoluteDir() makes a relative test path work too.
    PictureBringer(const QString& testFile, const QString& ourFolder, const QSet<QByteArray>& inUse)
        : m_ours(ourFolder), m_inUse(inUse) {
        const QDir beside = QFileInfo(testFile).absoluteDir();
        m_theirs = {QDir::cleanPath(beside.filePath(QStringLiteral("../Picture"))),
                    beside.filePath(QStringLiteral("Picture")), beside.path()};
    }

    // The name the question's picture has in our folder; *note says what was done, if anything
    // a teacher should know.
    QByteArray bring(const QByteArray& name, QString* note, QStringList& written) {
        // Refusals are remembered as well, as an empty name, so a later question with the same
        // picture gets the same answer without touching the disk.
        if (const auto known = m_brought.constFind(name); known != m_brought.cend()) return *known;
        const QByteArray ours = bringOnce(name, note, written);
        m_brought.insert(name, ours);
        return ours;
    }

private:
    // Returns the old name when nothing needs copying or nothing was found, a new name when the
    // old one is taken, and an empty name when the picture was found but could not be brought.
    // With no folder of ours the old name is kept without a note.
    QByteArray bringOnce(const QByteArray& name, QString* note, QStringList& written) {
        const QString shown = FromAnsi(name);
        // A name with a folder in it reaches outside the pictures folder: never followed.
        if (!IsShowablePictureName(name) || m_ours.isEmpty()) return name;
        QString source;
        for (const QString& folder : m_theirs) {
            const QString path = QDir(folder).filePath(shown);
            // isFile() follows links, so a link to a file is chosen here and refused below; the
            // later folders are not searched in its place.
            if (QFileInfo(path).isFile()) {
                source = path;
                break;
            }
        }
        if (source.isEmpty()) {
            *note = QStringLiteral("рисунок «%1» не найден рядом с тестом").arg(shown);
            return name;
        }
        // A link could name any file the teacher may read: only the pictures themselves come.
        if (QFileInfo(source).isSymLink()) {
            *note =
                QStringLiteral("рисунок «%1» не скопирован: это ссылка на другой файл").arg(shown);
            return QByteArray();
        }
        const QString target = QDir(m_ours).filePath(shown);
        const QFileInfo targetInfo(target);
        // exists() comes first because canonicalFilePath() is empty for a missing file. Leaving
        // before the read keeps the name even of a picture too large or unreadable, since there is
        // nothing to copy.
        if (targetInfo.exists() &&
            targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
            return name;  // the same folder
        QString why;
        const std::optional<QByteArray> theirs = pictureBytes(source, &why);
        if (!theirs) {
            *note = QStringLiteral("рисунок «%1» не скопирован: %2").arg(shown, why);
            return QByteArray();
        }
        QString newName = shown;
        // A question of ours may name a picture whose file is missing. Copying under that name
        // would make that question show the other test's picture.
        if (!targetInfo.exists() && m_inUse.contains(name)) {
            newName = freeName(shown);
        } else if (targetInfo.exists()) {
            // If our file cannot be read, it counts as a different picture, and the copy gets a
            // free name.
            const std::optional<QByteArray> ours = pictureBytes(target, &why);
            if (ours && *ours == *theirs) return name;
            newName = freeName(shown);
        }
        const QString path = QDir(m_ours).filePath(newName);
        const bool saved = SaveFileAtomically(
            path,
            [&](QIODevice& device, QString*) { return device.write(*theirs) == theirs->size(); },
            &why);
        if (!saved) {
            *note = QStringLiteral("рисунок «%1» не скопирован: %2").arg(shown, why);
            return QByteArray();
        }
        // Only files really created are listed, never ones of ours that were found to match.
        written << path;
        if (newName != shown)
            *note = QStringLiteral(
                        "рисунок «%1» скопирован как «%2»: это имя уже занято другим рисунком")
                        .arg(shown, newName);
        // The dereference relies on newName being text that came from ANSI, with at most an ASCII
        // suffix added.
        return *ToAnsi(newName);
    }

    // "map.bmp" as "map_2.bmp", "map_3.bmp"...: the first name no file of ours has.
    QString freeName(const QString& name) const {
        // Only the last dot counts: "a.b.bmp" gives "a.b_2.bmp". A dot in first place starts no
        // extension, so ".bmp" gives ".bmp_2".
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        for (int k = 2;; ++k) {
            const QString candidate = QStringLiteral("%1_%2%3").arg(stem).arg(k).arg(extension);
            if (!QFileInfo::exists(QDir(m_ours).filePath(candidate)) &&
                !m_inUse.contains(*ToAnsi(candidate)))
                return candidate;
        }
    }

    QString m_ours;
    QSet<QByteArray> m_inUse;
    QStringList m_theirs;
    // From the name in their test to the name in ours; empty when the question loses its picture.
    QHash<QByteArray, QByteArray> m_brought;
};

}  // namespace

std::optional<ImportOutcome> ImportTestQuestions(const QByteArray& bytes, TestFileVariant variant,
                                                 const QString& fileName,
                                                 const ImportOptions& options, QString* error) {
    auto fail = [&](const QString& reason) -> std::optional<ImportOutcome> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (bytes.size() > MaxTestFileBytes)
        return fail(QStringLiteral("файл теста слишком велик (%1 байт, а тест читается не больше "
                                   "%2 байт)")
                        .arg(bytes.size())
                        .arg(MaxTestFileBytes));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TestFileError why;
    const std::optional<TestFileContent> test = ReadTestStream(buffer, variant, &why);
    if (!test) {
        return fail(
            QStringLiteral("файл теста повреждён: %1 (строка %2)").arg(why.message).arg(why.line));
    }
    ImportOutcome outcome;
    ExchangeReport& report = outcome.report;
    PictureBringer pictures(fileName, options.picturesFolder, options.picturesInUse);
    for (int n = 1; n <= test->questionCount; ++n) {
        // With room for 3 and a test of 5, questions 1 to 3 are taken, question 4 is reported and
        // question 5 is not mentioned. The check precedes bring(), so no picture is copied for a
        // question left out.
        if (outcome.questions.size() >= options.room) {
            report.leaveOut(
                n,
                QStringLiteral("в тесте нет места: в нём не больше %1 вопросов").arg(MaxQuestions));
            break;
        }
        Question q = test->table.slot(n);
        if (HasPictureName(q.picture)) {
            QString note;
            q.picture = pictures.bring(q.picture, &note, outcome.picturesWritten);
            if (!note.isEmpty()) report.note(n, note);
        }
        outcome.questions.append(q);
        // Questions are only cut off at the end, never skipped in between, so a question's number
        // in the file is also its 1-based place in outcome.questions.
        report.placeInTest.insert(n, n);
    }
    report.done = int(outcome.questions.size());
    return outcome;
}

}  // namespace vopralis

/*
 * Collects attempts from result folders into one sorted list, with a second list for whatever
 * could not be read. ReadResultFolders lists each folder, passes its files to ReadResultFile, and
 * has each record compared with its test by a TestDigests shared over the whole run. A bad folder
 * or file is noted and passed over, so it does not stop the rest. Sorting comes last, once the
 * attempts of all the folders are together.
 */
#include "results/result_folder.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/regular_file.h"

namespace vopralis {

namespace {

// Classes and names as a teacher orders them: "5 «Б»" before "10 «А»", letters by the alphabet.
void SortForTeacher(QList<ReadAttempt>& attempts) {
    // Numeric mode compares runs of digits as numbers; by characters alone "10" would come before
    // "5".
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        attempts.begin(), attempts.end(), [&collator](const ReadAttempt& a, const ReadAttempt& b) {
            // A result of 0 means equal and falls through to the next key. Case is ignored, so a
            // class typed in capitals by one pupil and in small letters by another stays one
            // group.
            if (const int c = collator.compare(a.record.pupilClass, b.record.pupilClass))
                return c < 0;
            if (const int c = collator.compare(a.record.pupilName, b.record.pupilName))
                return c < 0;
            // Every start compared here is valid, since AttemptFromJson refuses a record without
            // one. Attempts equal in all three keys keep the order in which they were read.
            return a.record.started < b.record.started;
        });
}

}  // namespace

// Both out-parameters may be null, and both are left untouched on success.
std::optional<AttemptRecord> ReadResultFile(const QString& fileName, QString* reason,
                                            UnreadResult::Kind* kind) {
    const auto fail = [&](UnreadResult::Kind failure,
                          const QString& why) -> std::optional<AttemptRecord> {
        if (reason) *reason = why;
        if (kind) *kind = failure;
        return std::nullopt;
    };
    QFile file;
    const RegularFileOpening opening = OpenRegularFile(fileName, MaxResultFileBytes, file);
    switch (opening.outcome) {
        case RegularFileOpening::Outcome::Opened:
            break;
        case RegularFileOpening::Outcome::CannotOpen:
            return fail(UnreadResult::Kind::Unopened, opening.reason);
        case RegularFileOpening::Outcome::NotRegular:
            return fail(UnreadResult::Kind::Skipped, QStringLiteral("это не обычный файл"));
        case RegularFileOpening::Outcome::TooLarge:
            return fail(UnreadResult::Kind::Unopened,
                        QStringLiteral("файл слишком велик для результата (%1 байт, а результат "
                                       "не бывает больше %2 байт)")
                            .arg(opening.size)
                            .arg(MaxResultFileBytes));
    }
    const QByteArray bytes = file.readAll();
    // A size that differs from the one seen at opening is a failure only if the file also reports
    // an error. Otherwise the bytes go to the parser, and a text cut off in the middle is then
    // reported as Damaged.
    if (bytes.size() != opening.size && file.error() != QFileDevice::NoError)
        return fail(UnreadResult::Kind::Unopened, file.errorString());
    QString why;
    std::optional<AttemptRecord> record = AttemptFromJson(bytes, &why);
    if (!record) return fail(UnreadResult::Kind::Damaged, why);
    return record;
}

ResultReading ReadResultFolders(const QStringList& folders, const QString& testsFolder,
                                const std::atomic_bool* cancel) {
    ResultReading reading;
    // One instance serves all the folders, so a test named by attempts in several of them is
    // hashed once.
    TestDigests digests(testsFolder);
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    for (const QString& folder : folders) {
        // QDir would take an empty name for the current folder.
        if (folder.isEmpty()) {
            reading.unread.append(
                {folder, UnreadResult::Kind::Folder, QStringLiteral("папка не указана")});
            continue;
        }
        const QDir dir(folder);
        if (!dir.exists() || !dir.isReadable()) {
            reading.unread.append({folder, UnreadResult::Kind::Folder,
                                   dir.exists() ? QStringLiteral("папку не удаётся прочитать")
                                                : QStringLiteral("такой папки нет")});
            continue;
        }
        // Names in a stable order: the same folder reads the same way every time. Only result
        // files: a write cut short leaves a temporary file under another name.
        const QFileInfoList entries =
            dir.entryInfoList({QStringLiteral("*.json")},
                              QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        // QDir::System in the filter lets in FIFOs, devices and broken links, which QDir::Files
        // alone would leave out; they are thus listed as unread rather than silently missed.
        for (const QFileInfo& entry : entries) {
            // Checked once per file, so a read under way is finished first. This return skips the
            // sort below and leaves the attempts in the order read.
            if (cancelled()) return reading;
            const QString fileName = QDir(folder).filePath(entry.fileName());
            // Must come before the size test: isFile() and size() follow a link, so a link to an
            // empty file would be passed over without a note.
            if (entry.isSymLink()) {
                reading.unread.append({fileName, UnreadResult::Kind::Skipped,
                                       QStringLiteral("это символическая ссылка")});
                continue;
            }
            // A name taken by an attempt that ended before its first record: no answer in it.
            if (entry.isFile() && entry.size() == 0) continue;
            QString reason;
            UnreadResult::Kind kind = UnreadResult::Kind::Damaged;
            std::optional<AttemptRecord> record = ReadResultFile(fileName, &reason, &kind);
            if (!record) {
                reading.unread.append({fileName, kind, reason});
                continue;
            }
            // The match needs the record whole, so it is made before the next line moves the
            // record away.
            const TestMatch match = digests.match(*record);
            reading.attempts.append({fileName, std::move(*record), match});
        }
    }
    SortForTeacher(reading.attempts);
    return reading;
}

QString ResultsFolderBeside(const QString& testsFolder) {
    // cleanPath drops a trailing slash, which would otherwise make path() return the tests folder
    // itself: "/t/Answer/" gives "/t" and so "/t/Results", not "/t/Answer/Results".
    const QString parent = QFileInfo(QDir::cleanPath(testsFolder)).path();
    return QDir(parent).filePath(QStringLiteral("Results"));
}

}  // namespace vopralis

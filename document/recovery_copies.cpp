/*
 * Keeps recovery copies with the folder as the only record: names carry the time and order, side
 * files the rest, and each call looks at the disk afresh. write() makes the folder, finds a free
 * name, saves the side file and then the copy, and ends with prune(). prune() depends on the
 * newest-first order of list(), which passes over a copy that has no side file.
 */
#include "document/recovery_copies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "document/file_writer.h"
#include "document/save_file.h"

namespace vopralis {

namespace {

// These strings are the format on disk: after a change to one, list() and prune() no longer
// recognize the copies already written.
const QString kPrefix = QStringLiteral("copy-");
const QString kCopySuffix = QStringLiteral(".txt");
const QString kInfoSuffix = QStringLiteral(".info");
const QString kTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
// Length of the time as written in a name. The pattern itself is 20 characters long because of the
// quotes around T, so its size() cannot be used.
constexpr qsizetype kTimeLength = 18;  // yyyyMMddTHHmmsszzz

// Cuts four characters without looking at them, so the path must end in ".txt":
// "copy-<time>-2.txt" gives "copy-<time>-2.info".
QString infoPathFor(const QString& copyPath) {
    return copyPath.chopped(kCopySuffix.size()) + kInfoSuffix;
}

// The time in a copy's or side file's name; invalid for any other name.
QDateTime timeFromName(const QString& fileName) {
    if (!fileName.startsWith(kPrefix)) return {};
    // Only the 18 characters after the prefix are parsed, so a "-2" or either suffix behind them
    // does not matter.
    QDateTime time = QDateTime::fromString(fileName.mid(kPrefix.size(), kTimeLength), kTimeFormat);
    time.setTimeSpec(Qt::UTC);
    return time;
}

// 1 for "copy-<time>.txt", n for "copy-<time>-n.txt".
int sequenceNumber(const QString& copyPath) {
    const QString name = QFileInfo(copyPath).completeBaseName();
    // The number would start at 5 + 18 + 1 = 24. A first copy's base name has 23 characters and
    // gives 1; with "-2" it has 25 and gives 2.
    const qsizetype numberAt = kPrefix.size() + kTimeLength + 1;
    return name.size() > numberAt ? name.mid(numberAt).toInt() : 1;
}

QByteArray infoText(const QString& title, int questionCount, const QString& run) {
    QString flat = title;
    // readInfo() splits at LF, so a line break left in the title would start a new line there and
    // could pass for another key.
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    QByteArray text =
        QStringLiteral("title=%1\nquestions=%2\n").arg(flat).arg(questionCount).toUtf8();
    if (!run.isEmpty()) text += "run=" + run.toUtf8() + '\n';
    return text;
}

// Fields whose line is absent keep their defaults, as they all do when the file cannot be opened;
// a count that is not a number becomes 0.
void readInfo(const QString& path, RecoveryCopy& copy) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("title=")) copy.title = QString::fromUtf8(line.mid(6));
        if (line.startsWith("questions=")) copy.questionCount = line.mid(10).toInt();
        if (line.startsWith("run=")) copy.run = QString::fromUtf8(line.mid(4));
    }
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
    // A partial write counts as a failure, so no shortened side file replaces the target.
    return SaveFileAtomically(
        path, [&bytes](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
        error);
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder, QString run)
    : m_folder(std::move(folder)), m_run(std::move(run)) {}

QString RecoveryStore::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

bool RecoveryStore::makeFolder(QString* error) const {
    // The copies are plain text with the correct answers marked: only the teacher's own
    // account may look into their folder, whatever the home folder allows.
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // mkpath() also succeeds for a folder that exists, so its permissions are set again on each
    // call.
    if (QDir().mkpath(m_folder) && QFile::setPermissions(m_folder, ownerOnly)) return true;
    if (error)
        *error =
            QStringLiteral("Не удалось создать папку «%1»").arg(QDir::toNativeSeparators(m_folder));
    return false;
}

bool RecoveryStore::write(const TestDocument& doc, const QString& title, const QDateTime& time,
                          QString* error) {
    if (!makeFolder(error)) return false;
    // Two copies written within one millisecond get distinct names.
    const QString stem = m_folder + u'/' + kPrefix + time.toUTC().toString(kTimeFormat);
    QString copyPath = stem + kCopySuffix;
    // Both names must be free: a side file left without its copy also blocks its number, so it is
    // not overwritten. The second copy of a millisecond gets "-2", the third "-3".
    for (int n = 2; QFileInfo::exists(copyPath) || QFileInfo::exists(infoPathFor(copyPath)); ++n)
        copyPath = stem + QStringLiteral("-%1").arg(n) + kCopySuffix;
    if (!writeBytes(infoPathFor(copyPath), infoText(title, doc.QuestionCount, m_run), error))
        return false;
    const bool written = SaveFileAtomically(
        copyPath,
        [&doc](QIODevice& device, QString* message) {
            return WriteTestStream(device, doc, TestFileVariant::Plain, message);
        },
        error);
    if (!written) {
        // Without its copy the side file would stay until a later prune() finds it more than a
        // minute old.
        QFile::remove(infoPathFor(copyPath));
        return false;
    }
    prune(time);
    return true;
}

QList<RecoveryCopy> RecoveryStore::list() const {
    QList<RecoveryCopy> copies;
    const QDir dir(m_folder);
    const QStringList names =
        dir.entryList({kPrefix + u'*' + kCopySuffix}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        RecoveryCopy copy;
        copy.path = dir.filePath(name);
        copy.time = timeFromName(name);
        // Skipped files are also out of reach for prune(), so a foreign "copy-notes.txt" in the
        // folder is neither listed nor deleted.
        if (!copy.time.isValid() || !QFileInfo::exists(infoPathFor(copy.path))) continue;
        readInfo(infoPathFor(copy.path), copy);
        copies.append(copy);
    }
    // Newest first; of copies written in the same millisecond, the later one has the larger
    // number after the time.
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        if (a.time != b.time) return a.time > b.time;
        // Compared as numbers, because as text "-10" would come before "-2".
        return sequenceNumber(a.path) > sequenceNumber(b.path);
    });
    return copies;
}

void RecoveryStore::prune(const QDateTime& now) {
    const QList<RecoveryCopy> copies = list();
    const QDateTime oldest = now.addDays(-KeepDays);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        // A copy must pass both limits to stay: the 31st newest (i = 30) goes even if written
        // today, and a copy 31 days old goes even if it is the only one.
        if (i < KeepCount && copies[i].time >= oldest) continue;
        // The copy goes first: if only this removal succeeds, the loop below can still collect the
        // side file, whereas a copy without one would no longer be listed.
        QFile::remove(copies[i].path);
        QFile::remove(infoPathFor(copies[i].path));
    }
    // A side file whose copy never completed; one of this very minute may belong to a copy
    // being written.
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({kPrefix + u'*' + kInfoSuffix}, QDir::Files)) {
        const QString info = dir.filePath(name);
        const QString copy = info.chopped(kInfoSuffix.size()) + kCopySuffix;
        const QDateTime time = timeFromName(name);
        // The time comes from the name, not from the file system, and a name without a valid time
        // is left alone.
        if (!QFileInfo::exists(copy) && time.isValid() && time < now.addSecs(-60))
            QFile::remove(info);
    }
}

// Needs only copy.path; the side file is not consulted.
std::optional<TestFileContent> RecoveryStore::read(const RecoveryCopy& copy, TestFileError* error) {
    return ReadTestFile(copy.path, error);
}

}  // namespace vopralis

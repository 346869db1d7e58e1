#include "runner/result_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

namespace vopralis {

namespace {

// Names that come out as ours were taken (planted files, links): a few more are tried.
constexpr int kNameTries = 16;

QString SafeNamePart(const QString& text) {
    QString part;
    for (QChar c : text) part += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'_');
    return part.isEmpty() ? QStringLiteral("machine") : part.left(64);
}

// A teacher's drop folder as docs/results-folder.md sets it up: others (the pupils) may add
// files but not list them, and the folder gives its files the teacher's group, which may
// read them; the pupils, others to the file too, read none but their own.
bool GroupReadsFiles(const QString& folder) {
    const QFileDevice::Permissions p = QFileInfo(folder).permissions();
    return p.testFlag(QFileDevice::WriteOther) && p.testFlag(QFileDevice::ExeOther) &&
           !p.testFlag(QFileDevice::ReadOther);
}

}  // namespace

QString NewResultFileName() {
    return QStringLiteral("%1-%2-%3-%4.json")
        .arg(SafeNamePart(QSysInfo::machineHostName()))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
}

ResultFile::ResultFile(QString folder, std::function<QString()> names)
    : m_folder(std::move(folder)), m_names(std::move(names)) {}

void ResultFile::adopt(const QString& path) {
    m_path = path;
    m_owner = QFileInfo(path).ownerId();
}

bool ResultFile::write(const QByteArray& bytes) {
    m_bytes = bytes;
    m_pending = true;
    return flush();
}

bool ResultFile::flush() {
    if (!m_pending) return true;
    // A file that is no longer ours (replaced by another, or by a link) is left alone: the
    // attempt goes on in a new file.
    const bool written = !m_path.isEmpty() && stillOurs() ? replace() : create();
    if (written) {
        m_pending = false;
        m_error.clear();
    }
    return written;
}

bool ResultFile::stillOurs() const {
    const QFileInfo info(m_path);
    return !info.isSymLink() && info.isFile() && info.ownerId() == m_owner;
}

bool ResultFile::create() {
    if (!QDir().mkpath(m_folder)) return fail(QStringLiteral("папку нельзя создать"));
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (GroupReadsFiles(m_folder)) permissions |= QFileDevice::ReadGroup;
    QString reason;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString path = QDir(m_folder).filePath(m_names());
        QFile file(path);
        // O_CREAT | O_EXCL: fails on any name there, a link included, and follows none.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
            reason = file.errorString();
            if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) continue;
            return fail(reason);
        }
        file.close();
        m_path = path;
        m_owner = QFileInfo(path).ownerId();
        // The name is taken; the record itself goes in whole, as every later one does.
        return replace();
    }
    return fail(reason);
}

bool ResultFile::replace() {
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (file.write(m_bytes) != m_bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

bool ResultFile::fail(const QString& reason) {
    m_error = QStringLiteral("Результат не записан в папку «%1»: %2.")
                  .arg(QDir::toNativeSeparators(m_folder), reason);
    return false;
}

}  // namespace vopralis

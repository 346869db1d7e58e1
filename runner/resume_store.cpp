/*
 * Keeps one attempt as a JSON object in a single file: save() replaces it whole, load() gives an
 * entry or nothing, and the record sits under "attempt" in the form that AttemptToJson and
 * AttemptFromJson share.
 */
#include "runner/resume_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace vopralis {

namespace {

// Far above any record of 100 questions; a larger file is not ours.
constexpr qint64 kMaxEntryBytes = 16LL * 1024 * 1024;

}  // namespace

ResumeStore::ResumeStore(QString path) : m_path(std::move(path)) {}

QString ResumeStore::DefaultPath() {
    QString machine = QSysInfo::machineHostName();
    // A slash in the host name would otherwise split the file name into a folder and a file.
    machine.replace(u'/', u'_');
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/attempt-%1.json").arg(machine);
}

bool ResumeStore::save(const ResumeEntry& entry) {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return false;
    const QJsonObject object{
        {"testFile", entry.testFile},
        {"resultsFolder", entry.resultsFolder},
        {"resultFile", entry.resultFile},
        {"attempt", QJsonDocument::fromJson(AttemptToJson(entry.record)).object()},
    };
    // QSaveFile writes to a temporary file and puts it in place only in commit(), so a crash
    // midway leaves the previous entry whole. A failed write makes commit() return false, so
    // write() needs no check of its own.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}

std::optional<ResumeEntry> ResumeStore::load() const {
    QFile file(m_path);
    if (!QFileInfo(m_path).isFile() || QFileInfo(m_path).size() > kMaxEntryBytes ||
        !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Text that is not JSON gives an empty object here, and AttemptFromJson then decides whether
    // there is a record.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    std::optional<AttemptRecord> record =
        AttemptFromJson(QJsonDocument(object.value("attempt").toObject()).toJson(), nullptr);
    if (!record) return std::nullopt;
    return ResumeEntry{object.value("testFile").toString(),
                       object.value("resultsFolder").toString(),
                       object.value("resultFile").toString(), std::move(*record)};
}

void ResumeStore::clear() { QFile::remove(m_path); }

}  // namespace vopralis

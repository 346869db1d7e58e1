/*
 * Turns the bytes of an old document into DOCX bytes by running LibreOffice as a child process and
 * reading back the file it writes. The input, the profile and the output share one QTemporaryDir,
 * whose destructor removes them on each return path. The calling thread is blocked throughout: it
 * polls for the end of the process, the cancel flag and the deadline, and a failure leaves through
 * one helper that sets the message.
 */
#include "document_import/legacy_conversion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "core/process_group.h"
#include "document_import/document_format.h"

namespace vopralis {

namespace {

std::nullopt_t fail(QString* error, const QString& message) {
    if (error) *error = message;
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> ConvertLegacyDocument(const QByteArray& bytes, QString* error,
                                                int timeoutMs, const std::atomic<bool>* cancelled) {
    QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return fail(error, QStringLiteral("файлы .doc и .rtf читаются через LibreOffice, а он не "
                                          "установлен: установите пакет %1")
                               .arg(QLatin1String(LegacyConverterPackage)));
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(
            error,
            QStringLiteral("не удалось создать временную папку: %1").arg(folder.errorString()));
    const QDir dir(folder.path());
    // A plain name of our own: the teacher's file name never reaches the command line.
    const QString input = dir.filePath(bytes.startsWith("{\\rtf") ? QStringLiteral("document.rtf")
                                                                  : QStringLiteral("document.doc"));
    QFile copy(input);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        return fail(error, copy.errorString());
    // Closing writes out what QFile still buffers, so soffice finds the whole input when it opens
    // the file by name.
    copy.close();

    QProcess process;
    process.setProgram(soffice);
    process.setArguments(
        {QStringLiteral("-env:UserInstallation=") +
             QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
         QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
         QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), input});
    process.setProcessChannelMode(QProcess::MergedChannels);
    // soffice only starts soffice.bin, which does the work: a stop ends both.
    StartInOwnProcessGroup(process);
    process.start();
    if (!process.waitForStarted())
        return fail(error,
                    QStringLiteral("LibreOffice не запустился: %1").arg(process.errorString()));
    // An interrupt of the program ends LibreOffice with it.
    const WatchedProcessGroup watched(process);
    QDeadlineTimer deadline(timeoutMs);
    // Short waits let the cancel flag be noticed within about 100 ms. When the deadline has passed
    // too, the cancel is the one reported.
    while (!process.waitForFinished(100)) {
        const bool stop = cancelled && cancelled->load();
        if (!stop && !deadline.hasExpired()) continue;
        EndProcessGroup(process);
        if (stop) return fail(error, QStringLiteral("преобразование прервано"));
        // Rounded up to whole seconds: 120000 ms gives 120, 1500 ms gives 2.
        return fail(error, QStringLiteral("LibreOffice не преобразовал файл за %1 с")
                               .arg((timeoutMs + 999) / 1000));
    }
    // The name follows the input's: document.doc or document.rtf becomes document.docx in the
    // --outdir folder.
    QFile converted(dir.filePath(QStringLiteral("out/document.docx")));
    // An exit code of 0 is not taken as proof of a result: the output must also open.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !converted.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("LibreOffice не смог преобразовать файл"));
    return converted.readAll();
}

}  // namespace vopralis

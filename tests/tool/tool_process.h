#pragma once

// vopralis-tool run as a real process, as a user's shell runs it: no display, no Qt platform.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace vopralis::testing {

inline QString toolProgram() { return QStringLiteral(VOPRALIS_PROGRAM_DIR "/vopralis-tool"); }
inline QString dataFile(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/") + name;
}

struct ToolRun {
    int exitCode = -1;
    QString out;  // standard output, read as UTF-8
    QString err;  // standard error, read as UTF-8
    QStringList outLines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

// Runs the tool in `workDir` (the current folder when empty). A crash or a hang fails the test.
inline ToolRun runTool(const QStringList& arguments, const QString& workDir = {},
                       const QString& program = toolProgram()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    // Output and file names are UTF-8 whatever the locale says.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        QTest::qFail(
            qPrintable(
                QStringLiteral("vopralis-tool %1 did not end normally").arg(arguments.join(u' '))),
            __FILE__, __LINE__);
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace vopralis::testing

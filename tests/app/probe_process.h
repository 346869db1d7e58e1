#pragma once

// A probe program started by a test in a runtime folder of the test's own; its stdout lines
// are collected as they come, its stderr goes to the test's.

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

namespace vopralis::testing {

inline constexpr int kProbeWaitMs = 15000;  // only against a hang; a normal run is quick

class ProbeProcess {
public:
    // wrapper: a program and its arguments that start the probe (setpriv ...); workingDir:
    // empty for the test's own.
    ProbeProcess(const QString& program, const QString& runtimeDir, QStringList args = {},
                 QStringList wrapper = {}, const QString& workingDir = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!workingDir.isEmpty()) m_process.setWorkingDirectory(workingDir);
        QString start = program;
        if (!wrapper.isEmpty()) {
            args.prepend(program);
            start = wrapper.takeFirst();
            args = wrapper + args;
        }
        m_process.start(start, args);
    }
    ~ProbeProcess() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kProbeWaitMs)) m_process.kill();
        m_process.waitForFinished();
    }
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    QProcess& process() { return m_process; }

    // Lines read so far, after reading what has arrived.
    QStringList lines() {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return m_lines;
    }

    bool waitForLine(const QString& line, int count = 1) {
        QElapsedTimer timer;
        timer.start();
        while (lines().count(line) < count) {
            if (timer.hasExpired(kProbeWaitMs)) return false;
            if (m_process.state() == QProcess::NotRunning) return lines().count(line) >= count;
            m_process.waitForReadyRead(100);
        }
        return true;
    }

    // The first line after the first `skip` lines that starts with prefix, waited for; empty
    // when none comes.
    QString waitForLineStartingWith(const QString& prefix, qsizetype skip = 0) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const QStringList seen = lines();
            for (qsizetype i = skip; i < seen.size(); ++i)
                if (seen[i].startsWith(prefix)) return seen[i];
            if (timer.hasExpired(kProbeWaitMs) || m_process.state() == QProcess::NotRunning)
                return {};
            m_process.waitForReadyRead(100);
        }
    }

    bool finishedWithZero() {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(kProbeWaitMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    QStringList m_lines;
};

}  // namespace vopralis::testing

// The recovery copy offered at start, with real editor processes (tests/app/editor_probe.cpp,
// the program's own start with a stand-in at its message boxes): a run killed with SIGKILL
// after it wrote a copy has the copy offered once at the next start, in the program's words;
// Yes restores it as "Восстановить тест..." does and No keeps it in the list. A clean end
// offers nothing, even one that left a copy, and neither does an editor of the same user
// running at the same time.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/startup.h"
#include "document/recovery_copies.h"
#include "document/recovery_runs.h"

using namespace vopralis;

namespace {

constexpr int kWaitMs = 15000;  // only against a hang

const QString kTitle = QStringLiteral("Контрольная по физике");
const QString kQuestion = QStringLiteral("Сколько будет 2 + 2?");
// The question of the window's close request, as the probe tells it.
const QString kUnsavedQuestion =
    QStringLiteral("message Confirm: Не сохранены изменеиия в файле!\\nБудете сохранять?");

// One editor process.
class Editor {
public:
    Editor(const QString& runtimeDir, const QString& dataHome, const QStringList& answers = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(EDITOR_PROBE), answers);
    }
    ~Editor() {
        if (m_process.state() != QProcess::NotRunning) kill();
    }

    // The lines told before "ready": the boxes of the start.
    QStringList untilReady() {
        QStringList lines;
        for (QString line = nextLine(); line != QStringLiteral("ready"); line = nextLine()) {
            if (line.isNull()) return {QStringLiteral("<no ready>")};
            lines << line;
        }
        return lines;
    }
    // Runs a command; its answer, the first line told after it.
    QString command(const QString& line) {
        m_process.write((line + u'\n').toUtf8());
        return nextLine();
    }
    void type(const QString& command) { m_process.write((command + u'\n').toUtf8()); }
    void kill() {
        m_process.kill();  // SIGKILL: nothing is cleaned up
        m_process.waitForFinished(kWaitMs);
    }
    // Closes the window as the user would; the boxes it told, empty on a clean end without
    // any, or "<not ended>".
    QStringList quit() {
        m_process.write("quit\n");
        QStringList lines;
        for (QString line = nextLine(); !line.isNull(); line = nextLine()) lines << line;
        const bool ended =
            (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kWaitMs)) &&
            m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
        return ended ? lines : lines << QStringLiteral("<not ended>");
    }

private:
    // The next line told; null when the process ends first.
    QString nextLine() {
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(kWaitMs))
                return m_process.canReadLine() ? nextLine() : QString();
        }
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    QProcess m_process;
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class TestRecoveryOffer : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_runtime;  // mode 0700, as a session's
    std::unique_ptr<QTemporaryDir> m_data;

    std::unique_ptr<Editor> start(const QStringList& answers = {}) {
        return std::make_unique<Editor>(m_runtime->path(), m_data->path(), answers);
    }
    // The editor's folder of copies, found as the program finds it.
    QString folder() const {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
        return RecoveryStore::DefaultFolder();
    }
    QList<RecoveryCopy> copies() const { return RecoveryStore(folder()).list(); }

    // A start that types a test and writes a copy of it.
    std::unique_ptr<Editor> startWithWork(const QStringList& answers = {}) {
        auto editor = start(answers);
        if (!editor->untilReady().isEmpty()) return nullptr;
        editor->type(QStringLiteral("title ") + kTitle);
        editor->type(QStringLiteral("type ") + kQuestion);
        if (editor->command(QStringLiteral("copy")) != QStringLiteral("copied")) return nullptr;
        return editor;
    }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    }

    void init() {
        m_runtime = std::make_unique<QTemporaryDir>();
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_runtime->isValid() && m_data->isValid());
    }

    void killedRunIsOfferedOnce_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("answered No") << "no";
        QTest::newRow("answered Yes") << "yes";
    }

    void killedRunIsOfferedOnce() {
        QFETCH(QString, answer);
        std::unique_ptr<Editor> first = startWithWork();
        QVERIFY(first);
        QCOMPARE(copies().size(), 1);
        const RecoveryCopy copy = copies().constFirst();
        first->kill();

        // The restored test is modified: leaving it asks, and No leaves it.
        std::unique_ptr<Editor> second = start({answer, QStringLiteral("no")});
        QCOMPARE(second->untilReady(),
                 QStringList{QStringLiteral("message Confirm: Редактор был закрыт, не сохранив "
                                            "тест «%1» (1 вопросов, %2). Восстановить его?")
                                 .arg(kTitle, copy.time.toLocalTime().toString(
                                                  QStringLiteral("dd.MM.yyyy HH:mm:ss")))});
        const QString saved = m_data->filePath(QStringLiteral("saved.txt"));
        const QString state = second->command(QStringLiteral("save ") + saved);
        if (answer == "yes") {
            QCOMPARE(state, QStringLiteral("saved title=%1 modified=1").arg(kTitle));
            QCOMPARE(fileBytes(saved), fileBytes(copy.path));
            QVERIFY(fileBytes(saved).contains("2 + 2?"));
            QCOMPARE(second->quit(), QStringList{kUnsavedQuestion});
        } else {
            QCOMPARE(state, QStringLiteral("saved title= modified=0"));
            QCOMPARE(second->quit(), QStringList());
        }
        // The copy stays in the list either way; leaving the restored test copied it once more,
        // at a clean end, which the next start does not offer.
        QCOMPARE(copies().constLast().path, copy.path);
        QCOMPARE(copies().size(), answer == "yes" ? 2 : 1);

        std::unique_ptr<Editor> third = start();
        QCOMPARE(third->untilReady(), QStringList());
        QCOMPARE(third->quit(), QStringList());
        QVERIFY(MarkedRuns(folder()).isEmpty());
    }

    void liveEditorOfTheSameUserIsNoCrash() {
        // Leaving, the question typed into the empty test is not made its question 1.
        std::unique_ptr<Editor> first = startWithWork({QStringLiteral("no")});
        QVERIFY(first);
        // Another session of the same user: a runtime folder of its own, the same data.
        QTemporaryDir otherSession;
        Editor second(otherSession.path(), m_data->path());
        QCOMPARE(second.untilReady(), QStringList());
        QCOMPARE(second.quit(), QStringList());
        QCOMPARE(first->quit(),
                 QStringList{QStringLiteral("message Confirm: На экране набран вопрос, которого "
                                            "ещё нет в тесте. Сделать его вопросом 1?")});
    }
};

QTEST_GUILESS_MAIN(TestRecoveryOffer)
#include "test_recovery_offer.moc"

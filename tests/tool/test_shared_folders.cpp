// vopralis-tool in folders that other users share. A link that another user planted in a shared
// sticky folder (/tmp, a class folder) must not turn a command's output into an overwrite of a file
// the teacher owns: every command that writes refuses it, naming the link and its owner, and the
// file it points to stays as it was. A link the kernel itself would follow (the teacher's own, or
// one in a folder that is not shared) is followed as before. A test replaced in a colleague's
// folder whose group could not be kept is told, as the editor tells it. Other users need root
// (setpriv).

#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tool_process.h"

using namespace vopralis::testing;

namespace {

// Users and groups that need no entry in the system's tables.
constexpr uid_t kOtherUser = 64021;
constexpr gid_t kOtherGroup = 64023;
const QString kSample = QStringLiteral(VOPRALIS_PROGRAM_DIR "/Answer/Геометрия.txt");
const QByteArray kPrivate = "export PATH=/usr/bin\n";

bool plantLink(const QString& target, const QString& link, uid_t owner) {
    const QByteArray native = QFile::encodeName(link);
    return symlink(QFile::encodeName(target).constData(), native.constData()) == 0 &&
           (owner == geteuid() || lchown(native.constData(), owner, owner) == 0);
}

bool makeFolder(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && chmod(QFile::encodeName(path).constData(), mode) == 0;
}

}  // namespace

class TestSharedFolders : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_private;  // the teacher's own file that a link points to

private slots:
    void init() {
        QVERIFY(m_root.isValid());
        QDir(m_root.path()).removeRecursively();
        QVERIFY(makeFolder(m_root.filePath("home"), 0700));
        QVERIFY(makeFolder(m_root.filePath("shared"), 01777));
        QVERIFY(makeFolder(m_root.filePath("plain"), 0777));
        m_private = m_root.filePath("home/important.txt");
        QVERIFY(writeBytes(m_private, kPrivate));
    }

    void plantedLinkIsRefusedByEveryCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        const QString moodle = dataFile("exchange/moodle_export.xml");
        QTest::newRow("print") << QStringList{"print", kSample} << "sheets.pdf";
        QTest::newRow("convert") << QStringList{"convert", kSample} << "copy.dat";
        QTest::newRow("list") << QStringList{"list", kSample} << "list.txt";
        QTest::newRow("export") << QStringList{"export", "--format", "gift", kSample} << "out.gift";
        QTest::newRow("import") << QStringList{"import", "--format", "moodle", moodle}
                                << "imported.txt";
    }

    void plantedLinkIsRefusedByEveryCommand() {
        if (geteuid() != 0) QSKIP("planting another user's link needs root");
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        const QString link = m_root.filePath("shared/" + output);
        QVERIFY(plantLink(m_private, link, kOtherUser));

        const ToolRun run = runTool(arguments << link, m_root.path());
        QVERIFY2(run.exitCode != 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("символьная ссылка пользователя «64021»")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(m_root.filePath("shared")), qPrintable(run.err));
        QCOMPARE(fileBytes(m_private), kPrivate);
    }

    // A planted link to a folder puts the file into the teacher's folder just the same.
    void plantedFolderLinkIsRefused() {
        if (geteuid() != 0) QSKIP("planting another user's link needs root");
        QVERIFY(plantLink(m_root.filePath("home"), m_root.filePath("shared/out"), kOtherUser));
        const ToolRun run = runTool({"print", kSample, m_root.filePath("shared/out/sheets.pdf")});
        QVERIFY2(run.err.contains(QStringLiteral("символьная ссылка")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(m_root.filePath("home/sheets.pdf")));
    }

    void linksTheKernelWouldFollowAreFollowed_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("othersLink");
        QTest::newRow("own link in a shared folder") << "shared" << false;
        QTest::newRow("another's link in a folder that is not sticky") << "plain" << true;
    }

    void linksTheKernelWouldFollowAreFollowed() {
        QFETCH(QString, folder);
        QFETCH(bool, othersLink);
        if (othersLink && geteuid() != 0) QSKIP("planting another user's link needs root");
        const QString link = m_root.filePath(folder + "/sheets.pdf");
        QVERIFY(plantLink(m_private, link, othersLink ? kOtherUser : geteuid()));
        const ToolRun run = runTool({"print", kSample, link});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(fileBytes(m_private).startsWith("%PDF-"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A colleague's test in a folder everyone may write into, of a group the teacher is not
    // in: the converted test is hers and her group's, and she is told so.
    void convertTellsTheGroupItCouldNotKeep() {
        if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("another user needs root and setpriv");
        const QString test = m_root.filePath("plain/test.txt");
        QFile::copy(kSample, test);
        const QByteArray native = QFile::encodeName(test);
        QVERIFY(chown(native.constData(), kOtherUser, kOtherGroup) == 0);
        QVERIFY(chmod(native.constData(), 0666) == 0);
        QVERIFY(chmod(QFile::encodeName(m_root.path()).constData(), 0755) == 0);

        const ToolRun run = runTool({"--reuid=64022", "--regid=64022", "--clear-groups", "--",
                                     toolProgram(), "convert", test, test},
                                    {}, QStringLiteral("setpriv"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QStringLiteral("%1: предупреждение: Файл «%1» сохранен, но его группа "
                                         "«64023» не сохранилась: теперь он принадлежит группе "
                                         "«64022», и другие пользователи группы «64023» могут "
                                         "потерять доступ к нему.\n")
                              .arg(test));
    }
};

QTEST_GUILESS_MAIN(TestSharedFolders)
#include "test_shared_folders.moc"

// Saving over a test in a folder that several users share: the replacement keeps the old
// file's group and permissions, or the saver is told that it could not; a folder closed for
// writing is named. Each save is a real process of another user (setpriv, as root); without
// root the cases that need other users are skipped, and the closed folder is tried as this
// user.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Users and groups that need no entry in the system's tables: setpriv takes the numbers.
constexpr uid_t kFirstTeacher = 64011;
constexpr uid_t kSecondTeacher = 64012;
constexpr gid_t kTeachers = 64001;  // the first teacher's own group
constexpr gid_t kOthers = 64002;    // a group the second teacher is not in
constexpr gid_t kSecondOwnGroup = 64012;

struct User {
    uid_t uid;
    gid_t gid;
    QList<gid_t> groups;
};

const User kFirst{kFirstTeacher, kTeachers, {kTeachers}};
const User kSecond{kSecondTeacher, kSecondOwnGroup, {kTeachers}};

bool asRoot() { return geteuid() == 0 && !QStandardPaths::findExecutable("setpriv").isEmpty(); }

// Runs the save probe as `user` (as root), or as this user; its one line of output.
QString saveAs(const User& user, const QString& fileName) {
    QProcess probe;
    QStringList groups;
    for (const gid_t gid : user.groups) groups << QString::number(gid);
    if (asRoot())
        probe.start(u"setpriv"_s, {u"--reuid=%1"_s.arg(user.uid), u"--regid=%1"_s.arg(user.gid),
                                   u"--groups=%1"_s.arg(groups.join(u',')), u"--"_s,
                                   QStringLiteral(VOPRALIS_SAVE_PROBE), fileName});
    else
        probe.start(QStringLiteral(VOPRALIS_SAVE_PROBE), {fileName});
    if (!probe.waitForFinished(10000)) return u"did not finish"_s;
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

struct FileState {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
};

FileState stateOf(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return {info.st_uid, info.st_gid, mode_t(info.st_mode & 07777)};
}

bool makeFile(const QString& path, uid_t uid, gid_t gid, mode_t mode) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("1 2 3 4 5\r\n") < 0) return false;
    file.close();
    const QByteArray native = QFile::encodeName(path);
    return chown(native.constData(), uid, gid) == 0 && chmod(native.constData(), mode) == 0;
}

}  // namespace

class TestSaveFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_shared;

private slots:
    void init() {
        m_shared = m_root.filePath(u"shared"_s);
        QDir().mkpath(m_shared);
        if (!asRoot()) {
            if (QTest::currentTestFunction() != QByteArray("folderClosedForWritingIsNamed"))
                QSKIP("needs root and setpriv to save as two other users");
            return;
        }
        // The temporary folder is the test's own; the shared one inside it belongs to the
        // teachers' group, 775, as a school's shared folder does.
        QVERIFY(chmod(QFile::encodeName(m_root.path()).constData(), 0755) == 0);
        const QByteArray native = QFile::encodeName(m_shared);
        QVERIFY(chown(native.constData(), 0, kTeachers) == 0);
        QVERIFY(chmod(native.constData(), 0775) == 0);
    }

    void cleanup() { QDir(m_shared).removeRecursively(); }

    void replacementKeepsGroupAndPermissions() {
        const QString test = m_shared + u"/test.txt"_s;
        QVERIFY(makeFile(test, kFirstTeacher, kTeachers, 0664));

        QCOMPARE(saveAs(kSecond, test), u"saved"_s);

        const FileState after = stateOf(test);
        QCOMPARE(after.gid, kTeachers);
        QCOMPARE(after.mode, mode_t(0664));
        QCOMPARE(after.uid, kSecondTeacher);  // only root could give it back
        // The first teacher can still save it.
        QCOMPARE(saveAs(kFirst, test), u"saved"_s);
        QCOMPARE(stateOf(test).gid, kTeachers);
        QCOMPARE(stateOf(test).mode, mode_t(0664));
    }

    void groupThatCannotBeKeptIsNamed() {
        const QString test = m_shared + u"/test.txt"_s;
        QVERIFY(makeFile(test, kFirstTeacher, kOthers, 0666));

        const QString output = saveAs(kSecond, test);

        QCOMPARE(output,
                 u"saved, notice: Файл «%1» сохранен, но его группа «%2» не сохранилась: "
                 "теперь он принадлежит группе «%3», и другие пользователи группы «%2» "
                 "могут потерять доступ к нему."_s.arg(test)
                     .arg(kOthers)
                     .arg(kSecondOwnGroup));
        QCOMPARE(stateOf(test).gid, kSecondOwnGroup);
        QCOMPARE(stateOf(test).mode, mode_t(0666));
    }

    void folderClosedForWritingIsNamed() {
        const QString folder = m_shared + u"/closed"_s;
        QDir().mkpath(folder);
        const QString test = folder + u"/test.txt"_s;
        QVERIFY(makeFile(test, asRoot() ? kSecondTeacher : getuid(),
                         asRoot() ? kSecondOwnGroup : getgid(), 0664));
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);

        QCOMPARE(saveAs(kSecond, test),
                 u"error: Не удалось сохранить файл «%1»: в папку «%2» нельзя записывать"_s.arg(
                     test, folder));
        QCOMPARE(stateOf(test).mode, mode_t(0664));
        chmod(QFile::encodeName(folder).constData(), 0755);  // for the clean-up
    }
};

QTEST_MAIN(TestSaveFile)
#include "test_save_file.moc"

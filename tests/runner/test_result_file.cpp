// The attempt's file in the results folder: written whole after every answer, created
// exclusively (a file or a link planted under its name is left alone), owner-only, and kept
// while the folder cannot be written.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "runner/result_file.h"

using namespace vopralis;

// Exercises ResultFile against a real temporary folder: the names it takes, the content and
// permissions it leaves, and what it does when a name is occupied or the folder is out of reach.
// Where the name matters, NamesInTurn supplies known ones, so a case can occupy a name beforehand
// and see which comes next. Content is always read back from disk through ReadAll. A failed write
// leaves its record pending in the object, and a later flush brings it to disk.
class TestResultFile : public QObject {
    Q_OBJECT
private slots:
    void namesDifferEveryTime();
    void everyWriteLeavesTheWholeRecord();
    void plantedNamesAreLeftAlone_data();
    void plantedNamesAreLeftAlone();
    void classFolderLetsTheGroupRead_data();
    void classFolderLetsTheGroupRead();
    void keptUntilTheFolderComesBack();
    void fileReplacedByALinkIsLeftAlone();
};

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one, so a failed
// comparison shows which it was.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Names given out in turn, so that a test knows the one the file will take.
std::function<QString()> NamesInTurn(QStringList names) {
    // The counter lives in the closure, hence mutable. Past the end of the list the name is
    // spare.json, so taking more names than a case expects shows up in its name check.
    return [names, i = 0]() mutable { return names.value(i++, QStringLiteral("spare.json")); };
}

}  // namespace

void TestResultFile::namesDifferEveryTime() {
    QSet<QString> names;
    for (int i = 0; i < 1000; ++i) names.insert(NewResultFileName());
    QCOMPARE(names.size(), 1000);
    const QString name = *names.cbegin();
    // A slash would move the file out of the results folder or into a folder below it.
    QVERIFY2(name.endsWith(u".json") && !name.contains(u'/'), qPrintable(name));
}

void TestResultFile::everyWriteLeavesTheWholeRecord() {
    QTemporaryDir dir;
    // Not created here: the first write has to make the folder.
    const QString folder = dir.filePath(QStringLiteral("Results"));
    ResultFile file(folder, NamesInTurn({QStringLiteral("a.json")}));
    for (int answer = 0; answer < 5; ++answer) {
        const QByteArray record = "{\"answers\": " + QByteArray::number(answer) + "}";
        QVERIFY2(file.write(record), qPrintable(file.errorString()));
        QCOMPARE(file.path(), QDir(folder).filePath(QStringLiteral("a.json")));
        QCOMPARE(ReadAll(file.path()), record);
        // Hidden files are listed too, so a temporary file left behind by a write would show up,
        // even under a name with a leading dot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.json"});
    }
    // For a file owned by the current user Qt sets the Owner and the User flags alike, so both
    // pairs are expected. Comparing for equality also rules out any right for group or others.
    QCOMPARE(QFileInfo(file.path()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);
}

void TestResultFile::plantedNamesAreLeftAlone_data() {
    QTest::addColumn<QString>("planted");
    QTest::newRow("a file of that name") << "file";
    QTest::newRow("a link to a file elsewhere") << "link";
    // QFileInfo::exists follows links and says false for this one, so a mere check for existence
    // would take the name to be free.
    QTest::newRow("a link to nowhere") << "dangling";
}

void TestResultFile::plantedNamesAreLeftAlone() {
    QFETCH(QString, planted);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Results"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString taken = QDir(folder).filePath(QStringLiteral("taken.json"));
    if (planted == u"file" || planted == u"link") {
        QFile other(planted == u"file" ? taken : target);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not yours");
    }
    // For "dangling" the target was never created, so the link points to nothing.
    if (planted != u"file") QVERIFY(QFile::link(target, taken));

    ResultFile file(folder, NamesInTurn({QStringLiteral("taken.json"), QStringLiteral("b.json")}));
    QVERIFY2(file.write("record"), qPrintable(file.errorString()));
    QCOMPARE(QFileInfo(file.path()).fileName(), QStringLiteral("b.json"));
    QCOMPARE(ReadAll(file.path()), QByteArray("record"));
    // Writing through the link would have created the target, so its absence shows that the link
    // was not followed.
    if (planted == u"dangling")
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(ReadAll(planted == u"file" ? taken : target), QByteArray("not yours"));
    QCOMPARE(QFileInfo(taken).isSymLink(), planted != u"file");
}

void TestResultFile::classFolderLetsTheGroupRead_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("groupReads");
    QTest::newRow("own folder 0700") << 0700 << false;
    QTest::newRow("class folder 0730: the group adds, cannot list") << 0730 << false;
    QTest::newRow("class folder 0770: the group lists") << 0770 << false;
    // The group may read the result only where others can add files but not list them. In 0733 the
    // last digit is 3 = 2 + 1, write and enter without the 4 for reading. 0730 gives others
    // nothing and 0757 lets them list, so in both the file stays closed to the group.
    QTest::newRow("drop folder 0733: others add, cannot list") << 0733 << true;
    QTest::newRow("drop folder 0703") << 0703 << true;
    QTest::newRow("open folder 0757: others list") << 0757 << false;
}

void TestResultFile::classFolderLetsTheGroupRead() {
    QFETCH(int, folderMode);
    QFETCH(bool, groupReads);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Results"));
    QVERIFY(QDir().mkpath(folder));
    // Qt's permission flags have values of their own, so an octal mode cannot simply be cast and
    // is translated bit by bit.
    const auto bit = [folderMode](int mask, QFileDevice::Permission p) {
        return (folderMode & mask) ? QFileDevice::Permissions(p) : QFileDevice::Permissions();
    };
    // Sets the mode explicitly, since the one mkpath leaves depends on the umask of the process.
    QFile::setPermissions(folder,
                          bit(0400, QFileDevice::ReadOwner) | bit(0200, QFileDevice::WriteOwner) |
                              bit(0100, QFileDevice::ExeOwner) | bit(040, QFileDevice::ReadGroup) |
                              bit(020, QFileDevice::WriteGroup) | bit(010, QFileDevice::ExeGroup) |
                              bit(04, QFileDevice::ReadOther) | bit(02, QFileDevice::WriteOther) |
                              bit(01, QFileDevice::ExeOther));
    ResultFile file(folder);
    QVERIFY2(file.write("one"), qPrintable(file.errorString()));
    QVERIFY(file.write("two"));  // the replacement keeps the mode
    const QFileDevice::Permissions p = QFileInfo(file.path()).permissions();
    QCOMPARE(p.testFlag(QFileDevice::ReadGroup), groupReads);
    // Holds for every row: even where the group may read, it cannot change the result, and others
    // get neither right.
    QVERIFY(!p.testFlag(QFileDevice::WriteGroup));
    QVERIFY(!p.testFlag(QFileDevice::ReadOther));
    QVERIFY(!p.testFlag(QFileDevice::WriteOther));
}

void TestResultFile::keptUntilTheFolderComesBack() {
    QTemporaryDir dir;
    // A file where the folder should be: no folder can be made there, also as root.
    const QString away = dir.filePath(QStringLiteral("share"));
    QFile blocker(away);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = away + QStringLiteral("/Results");
    ResultFile file(folder);
    QVERIFY(!file.write("first answer"));
    QVERIFY(file.pending());
    QVERIFY2(file.errorString().startsWith(QStringLiteral("Результат не записан в папку «")),
             qPrintable(file.errorString()));
    QVERIFY(!file.flush());
    // Only the latest record is kept. Each one holds the whole attempt, so the second replaces the
    // first instead of queueing behind it, and the flush below writes just "second answer".
    QVERIFY(!file.write("second answer"));

    QVERIFY(QFile::remove(away));
    // With the blocking file gone neither share nor Results exists, so the flush has to make both
    // folders before it can write.
    QVERIFY(file.flush());
    QVERIFY(!file.pending());
    QVERIFY(file.errorString().isEmpty());
    QCOMPARE(ReadAll(file.path()), QByteArray("second answer"));
}

void TestResultFile::fileReplacedByALinkIsLeftAlone() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Results"));
    const QString target = dir.filePath(QStringLiteral("target"));
    ResultFile file(folder, NamesInTurn({QStringLiteral("a.json"), QStringLiteral("b.json")}));
    QVERIFY(file.write("one"));
    const QString first = file.path();
    QVERIFY(QFile::remove(first));
    QVERIFY(QFile::link(target, first));
    // The name was the file's own after the first write, yet it is a link now, so the write moves
    // on to the next name. path() changes with it, which is why it is asked for again below.
    QVERIFY(file.write("two"));
    QCOMPARE(QFileInfo(file.path()).fileName(), QStringLiteral("b.json"));
    QCOMPARE(ReadAll(file.path()), QByteArray("two"));
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_GUILESS_MAIN(TestResultFile)
#include "test_result_file.moc"

// The file type the desktop gives a test: the declaration of resources/mime/ made into a
// database of the test's own by update-mime-database, as a package's installation makes it,
// and looked up as a file manager looks up a file (Qt follows the shared-mime-info rules).

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "document/scrambler.h"

namespace {

const QString kTestType = QStringLiteral("application/x-vopralis-test");

QByteArray codedTest(const QByteArray& header) {
    QByteArray bytes = vopralis::Cod(header) + "\r\n";
    for (const QByteArray& line : {"2 + 2 = ?", "3", "*4", "5", "6", "7", ""})
        bytes += vopralis::Cod(line) + "\r\n";
    return bytes;
}

}  // namespace

class TestFileType : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typeOfAFile_data();
    void typeOfAFile();
    void desktopEntryNamesKnownTypes();

private:
    QTemporaryDir m_data;
    QTemporaryDir m_files;
};

void TestFileType::initTestCase() {
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        QSKIP("update-mime-database (shared-mime-info) is not installed: not checked");
    QVERIFY(m_data.isValid() && m_files.isValid());
    const QString packages = m_data.filePath(QStringLiteral("share/mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_RESOURCES_DIR "/mime/vopralis.xml"),
                        packages + QStringLiteral("/vopralis.xml")));
    // The system's types with ours beside them, as after the package's installation; read
    // from the first lookup on.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data.filePath(QStringLiteral("share"))) +
                                 ":/usr/local/share:/usr/share");
    QProcess process;
    process.start(update, {m_data.filePath(QStringLiteral("share/mime"))});
    QVERIFY(process.waitForFinished());
    // It warns on what it does not understand and still succeeds.
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
}

void TestFileType::typeOfAFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");  // empty: any type but a test's
    const auto coded = [](const char* row, const char* name, const QByteArray& header) {
        QTest::newRow(row) << QString::fromUtf8(name) << codedTest(header) << kTestType;
    };
    coded("one-digit first number", "t.dat", "5 10 80 70 50");
    coded("two-digit first number", "t.dat", "10 45 90 75 60");
    coded("three-digit first number", "t.dat", "100 45 90 75 60");
    coded("negative time", "t.dat", "10 -5 90 75 60");
    coded("shortest header", "t.dat", "0 0 0 0 0");
    coded("longest header", "t.dat", "255 -2147483648 255 255 255");
    coded("upper-case extension", "t.DAT", "10 45 90 75 60");
    coded("no extension", "test", "10 45 90 75 60");
    QFile sample(QStringLiteral(VOPRALIS_PROGRAM_DIR "/Answer/Русский язык.dat"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QTest::newRow("coded sample") << "Русский язык.dat" << sample.readAll() << kTestType;

    // A plain test is text, which the editor also takes; other files are left alone.
    QByteArray plain = "10 45 90 75 60\r\n2 + 2 = ?\r\n3\r\n*4\r\n5\r\n6\r\n7\r\n\r\n";
    QTest::newRow("plain test") << "t.txt" << plain << "text/plain";
    QTest::newRow("plain test named .dat") << "t.dat" << plain << "";
    QTest::newRow("text") << "notes.dat" << QByteArray("hello, world\n") << "";
    QTest::newRow("coded line too long for a header")
        << "t.dat" << codedTest("10 45 90 75 60 and what follows") << "";
    QByteArray binary;
    for (int i = 0; i < 512; ++i) binary += char((i * 37 + 11) % 256);
    QTest::newRow("binary") << "data.dat" << binary << "";
}

void TestFileType::typeOfAFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    const QString fileName = m_files.filePath(name);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const QString found = QMimeDatabase().mimeTypeForFile(fileName).name();
    if (type.isEmpty())
        QVERIFY2(found != kTestType, qPrintable(found));
    else
        QCOMPARE(found, type);
}

// Each type the entry offers to open is one the desktop knows: ours from the declaration.
void TestFileType::desktopEntryNamesKnownTypes() {
    QFile entry(QStringLiteral(VOPRALIS_RESOURCES_DIR "/vopralis.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList types;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            types = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    QCOMPARE(types, QStringList({kTestType, QStringLiteral("text/plain")}));
    for (const QString& type : types)
        QVERIFY2(QMimeDatabase().mimeTypeForName(type).isValid(), qPrintable(type));
}

QTEST_GUILESS_MAIN(TestFileType)
#include "test_file_type.moc"

// Where the programs find their parts and the teacher's folders: the samples copied into a
// new data folder and never over a teacher's file, the shipped files found where they lie.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/data_folder.h"
#include "core/program_folder.h"

using namespace vopralis;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

}  // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_samples = m_dir->filePath(QStringLiteral("samples"));
        m_folder = m_dir->filePath(QStringLiteral("Документы/Vopralis")) + u'/';
        QVERIFY(writeFile(m_samples + QStringLiteral("/Answer/Геометрия.txt"), "sample test"));
        QVERIFY(writeFile(m_samples + QStringLiteral("/Answer/Русский язык.dat"), "coded"));
        QVERIFY(writeFile(m_samples + QStringLiteral("/Picture/angle.jpg"), "sample picture"));
    }
    void cleanup() { m_dir.reset(); }

    void newFolderGetsTheSamples() {
        QVERIFY(MakeDataFolder(m_folder, m_samples));
        QCOMPARE(
            filesIn(m_folder + QStringLiteral("Answer")),
            QStringList({QStringLiteral("Геометрия.txt"), QStringLiteral("Русский язык.dat")}));
        QCOMPARE(readFile(m_folder + QStringLiteral("Answer/Геометрия.txt")), "sample test");
        QCOMPARE(readFile(m_folder + QStringLiteral("Picture/angle.jpg")), "sample picture");
        QVERIFY(QFileInfo(m_folder + QStringLiteral("Answer/Геометрия.txt")).isWritable());
    }

    // A later start finds the teacher's folder: nothing copied in, nothing replaced, a sample
    // the teacher deleted stays deleted, a folder the teacher deleted comes back empty.
    void teachersFolderIsLeftAsItIs() {
        QVERIFY(writeFile(m_folder + QStringLiteral("Answer/Геометрия.txt"), "teacher's test"));
        QVERIFY(MakeDataFolder(m_folder, m_samples));
        QCOMPARE(filesIn(m_folder + QStringLiteral("Answer")),
                 QStringList({QStringLiteral("Геометрия.txt")}));
        QCOMPARE(readFile(m_folder + QStringLiteral("Answer/Геометрия.txt")), "teacher's test");
        QVERIFY(QFileInfo(m_folder + QStringLiteral("Picture")).isDir());
        QCOMPARE(filesIn(m_folder + QStringLiteral("Picture")), QStringList());
    }

    void folderWithoutSamplesIsStillMade() {
        QVERIFY(MakeDataFolder(m_folder, m_dir->filePath(QStringLiteral("nowhere"))));
        QVERIFY(QFileInfo(m_folder + QStringLiteral("Answer")).isDir());
        QVERIFY(QFileInfo(m_folder + QStringLiteral("Picture")).isDir());
    }

    void folderThatCannotBeMadeIsReported() {
        QVERIFY(writeFile(m_dir->filePath(QStringLiteral("file")), "not a folder"));
        QVERIFY(!MakeDataFolder(m_dir->filePath(QStringLiteral("file/Vopralis/")), m_samples));
    }

    // The help file beside the program; missing there (and not installed), its expected place
    // is what the help window reports.
    void shippedFileIsFoundInTheFolder_data() {
        QTest::addColumn<bool>("there");
        QTest::newRow("in the folder") << true;
        QTest::newRow("nowhere") << false;
    }
    void shippedFileIsFoundInTheFolder() {
        QFETCH(bool, there);
        const QString folder = m_dir->path() + u'/';
        const QString name = QStringLiteral("test-data-folder-%1.hlp").arg(there);
        if (there) QVERIFY(writeFile(folder + name, "help"));
        QCOMPARE(ShippedFile(folder, name), folder + name);
    }

    // A program of the build tree with a folder it can write keeps its folders beside it, and
    // finds a part beside it first, else (a test, which links the build's program folder in)
    // in the build's program folder, never in a path of its own.
    void programOfTheBuildTreeKeepsItsOwnFolder() {
        const QString programDir = QCoreApplication::applicationDirPath();
        QCOMPARE(ProgramDataFolder(), programDir + u'/');
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QCOMPARE(ProgramFolderFile(self), programDir + u'/' + self);
        QCOMPARE(ProgramFolderFile(QStringLiteral("no-such-part")),
                 QStringLiteral(VOPRALIS_PROGRAM_DIR "/no-such-part"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_samples;
    QString m_folder;
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"

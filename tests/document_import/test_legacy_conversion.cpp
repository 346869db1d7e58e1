// .doc and .rtf through LibreOffice, with a stand-in soffice first on PATH: the arguments it
// gets (no shell, no name of the teacher's, a private folder and profile), a failure, the time
// limit and a cancel (which end the child it started too), and the message that names the package
// when there is no soffice at all.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <thread>

#include "document_import/legacy_conversion.h"
#include "fake_soffice.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

const QString kDocx = QStringLiteral(VOPRALIS_TEST_DATA "/documents/typed.docx");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stand-in's child, once it has started; 0 before.
qint64 childOf(const QTemporaryDir& bin) {
    return bytesOf(bin.filePath(QStringLiteral("child.pid"))).trimmed().toLongLong();
}

// Running, not only a process that has ended and waits to be reaped.
bool runs(qint64 pid) {
    const QByteArray stat = bytesOf(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    return end >= 0 && stat.mid(end + 2, 1) != "Z";
}

}  // namespace

class TestLegacyConversion : public QObject {
    Q_OBJECT
    QTemporaryDir m_bin;
    QByteArray m_path;

private slots:
    void initTestCase() {
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_path);
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }

    void convertsInAPrivateFolder() {
        QVERIFY(WriteFakeSoffice(m_bin.path(), 0, kDocx));
        QString error;
        const std::optional<QByteArray> docx = ConvertLegacyDocument("{\\rtf1 x}", &error);
        QVERIFY2(docx, qPrintable(error));
        QCOMPARE(*docx, bytesOf(kDocx));
        const QStringList arguments = QString::fromUtf8(bytesOf(m_bin.filePath("arguments.log")))
                                          .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(arguments.size(), 8);
        QVERIFY(arguments[0].startsWith(QStringLiteral("-env:UserInstallation=file:///")));
        QCOMPARE(arguments.mid(1, 5), (QStringList{"--headless", "--norestore", "--convert-to",
                                                   "docx:MS Word 2007 XML", "--outdir"}));
        const QString folder = QFileInfo(arguments[7]).absolutePath();
        QCOMPARE(arguments[6], folder + QStringLiteral("/out"));
        QCOMPARE(QFileInfo(arguments[7]).fileName(), QStringLiteral("document.rtf"));
        // The private folder is gone with the conversion.
        QVERIFY(!QFileInfo::exists(folder));
    }

    void reportsAFailure() {
        QVERIFY(WriteFakeSoffice(m_bin.path(), 0, QString()));
        QString error;
        QVERIFY(!ConvertLegacyDocument("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", &error));
        QCOMPARE(error, QStringLiteral("LibreOffice не смог преобразовать файл"));
    }

    void stopsAtItsTimeLimit() {
        QVERIFY(WriteFakeSoffice(m_bin.path(), 30, kDocx));
        QElapsedTimer clock;
        clock.start();
        QString error;
        QFile::remove(m_bin.filePath(QStringLiteral("child.pid")));
        QVERIFY(!ConvertLegacyDocument("{\\rtf1 x}", &error, 1000));
        QCOMPARE(error, QStringLiteral("LibreOffice не преобразовал файл за 1 с"));
        QVERIFY(clock.elapsed() < 10'000);
        const qint64 child = childOf(m_bin);
        QVERIFY(child > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!runs(child), 5000);
    }

    void stopsWhenCancelled() {
        QVERIFY(WriteFakeSoffice(m_bin.path(), 30, kDocx));
        QFile::remove(m_bin.filePath(QStringLiteral("child.pid")));
        std::atomic<bool> cancelled = false;
        // Cancelled once the stand-in's child runs, as a teacher's "Отмена" comes.
        std::thread teacher([&] {
            QElapsedTimer clock;
            clock.start();
            while (childOf(m_bin) == 0 && clock.elapsed() < 10'000) QThread::msleep(10);
            cancelled = true;
        });
        QString error;
        const bool converted =
            ConvertLegacyDocument("{\\rtf1 x}", &error, 60'000, &cancelled).has_value();
        teacher.join();
        QVERIFY(!converted);
        QCOMPARE(error, QStringLiteral("преобразование прервано"));
        const qint64 child = childOf(m_bin);
        QVERIFY(child > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!runs(child), 5000);
    }

    void namesThePackageWithoutLibreOffice() {
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toUtf8());
        QString error;
        const bool converted = ConvertLegacyDocument("{\\rtf1 x}", &error).has_value();
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_path);
        QVERIFY(!converted);
        QCOMPARE(error, QStringLiteral("файлы .doc и .rtf читаются через LibreOffice, а он не "
                                       "установлен: установите пакет libreoffice-writer"));
    }
};

QTEST_GUILESS_MAIN(TestLegacyConversion)
#include "test_legacy_conversion.moc"

/*
 * Builds attempt records in memory and writes them, with the tests they refer to, as files under
 * one root folder. The writing methods all end in one helper that reports success as a bool, so
 * writeClassroom can chain them with && and stop at the first failure. A record carries the digest
 * of the bytes handed to MakeAttempt, not of a file on disk, so a test matches its attempt only
 * when the same bytes also go to writeTest.
 */
#include "result_fixtures.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vopralis::testing {

// A SHA-256 has 32 bytes, so the text is 64 ASCII digits, which fromLatin1 takes over unchanged.
QString Sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The name is part of the bytes, so two tests get different digests, while the same name gives the
// same bytes at every call. writeClassroom relies on this: it calls once for the file and again
// for the record.
QByteArray TestBytes(const QString& test) { return ("test " + test).toUtf8(); }

AttemptRecord MakeAttempt(const QString& pupilClass, const QString& name, const QString& test,
                          const QByteArray& testBytes, int asked, int right, AttemptState state,
                          const QDateTime& started) {
    AttemptRecord record;
    // completeBaseName drops only the last suffix: "История.txt" gives "История", and "a.b.txt"
    // would give "a.b".
    record.testTitle = QFileInfo(test).completeBaseName();
    record.testFileName = test;
    record.testSha256 = Sha256Hex(testBytes);
    record.pupilName = name;
    record.pupilClass = pupilClass;
    record.machine = QStringLiteral("class-07");
    record.user = QStringLiteral("pupil");
    record.started = started;
    // Every attempt gets an end ten minutes after its start, whatever its state, even a Running
    // one; this equals the time limit set below.
    record.ended = started.addSecs(600);
    record.state = state;
    record.timeLimitMinutes = 10;
    record.grade5Percent = 85;
    record.grade4Percent = 70;
    record.grade3Percent = 50;
    // With asked 10 and right 9, questions 1 to 9 are right and question 10 is wrong. Zero asked
    // leaves the list empty.
    for (int n = 1; n <= asked; ++n) {
        const bool isRight = n <= right;
        record.questions.append({n, QStringLiteral("Вопрос %1?").arg(n), isRight ? 1 : 2, isRight});
    }
    return record;
}

// m_dir is declared before m_root, so the temporary folder already exists when its path is read
// here. With a root given, the files go there and outlive this object, which removes only m_dir.
ResultFolders::ResultFolders(const QString& root)
    : m_root(root.isEmpty() ? m_dir.path() : QDir::cleanPath(root)) {
    // mkpath accepts a folder that already exists, so an existing program folder can serve as the
    // root.
    QDir(m_root).mkpath(QStringLiteral("Answer"));
    QDir(m_root).mkpath(QStringLiteral("Results"));
}

QString ResultFolders::tests() const { return QDir(m_root).filePath(QStringLiteral("Answer")); }
QString ResultFolders::results() const { return QDir(m_root).filePath(QStringLiteral("Results")); }
QString ResultFolders::resultPath(const QString& name) const {
    return QDir(results()).filePath(name);
}

namespace {

// WriteOnly truncates, so a second write to a name replaces the first. Comparing the count catches
// a short write, and empty bytes give 0 == 0, a success, which k-empty.json needs.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

bool ResultFolders::writeTest(const QString& name, const QByteArray& bytes) const {
    return writeFile(QDir(tests()).filePath(name), bytes);
}

bool ResultFolders::writeResult(const QString& name, const QByteArray& bytes) const {
    return writeFile(resultPath(name), bytes);
}

bool ResultFolders::writeAttempt(const QString& name, const AttemptRecord& record) const {
    return writeResult(name, AttemptToJson(record));
}

bool ResultFolders::writeClassroom() const {
    const QString nature = QStringLiteral("Природоведение.dat");
    const QString math = QStringLiteral("Математика.txt");
    const QString history = QStringLiteral("История.txt");
    // The history file gets extra bytes at its end, while its record below is made from the bytes
    // without them; the two digests differ, and that is the changed test.
    bool ok = writeTest(nature, TestBytes(nature)) && writeTest(math, TestBytes(math)) &&
              writeTest(history, TestBytes(history) + " changed");
    // The starts are chosen so that order by time differs from order by file name: a 9:30, c 9:31,
    // d 9:32, e 9:33, and b last at 10:30.
    const QDateTime morning(QDate(2026, 12, 25), QTime(9, 30));
    // The scores fall around the thresholds 85, 70 and 50: 9 of 10 is 90 percent, 7 of 10 is
    // exactly 70, 2 of 4 is exactly 50, 3 of 10 is below them all, and 5 of 5 is 100.
    ok = ok &&
         writeAttempt("a-finished.json",
                      MakeAttempt("5 «Б»", "Иванова Мария", nature, TestBytes(nature), 10, 9,
                                  AttemptState::Finished, morning)) &&
         writeAttempt("b-finished.json",
                      MakeAttempt("10 «А»", "Петров Пётр", math, TestBytes(math), 4, 2,
                                  AttemptState::Finished, morning.addSecs(3600))) &&
         writeAttempt("c-time-up.json",
                      MakeAttempt("5 «Б»", "Андреев Олег", nature, TestBytes(nature), 10, 7,
                                  AttemptState::TimeUp, morning.addSecs(60))) &&
         writeAttempt("d-interrupted.json",
                      MakeAttempt("5 «Б»", "Сидорова Анна", nature, TestBytes(nature), 10, 3,
                                  AttemptState::Running, morning.addSecs(120))) &&
         writeAttempt("e-changed.json",
                      MakeAttempt("5 «А»", "Кузнецов Иван", history, TestBytes(history), 5, 5,
                                  AttemptState::Finished, morning.addSecs(180)));
    // This record is never written whole; only its first 100 bytes are used, once under a .json
    // name and once under a temporary one.
    const AttemptRecord cutOff = MakeAttempt("5 «Б»", "Орлов Илья", nature, TestBytes(nature), 10,
                                             3, AttemptState::Running, morning);
    // Half a file: what a writer without QSaveFile would leave.
    ok = ok && writeResult("f-damaged.json", AttemptToJson(cutOff).left(100)) &&
         writeResult("g-foreign.json", R"({"name": "package", "version": "1.0"})") &&
         writeResult("h-too-large.json", QByteArray(1024 * 1024 + 1, ' ')) &&
         // What a runner killed at the wrong moment leaves: a name taken before the first
         // record, and a temporary file of a write cut short; neither is an attempt.
         writeResult("k-empty.json", QByteArray()) &&
         writeResult("l-cut.json.Ab12Cd", AttemptToJson(cutOff).left(100));
    // Creating the link or the FIFO fails when the name is taken, so a second call on the same
    // root returns false.
    ok = ok && QFile::link(QDir(tests()).filePath(nature), resultPath("i-link.json"));
    // Opening a FIFO to read normally blocks until a writer comes, so a reader that opens entries
    // without checking their kind would hang on this one.
    ok = ok && mkfifo(QFile::encodeName(resultPath("j-fifo.json")).constData(), 0600) == 0;
    return ok;
}

}  // namespace vopralis::testing

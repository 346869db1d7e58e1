/*
 * Checks how an attempt at a test is graded, stored and read back. Percentages are turned into
 * grades by three thresholds; a filled record goes to JSON and back, after which its counts and
 * grade are worked out from the restored data; and bytes that are not a valid record must be
 * refused with a reason. The slots share no state, so each can run alone.
 */
#include <QtTest>

#include "results/attempt_record.h"

class TestAttemptRecord : public QObject {
    Q_OBJECT

private slots:
    void gradesAtAndAroundEachThreshold_data();
    void gradesAtAndAroundEachThreshold();
    void recordSurvivesItsFile();
    void foreignFilesAreRefused_data();
    void foreignFilesAreRefused();
};

// Each threshold is tried at its value and one below, since it belongs to the higher grade: 70
// gives "4", 69 gives "3".
void TestAttemptRecord::gradesAtAndAroundEachThreshold_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("grade");
    // Thresholds 85, 70, 50.
    QTest::newRow("100") << 100 << "5";
    QTest::newRow("at 5") << 85 << "5";
    QTest::newRow("below 5") << 84 << "4";
    QTest::newRow("at 4") << 70 << "4";
    QTest::newRow("below 4") << 69 << "3";
    QTest::newRow("at 3") << 50 << "3";
    QTest::newRow("below 3") << 49 << "2";
    QTest::newRow("none") << 0 << "2";
}

void TestAttemptRecord::gradesAtAndAroundEachThreshold() {
    QFETCH(int, percent);
    QFETCH(QString, grade);
    QCOMPARE(GradeForPercent(percent, 85, 70, 50), grade);
}

void TestAttemptRecord::recordSurvivesItsFile() {
    AttemptRecord record;
    record.testTitle = QStringLiteral("Природоведение");
    record.testFileName = QStringLiteral("nature.dat");
    record.testSha256 = QStringLiteral("ab12");
    record.pupilName = QStringLiteral("Иванова Мария");
    record.pupilClass = QStringLiteral("5 «Б»");
    record.machine = QStringLiteral("class-07");
    record.user = QStringLiteral("pupil");
    // The explicit offset fixes the moment as 06:30 UTC, whatever the time zone of the machine
    // running the test.
    record.started = QDateTime(QDate(2026, 12, 25), QTime(9, 30), Qt::OffsetFromUTC, 3 * 3600);
    record.ended = record.started.addSecs(600);
    record.state = AttemptState::TimeUp;
    record.timeLimitMinutes = 10;
    record.secondsLeft = 0;
    record.grade5Percent = 85;
    record.grade4Percent = 70;
    record.grade3Percent = 50;
    // One right answer, one wrong and one with 0 chosen: the last still counts in the total, so
    // the result is 1 of 3.
    record.questions = {{3, QStringLiteral("Столица?"), 2, true},
                        {1, QStringLiteral("2+2?"), 5, false},
                        {7, QStringLiteral("Небо?"), 0, false}};

    QString error;
    const std::optional<AttemptRecord> back = AttemptFromJson(AttemptToJson(record), &error);
    // Stops before an empty optional is dereferenced below, and shows the reader's own reason.
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(back->pupilClass, record.pupilClass);
    QCOMPARE(back->started, record.started);
    QCOMPARE(back->state, AttemptState::TimeUp);
    QCOMPARE(back->questions.size(), 3);
    QCOMPARE(back->questions[1].chosen, 5);
    QCOMPARE(back->rightCount(), 1);
    QCOMPARE(back->percent(), 33);
    // 33 percent is below the record's lowest threshold of 50, so the grade is "2".
    QCOMPARE(back->grade(), QStringLiteral("2"));
}

// Each row gets further than the one before: not JSON, JSON without the format name, the right
// format with another version, and finally an accepted header with an answer number out of range.
void TestAttemptRecord::foreignFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not json") << QByteArray("\xff\xfe") << "нет данных JSON";
    QTest::newRow("other json") << QByteArray("{\"a\":1}") << "не файл результата";
    QTest::newRow("later version")
        << QByteArray("{\"format\":\"vopralis-attempt\",\"version\":2}") << "другой версией";
    QTest::newRow("answer out of range")
        << QByteArray(
               "{\"format\":\"vopralis-attempt\",\"version\":1,\"state\":\"running\","
               "\"started\":\"2026-12-25T09:00:00\",\"questions\":[{\"chosen\":9}]}")
        << "номер ответа";
}

void TestAttemptRecord::foreignFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!AttemptFromJson(bytes, &error));
    // Matching a fragment of the reason proves that the intended check refused the bytes, not an
    // earlier one.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestAttemptRecord)
#include "test_attempt_record.moc"

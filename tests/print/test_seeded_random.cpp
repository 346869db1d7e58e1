// The seeded generator: the published SplitMix64 numbers, fair bounded draws, and shuffles that
// stay the same wherever the program runs.

#include <QTest>

#include "print/seeded_random.h"

using namespace vopralis;

class TestSeededRandom : public QObject {
    Q_OBJECT

private slots:
    void firstNumbersAreSplitMix64s() {
        SeededRandom random(0);
        QCOMPARE(random.next(), 0xE220A8397B1DCDAFULL);
        QCOMPARE(random.next(), 0x6E789E6AA1B965F4ULL);
        QCOMPARE(random.next(), 0x06C45D188009454FULL);
    }

    void drawsStayBelowTheBound_data() {
        QTest::addColumn<quint64>("bound");
        QTest::newRow("one") << quint64(1);
        QTest::newRow("five") << quint64(5);
        QTest::newRow("a hundred") << quint64(100);
        QTest::newRow("just above half of 64 bits") << quint64((1ULL << 63) + 1);
    }

    void drawsStayBelowTheBound() {
        QFETCH(quint64, bound);
        SeededRandom random(42);
        for (int i = 0; i < 2000; ++i) QVERIFY(random.below(bound) < bound);
    }

    void everyPlaceIsReachedAboutEvenly() {
        SeededRandom random(7);
        std::array<int, 5> counts{};
        for (int i = 0; i < 50000; ++i) ++counts[random.below(5)];
        for (int c : counts) QVERIFY2(c > 9500 && c < 10500, qPrintable(QString::number(c)));
    }

    // Worked out apart from this program (the same algorithm written in another language), so
    // that a change of the algorithm, or a compiler that computes it differently, shows up as a
    // failure rather than as other variants on another machine.
    void aShuffleIsTheSameEverywhere() {
        QList<int> items{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        SeededRandom random(2026);
        random.shuffle(items);
        QCOMPARE(items, (QList<int>{6, 1, 10, 3, 5, 8, 4, 7, 9, 2}));
    }

    void aShuffleIsAPermutation() {
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            QList<int> items;
            for (int i = 0; i < 37; ++i) items.append(i);
            SeededRandom random(seed);
            random.shuffle(items);
            QList<int> sorted = items;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < 37; ++i) QCOMPARE(sorted[i], i);
        }
    }
};

QTEST_GUILESS_MAIN(TestSeededRandom)
#include "test_seeded_random.moc"

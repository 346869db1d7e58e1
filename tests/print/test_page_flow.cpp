// Rows onto pages, in one or two columns: blocks kept whole, blocks taller than a page (or
// column) broken between rows, headings across both columns.

#include <QTest>

#include "print/page_flow.h"

using namespace vopralis;

using Blocks = QList<FlowBlock>;
using Places = QList<std::pair<int, double>>;  // page and top of every row
Q_DECLARE_METATYPE(Blocks)
Q_DECLARE_METATYPE(Places)

class TestPageFlow : public QObject {
    Q_OBJECT

private slots:
    void flow_data() {
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<Places>("places");
        QTest::addColumn<int>("pages");
        // Pages are 100 high.
        QTest::newRow("one block") << Blocks{{{10, 20}}} << Places{{0, 0}, {0, 10}} << 1;
        QTest::newRow("space between blocks, not at a page's top")
            << Blocks{{{50}, 5}, {{30}, 5}, {{40}, 5}} << Places{{0, 0}, {0, 55}, {1, 0}} << 2;
        QTest::newRow("a block that does not fit moves whole")
            << Blocks{{{60}}, {{20, 30}}} << Places{{0, 0}, {1, 0}, {1, 20}} << 2;
        QTest::newRow("a block exactly filling the rest stays")
            << Blocks{{{60}}, {{40}}} << Places{{0, 0}, {0, 60}} << 1;
        QTest::newRow("a block taller than a page breaks where it is")
            << Blocks{{{30}}, {{40, 40, 40, 40}}}
            << Places{{0, 0}, {0, 30}, {1, 0}, {1, 40}, {2, 0}} << 3;
        QTest::newRow("a row taller than a page has a page of its own")
            << Blocks{{{10}}, {{150}}, {{10}}} << Places{{0, 0}, {1, 0}, {2, 0}} << 3;
        QTest::newRow("a block that starts a page")
            << Blocks{{{10}}, {{10}, 0, true}, {{10}, 0, true}} << Places{{0, 0}, {1, 0}, {2, 0}}
            << 3;
        QTest::newRow("the first block starting a page adds none")
            << Blocks{{{10}, 0, true}} << Places{{0, 0}} << 1;
    }

    void flow() {
        QFETCH(Blocks, blocks);
        QFETCH(Places, places);
        QFETCH(int, pages);
        int pageCount = 0;
        const QList<RowPlace> flowed = FlowRows(blocks, 100, &pageCount);
        Places got;
        for (const RowPlace& p : flowed) got.append({p.page, p.y});
        QCOMPARE(got, places);
        QCOMPARE(pageCount, pages);
        // One column flows as the pages do.
        int columnPages = 0;
        Places inOneColumn;
        for (const RowPlace& p : FlowColumns(blocks, 100, 1, &columnPages))
            inOneColumn.append({p.page, p.y});
        QCOMPARE(inOneColumn, places);
        QCOMPARE(columnPages, pages);
    }

    void twoColumns_data() {
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<QList<std::tuple<int, int, double>>>("places");  // page, column, top
        QTest::addColumn<int>("pages");
        using Rows = QList<std::tuple<int, int, double>>;
        // Pages are 100 high; a heading of 20 spans both columns.
        QTest::newRow("the right column starts under the heading")
            << Blocks{{{20}, 0, true, true}, {{50}}, {{40}, 5}}
            << Rows{{0, 0, 0}, {0, 0, 20}, {0, 1, 20}} << 1;
        QTest::newRow("then the next page, from its top")
            << Blocks{{{20}, 0, true, true}, {{70}}, {{70}, 5}, {{70}, 5}}
            << Rows{{0, 0, 0}, {0, 0, 20}, {0, 1, 20}, {1, 0, 0}} << 2;
        QTest::newRow("a block taller than a column breaks where it is")
            << Blocks{{{50}}, {{40, 40, 40}}} << Rows{{0, 0, 0}, {0, 0, 50}, {0, 1, 0}, {0, 1, 40}}
            << 1;
        QTest::newRow("a block that fits a column moves whole")
            << Blocks{{{50}}, {{40, 40}}} << Rows{{0, 0, 0}, {0, 1, 0}, {0, 1, 40}} << 1;
        QTest::newRow("a heading of the next sheet starts a page")
            << Blocks{{{30}, 0, true, true}, {{10}}, {{30}, 0, true, true}}
            << Rows{{0, 0, 0}, {0, 0, 30}, {1, 0, 0}} << 2;
    }

    void twoColumns() {
        QFETCH(Blocks, blocks);
        using Rows = QList<std::tuple<int, int, double>>;
        QFETCH(Rows, places);
        QFETCH(int, pages);
        int pageCount = 0;
        Rows got;
        for (const RowPlace& p : FlowColumns(blocks, 100, 2, &pageCount))
            got.append({p.page, p.column, p.y});
        QCOMPARE(got, places);
        QCOMPARE(pageCount, pages);
    }
};

QTEST_GUILESS_MAIN(TestPageFlow)
#include "test_page_flow.moc"

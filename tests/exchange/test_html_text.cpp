/*
 * Checks the two directions between HTML and the single line of plain text that a question holds.
 * The first table feeds HtmlToPlainText with markup written by hand; the second sends plain text
 * through PlainTextToHtml and back, where only line breaks may change.
 */
#include <QTest>

#include "exchange/html_text.h"

using namespace vopralis;

class TestHtmlText : public QObject {
    Q_OBJECT
private slots:
    void htmlBecomesOneLine_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("paragraphs") << "<p>один</p>\n<p>два</p>"
                                    << "один два";
        QTest::newRow("line break") << "a<br>b<br/>c<BR />d"
                                    << "a b c d";
        // Inline tags vanish without a trace, whereas paragraphs and line breaks leave a space;
        // otherwise a half-bold word would fall apart.
        QTest::newRow("inline tags") << "<b>жир</b><i>ный</i>"
                                     << "жирный";
        QTest::newRow("markup spaces") << "  a \t\r\n  b  "
                                       << "a b";
        QTest::newRow("named entities") << "&laquo;&lt;&amp;&gt;&raquo; &mdash; &quot;x&quot;"
                                        << "«<&>» — \"x\"";
        QTest::newRow("numeric entities") << "&#1105;&#x451;&#39;"
                                          << "ёё'";
        // Only spaces typed in the markup collapse. Those written as entities are content, so runs
        // must be collapsed without touching decoded characters; the round trip of double spaces
        // below depends on this.
        QTest::newRow("entity space survives") << "a&#32;&#32;b"
                                               << "a  b";
        QTest::newRow("nbsp") << "a&nbsp;b" << QStringLiteral("a\u00A0b");
        // An entity with an unknown name, or without its semicolon, stays as it was written.
        QTest::newRow("unknown entity stays") << "&bogus; &amp"
                                              << "&bogus; &amp";
        QTest::newRow("comment and script") << "a<!-- x -->b<script>c</script>d<style>e</style>"
                                            << "abd";
        QTest::newRow("lone angle") << "a < b"
                                    << "a < b";
        // Tags have to be recognised before entities are decoded, or this text would disappear as
        // a tag.
        QTest::newRow("escaped tag text") << "&lt;b&gt;"
                                          << "<b>";
        QTest::newRow("picture only") << "<p><img src=\"@@PLUGINFILE@@/a.png\"></p>"
                                      << "";
    }
    void htmlBecomesOneLine() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(HtmlToPlainText(html), text);
    }

    void plainTextComesBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("back");
        QTest::newRow("specials") << "a < b & c > \"d\" 'e'"
                                  << "a < b & c > \"d\" 'e'";
        QTest::newRow("spaces") << "  two  spaces \t tab "
                                << "  two  spaces \t tab ";
        // Text that already looks like markup must be escaped, so that it returns literally
        // instead of being decoded.
        QTest::newRow("entity-like text") << "&amp; &#32; <br>"
                                          << "&amp; &#32; <br>";
        QTest::newRow("line breaks") << "a\r\nb\nc"
                                     << "a b c";
        // Three spaces come back: one before the break, one for the CR LF pair and one after it.
        QTest::newRow("space at a line break") << "a \r\n b"
                                               << "a   b";
        QTest::newRow("cyrillic") << "ёЁ «»"
                                  << "ёЁ «»";
    }
    void plainTextComesBack() {
        QFETCH(QString, text);
        QFETCH(QString, back);
        QCOMPARE(HtmlToPlainText(PlainTextToHtml(text)), back);
    }
};

QTEST_MAIN(TestHtmlText)
#include "test_html_text.moc"

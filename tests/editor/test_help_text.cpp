// The help says what the program does: its figures are read from the shipped help file and
// compared with the window's own, at start and after "Создать новый тест".

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "document/edited_document.h"
#include "editor/form.h"
#include "editor_page.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

QString helpText() {
    QFile file(QStringLiteral(VOPRALIS_HELP_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The cells of the settings table (the first table of the section "settings"), one row a
// setting, without the heading.
QList<QStringList> settingRows(const QString& help) {
    const qsizetype section = help.indexOf(QStringLiteral("<a name=\"settings\">"));
    if (section < 0) return {};
    const qsizetype end = help.indexOf(QStringLiteral("</table>"), section);
    const QString html = help.mid(section, end - section);
    QList<QStringList> rows;
    static const QRegularExpression row(QStringLiteral("<tr>(<td>.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    for (const auto& r : row.globalMatch(html)) {
        QStringList cells;
        for (const auto& c : cell.globalMatch(r.captured(1))) cells << c.captured(1);
        rows << cells;
    }
    return rows;
}

QStringList fieldTexts(const EditorPage& page) {
    return {page.EdNumAns->text(), page.EdTime->text(), page.EdBall4->text(), page.EdBall3->text(),
            page.EdBall2->text()};
}

}  // namespace

class TestHelpText : public QObject {
    Q_OBJECT
private slots:
    void settingDefaultsAreTheWindows() {
        const QList<QStringList> rows = settingRows(helpText());
        QCOMPARE(rows.size(), SettingCount);
        QTemporaryDir dir;
        TTestForm form(dir.path() + u'/');
        const EditorPage page(form);
        QStringList atStart;
        QStringList afterNewTest;
        for (const QStringList& cells : rows) {
            QCOMPARE(cells.size(), 4);
            atStart << cells[2];
            afterNewTest << cells[3];
        }
        QCOMPARE(atStart, fieldTexts(page));
        page.mnuNew->trigger();
        QCOMPARE(afterNewTest, fieldTexts(page));
    }

    // "В верхней строке окна — меню ...": every menu the window shows, by its title.
    void everyMenuOfTheWindowIsNamed() {
        const QString help = helpText();
        QTemporaryDir dir;
        TTestForm form(dir.path() + u'/');
        int shown = 0;
        for (QAction* menu : form.menuBar()->actions()) {
            if (!menu->isVisible() || menu->isSeparator()) continue;
            ++shown;
            QVERIFY2(help.contains(u'«' + menu->text() + u'»'), qPrintable(menu->text()));
        }
        QVERIFY(shown >= 2);
    }

    // The keys table names the keys of the question list and of the search as their actions
    // have them.
    void keysOfTheListAndTheSearchAreListed_data() {
        QTest::addColumn<QString>("action");
        for (const char* name : {"mnuOverview", "mnuMoveUp", "mnuMoveDown", "mnuCopyQuestion",
                                 "mnuFind", "mnuReplace"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void keysOfTheListAndTheSearchAreListed() {
        QFETCH(QString, action);
        QTemporaryDir dir;
        TTestForm form(dir.path() + u'/');
        const EditorPage page(form);
        QAction* command = page.action(action);
        QVERIFY(command);
        const QString row = QStringLiteral("<tr><td>%1</td><td>Сервис → %2</td></tr>")
                                .arg(command->shortcut().toString(), command->text());
        QVERIFY2(helpText().contains(row), qPrintable(row));
    }

    void figuresInTheTextAreTheProgramsOwn() {
        const QString help = helpText();
        QVERIFY(help.contains(QStringLiteral("до %1 вопросов").arg(MaxQuestions)));
        QVERIFY(help.contains(QStringLiteral("не больше %1 вопросов").arg(MaxQuestions)));
        // "не короче четырёх знаков": the shortest name that counts as a picture.
        QVERIFY(help.contains(QStringLiteral("не короче четырёх знаков")));
        QVERIFY(!HasPictureName("a.b"));
        QVERIFY(HasPictureName("a.bm"));
        QVERIFY(!IsShowablePictureName("sub/рисунок.bmp"));
    }
};

QTEST_MAIN(TestHelpText)
#include "test_help_text.moc"

// The window laid out for the screen: run once per screen size; each run checks the rows
// of the table that belong to its screen.

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/form.h"
#include "editor/layout_scaling.h"
#include "editor_page.h"
#include "icon/program_icon.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

// Builds one form on the primary screen in initTestCase, and the slots after it share that form.
// kTable is the data: controls_data makes rows of the entries that forScreen accepts, and controls
// finds the widget by object name and reads its value through valueOf. The other slots check what
// a table of numbers cannot hold, such as focus order, fonts, icon pixels and captions that fit.
// Qt Test runs slots in the order of declaration and the form keeps its changes, so createdState
// must come before captionsFitTheirBoxes, which sets the texts of Label1 and Label2.
enum Property { Top, Left, Width, Height, FontSize };

// Positions are relative to the parent widget. The font size is in points; Qt gives -1 for a font
// sized in pixels, so such a font fails its row.
int valueOf(QWidget* w, Property p) {
    switch (p) {
        case Top:
            return w->y();
        case Left:
            return w->x();
        case Width:
            return w->width();
        case Height:
            return w->height();
        case FontSize:
            return w->font().pointSize();
    }
    return -1;
}

// At 900x705 both factors are 1, so those rows hold the base layout itself. At 1024x768 they are
// 1024/900 and 738/675: RadioGroup1 gets a width of 45 * 1.1378 = 51.2, hence 51, and a top of 335
// * 1.0933 = 366.3, hence 366. Font sizes follow the vertical factor: 14 gives 15.3 and so 15,
// where the horizontal one would give 16.
struct Expectation {
    QSize screen;  // a width of 0 matches every screen; a height of 0 every height
    const char* control;
    Property property;
    int value;
};

// Values that the window must have on each screen, scaled from the base layout.
const Expectation kTable[] = {
    {{900, 705}, "StText", Top, 144},
    {{900, 705}, "StText", Left, 8},
    {{900, 705}, "StText", Width, 529},
    {{900, 705}, "StText", Height, 193},
    {{900, 705}, "StText", FontSize, 12},
    {{900, 705}, "StText5", Top, 536},
    {{900, 705}, "RadioGroup1", Top, 335},
    {{900, 705}, "RadioGroup1", Width, 45},
    {{900, 705}, "RadioGroup1", Height, 249},
    {{900, 705}, "RadioGroup1", FontSize, 14},
    {{900, 705}, "Label1", Top, 80},
    {{900, 705}, "Label2", Top, 112},
    {{900, 705}, "Label6", Width, 393},
    {{900, 705}, "Label6", Height, 41},
    {{900, 705}, "LbNumAns", Height, 33},
    {{900, 705}, "EdBall2", Left, 584},
    {{900, 705}, "Image1", Top, 32},
    {{900, 705}, "Image1", Width, 337},
    {{900, 705}, "Image1", Height, 249},

    {{1024, 768}, "StText1", Top, 376},
    {{1024, 768}, "StText1", Left, 55},
    {{1024, 768}, "StText1", Width, 930},
    {{1024, 768}, "StText1", Height, 46},
    {{1024, 768}, "StText1", FontSize, 13},
    {{1024, 768}, "RadioGroup1", Top, 366},
    {{1024, 768}, "RadioGroup1", Width, 51},
    {{1024, 768}, "RadioGroup1", Height, 272},
    {{1024, 768}, "RadioGroup1", FontSize, 15},
    {{1024, 768}, "EdBall2", Top, 647},
    {{1024, 768}, "EdBall2", Left, 664},
    {{1024, 768}, "EdBall2", Width, 46},
    {{1024, 768}, "EdBall2", Height, 26},
    {{1024, 768}, "EdBall2", FontSize, 11},
    {{1024, 768}, "Label6", Top, 48},
    {{1024, 768}, "Label6", Left, 0},
    {{1024, 768}, "Label6", Width, 447},
    {{1024, 768}, "Label6", FontSize, 17},
    {{1024, 768}, "Image1", Width, 383},
    {{1024, 768}, "Image1", Left, 621},

    {{800, 600}, "Label1", Top, 68},
    {{800, 600}, "Label1", Width, 221},
    {{800, 600}, "Label1", Height, 21},
    {{800, 600}, "Label1", FontSize, 12},
    {{800, 600}, "StText", Top, 122},
    {{800, 600}, "StText", Left, 7},
    {{800, 600}, "StText", Width, 470},
    {{800, 600}, "StText", Height, 163},
    {{800, 600}, "StText", FontSize, 10},
    {{800, 600}, "LbNumAns", Top, 493},
    {{800, 600}, "LbNumAns", Left, 7},
    {{800, 600}, "LbNumAns", Width, 58},
    {{800, 600}, "LbNumAns", Height, 28},
    {{800, 600}, "LbNumAns", FontSize, 8},
    {{800, 600}, "Label6", Top, 48},

    // Exact halves go to the even neighbour.
    {{1125, 0}, "LbTime", Left, 152},
    {{1125, 0}, "LbTime", Width, 62},
    {{1125, 0}, "LbBall4", Width, 62},
    {{1125, 0}, "LbBall3", Width, 62},
    {{1125, 0}, "LbBall2", Width, 62},
    // Products that only come near a half are decided by the stored factor.
    {{810, 0}, "RadioGroup1", Width, 41},
    {{910, 0}, "RadioGroup1", Width, 45},

    // Never scaled.
    {{0, 0}, "ToolBar1", Height, 41},
    {{0, 0}, "ToolBar1", Top, 0},
    {{0, 0}, "SpeedButton1", Height, 22},
    {{0, 0}, "SpeedButton6", Width, 23},
    {{0, 0}, "SpeedButton4", Left, 134},
    {{0, 0}, "SpeedButton6", Left, 111},
    {{0, 0}, "Label1", Left, 0},
    {{0, 0}, "Label2", Left, 0},
    {{0, 0}, "RadioGroup1", Left, 0},
};

// The enum value is the index, so the names must stand in the order of the enumerators. A new
// property needs its name here and its case in valueOf.
const char* propertyName(Property p) {
    const char* names[] = {"Top", "Left", "Width", "Height", "FontSize"};
    return names[p];
}

// Width and height are matched apart, with 0 as the wildcard: {1125, 0} takes part on a 1125-wide
// screen of whatever height.
bool forScreen(const Expectation& e, QSize screen) {
    return (e.screen.width() == 0 || e.screen.width() == screen.width()) &&
           (e.screen.height() == 0 || e.screen.height() == screen.height());
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the page helper made from the form goes first, then
    // the form, and the directory whose path the form was given goes last.
    QTemporaryDir m_dir;
    std::unique_ptr<TTestForm> m_form;
    std::unique_ptr<EditorPage> m_page;

    QWidget* control(const char* name) { return m_form->findChild<QWidget*>(QLatin1String(name)); }

private slots:
    // The compare retries because a window manager may size a window some time after it is
    // exposed, and the slots below measure the settled geometry. If this slot fails, Qt Test does
    // not run the test functions.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_form = std::make_unique<TTestForm>(m_dir.path() + u'/');
        m_page = std::make_unique<EditorPage>(*m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const QRect area = m_form->screen()->availableGeometry();
        QTRY_COMPARE(m_form->frameGeometry(), area);
    }

    // The vertical factor takes 30 off the screen height first: 768 gives 738 / 675 = 1.0933. The
    // whole screen counts here, not the available area that the frame is compared with in
    // initTestCase.
    void factors() {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(m_form->ScaleX(), double(screen.width()) / 900);
        QCOMPARE(m_form->ScaleY(), double(screen.height() - 30) / 675);
    }

    // Entries for other screens are left out while the rows are made, so they do not show up as
    // skipped. A row is named like "1024x768 Label6.Top". The enum travels as int, so it needs no
    // metatype.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("property");
        QTest::addColumn<int>("expected");
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        for (const Expectation& e : kTable) {
            if (!forScreen(e, screen)) continue;
            QTest::addRow("%dx%d %s.%s", screen.width(), screen.height(), e.control,
                          propertyName(e.property))
                << QString::fromLatin1(e.control) << int(e.property) << e.value;
        }
    }

    // The lookup is checked first, so a control renamed in the form fails with its name and
    // valueOf is not given null.
    void controls() {
        QFETCH(QString, name);
        QFETCH(int, property);
        QFETCH(int, expected);
        QWidget* w = control(qPrintable(name));
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(valueOf(w, Property(property)), expected);
    }

    // With a frame 1024 wide and a picture box 383 wide the left edge is 1024 - 383 - 20 = 621,
    // the number the table has for that screen. The retry allows for a position set later through
    // the event loop.
    void pictureBoxKeepsToTheRightSide() {
        QTRY_COMPARE(m_page->Image1->x(),
                     m_form->frameGeometry().width() - m_page->Image1->width() - 20);
    }

    // The window's icon in every size it carries is the icon as drawn (at ratio 1: the
    // icon at other ratios is test_hidpi's).
    void windowIconIsTheDrawnIcon_data() {
        QTest::addColumn<int>("size");
        for (int size : glyphs::ProgramIconSizes) QTest::addRow("%d", size) << size;
    }

    // QImage compares formats as well as pixels, so both sides are brought to ARGB32 first;
    // otherwise equal pictures stored differently could count as different.
    void windowIconIsTheDrawnIcon() {
        QFETCH(int, size);
        QCOMPARE(m_form->windowIcon()
                     .pixmap(QSize(size, size), 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32),
                 glyphs::ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32));
    }

    // Shrinks the window by 100 by 80 and restores it. A layout that scaled the already rounded
    // values of the previous pass would gather rounding errors and could end a pixel or a point
    // away from the first one.
    void resizingReturnsToTheFirstLayout() {
        const QWidget* w = m_page->StText3;
        const QRect before = w->geometry();
        const int fontBefore = w->font().pointSize();
        const QSize size = m_form->size();
        m_form->setFixedSize(size - QSize(100, 80));
        m_form->setFixedSize(size);
        QCOMPARE(w->geometry(), before);
        QCOMPARE(w->font().pointSize(), fontBefore);
        QTRY_COMPARE(m_page->Image1->x(),
                     m_form->frameGeometry().width() - m_page->Image1->width() - 20);
    }

    // Needs the form as it was made. The edit boxes show 10, 45, 90, 75 and 60 while the document
    // is unmodified, so filling them at start must not count as a change. Item index -1 means that
    // no radio item is chosen.
    void createdState() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Редактор тестов"));
        QCOMPARE(m_page->Label2->text(), QStringLiteral("Вопрос"));
        QVERIFY(m_page->Label1->text().isEmpty());
        QVERIFY(m_page->Label6->text().isEmpty());
        QCOMPARE(m_page->RadioGroup1->itemIndex(), -1);
        QVERIFY(!m_page->SpeedButton6->isEnabled());
        QVERIFY(!m_page->SpeedButton4->isEnabled());
        for (QWidget* b : {m_page->SpeedButton1, m_page->SpeedButton2, m_page->SpeedButton3,
                           m_page->SpeedButton5, m_page->SpeedButton7})
            QVERIFY(b->isEnabled());
        const QStringList defaults = {m_page->EdNumAns->text(), m_page->EdTime->text(),
                                      m_page->EdBall4->text(), m_page->EdBall3->text(),
                                      m_page->EdBall2->text()};
        QCOMPARE(defaults, QStringList({"10", "45", "90", "75", "60"}));
        const TestDocument& doc = m_page->document();
        QCOMPARE(doc.QuestionCount, 0);
        QCOMPARE(doc.CurrentQuestion, 0);
        QVERIFY(!doc.Modified);
        QCOMPARE(doc.settings, TestSettings{});
        QVERIFY(!(m_form->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // The window's controls are made with its font as the application's; the menus'
    // drop-downs and the dialogs must still get the desktop's font.
    void dialogsKeepTheDesktopsFont() {
        const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QCOMPARE(QApplication::font().family(), desktop.family());
        QCOMPARE(QApplication::font().pointSizeF(), desktop.pointSizeF());
        // Made without a parent, so its font comes from the application and not from the form.
        QMessageBox box;
        QCOMPARE(box.font().family(), desktop.family());
        // A change of the desktop's theme brings its font back, as Qt does by itself for a
        // program that never set one.
        QApplication::setFont(QFont(QStringLiteral("Nimbus Mono PS"), 20));
        // Sent directly rather than posted, so the form has handled it before the compares below
        // run.
        QEvent themeChange(QEvent::ThemeChange);
        QApplication::sendEvent(m_form.get(), &themeChange);
        QCOMPARE(QApplication::font().family(), desktop.family());
        QCOMPARE(QApplication::font().pointSizeF(), desktop.pointSizeF());
    }

    // focusWidget() can be null until the window is active, hence the wait. Twelve controls take
    // eleven key presses, and a wrong stop is reported at the step where the order first breaks.
    // Tab has to leave the text boxes too, not be typed into them.
    void tabOrder() {
        QWidget* const order[] = {m_page->EdNumAns, m_page->EdTime,  m_page->EdBall4,
                                  m_page->EdBall3,  m_page->EdBall2, m_page->StText,
                                  m_page->Label6,   m_page->StText1, m_page->StText2,
                                  m_page->StText3,  m_page->StText4, m_page->StText5};
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        order[0]->setFocus();
        for (size_t i = 0; i + 1 < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i + 1]->objectName());
        }
    }

    void accessibleNames() {
        const QList<QWidget*> named = {
            m_page->StText,       m_page->StText1,      m_page->StText5,
            m_page->Label6,       m_page->EdNumAns,     m_page->EdBall2,
            m_page->SpeedButton1, m_page->SpeedButton4, m_page->RadioGroup1};
        for (QWidget* w : named)
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(m_page->SpeedButton7->accessibleName(), QStringLiteral("Вставить вопрос"));
        QCOMPARE(m_page->StText3->accessibleName(), QStringLiteral("Ответ 3"));
    }

    // Every caption in its box whole, on every screen: the labels with their longest texts
    // and the radio items with their indicators.
    void captionsFitTheirBoxes() {
        m_page->Label1->setText(QStringLiteral("Всего вопросов: 100"));
        m_page->Label2->setText(QStringLiteral("Вопрос: 100"));
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const qreal ratio = m_form->devicePixelRatio();
        QDir().mkpath(QStringLiteral(VOPRALIS_SCREENSHOT_DIR));
        m_form->grab().save(QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/layout_%1x%2%3.png")
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(ratio == 1.0 ? QString() : QStringLiteral("@%1x").arg(ratio)));
        // Overflows are gathered and reported together, so one run names the captions that do not
        // fit.
        QStringList overflowing;
        for (QLabel* label : m_form->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible()) continue;
            QString text = label->text();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // The rectangle is far larger than the text and no wrap flag is passed, so the result
            // is the width of the longest line and the height of the lines as the text breaks
            // them.
            const QSize needed =
                QFontMetrics(label->font())
                    .boundingRect(QRect(0, 0, 10000, 10000), label->alignment(), text)
                    .size();
            if (needed.width() > label->contentsRect().width() ||
                needed.height() > label->contentsRect().height())
                overflowing << QStringLiteral("%1 needs %2x%3 in %4x%5")
                                   .arg(label->objectName())
                                   .arg(needed.width())
                                   .arg(needed.height())
                                   .arg(label->contentsRect().width())
                                   .arg(label->contentsRect().height());
        }
        for (int i = 0; i < m_page->RadioGroup1->count(); ++i) {
            QRadioButton* item = m_page->RadioGroup1->button(i);
            // The circle, the space after it and the caption's ink.
            QStyleOptionButton option;
            option.initFrom(item);
            // right() is the last column the ink covers, so 1 is added to get a width: ink in
            // columns 0 to 9 needs 10.
            const int needed =
                item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, item) +
                item->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, item) +
                item->fontMetrics().boundingRect(item->text()).right() + 1;
            if (needed > item->width() || item->fontMetrics().height() > item->height())
                overflowing << QStringLiteral("%1 needs %2 in %3")
                                   .arg(item->objectName())
                                   .arg(needed)
                                   .arg(item->width());
        }
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral("; "))));
    }

    // 1125 / 900 is exactly 1.25, so 122 and 50 give true halves, 152.5 and 62.5, which go down to
    // the even 152 and 62, while 61 * 1.5 = 91.5 goes up to 92.
    void roundingOfExactProducts_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("expected");
        QTest::newRow("152.5 to even") << 122 << ScaleXFor(1125) << 152;
        QTest::newRow("62.5 to even") << 50 << ScaleXFor(1125) << 62;
        QTest::newRow("91.5 to even") << 61 << 1.5 << 92;
        // As a tie, 40.5 would go to the even 40. The double nearest to 0.9 lies slightly above
        // it, so the product is over the half and 41 is expected. A product rounded to double
        // would lose that excess, so the rounding has to look at it more finely.
        QTest::newRow("just above 40.5") << 45 << ScaleXFor(810) << 41;
        // The mirror case: the stored 910 / 900 lies slightly below its true value, so the product
        // goes to 45, where a tie at 45.5 would go to the even 46.
        QTest::newRow("just below 45.5") << 45 << ScaleXFor(910) << 45;
        QTest::newRow("factor one") << 817 << 1.0 << 817;
        QTest::newRow("zero") << 0 << 1.7 << 0;
    }

    void roundingOfExactProducts() {
        QFETCH(int, base);
        QFETCH(double, factor);
        QFETCH(int, expected);
        QCOMPARE(ScaleValue(base, factor), expected);
    }
};

QTEST_MAIN(TestLayout)
#include "test_layout.moc"

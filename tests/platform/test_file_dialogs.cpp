// The real file dialogs, as a teacher meets them: a name typed without an extension, the
// file type chosen in the dialog, and a size at which every column can be read. A timer
// plays the teacher at the dialog with real key presses.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "platform/file_dialog.h"

using namespace vopralis;

namespace {

// Runs `user` on the file dialog once it is open.
void atTheDialog(const std::function<void(QFileDialog&)>& user) {
    // Execute blocks until the dialog closes, so the key presses have to come from inside its
    // event loop. A repeating timer, started before Execute, polls until the active modal widget
    // is a visible file dialog.
    auto* timer = new QTimer(qApp);
    // The callback is captured by value because atTheDialog returns before the first tick.
    // Whatever the callback itself holds by reference must live until Execute returns.
    QObject::connect(timer, &QTimer::timeout, [timer, user] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stop before running the callback: it handles events itself, and another tick would start
        // it a second time on the same dialog. deleteLater is used because this code runs inside
        // the timer's own signal.
        timer->stop();
        timer->deleteLater();
        user(*dialog);
    });
    timer->start(20);
}

void writeFile(const QString& path) {
    // The local QFile closes when the function returns, so the contents are written out before a
    // dialog lists the folder.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("10 45 90 75 60\r\n");
}

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void typedName_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("defaultExt");
        // The same number serves as the expected filterIndex, since each press moves one type down
        // from the first.
        QTest::addColumn<int>("typeSteps");  // Down presses in the file type box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Descriptions and patterns alternate between the bars, so here type 0 is *.txt and type 1
        // is *.dat.
        const QString open =
            QStringLiteral("Текстовый файл теста|*.txt|Кодированный файл теста|*.dat");
        // The coded type comes first here, so one Down press leads to *.txt, the reverse of the
        // open filter.
        const QString save = QStringLiteral("Кодированный файл теста|*.dat|Текстовый файл|*.txt");
        const QString pictures = QStringLiteral(
            "Все рисунки|*.jpg;*.bmp|Рисунки JPEG|*.jpg;*.jpeg|Точечные рисунки|*.bmp");
        // The kinds travel as int to fit the "kind" column; typedName casts them back.
        const int o = int(FileDialogKind::Open);
        const int s = int(FileDialogKind::Save);
        const int p = int(FileDialogKind::OpenPicture);
        QTest::newRow("open: an existing file without extension as it is")
            << o << open << "txt" << 0 << "plain"
            << "plain";
        QTest::newRow("open: a name that does not exist gets the type's extension")
            << o << open << "txt" << 0 << "absent"
            << "absent.txt";
        // The default extension is still "txt", yet one step down to *.dat must give "absent.dat":
        // the chosen type outranks the default.
        QTest::newRow("open: the coded type chosen") << o << open << "txt" << 1 << "absent"
                                                     << "absent.dat";
        QTest::newRow("open: a name with an extension as it is")
            << o << open << "txt" << 0 << "absent.abc"
            << "absent.abc";
        QTest::newRow("save: the first type, coded") << s << save << "dat" << 0 << "test"
                                                     << "test.dat";
        QTest::newRow("save: the plain type chosen") << s << save << "dat" << 1 << "test"
                                                     << "test.txt";
        // Unlike opening, saving does not keep the bare name of an existing file: "plain" is in
        // the folder, and the result is still "plain.txt".
        QTest::newRow("save: over an existing file without extension")
            << s << save << "dat" << 1 << "plain"
            << "plain.txt";
        QTest::newRow("save: a name with an extension as it is")
            << s << save << "dat" << 1 << "test.abc"
            << "test.abc";
        // Type 0 lists *.jpg and *.bmp, which leaves no single extension to add, and the default
        // extension is empty, so the name stays bare.
        QTest::newRow("picture: a type of several extensions adds none")
            << p << pictures << "" << 0 << "absent"
            << "absent";
        QTest::newRow("picture: a type of one extension adds it")
            << p << pictures << "" << 2 << "absent"
            << "absent.bmp";
    }

    void typedName() {
        QFETCH(int, kind);
        QFETCH(QString, filter);
        QFETCH(QString, defaultExt);
        QFETCH(int, typeSteps);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // This is the one file in the folder. The rows that type "plain" rely on it existing, and
        // those that type "absent" on nothing else being there.
        writeFile(dir.filePath("plain"));
        FileDialog dialog{FileDialogKind(kind)};
        dialog.setFilter(filter);
        dialog.setDefaultExt(defaultExt);
        dialog.setInitialDir(dir.path());
        atTheDialog([&](QFileDialog& d) {
            // These object names belong to the widgets inside Qt's own dialog, so the lookup works
            // only while the dialog is built from Qt widgets.
            auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(types && name);
            types->setFocus();
            for (int i = 0; i < typeSteps; ++i) QTest::keyClick(types, Qt::Key_Down);
            name->setFocus();
            // Clearing first makes the typed text the whole name, whatever the field held after
            // the type was changed.
            name->clear();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(dialog.Execute(nullptr));
        // The dialog reports a full path, so the bare expected name is joined to the temporary
        // folder before comparing.
        QCOMPARE(dialog.fileName(), QDir(dir.path()).filePath(expected));
        QCOMPARE(dialog.filterIndex(), typeSteps);
    }

    // Sizes are collected while the dialog is open and checked after Execute has returned, when
    // the callback has already cancelled it.
    void columnsCanBeRead() {
        QTemporaryDir dir;
        writeFile(dir.filePath("Кодированный тест по физике.dat"));
        FileDialog dialog{FileDialogKind::Open};
        dialog.setFilter(QStringLiteral("Все файлы|*"));
        dialog.setInitialDir(dir.path());
        QSize size;
        QList<int> widths;
        QList<int> needed;
        QStringList texts;
        atTheDialog([&](QFileDialog& d) {
            auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            // Qt's file model reads the folder in the background. Row 0 can be measured only once
            // the single file has arrived.
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
            // Lets layout work queued by the new row finish, so the widths read below are the
            // settled ones.
            QApplication::processEvents();
            size = d.size();
            const QModelIndex file = view->model()->index(0, 0, view->rootIndex());
            for (int column = 0; column < view->header()->count(); ++column) {
                const QString text = file.siblingAtColumn(column).data().toString();
                // Actual and needed widths are appended in step, one pair per column. With a
                // 16-pixel icon, a name 200 pixels wide needs 200 + 16 + 8 = 224, or the header's
                // own hint if that is larger.
                widths << view->header()->sectionSize(column);
                // The text and the header's, with room for the name's icon.
                needed << std::max(view->fontMetrics().horizontalAdvance(text) +
                                       (column == 0 ? view->iconSize().width() + 8 : 0),
                                   view->header()->sectionSizeHint(column));
                texts << text;
            }
            d.grab().save(QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/open_dialog.png"));
            d.reject();
        });
        // Written below the callback but run before it, since the callback waits for Execute; the
        // folder therefore exists when the screenshot is saved.
        QDir().mkpath(QStringLiteral(VOPRALIS_SCREENSHOT_DIR));
        QVERIFY(!dialog.Execute(nullptr));
        QVERIFY2(size.width() >= 800, qPrintable(QString::number(size.width())));
        // Also guards the loop below, which would pass without checking anything if no widths had
        // been collected.
        QCOMPARE(widths.size(), 4);
        // arg fills the lowest marker left, so the calls go column, width, need, text, although %4
        // stands second in the message. The cell text goes in last, so a percent sign in it cannot
        // be taken for a marker.
        for (int column = 0; column < widths.size(); ++column)
            QVERIFY2(widths[column] >= needed[column],
                     qPrintable(QStringLiteral("column %1 (%4): %2 < %3")
                                    .arg(column)
                                    .arg(widths[column])
                                    .arg(needed[column])
                                    .arg(texts[column])));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"

// Start-up benchmark child with Qt alone: a bare window, or a plain window with as many
// controls as the editor window. Linked against Qt Widgets only, so it loads what any Qt
// program loads and nothing of the editor's.
//
//   bench_startup_plain bare|plain SPAWNED_NS

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <string>

#include "startup_child.h"

namespace {

QIcon plainGlyph(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The same kinds and numbers of controls as the editor window, with Qt's defaults.
void showPlainWindow() {
    auto* window = new QMainWindow;
    QMenu* work = window->menuBar()->addMenu(QStringLiteral("Работа с тестом"));
    for (const char* item :
         {"Создать новый тест", "Открыть файл ", "Сохранить как...", "Сохранить вопросы"})
        work->addAction(QString::fromUtf8(item));
    work->addSeparator();
    work->addAction(QStringLiteral("Выход"));
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("Справка"));
    help->addAction(QStringLiteral("Как пользоваться программой"));
    help->addAction(QStringLiteral("О программе"));

    auto* surface = new QWidget;
    auto* layout = new QVBoxLayout(surface);
    auto* tools = new QWidget;
    auto* toolsLayout = new QHBoxLayout(tools);
    for (int i = 0; i < 7; ++i) {
        auto* button = new QToolButton;
        button->setIcon(plainGlyph(QColor::fromHsv(i * 50, 200, 200)));
        button->setToolTip(QStringLiteral("Кнопка %1").arg(i + 1));
        toolsLayout->addWidget(button);
    }
    layout->addWidget(tools);
    layout->addWidget(new QLineEdit);
    for (const char* text : {"Вопрос", ""}) layout->addWidget(new QLabel(QString::fromUtf8(text)));
    layout->addWidget(new QLabel);  // the picture
    layout->addWidget(new QPlainTextEdit);
    auto* radios = new QWidget;
    auto* radiosLayout = new QVBoxLayout(radios);
    auto* group = new QButtonGroup(radios);
    for (int k = 1; k <= 5; ++k) {
        auto* radio = new QRadioButton(QStringLiteral("%1)").arg(k));
        group->addButton(radio, k);
        radiosLayout->addWidget(radio);
        layout->addWidget(new QPlainTextEdit);
    }
    layout->addWidget(radios);
    auto* settings = new QWidget;
    auto* settingsLayout = new QHBoxLayout(settings);
    for (const char* caption : {"Задавать вопросов", "Время", "\"5\"", "\"4\"", "\"3\""}) {
        settingsLayout->addWidget(new QLabel(QString::fromUtf8(caption)));
        settingsLayout->addWidget(new QLineEdit(QStringLiteral("10")));
    }
    layout->addWidget(settings);
    for (int i = 0; i < 4; ++i) new QObject(window);  // the dialogs' settings objects
    window->setCentralWidget(surface);
    window->show();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    const long long spawnedNs = std::stoll(argv[2]);
    QApplication app(argc, argv);
    startup_bench::FirstPaint firstPaint(spawnedNs);
    app.installEventFilter(&firstPaint);
    if (bare)
        (new QWidget)->show();
    else
        showPlainWindow();
    return app.exec();
}

// The user's own C library categories survive the Russian locale on a system that has no
// Russian C library locale (only C.UTF-8, as a fresh Debian): taking the environment as a
// whole would fail there and leave every category at "C".

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <clocale>

#include "app/startup.h"

class TestUserLocaleKept : public QObject {
    Q_OBJECT
private slots:
    void userCategoriesHold() {
        for (int category : {LC_CTYPE, LC_COLLATE, LC_NUMERIC})
            QCOMPARE(QByteArray(std::setlocale(category, nullptr)), QByteArray("C.UTF-8"));
    }

    void qtStillSpeaksRussian() { QCOMPARE(QLocale::system().name(), QStringLiteral("ru_RU")); }
};

int main(int argc, char** argv) {
    qunsetenv("LC_ALL");
    qputenv("LANG", "C.UTF-8");
    vopralis::UseRussianLocale();
    QApplication app(argc, argv);
    TestUserLocaleKept test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_user_locale_kept.moc"

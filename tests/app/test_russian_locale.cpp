// Russian in Qt's own views whatever the user's locale: the program's start, with LANG and
// LC_ALL set to English before the application is made, as a user's session may have them.

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTest>

#include "app/startup.h"

class TestRussianLocale : public QObject {
    Q_OBJECT
private slots:
    void systemLocaleIsRussian() {
        const QLocale system = QLocale::system();
        QCOMPARE(system.name(), QStringLiteral("ru_RU"));
        QCOMPARE(system.toString(QDate(2026, 3, 5), QStringLiteral("d MMMM")),
                 QStringLiteral("5 марта"));
        QVERIFY2(system.formattedDataSize(16).contains(QStringLiteral("байт")),
                 qPrintable(system.formattedDataSize(16)));
        QCOMPARE(QLocale().name(), QStringLiteral("ru_RU"));
    }

    void otherCategoriesStayTheUsers() {
        QCOMPARE(qgetenv("LANG"), QByteArray("en_US.UTF-8"));
        QVERIFY(!qEnvironmentVariableIsSet("LC_ALL"));
        QVERIFY(!qEnvironmentVariableIsSet("LC_NUMERIC"));
    }
};

int main(int argc, char** argv) {
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    vopralis::UseRussianLocale();
    QApplication app(argc, argv);
    vopralis::InstallRussianTranslation(app);
    TestRussianLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_russian_locale.moc"

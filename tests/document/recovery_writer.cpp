// Writes large recovery copies into the folder given, one after another, until it is killed.

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "document/recovery_copies.h"
#include "recovery_test_document.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    vopralis::RecoveryStore store(QString::fromLocal8Bit(argv[1]));
    const vopralis::TestDocument doc =
        vopralis::testing::recoveryTestDocument(100, vopralis::testing::LargeTextSize);
    for (;;) {
        // Tells the test that a copy is begun, so that it can kill this process within it.
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
        if (!store.write(doc, QStringLiteral("large"), QDateTime::currentDateTimeUtc(), nullptr))
            return 1;
    }
}

// Build step: turns a plain sample test into its scrambled twin through the program's own
// reader and writer, so that the shipped file is exactly what the editor writes.
//   scramble_sample PLAIN.txt OUT.dat

#include <QFile>
#include <QString>
#include <cstdio>

#include "document/file_format.h"

using namespace vopralis;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "scramble_sample: %s\n", qUtf8Printable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail(QStringLiteral("usage: scramble_sample PLAIN.txt OUT.dat"));
    const QString plainName = QString::fromLocal8Bit(argv[1]);
    const QString outName = QString::fromLocal8Bit(argv[2]);
    if (VariantForFileName(plainName) != TestFileVariant::Plain ||
        VariantForFileName(outName) != TestFileVariant::Scrambled)
        return fail(QStringLiteral("the input must be a plain test, the output a scrambled one"));

    QFile plain(plainName);
    if (!plain.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(plainName, plain.errorString()));
    TestDocument doc;
    TestFileReader reader(plain, TestFileVariant::Plain);
    if (!reader.ReadTestHeader(doc.settings) ||
        !reader.ReadTestRecords(doc.table, doc.QuestionCount))
        return fail(QStringLiteral("%1, line %2: %3")
                        .arg(plainName)
                        .arg(reader.errorLine())
                        .arg(reader.errorString()));

    QString error;
    if (!WriteTestFile(doc, outName, &error)) return fail(error);
    return 0;
}

// Build step: turns a plain sample test into its scrambled twin through the program's own
// reader and writer, so that the shipped file is exactly what the editor writes.
//   scramble_sample PLAIN.txt OUT.dat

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

    TestFileError readError;
    std::optional<TestFileContent> content = ReadTestFile(plainName, &readError);
    if (!content)
        return fail(QStringLiteral("%1, line %2: %3")
                        .arg(plainName)
                        .arg(readError.line)
                        .arg(readError.message));
    TestDocument doc;
    TakeOverTest(doc, std::move(*content));

    QString error;
    if (!WriteTestFile(doc, outName, &error)) return fail(error);
    return 0;
}

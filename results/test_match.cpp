/*
 * Compares the SHA-256 recorded in an attempt with that of the test file now in the folder.
 * match() rejects unusable records first, then asks digestOf(), which hashes a file on first
 * request and answers from m_digests afterwards.
 */
#include "results/test_match.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "core/regular_file.h"

namespace vopralis {

namespace {

// As large as any test file the reader opens.
constexpr qint64 MaxTestBytes = 16LL * 1024 * 1024;

// Keeps a name from leaving the folder: "../x" is refused for its slash. The backslash is refused
// on every platform, even where it is an ordinary character.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

}  // namespace

QString TestMatchText(TestMatch match) {
    switch (match) {
        case TestMatch::Changed:
            return QStringLiteral("тест изменён после попытки");
        case TestMatch::Missing:
            return QStringLiteral("тест не найден");
        case TestMatch::Same:
        case TestMatch::Unchecked:
            break;
    }
    return {};
}

TestDigests::TestDigests(QString testsFolder) : m_folder(std::move(testsFolder)) {}

TestMatch TestDigests::match(const AttemptRecord& record) {
    if (record.testSha256.isEmpty() || !IsPlainFileName(record.testFileName))
        return TestMatch::Unchecked;
    const QString digest = digestOf(record.testFileName);
    // An empty digest stands for any failure to open or read the file, so an oversized test also
    // counts as Missing.
    if (digest.isEmpty()) return TestMatch::Missing;
    return digest.compare(record.testSha256, Qt::CaseInsensitive) == 0 ? TestMatch::Same
                                                                       : TestMatch::Changed;
}

QString TestDigests::digestOf(const QString& fileName) {
    const auto known = m_digests.constFind(fileName);
    // Failures are remembered too, as empty digests. A file changed or added during this object's
    // life is not noticed.
    if (known != m_digests.cend()) return *known;
    QString digest;
    QFile file;
    if (OpenRegularFile(QDir(m_folder).filePath(fileName), MaxTestBytes, file).outcome ==
        RegularFileOpening::Outcome::Opened) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // addData() returns false when reading fails, which leaves the digest empty instead of
        // that of a partial file.
        if (hash.addData(&file)) digest = QString::fromLatin1(hash.result().toHex());
    }
    m_digests.insert(fileName, digest);
    return digest;
}

}  // namespace vopralis

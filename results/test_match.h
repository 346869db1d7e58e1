#pragma once
// Whether a test is still the one a pupil's attempt was made at: its file, found by name in
// the tests folder, has the digest the attempt recorded.

#include <QHash>
#include <QString>

#include "results/attempt_record.h"

namespace vopralis {

enum class TestMatch {
    Same,       // the test file has the digest of the attempt
    Changed,    // it has another: "тест изменён после попытки"
    Missing,    // no readable test file of that name in the tests folder
    Unchecked,  // the attempt names no digest or no usable file name
};

// The words shown beside an attempt; empty for Same and Unchecked.
QString TestMatchText(TestMatch match);

// Digests of the test files of one tests folder, each file read once however many attempts
// name it. A name from a result file is taken only as a plain file name in that folder.
class TestDigests {
public:
    explicit TestDigests(QString testsFolder);

    TestMatch match(const AttemptRecord& record);

private:
    QString digestOf(const QString& fileName);  // lower-case hex; empty when it cannot be read

    QString m_folder;
    QHash<QString, QString> m_digests;
};

}  // namespace vopralis

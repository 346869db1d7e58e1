#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "document/edited_document.h"

namespace vopralis {

// What the picture folder says of a picture name.
enum class PictureState {
    Readable,    // a file our loader can show
    Missing,     // no such file in the folder
    Unreadable,  // a file, but not one our loader can show (extension, access, size, data)
};

// Asks about the pictures of a test. The checker never opens a file itself: the editor and the
// command-line tool give it one that looks into the pictures folder, tests give it a table.
class PictureProbe {
public:
    virtual ~PictureProbe() = default;
    // `name` is a bare file name (IsShowablePictureName holds) in Windows-1251 bytes.
    virtual PictureState probe(const QByteArray& name) const = 0;
};

enum class Severity { Error, Warning };

// One thing the checker found. The message is Russian, starts with a small letter and names
// no question: the caller puts the question number in front in its own form.
struct Finding {
    int question = 0;  // 1..100, or 0 for the whole test
    Severity severity = Severity::Warning;
    QString message;
    friend bool operator==(const Finding&, const Finding&) = default;
};

// Checks the settings and questions 1..questionCount of a test. Findings come in order:
// those of the whole test first, then each question's in its order, each question's errors
// before its warnings. An empty list means the test is fine.
QList<Finding> CheckTest(const TestSettings& settings, const QuestionTable& table,
                         int questionCount, const PictureProbe& pictures);

// The same for the test being edited: its table as stored, not what the window shows.
QList<Finding> CheckTest(const TestDocument& doc, const PictureProbe& pictures);

// Whether any finding is an error.
bool HasErrors(const QList<Finding>& findings);

// "ошибка" or "предупреждение".
QString SeverityName(Severity severity);

}  // namespace vopralis

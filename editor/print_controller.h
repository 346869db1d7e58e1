#pragma once

// "Печать теста..." in "Сервис" (Ctrl+P): the test as stored, with the settings typed in the
// fields, in a print preview with the options of key and variants. The preview is a library
// of its own, loaded on the first print.

#include <QObject>

namespace vopralis {

class TTestForm;

class PrintController : public QObject {
    Q_OBJECT
public:
    explicit PrintController(TTestForm& form);

private:
    void print();

    TTestForm& m_form;
};

}  // namespace vopralis

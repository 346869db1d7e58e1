#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "print/print_options.h"

namespace vopralis {

// The formats a teacher finishes the sheet in with a word processor.
enum class DocumentFormat {
    Odt,   // OpenDocument Text, written by Qt's QTextDocumentWriter
    Docx,  // Office Open XML, written by docx_writer.h
};

// The sheets (and, as the options ask, the key) of SheetDocument as a document file's bytes,
// pictures inside. *problems receives the pictures left out; nothing, with *error in Russian,
// when the document could not be made.
std::optional<QByteArray> TestDocumentBytes(DocumentFormat format, const PrintSource& source,
                                            const PrintOptions& options, QStringList* problems,
                                            QString* error);

// The same written to `fileName` through QSaveFile: a failure leaves an existing file as it
// was, and *error names the file and the reason.
bool WriteTestDocument(const QString& fileName, DocumentFormat format, const PrintSource& source,
                       const PrintOptions& options, QStringList* problems, QString* error);

}  // namespace vopralis

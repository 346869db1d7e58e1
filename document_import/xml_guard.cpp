/*
 * Advances a QXmlStreamReader by one token and folds the end of input, a refused construct and
 * broken XML into one false result, so a caller can loop on it.
 */
#include "document_import/xml_guard.h"

namespace vopralis {

bool NextDocumentToken(QXmlStreamReader& xml, const QString& entry, QString* error) {
    if (xml.atEnd()) return false;
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
        if (error)
            *error = QStringLiteral(
                         "в файле «%1» документа есть объявления DTD или сущностей: "
                         "такой документ не читается")
                         .arg(entry);
        // Puts the reader itself into an error state: atEnd() then holds, and a further call
        // returns false at once.
        xml.raiseError(QStringLiteral("DTD"));
        return false;
    }
    if (token == QXmlStreamReader::Invalid) {
        // A custom error comes from raiseError(), so a message written with it is not replaced by
        // a syntax one.
        if (error && xml.error() != QXmlStreamReader::CustomError)
            *error = QStringLiteral("файл «%1» документа повреждён (строка %2): %3")
                         .arg(entry)
                         .arg(xml.lineNumber())
                         .arg(xml.errorString());
        return false;
    }
    return true;
}

}  // namespace vopralis

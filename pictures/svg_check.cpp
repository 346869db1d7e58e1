/*
 * Reads an SVG once, token by token, and refuses it at the first construct that could reach
 * outside the document. Element names, attribute values and text each go through their own check,
 * and the answer is positive only if the root was an svg element and the parser reached the end
 * without an error.
 */
#include "pictures/svg_check.h"

#include <QXmlStreamReader>

namespace vopralis {

namespace {

// Elements that bring in content from outside the document or run it.
bool isRefusedElement(QStringView name) {
    // The caller passes the name without its namespace prefix, so svg:image is caught like image.
    for (const char* refused : {"image", "feImage", "foreignObject", "script", "font-face-uri",
                                "animation", "audio", "video", "iframe", "handler"})
        if (name == QLatin1String(refused)) return true;
    return false;
}

// Every url( in a style or attribute names a fragment of this document, and no style sheet
// imports another.
bool referencesOnlyInside(QStringView text) {
    if (text.contains(QLatin1String("@import"), Qt::CaseInsensitive)) return false;
    for (qsizetype at = text.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
        // Spaces and quotes before the target are skipped: url( '#a') passes, while url(a.png) and
        // a url( at the very end of the text are refused.
        qsizetype next = at + 4;
        while (next < text.size() &&
               (text[next].isSpace() || text[next] == u'\'' || text[next] == u'"'))
            ++next;
        if (next >= text.size() || text[next] != u'#') return false;
    }
    return true;
}

bool isSoundAttribute(const QXmlStreamAttribute& attribute) {
    const QStringView value = attribute.value();
    // The name comes without its prefix, so this covers xlink:href too. An empty href is refused
    // as well.
    if (attribute.name() == QLatin1String("href") && !value.trimmed().startsWith(u'#'))
        return false;
    return referencesOnlyInside(value);
}

}  // namespace

bool IsSelfContainedSvg(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    bool sawSvg = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
            case QXmlStreamReader::ProcessingInstruction:
                return false;
            case QXmlStreamReader::StartElement:
                // Only the first element has to be svg; the later ones are checked against the
                // refused names alone.
                if (!sawSvg && reader.name() != QLatin1String("svg")) return false;
                sawSvg = true;
                if (isRefusedElement(reader.name())) return false;
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    if (!isSoundAttribute(attribute)) return false;
                break;
            case QXmlStreamReader::Characters:
                // The content of a style element arrives as characters, so all text is searched
                // for references.
                if (!referencesOnlyInside(reader.text())) return false;
                break;
            default:
                break;
        }
    }
    // Malformed XML also ends the loop, and only hasError() tells it from a complete document.
    return sawSvg && !reader.hasError();
}

}  // namespace vopralis

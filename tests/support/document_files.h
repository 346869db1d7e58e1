#pragma once

// Word processors' containers made for the tests and benchmarks: a zip file of given entries
// (QuaZip, as the reader opens them), and a DOCX around a body of WordprocessingML.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vopralis::testing {

using ZipEntries = QList<QPair<QString, QByteArray>>;

// A zip file of the entries, in their order, deflated unless `stored`.
QByteArray BuildZip(const ZipEntries& entries, bool stored = false);

// A DOCX whose word/document.xml holds `body` inside <w:body>, the namespaces w, r, wp, a and
// pic declared; each picture is word/media/<name> under the relationship id "rId<name>"
// (so a:blip r:embed="rIdimage1.png" names it). `parts` go into the container as they are
// (word/styles.xml, say).
QByteArray BuildDocx(const QString& body, const ZipEntries& pictures = {},
                     const ZipEntries& parts = {});

// word/styles.xml of the styles inside <w:styles>, the namespace w declared.
QByteArray DocxStyles(const QString& styles);

// An ODT whose content.xml holds `body` inside <office:text>, the namespaces office and text
// declared.
QByteArray BuildOdt(const QString& body);

// WordprocessingML pieces: a run (`properties` inside <w:rPr>), a paragraph of runs (with a
// list item's numId and level when numId > 0), an inline picture of a relationship id.
QString DocxRun(const QString& text, const QString& properties = {});
QString DocxParagraph(const QString& runs, int numId = 0, int level = 0);
QString DocxPicture(const QString& relationship);

// A PNG of the size, one colour; or only its header, claiming the size (a picture too large
// to decode need not be made).
QByteArray PngPicture(int width, int height);
QByteArray PngHeaderOnly(int width, int height);

}  // namespace vopralis::testing

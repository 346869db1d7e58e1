/*
 * Cuts the creation date out of a finished PDF and repairs the byte positions that the cut has
 * moved. RemoveCreationDate finds the entry, works on a copy with the entry removed, has
 * shiftXrefOffsets correct the cross-reference table there, and then rewrites the position after
 * "startxref". The caller's bytes are replaced only after these steps have succeeded.
 */
#include "print/reproducible_pdf.h"

namespace vopralis {

namespace {

// The offsets of a table "xref\n0 N\n" followed by N lines of 20 bytes "oooooooooo ggggg n \n";
// those of objects behind `removedAt` move down by `removed`.
bool shiftXrefOffsets(QByteArray& pdf, qsizetype xref, qsizetype removedAt, qsizetype removed) {
    const qsizetype countsAt = xref + qsizetype(sizeof("xref\n") - 1);
    const qsizetype countsEnd = pdf.indexOf('\n', countsAt);
    if (!pdf.mid(xref).startsWith("xref\n0 ") || countsEnd < 0) return false;
    bool ok = false;
    // countsAt + 2 steps over "0 ", the number of the first object, to reach the entry count.
    const int entries = pdf.mid(countsAt + 2, countsEnd - countsAt - 2).trimmed().toInt(&ok);
    if (!ok) return false;
    constexpr qsizetype kEntryBytes = 20;
    for (int i = 0; i < entries; ++i) {
        const qsizetype at = countsEnd + 1 + i * kEntryBytes;
        if (at + kEntryBytes > pdf.size() || pdf.at(at + 10) != ' ') return false;
        const qsizetype offset = pdf.mid(at, 10).toLongLong(&ok);
        if (!ok) return false;
        // Byte 17 marks the entry's use; a free entry holds an object number instead of an offset
        // and stays. With removed = 40, "0000000500" becomes "0000000460": the padding keeps
        // entries 20 bytes long.
        if (pdf.at(at + 17) == 'n' && offset > removedAt)
            pdf.replace(at, 10, QByteArray::number(offset - removed).rightJustified(10, '0'));
    }
    return true;
}

}  // namespace

bool RemoveCreationDate(QByteArray& pdf) {
    // The information dictionary is the file's first object, before any stream.
    const qsizetype firstEnd = pdf.indexOf("endobj");
    const qsizetype entry = pdf.indexOf("\n/CreationDate (D:");
    if (firstEnd < 0 || entry < 0 || entry > firstEnd) return false;
    const qsizetype close = pdf.indexOf(')', entry);
    if (close < 0 || close > firstEnd) return false;
    // Counts from the newline before the entry to its closing bracket, so the newline after it
    // still separates the neighbouring lines.
    const qsizetype removed = close + 1 - entry;

    QByteArray result = pdf;
    result.remove(entry, removed);
    const qsizetype startxref = result.lastIndexOf("startxref\n");
    if (startxref < 0) return false;
    const qsizetype numberAt = startxref + qsizetype(sizeof("startxref\n") - 1);
    const qsizetype numberEnd = result.indexOf('\n', numberAt);
    bool ok = false;
    const qsizetype xref = result.mid(numberAt, numberEnd - numberAt).trimmed().toLongLong(&ok);
    if (!ok || numberEnd < 0) return false;
    // The table itself lies behind the entry, so in the shortened copy it starts earlier by the
    // same amount.
    const qsizetype newXref = xref - removed;
    if (newXref < 0) return false;
    if (!shiftXrefOffsets(result, newXref, entry, removed)) return false;
    result.replace(numberAt, numberEnd - numberAt, QByteArray::number(newXref) + ' ');
    pdf = result;
    return true;
}

}  // namespace vopralis

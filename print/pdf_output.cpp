/*
 * Paints a test into PDF bytes held in memory, makes them reproducible and, on request, saves
 * them. WriteTestPdf starts saving only once TestPdf has returned complete bytes, so a failed
 * rendering does not reach the file.
 */
#include "print/pdf_output.h"

#include <QBuffer>
#include <QPdfWriter>

#include "document/save_file.h"
#include "print/fixed_hash_seed.h"
#include "print/reproducible_pdf.h"
#include "print/sheet_pages.h"

namespace vopralis {

std::optional<QByteArray> TestPdf(const PrintSource& source, const PrintOptions& options,
                                  QStringList* problems, QString* error) {
    QByteArray bytes;
    PrintOutcome outcome;
    {
        // Declared first, so destroyed last: the writer and the buffer are gone before the seed is
        // released, and `bytes` is read below with no device open on it.
        FixedHashSeed fixedSeed;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Vopralis"));
        writer.setTitle(source.title);
        UseSheetPageLayout(writer);
        outcome = PaintTest(writer, source, options);
    }
    if (problems) *problems = outcome.problems;
    if (!outcome.ok || !RemoveCreationDate(bytes)) {
        if (error) *error = QStringLiteral("Не удалось построить PDF-файл теста.");
        return std::nullopt;
    }
    return bytes;
}

bool WriteTestPdf(const QString& fileName, const PrintSource& source, const PrintOptions& options,
                  QStringList* problems, QString* error) {
    const std::optional<QByteArray> pdf = TestPdf(source, options, problems, error);
    if (!pdf) return false;
    // A short write makes the callback return false, which tells the saver that it failed.
    return SaveFileAtomically(
        fileName, [&](QIODevice& device, QString*) { return device.write(*pdf) == pdf->size(); },
        error);
}

}  // namespace vopralis

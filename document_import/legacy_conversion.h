#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

namespace vopralis {

// The Debian package that gives soffice, named when it is missing.
inline constexpr char LegacyConverterPackage[] = "libreoffice-writer";

// LibreOffice's first start takes about ten seconds; a conversion past this is stopped.
inline constexpr int LegacyConversionTimeoutMs = 120'000;

// A legacy .doc or .rtf file's bytes as DOCX, converted by LibreOffice (`soffice --headless
// --convert-to docx`) run as a process of its own, with no shell, in a private temporary
// folder (the input copied there under a plain name, and a profile of its own), stopped after
// `timeoutMs` or as soon as *cancelled is set. Nothing, with a Russian message in *error, when
// LibreOffice is not installed (the message names the package), fails, takes too long or is
// cancelled.
std::optional<QByteArray> ConvertLegacyDocument(const QByteArray& bytes, QString* error,
                                                int timeoutMs = LegacyConversionTimeoutMs,
                                                const std::atomic<bool>* cancelled = nullptr);

}  // namespace vopralis

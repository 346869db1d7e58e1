#pragma once

#include <QString>
#include <optional>

#include "exchange/exchange_question.h"
#include "tool/arguments.h"
#include "tool/tool_context.h"

namespace vopralis::tool {

// The options export and import share; check shares --pictures too.
inline const QString kFormatOption = QStringLiteral("--format");
inline const QString kPicturesOption = QStringLiteral("--pictures");

OptionSpec FormatOptionSpec();
// Import's --format, which may be left out: the format is then guessed from the content.
OptionSpec ImportFormatOptionSpec();
OptionSpec PicturesOptionSpec(const QString& help);

// The folder named by --pictures, or the program's Picture folder without it; nothing, with a
// usage message on ctx.err, when the named folder does not exist.
std::optional<QString> PicturesFolderOrReport(ToolContext& ctx, const Arguments& arguments);

// The same for any option that names a folder: `fallback` without it; `what` names the folder
// in the message ("папка рисунков").
std::optional<QString> FolderOptionOrReport(ToolContext& ctx, const Arguments& arguments,
                                            const QString& option, const QString& fallback,
                                            const QString& what);

// What export and import are asked to do.
struct ExchangeCall {
    std::optional<ExchangeFormat> format;  // always there when it was required
    QString picturesFolder;                // named by --pictures, or the program's Picture folder
    QString input;
    QString output;
};

// The call from the command line; nothing, with a usage message on ctx.err, when --format is
// unknown, or missing while `formatRequired`, or the folder named by --pictures does not
// exist.
std::optional<ExchangeCall> ExchangeCallOrReport(ToolContext& ctx, const Arguments& arguments,
                                                 bool formatRequired = true);

// Writes the report's lines to ctx.out, each after "NAME: ".
void PrintReport(ToolContext& ctx, const QString& name, const QStringList& lines);

}  // namespace vopralis::tool

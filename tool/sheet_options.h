#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "print/print_options.h"
#include "tool/arguments.h"
#include "tool/tool_context.h"

namespace vopralis::tool {

// What print and export to a document share: the key, the variants, their seed and the
// questions asked; with `layout` (print) also the compact layout, columns and answer sheet.
QList<OptionSpec> SheetCommandOptions(bool layout);

// The options from the command line; nothing, with a usage message on ctx.err that points to
// `command`'s help, when a value is wrong or --key and --key-only are both given.
// `questionCount` and `askCount` are the test's: AskCount questions a sheet when it asks fewer
// than the test has, unless --all-questions.
std::optional<PrintOptions> SheetOptionsOrReport(ToolContext& ctx, const Arguments& arguments,
                                                 const QString& command);
void AskAsTheTestDoes(PrintOptions& options, const Arguments& arguments, int askCount,
                      int questionCount);

// The first sheet option given, for the commands that take none; empty when none is.
QString FirstSheetOption(const Arguments& arguments);

// A usage message pointing to the command's help; returns ExitUsage.
int SheetUsage(ToolContext& ctx, const QString& command, const QString& message);

}  // namespace vopralis::tool

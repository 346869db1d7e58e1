#pragma once

#include <QString>
#include <QTextStream>
#include <optional>

#include "document/file_reader.h"
#include "tool/tool_context.h"

namespace vopralis::tool {

// Reads the test file `name` (as given on the command line). On failure writes one line to
// `report`: "NAME: ошибка: файл повреждён (строка L): reason" for a damaged file, or
// "NAME: ошибка: reason" for one that cannot be opened, and returns nothing; the caller's exit
// code is then ExitUnreadable.
std::optional<TestFileContent> ReadTestOrReport(const QString& name, QTextStream& report);

// The same, giving the test as the editor holds it once the file is opened; failures go to
// ctx.err.
std::optional<TestDocument> OpenTestOrReport(ToolContext& ctx, const QString& name);

// True, with "vopralis-tool: ВЫХОД «OUT» — тот же файл, что ВХОД «IN»: ..." on ctx.err, when
// `output` names the file `input` names (also through another path or a link): a command that
// writes something else than a test would replace the file it reads. The caller's exit code is
// then ExitUsage.
bool RefuseOutputOverInput(ToolContext& ctx, const QString& input, const QString& output);

// The end of a command that writes one file: ExitOk when it was written, otherwise
// "NAME: ошибка: error" on ctx.err and ExitFindings. A written file's notice (what of the
// replaced file's group and permissions could not be kept) is "NAME: предупреждение: notice".
int WriteOutcome(ToolContext& ctx, const QString& output, bool written, const QString& error,
                 const QString& notice = {});

}  // namespace vopralis::tool

#pragma once

#include <QStringList>

#include "tool/tool_context.h"

namespace vopralis::tool {

// Runs the command line `words` (without the program name): a command with its arguments,
// or "--help" / "--version". Returns the exit code.
int RunTool(ToolContext& ctx, const QStringList& words);

}  // namespace vopralis::tool

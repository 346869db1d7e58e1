/*
 * Builds the command list once, on first call; its order is the order of the general help.
 */
#include "tool/command.h"

namespace vopralis::tool {

const QList<Command>& Commands() {
    static const QList<Command> commands = {
        CheckCommand(),  ConvertCommand(), ListCommand(),    PrintCommand(),
        ExportCommand(), ImportCommand(),  ResultsCommand(),
    };
    return commands;
}

}  // namespace vopralis::tool

#include "tool/command.h"

namespace vopralis::tool {

const QList<Command>& Commands() {
    static const QList<Command> commands = {
        CheckCommand(),
        ConvertCommand(),
        ListCommand(),
        PrintCommand(),
    };
    return commands;
}

}  // namespace vopralis::tool

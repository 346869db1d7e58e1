#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "tool/arguments.h"
#include "tool/tool_context.h"

namespace vopralis::tool {

// One subcommand of vopralis-tool. The dispatcher reads the command line against `options`,
// answers "--help", checks the number of file names and only then calls `run`.
struct Command {
    QString name;      // the word after the program name: "check"
    QString synopsis;  // what follows the name in the help: "[--pictures ПАПКА] ФАЙЛ..."
    QString summary;   // one line for the list of commands
    QString details;   // more lines for the command's own help; may be empty
    QList<OptionSpec> options;
    int minFiles = 1;
    int maxFiles = -1;  // -1: no limit
    std::function<int(ToolContext&, const Arguments&)> run;
    bool needsGui =
        false;  // lays out text or paints (print): main.cpp then makes a QGuiApplication
};

// Every command in the order of the help. The table is in command_table.cpp; each command is
// described and run in a file of its own (command_<name>.cpp).
const QList<Command>& Commands();

Command CheckCommand();
Command ConvertCommand();
Command ListCommand();
Command PrintCommand();
Command ExportCommand();
Command ImportCommand();
Command ResultsCommand();

}  // namespace vopralis::tool

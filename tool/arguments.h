#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vopralis::tool {

// An option a command accepts: "--name VALUE" (also "--name=VALUE"), or a flag "--name".
struct OptionSpec {
    QString name;       // with its dashes: "--pictures"
    QString valueName;  // how help names the value ("ПАПКА"); empty for a flag
    QString help;       // one line for the command's help
    bool takesValue() const { return !valueName.isEmpty(); }
};

struct Arguments {
    QHash<QString, QString> values;  // option name -> its value; a flag maps to an empty value
    QStringList files;
    bool help = false;  // "--help" or "-h" among the options

    bool has(const QString& option) const { return values.contains(option); }
    QString value(const QString& option) const { return values.value(option); }
};

// Reads a command's arguments: options come first, then file names. "--" ends the options,
// so that a file name may begin with a dash; a dash word after the first file name is refused,
// as it is most likely an option put in the wrong place. A lone "-" is a file name. An option
// given twice keeps its last value. False with a Russian message in *error for an unknown
// option, a missing value or an option after a file name.
bool ParseArguments(const QStringList& words, const QList<OptionSpec>& options, Arguments* out,
                    QString* error);

}  // namespace vopralis::tool

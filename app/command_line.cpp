/*
 * Turns the argument list into a CommandLine in which a file name and a refusal are not both set:
 * an over-long name is refused and dropped, extra arguments only give a warning.
 */
#include "app/command_line.h"

#include <QDir>
#include <QFile>

#include "platform/instance_message.h"

namespace vopralis {

CommandLine ReadCommandLine(const QStringList& arguments) {
    CommandLine line;
    if (arguments.isEmpty() || arguments.first().isEmpty()) return line;
    if (arguments.size() > 1)
        line.warning = QStringLiteral("Открывается только первый файл; не открыты: %1")
                           .arg(arguments.mid(1).join(QStringLiteral(", ")));
    // Not cleaned: "link/.." means what the system makes of it, not the folder of "link".
    line.fileName = QDir::current().filePath(arguments.first());
    // Counted in the encoded form, not in QString characters: in UTF-8 a Cyrillic letter takes two
    // bytes.
    const qsizetype bytes = QFile::encodeName(line.fileName).size();
    if (bytes > MaxHandedNameBytes) {
        line.refusal = QStringLiteral(
                           "Имя файла слишком длинное (%1 байт, а система открывает не больше %2 "
                           "байт): файл не открыт")
                           .arg(bytes)
                           .arg(MaxHandedNameBytes);
        line.fileName.clear();
    }
    return line;
}

}  // namespace vopralis

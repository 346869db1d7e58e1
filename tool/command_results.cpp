// results: pupils' attempts from results folders, one line an attempt, and their CSV.

#include "document/edited_document.h"
#include "document/save_file.h"
#include "results/attempt_table.h"
#include "results/result_folder.h"
#include "tool/command.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

const QString kCsv = QStringLiteral("--csv");
const QString kTests = QStringLiteral("--tests");

// Columns run from 0 up to AttemptColumnCount, so the order of AttemptColumn's values is the order
// of the printed fields. An empty cell still keeps its tab, and a field stays at the same position
// in every line.
QString attemptLine(const ReadAttempt& attempt) {
    QStringList cells;
    for (int column = 0; column < AttemptColumnCount; ++column)
        cells << AttemptCell(attempt, AttemptColumn(column));
    return cells.join(u'\t');
}

// A pupil's result is never replaced by the table made of it.
bool refuseCsvOverResult(ToolContext& ctx, const QString& output) {
    // The content decides, not the name: an output that does not read as a result goes through, so
    // an earlier table can be replaced.
    if (!ReadResultFile(output, nullptr)) return false;
    ctx.err << "vopralis-tool: ВЫХОД «" << output
            << "» — файл результата ученика: он был бы заменён таблицей\n";
    return true;
}

int writeCsv(ToolContext& ctx, const QString& output, const QList<ReadAttempt>& attempts) {
    // The rows point into `attempts`, which must stay unchanged until AttemptsCsv has made the
    // bytes.
    QList<const ReadAttempt*> rows;
    rows.reserve(attempts.size());
    for (const ReadAttempt& attempt : attempts) rows.append(&attempt);
    const QByteArray bytes = AttemptsCsv(rows);
    QString error;
    // QIODevice::write may take fewer bytes than given or return -1, so anything but the full size
    // counts as a failed save.
    const bool written = SaveFileAtomically(
        output,
        [&bytes](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
        &error);
    return WriteOutcome(ctx, output, written, error);
}

// Both options are checked before the folders are read, so a usage mistake ends the command with
// nothing printed to ctx.out.
int runResults(ToolContext& ctx, const Arguments& arguments) {
    const std::optional<QString> tests = FolderOptionOrReport(
        ctx, arguments, kTests, TestsFolder(ctx.programDir), QStringLiteral("папка тестов"));
    if (!tests) return ExitUsage;
    if (arguments.has(kCsv) && refuseCsvOverResult(ctx, arguments.value(kCsv))) return ExitUsage;
    const ResultReading reading = ReadResultFolders(arguments.files, *tests);
    int code = ExitOk;
    bool everyFolderRead = true;
    for (const UnreadResult& unread : reading.unread) {
        ctx.err << unread.fileName << ": ошибка: " << unread.reason << '\n';
        // An unreadable folder weighs more than an unreadable file. A bad file followed by a bad
        // folder moves the code from 0 to 1 to 2, and a later bad file leaves it at 2.
        const bool folder = unread.kind == UnreadResult::Kind::Folder;
        everyFolderRead = everyFolderRead && !folder;
        code = WorseExit(code, folder ? ExitUnreadable : ExitFindings);
    }
    // Whatever was read is printed even after failures; the exit code alone carries them on.
    for (const ReadAttempt& attempt : reading.attempts) ctx.out << attemptLine(attempt) << '\n';
    if (!arguments.has(kCsv)) return code;
    // A table without a class's folder (a mistyped name) would replace a good one.
    if (!everyFolderRead) {
        // An unread folder has already raised the code to ExitUnreadable, so it is returned as it
        // stands.
        ctx.err << arguments.value(kCsv)
                << ": ошибка: таблица не записана, потому что не все папки прочитаны\n";
        return code;
    }
    // Unread single files do not stop the table: with one of them and a successful save,
    // WorseExit(1, 0) gives 1.
    return WorseExit(code, writeCsv(ctx, arguments.value(kCsv), reading.attempts));
}

}  // namespace

// The numbers after the options are the bounds on folder names: at least 1, and -1 for no upper
// limit, since the dispatcher compares with the maximum only when it is not negative.
Command ResultsCommand() {
    return {
        QStringLiteral("results"),
        QStringLiteral("[--csv ВЫХОД] [--tests ПАПКА] ПАПКА..."),
        QStringLiteral("Результаты учеников из папок результатов, по строке на попытку"),
        QStringLiteral(
            "Печатает по строке на попытку, поля через табуляцию:\n"
            "  класс, фамилия и имя, тест, дата, «K из M», процент, оценка, примечание\n"
            "(«прервано», «время вышло», «тест изменён после попытки», «тест не найден»).\n"
            "Файл, который не удалось прочитать, даёт строку «ФАЙЛ: ошибка: причина»,\n"
            "остальные файлы всё равно читаются. CSV открывается в таблицах как есть:\n"
            "UTF-8, поля через точку с запятой.\n"
            "Код 1 — какой-то файл не прочитан или CSV не записан; 2 — папка не читается\n"
            "(тогда и CSV не записывается)."),
        {{kCsv, QStringLiteral("ВЫХОД"), QStringLiteral("записать те же строки в файл CSV")},
         {kTests, QStringLiteral("ПАПКА"),
          QStringLiteral("где искать тесты попыток (обычно папка Answer рядом с программой)")}},
        1,
        -1,
        runResults,
    };
}

}  // namespace vopralis::tool

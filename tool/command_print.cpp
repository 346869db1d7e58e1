// print: the test on paper as a PDF, with an answer key (after the sheets or in a file of its
// own) and shuffled variants on request.

#include <QDir>
#include <QFileInfo>

#include "document/title_text.h"
#include "print/pdf_output.h"
#include "tool/command.h"
#include "tool/input_file.h"
#include "tool/sheet_options.h"

namespace vopralis::tool {

namespace {

const QString kCommand = QStringLiteral("print");
const QString kPictures = QStringLiteral("--pictures");
const QString kKeyFile = QStringLiteral("--key-file");

int usage(ToolContext& ctx, const QString& message) { return SheetUsage(ctx, kCommand, message); }

int runPrint(ToolContext& ctx, const Arguments& arguments) {
    std::optional<PrintOptions> chosen = SheetOptionsOrReport(ctx, arguments, kCommand);
    if (!chosen) return ExitUsage;
    PrintOptions options = *chosen;
    if (arguments.has(kKeyFile) && (options.withKey || options.keyOnly))
        return usage(ctx, QStringLiteral("--key-file не сочетается с --key и --key-only: ключ "
                                         "либо после листов, либо в своём файле"));
    QString folder = PicturesFolder(ctx.programDir);
    if (arguments.has(kPictures)) {
        folder = arguments.value(kPictures);
        if (!QFileInfo(folder).isDir())
            return usage(ctx, QStringLiteral("папка рисунков «%1» не найдена")
                                  .arg(QDir::toNativeSeparators(folder)));
    }

    const QString& input = arguments.files[0];
    const QString& output = arguments.files[1];
    const QString keyFile = arguments.value(kKeyFile);
    if (RefuseOutputOverInput(ctx, input, output)) return ExitUsage;
    // A PDF under another name would open as something else, or as nothing.
    if (!output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return usage(ctx, QStringLiteral("ВЫХОД «%1» — не файл PDF: команда print пишет PDF, "
                                         "и имя ВЫХОДА должно кончаться на .pdf")
                              .arg(output));
    if (!keyFile.isEmpty()) {
        if (RefuseOutputOverInput(ctx, input, keyFile)) return ExitUsage;
        if (!keyFile.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            return usage(ctx, QStringLiteral("КЛЮЧ «%1» — не файл PDF: ключ пишется в PDF, и "
                                             "имя файла ключа должно кончаться на .pdf")
                                  .arg(keyFile));
        if (QFileInfo(keyFile).absoluteFilePath() == QFileInfo(output).absoluteFilePath())
            return usage(ctx, QStringLiteral("ключ и листы нельзя писать в один файл «%1»")
                                  .arg(QDir::toNativeSeparators(keyFile)));
    }
    std::optional<TestFileContent> test = ReadTestOrReport(input, ctx.err);
    if (!test) return ExitUnreadable;
    const PrintSource source{TestNameFromPath(input), test->settings,
                             QuestionsOfTable(test->table, test->questionCount), folder};
    AskAsTheTestDoes(options, arguments, test->settings.AskCount, test->questionCount);
    QStringList problems;
    QString error;
    const bool written = WriteTestPdf(output, source, options, &problems, &error);
    for (const QString& problem : problems)
        ctx.err << input << ": предупреждение: " << problem << '\n';
    int code = WriteOutcome(ctx, output, written, error);
    if (written && !keyFile.isEmpty()) {
        PrintOptions keyOptions = options;
        keyOptions.keyOnly = true;
        const bool keyWritten = WriteTestPdf(keyFile, source, keyOptions, nullptr, &error);
        code = WorseExit(code, WriteOutcome(ctx, keyFile, keyWritten, error));
    }
    return written && !problems.isEmpty() ? WorseExit(code, ExitFindings) : code;
}

}  // namespace

Command PrintCommand() {
    return {
        kCommand,
        QStringLiteral("[--key | --key-only | --key-file КЛЮЧ.pdf] [--variants N] [--seed S]\n"
                       "      [--all-questions] [--compact] [--columns 1|2] [--answer-sheet]\n"
                       "      [--pictures ПАПКА] ВХОД ВЫХОД.pdf"),
        QStringLiteral("Напечатать тест в PDF: листы для учеников, ключ ответов, варианты"),
        QStringLiteral(
            "Лист: название (имя файла), строка для фамилии и класса, время, число\n"
            "вопросов, вопросы с рисунками и ответами с текстом, «1)»–«N)» без пропусков;\n"
            "на каждой следующей странице листа — название, вариант и «Стр. K из M».\n"
            "Ключ — одна таблица для всех вариантов (строка — номер вопроса в листе,\n"
            "столбец — вариант, в клетке — напечатанный номер верного ответа) и шкала\n"
            "оценок; его печатают отдельно: --key-only пишет в ВЫХОД.pdf только ключ,\n"
            "--key-file КЛЮЧ.pdf — ключ в свой файл рядом с листами, --key — после листов.\n"
            "С --variants N печатается N вариантов с перемешанными вопросами и ответами;\n"
            "одно и то же число --seed (по умолчанию 1) даёт одни и те же варианты на\n"
            "любой машине. Когда «Задавать вопросов» меньше числа вопросов теста, в каждом\n"
            "листе столько вопросов, выбранных по --seed (--all-questions: все вопросы).\n"
            "--compact ставит ответы в строку, когда они помещаются, --columns 2 — в две\n"
            "колонки, --answer-sheet добавляет к листу «Бланк ответов». Вопрос, ответы\n"
            "которого ссылаются друг на друга («1) и 2)», «все ответы»), сохраняет порядок\n"
            "ответов. Тот же тест с теми же параметрами даёт тот же файл байт в байт.\n"
            "Рисунок, который не загружается, не печатается и называется в\n"
            "предупреждении, а код завершения будет 1."),
        SheetCommandOptions(true) +
            QList<OptionSpec>{
                {kKeyFile, QStringLiteral("КЛЮЧ.pdf"),
                 QStringLiteral("ключ ответов в отдельный файл")},
                {kPictures, QStringLiteral("ПАПКА"),
                 QStringLiteral("где искать рисунки (обычно папка Picture рядом с программой)")}},
        2,
        2,
        runPrint,
        true,
    };
}

}  // namespace vopralis::tool

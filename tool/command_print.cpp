// print: the test on paper as a PDF, with an answer key and shuffled variants on request.

#include <QDir>
#include <QFileInfo>

#include "document/title_text.h"
#include "print/pdf_output.h"
#include "tool/command.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

const QString kKey = QStringLiteral("--key");
const QString kVariants = QStringLiteral("--variants");
const QString kSeed = QStringLiteral("--seed");
const QString kPictures = QStringLiteral("--pictures");

int usage(ToolContext& ctx, const QString& message) {
    ctx.err << "vopralis-tool: " << message << "\nСправка: vopralis-tool print --help\n";
    return ExitUsage;
}

int runPrint(ToolContext& ctx, const Arguments& arguments) {
    PrintOptions options;
    options.withKey = arguments.has(kKey);
    if (arguments.has(kVariants)) {
        bool ok = false;
        options.variants = arguments.value(kVariants).toInt(&ok);
        if (!ok || options.variants < 1 || options.variants > MaxVariants)
            return usage(ctx, QStringLiteral("число вариантов «%1» — не целое от 1 до %2")
                                  .arg(arguments.value(kVariants))
                                  .arg(MaxVariants));
    }
    if (arguments.has(kSeed)) {
        bool ok = false;
        options.seed = arguments.value(kSeed).toULongLong(&ok);
        if (!ok)
            return usage(ctx, QStringLiteral("число перемешивания «%1» — не целое от 0 до "
                                             "18446744073709551615")
                                  .arg(arguments.value(kSeed)));
    }
    QString folder = PicturesFolder(ctx.programDir);
    if (arguments.has(kPictures)) {
        folder = arguments.value(kPictures);
        if (!QFileInfo(folder).isDir())
            return usage(ctx, QStringLiteral("папка рисунков «%1» не найдена")
                                  .arg(QDir::toNativeSeparators(folder)));
    }

    const QString& input = arguments.files[0];
    const QString& output = arguments.files[1];
    if (RefuseOutputOverInput(ctx, input, output)) return ExitUsage;
    // A PDF under another name would open as something else, or as nothing.
    if (!output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return usage(ctx, QStringLiteral("ВЫХОД «%1» — не файл PDF: команда print пишет PDF, "
                                         "и имя ВЫХОДА должно кончаться на .pdf")
                              .arg(output));
    std::optional<TestFileContent> test = ReadTestOrReport(input, ctx.err);
    if (!test) return ExitUnreadable;
    const PrintSource source{TestNameFromPath(input), test->settings,
                             QuestionsOfTable(test->table, test->questionCount), folder};
    QStringList problems;
    QString error;
    const bool written = WriteTestPdf(output, source, options, &problems, &error);
    for (const QString& problem : problems)
        ctx.err << input << ": предупреждение: " << problem << '\n';
    const int code = WriteOutcome(ctx, output, written, error);
    return written && !problems.isEmpty() ? ExitFindings : code;
}

}  // namespace

Command PrintCommand() {
    return {
        QStringLiteral("print"),
        QStringLiteral("[--key] [--variants N] [--seed S] [--pictures ПАПКА] ВХОД ВЫХОД.pdf"),
        QStringLiteral("Напечатать тест в PDF: листы для учеников, ключ ответов, варианты"),
        QStringLiteral("Лист: название (имя файла), строка для фамилии и класса, время, число\n"
                       "вопросов, вопросы с рисунками и ответами «1)»–«5)». С --key после листов\n"
                       "идёт ключ «N — M)» со шкалой оценок. С --variants N печатается N\n"
                       "вариантов с перемешанными вопросами и ответами, у каждого свой ключ;\n"
                       "одно и то же число --seed (по умолчанию 1) даёт одни и те же варианты\n"
                       "на любой машине. Вопрос, ответы которого ссылаются друг на друга\n"
                       "(«1) и 2)», «все ответы»), сохраняет порядок ответов. Тот же тест с\n"
                       "теми же параметрами даёт тот же файл байт в байт. Рисунок, который не\n"
                       "загружается, печатается пометкой, а код завершения будет 1."),
        {{kKey, {}, QStringLiteral("ключ ответов после листов")},
         {kVariants, QStringLiteral("N"),
          QStringLiteral("число перемешанных вариантов, от 1 до %1").arg(MaxVariants)},
         {kSeed, QStringLiteral("S"), QStringLiteral("число, от которого зависят варианты")},
         {kPictures, QStringLiteral("ПАПКА"),
          QStringLiteral("где искать рисунки (обычно папка Picture рядом с программой)")}},
        2,
        2,
        runPrint,
        true,
    };
}

}  // namespace vopralis::tool

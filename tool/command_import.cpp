// import: questions of a Moodle XML, GIFT or Aiken file as a new test file.

#include <QFile>
#include <QFileInfo>

#include "core/russian_locale.h"
#include "document/file_reader.h"
#include "document/file_writer.h"
#include "exchange/exchange_files.h"
#include "pictures/picture_files.h"
#include "tool/command.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

const QString kReplace = QStringLiteral("--replace");
const QString kForce = QStringLiteral("--force");

int runImport(ToolContext& ctx, const Arguments& arguments) {
    const std::optional<ExchangeCall> call = ExchangeCallOrReport(ctx, arguments);
    if (!call) return ExitUsage;
    const QString& input = call->input;
    const QString& output = call->output;
    if (RefuseOutputOverInput(ctx, input, output)) return ExitUsage;
    // A test in the way is the teacher's work: it is replaced only when asked.
    TestFileError notATest;
    if (!arguments.has(kForce) && QFileInfo::exists(output) && ReadTestFile(output, &notATest)) {
        ctx.err << "vopralis-tool: ВЫХОД «" << output
                << "» — уже файл теста: он был бы заменён; чтобы заменить его, добавьте --force\n";
        return ExitUsage;
    }

    ImportOptions options;
    options.picturesFolder = call->picturesFolder;
    options.replaceUnholdable = arguments.has(kReplace);
    PictureFiles converter;
    QString error;
    std::optional<ImportOutcome> outcome =
        ImportQuestionsFile(input, call->format, converter, options, &error);
    if (!outcome) {
        ctx.err << input << ": ошибка: " << RussianSystemReasons(error) << '\n';
        return ExitUnreadable;
    }
    // An empty file, or one of another kind read as GIFT or Aiken, holds no question at all:
    // an empty test written in its place would only hide the mistake.
    if (!outcome->blocked && outcome->questions.isEmpty() && outcome->report.leftOut.isEmpty()) {
        const char* kinds[] = {"Moodle XML", "GIFT", "Aiken"};
        ctx.err << input << ": ошибка: в файле нет вопросов " << kinds[int(call->format)] << '\n';
        return ExitUnreadable;
    }
    PrintReport(ctx, input, outcome->report.lines(false));
    if (outcome->blocked) {
        ctx.err << output
                << ": ошибка: файл не записан: в вопросах есть символы, которых нет в "
                   "кодировке Windows-1251 (--replace заменит их на «?»)\n";
        return ExitFindings;
    }
    // Every question was left out: an empty test would replace whatever the output held.
    if (outcome->questions.isEmpty()) {
        ctx.err << output << ": ошибка: файл не записан: ни один вопрос не загружен\n";
        return ExitFindings;
    }
    TestDocument doc;
    doc.settings = DefaultSettings(DefaultTestTimeForNewTest);
    for (int i = 0; i < outcome->questions.size(); ++i)
        doc.table.setSlot(i + 1, outcome->questions[i]);
    doc.QuestionCount = static_cast<std::uint8_t>(outcome->questions.size());
    if (!WriteTestFile(doc, output, &error)) {
        // The test that would show them was not written.
        for (const QString& path : outcome->picturesWritten) QFile::remove(path);
        return WriteOutcome(ctx, output, false, error);
    }
    return outcome->report.leftOut.isEmpty() ? ExitOk : ExitFindings;
}

}  // namespace

Command ImportCommand() {
    return {
        QStringLiteral("import"),
        QStringLiteral(
            "--format moodle|gift|aiken [--pictures ПАПКА] [--replace] [--force] ВХОД ВЫХОД"),
        QStringLiteral("Загрузить вопросы из файла системы обучения в новый файл теста"),
        QStringLiteral(
            "Не загружаются вопросы другого типа, с числом ответов больше пяти и с несколькими\n"
            "правильными ответами; недостающие ответы остаются пустыми. Рисунки пишутся в\n"
            "ПАПКУ (BMP или JPEG) под новыми именами. Символы, которых нет в кодировке\n"
            "Windows-1251, перечисляются, и ничего не пишется, если не указан --replace:\n"
            "тогда каждый заменяется на «?» и замена указывается в отчёте. Если не загружен\n"
            "ни один вопрос, ВЫХОД не пишется. Файл теста на месте ВЫХОДА заменяется только\n"
            "с --force.\n"
            "Код 1, когда какой-то вопрос не загружен или файл не записан; код 2, когда ВХОД\n"
            "не читается или в нём нет ни одного вопроса (тогда ничего не пишется)."),
        {FormatOptionSpec(),
         PicturesOptionSpec(QStringLiteral("куда писать рисунки (обычно папка Picture)")),
         {kReplace, QString(),
          QStringLiteral("заменять символы, которых нет в Windows-1251, на «?»")},
         {kForce, QString(), QStringLiteral("заменить ВЫХОД, даже если это файл теста")}},
        2,
        2,
        runImport,
    };
}

}  // namespace vopralis::tool

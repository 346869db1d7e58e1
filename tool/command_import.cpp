// import: questions of a Moodle XML, GIFT or Aiken file, of a teacher's document (DOCX, ODT,
// plain text; .doc and .rtf through LibreOffice) or of another test, as a new test file.

#include <QFile>
#include <QFileInfo>

#include "core/system_reasons.h"
#include "document/file_reader.h"
#include "document/file_writer.h"
#include "document_import/document_guess.h"
#include "document_import/document_import.h"
#include "exchange/exchange_files.h"
#include "exchange/import_format.h"
#include "pictures/picture_files.h"
#include "tool/command.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

const QString kReplace = QStringLiteral("--replace");
const QString kForce = QStringLiteral("--force");

// A test in the way is the teacher's work: it is replaced only when asked.
bool refuseTestInTheWay(ToolContext& ctx, const Arguments& arguments, const QString& output) {
    TestFileError notATest;
    if (arguments.has(kForce) || !QFileInfo::exists(output) || !ReadTestFile(output, &notATest))
        return false;
    ctx.err << "vopralis-tool: ВЫХОД «" << output
            << "» — уже файл теста: он был бы заменён; чтобы заменить его, добавьте --force\n";
    return true;
}

// What every import ends with: the report, and the test written unless nothing can go in.
int writeImported(ToolContext& ctx, const QString& input, const QString& output,
                  const ImportOutcome& imported, const QString& noQuestions) {
    // An empty file, or one of another kind read as GIFT or Aiken, holds no question at all:
    // an empty test written in its place would only hide the mistake.
    if (!imported.blocked && imported.questions.isEmpty() && imported.report.leftOut.isEmpty()) {
        ctx.err << input << ": ошибка: " << noQuestions << '\n';
        return ExitUnreadable;
    }
    PrintReport(ctx, input, imported.report.lines(false));
    if (imported.blocked) {
        ctx.err << output
                << ": ошибка: файл не записан: в вопросах есть символы, которых нет в "
                   "кодировке Windows-1251 (--replace заменит их на «?»)\n";
        return ExitFindings;
    }
    // Every question was left out: an empty test would replace whatever the output held.
    if (imported.questions.isEmpty()) {
        ctx.err << output << ": ошибка: файл не записан: ни один вопрос не загружен\n";
        return ExitFindings;
    }
    TestDocument doc;
    doc.settings = DefaultSettings(DefaultTestTimeForNewTest);
    for (int i = 0; i < imported.questions.size(); ++i)
        doc.table.setSlot(i + 1, imported.questions[i]);
    doc.QuestionCount = static_cast<std::uint8_t>(imported.questions.size());
    QString error;
    QString notice;
    if (!WriteTestFile(doc, output, &error, &notice)) {
        // The test that would show them was not written.
        for (const QString& path : imported.picturesWritten) QFile::remove(path);
        return WriteOutcome(ctx, output, false, error);
    }
    WriteOutcome(ctx, output, true, error, notice);
    return imported.report.leftOut.isEmpty() ? ExitOk : ExitFindings;
}

// Is a teacher's document asked for? By --format, or, without it, by the content: a zip file
// (DOCX, ODT, or one to be refused with the reason), a .doc or .rtf, which LibreOffice
// converts, or a teacher's plain text that no exchange format reads (IsTeachersDocument).
// *format is nothing where the content decides.
bool documentAsked(const Arguments& arguments, std::optional<DocumentFormat>* format) {
    if (arguments.has(kFormatOption)) {
        *format = DocumentFormatFromName(arguments.value(kFormatOption));
        return format->has_value();
    }
    return !arguments.files.isEmpty() && IsTeachersDocumentFile(arguments.files[0]);
}

int runDocumentImport(ToolContext& ctx, const Arguments& arguments,
                      std::optional<DocumentFormat> format) {
    const std::optional<QString> pictures = PicturesFolderOrReport(ctx, arguments);
    if (!pictures) return ExitUsage;
    const QString& input = arguments.files[0];
    const QString& output = arguments.files[1];
    if (RefuseOutputOverInput(ctx, input, output) || refuseTestInTheWay(ctx, arguments, output))
        return ExitUsage;
    QString error;
    // A legacy file is converted whatever --format says.
    const std::optional<RecognizedDocument> document = RecognizeDocumentFile(input, format, &error);
    if (!document) {
        ctx.err << input << ": ошибка: " << error << '\n';
        return ExitUnreadable;
    }
    ImportOptions options;
    options.picturesFolder = *pictures;
    options.replaceUnholdable = arguments.has(kReplace);
    PictureFiles converter;
    const ImportOutcome imported = ConvertRecognized(*document, std::nullopt, converter, options);
    return writeImported(ctx, input, output, imported,
                         QStringLiteral("в документе не найдено ни одного вопроса"));
}

int runImport(ToolContext& ctx, const Arguments& arguments) {
    std::optional<DocumentFormat> documentFormat;
    if (documentAsked(arguments, &documentFormat))
        return runDocumentImport(ctx, arguments, documentFormat);
    const std::optional<ExchangeCall> call = ExchangeCallOrReport(ctx, arguments, false);
    if (!call) return ExitUsage;
    const QString& input = call->input;
    const QString& output = call->output;
    if (RefuseOutputOverInput(ctx, input, output) || refuseTestInTheWay(ctx, arguments, output))
        return ExitUsage;

    ImportOptions options;
    options.picturesFolder = call->picturesFolder;
    options.replaceUnholdable = arguments.has(kReplace);
    PictureFiles converter;
    QString error;
    // Without --format the format is guessed, as the editor's import does.
    const std::optional<ImportFormat> named =
        call->format ? std::optional(ImportFormatOf(*call->format)) : std::nullopt;
    const std::optional<ImportSource> source = ReadImportSource(input, named, &error);
    std::optional<ImportOutcome> outcome;
    if (source) outcome = ImportFromSource(*source, converter, options, &error);
    if (!outcome) {
        ctx.err << input << ": ошибка: " << RussianSystemReasons(error) << '\n';
        return ExitUnreadable;
    }
    const QString kind =
        source->format == ImportFormat::PlainTest || source->format == ImportFormat::CodedTest
            ? QStringLiteral("теста")
            : ImportFormatName(source->format);
    return writeImported(ctx, input, output, *outcome,
                         QStringLiteral("в файле нет вопросов ") + kind);
}

}  // namespace

Command ImportCommand() {
    return {
        QStringLiteral("import"),
        QStringLiteral("[--format moodle|gift|aiken|docx|odt|text] [--pictures ПАПКА] [--replace] "
                       "[--force] ВХОД ВЫХОД"),
        QStringLiteral("Загрузить вопросы из файла системы обучения, документа или другого теста "
                       "в новый файл теста"),
        QStringLiteral(
            "Без --format формат ВХОДА определяется по содержимому (и отчёт его называет):\n"
            "Moodle XML, GIFT, Aiken, DOCX, ODT, простой текст с вопросами учителя (когда ни\n"
            "один из этих форматов его не читает) или файл теста (открытый или закодированный,\n"
            "как бы он ни назывался); рисунки теста берутся из папки Picture рядом с его\n"
            "папкой, и рисунок, имя которого в ПАПКЕ занято другим рисунком, копируется под\n"
            "новым. Из документа (docx: Word, odt: OpenDocument, text: простой текст; .doc и\n"
            ".rtf через LibreOffice) берутся вопросы с номерами, ответами «а)», «1)», «-» и\n"
            "правильным ответом, отмеченным «*» или «+», жирным, подчёркиванием, выделением,\n"
            "строкой «Ответ: б» или ключом в конце.\n"
            "Не загружаются вопросы другого типа, с числом ответов больше пяти и с несколькими\n"
            "правильными ответами; недостающие ответы остаются пустыми. Рисунки пишутся в\n"
            "ПАПКУ (BMP или JPEG) под новыми именами. Символы, которых нет в кодировке\n"
            "Windows-1251, перечисляются, и ничего не пишется, если не указан --replace:\n"
            "тогда каждый заменяется на «?» и замена указывается в отчёте. Если не загружен\n"
            "ни один вопрос, ВЫХОД не пишется. Файл теста на месте ВЫХОДА заменяется только\n"
            "с --force.\n"
            "Код 1, когда какой-то вопрос не загружен или файл не записан; код 2, когда ВХОД\n"
            "не читается или в нём нет ни одного вопроса (тогда ничего не пишется)."),
        {ImportFormatOptionSpec(),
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

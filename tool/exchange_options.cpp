/*
 * Describes the format and folder options and turns their values into checked ones. The functions
 * ending in OrReport return nothing after writing the reason to ctx.err, so a caller only has to
 * pick the exit code. ExchangeCallOrReport joins the format, the pictures folder and the two file
 * names into one call, checking the format first, so a command line wrong in both gets only the
 * format's message.
 */
#include "tool/exchange_options.h"

#include <QDir>
#include <QFileInfo>

#include "document/edited_document.h"
#include "exchange/exchange_files.h"

namespace vopralis::tool {

OptionSpec FormatOptionSpec() {
    return {kFormatOption, QStringLiteral("ФОРМАТ"),
            QStringLiteral("moodle (Moodle XML), gift (GIFT), aiken (Aiken), docx (Word), odt "
                           "(OpenDocument) или text (простой текст документа); обязателен, кроме "
                           "docx и odt")};
}

OptionSpec ImportFormatOptionSpec() {
    return {kFormatOption, QStringLiteral("ФОРМАТ"),
            QStringLiteral("moodle (Moodle XML), gift (GIFT), aiken (Aiken), docx (Word), odt "
                           "(OpenDocument) или text (простой текст); без него формат (и файл "
                           "теста) определяется по содержимому")};
}

OptionSpec PicturesOptionSpec(const QString& help) {
    return {kPicturesOption, QStringLiteral("ПАПКА"), help};
}

namespace {

// A missing option and an unknown name get separate messages, but both return nothing.
std::optional<ExchangeFormat> formatOrReport(ToolContext& ctx, const Arguments& arguments) {
    if (!arguments.has(kFormatOption)) {
        ctx.err << "vopralis-tool: не указан формат: --format moodle|gift|aiken\n";
        return std::nullopt;
    }
    const std::optional<ExchangeFormat> format =
        ExchangeFormatFromName(arguments.value(kFormatOption));
    if (!format)
        ctx.err << "vopralis-tool: неизвестный формат «" << arguments.value(kFormatOption)
                << "»: нужен moodle, gift или aiken\n";
    return format;
}

}  // namespace

std::optional<QString> FolderOptionOrReport(ToolContext& ctx, const Arguments& arguments,
                                            const QString& option, const QString& fallback,
                                            const QString& what) {
    // The fallback is returned without looking whether it exists; only a folder the user named is
    // checked.
    if (!arguments.has(option)) return fallback;
    const QString folder = arguments.value(option);
    // isDir is false for a missing path and also for an ordinary file, so both are refused with
    // the same message.
    if (!QFileInfo(folder).isDir()) {
        ctx.err << "vopralis-tool: " << what << " «" << QDir::toNativeSeparators(folder)
                << "» не найдена\n";
        return std::nullopt;
    }
    return folder;
}

// The default folder hangs on ctx.programDir, not on the current directory.
std::optional<QString> PicturesFolderOrReport(ToolContext& ctx, const Arguments& arguments) {
    return FolderOptionOrReport(ctx, arguments, kPicturesOption, PicturesFolder(ctx.programDir),
                                QStringLiteral("папка рисунков"));
}

std::optional<ExchangeCall> ExchangeCallOrReport(ToolContext& ctx, const Arguments& arguments,
                                                 bool formatRequired) {
    std::optional<ExchangeFormat> format;
    // Without `formatRequired`, a missing --format leaves `format` empty inside a call that is
    // still returned. A format that is given but unknown stops the call even then.
    if (formatRequired || arguments.has(kFormatOption)) {
        format = formatOrReport(ctx, arguments);
        if (!format) return std::nullopt;
    }
    const std::optional<QString> pictures = PicturesFolderOrReport(ctx, arguments);
    if (!pictures) return std::nullopt;
    // Both file names are indexed unchecked, so a command using this must require at least two
    // files.
    return ExchangeCall{format, *pictures, arguments.files[0], arguments.files[1]};
}

void PrintReport(ToolContext& ctx, const QString& name, const QStringList& lines) {
    // An empty report prints nothing, not even the name.
    for (const QString& line : lines) ctx.out << name << ": " << line << '\n';
}

}  // namespace vopralis::tool

/*
 * Declares the options for printed sheets and turns them into PrintOptions. SheetCommandOptions
 * gives the parser its list, and SheetOptionsOrReport later checks the values, stopping at the
 * first wrong one. AskAsTheTestDoes is a separate step, since it needs counts known only once the
 * test has been read. Options not given leave the defaults of PrintOptions in place.
 */
#include "tool/sheet_options.h"

namespace vopralis::tool {

namespace {

const QString kKey = QStringLiteral("--key");
const QString kKeyOnly = QStringLiteral("--key-only");
const QString kVariants = QStringLiteral("--variants");
const QString kSeed = QStringLiteral("--seed");
const QString kAllQuestions = QStringLiteral("--all-questions");
const QString kCompact = QStringLiteral("--compact");
const QString kColumns = QStringLiteral("--columns");
const QString kAnswerSheet = QStringLiteral("--answer-sheet");

}  // namespace

QList<OptionSpec> SheetCommandOptions(bool layout) {
    QList<OptionSpec> options = {
        {kKey, {}, QStringLiteral("ключ ответов после листов")},
        {kKeyOnly, {}, QStringLiteral("только ключ ответов, без листов")},
        {kVariants, QStringLiteral("N"),
         QStringLiteral("число перемешанных вариантов, от 1 до %1").arg(MaxVariants)},
        {kSeed, QStringLiteral("S"),
         QStringLiteral("номер набора вариантов: тот же номер даёт те же варианты")},
        {kAllQuestions, {}, QStringLiteral("все вопросы теста, а не «Задавать вопросов»")},
    };
    // Without `layout` these three are absent from the command's list and its help, though
    // SheetOptionsOrReport still asks about them and simply finds them not given.
    if (layout)
        options += {
            {kCompact, {}, QStringLiteral("компактно: ответы в строку, когда помещаются")},
            {kColumns, QStringLiteral("1|2"), QStringLiteral("число колонок вопросов")},
            {kAnswerSheet, {}, QStringLiteral("«Бланк ответов» после вопросов каждого листа")},
        };
    return options;
}

// The search uses the full list, layout options included, and follows its order, not that of the
// command line: "--seed 5 --key" gives "--key".
QString FirstSheetOption(const Arguments& arguments) {
    for (const OptionSpec& option : SheetCommandOptions(true))
        if (arguments.has(option.name)) return option.name;
    return {};
}

int SheetUsage(ToolContext& ctx, const QString& command, const QString& message) {
    ctx.err << "vopralis-tool: " << message << "\nСправка: vopralis-tool " << command
            << " --help\n";
    return ExitUsage;
}

std::optional<PrintOptions> SheetOptionsOrReport(ToolContext& ctx, const Arguments& arguments,
                                                 const QString& command) {
    // Returning std::nullopt lets each check below print its message and leave in one statement,
    // as it converts to the empty result. The exit code from SheetUsage is dropped here, so the
    // caller must return ExitUsage itself.
    auto refuse = [&](const QString& message) {
        SheetUsage(ctx, command, message);
        return std::nullopt;
    };
    PrintOptions options;
    options.withKey = arguments.has(kKey);
    options.keyOnly = arguments.has(kKeyOnly);
    // Both flags are read before this check because either is valid alone.
    if (options.withKey && options.keyOnly)
        return refuse(QStringLiteral("--key и --key-only не сочетаются"));
    if (arguments.has(kCompact)) options.layout = SheetLayout::Compact;
    options.answerSheet = arguments.has(kAnswerSheet);
    if (arguments.has(kColumns)) {
        const QString columns = arguments.value(kColumns);
        // The text itself is compared, so "01" or "+2" is refused although it is a number, and
        // toInt below cannot fail.
        if (columns != u"1" && columns != u"2")
            return refuse(QStringLiteral("число колонок «%1» — не 1 и не 2").arg(columns));
        options.columns = columns.toInt();
    }
    if (arguments.has(kVariants)) {
        bool ok = false;
        options.variants = arguments.value(kVariants).toInt(&ok);
        // `ok` catches text that is no number or does not fit an int; the range test then refuses
        // 0, negatives and anything above MaxVariants. The bad value already stored does no harm,
        // since `options` is not returned.
        if (!ok || options.variants < 1 || options.variants > MaxVariants)
            return refuse(QStringLiteral("число вариантов «%1» — не целое от 1 до %2")
                              .arg(arguments.value(kVariants))
                              .arg(MaxVariants));
    }
    if (arguments.has(kSeed)) {
        bool ok = false;
        // The seed takes the whole unsigned 64-bit range, hence the upper limit in the message; 0
        // is a valid seed.
        options.seed = arguments.value(kSeed).toULongLong(&ok);
        if (!ok)
            return refuse(QStringLiteral("число перемешивания «%1» — не целое от 0 до "
                                         "18446744073709551615")
                              .arg(arguments.value(kSeed)));
    }
    return options;
}

// Changes `options` only when the test asks for fewer questions than it has: 10 of 45 sets
// askCount to 10, while 0, 45 or 60 of 45 leave it as it was.
void AskAsTheTestDoes(PrintOptions& options, const Arguments& arguments, int askCount,
                      int questionCount) {
    // As the program puts the test to pupils: AskCount questions of the test, unless asked
    // for all of them.
    if (!arguments.has(kAllQuestions) && askCount > 0 && askCount < questionCount)
        options.askCount = askCount;
}

}  // namespace vopralis::tool

#include "tool/arguments.h"

#include <algorithm>

namespace vopralis::tool {

namespace {

bool isOptionWord(const QString& word) { return word.size() > 1 && word.startsWith(u'-'); }

}  // namespace

bool ParseArguments(const QStringList& words, const QList<OptionSpec>& options, Arguments* out,
                    QString* error) {
    Arguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (optionsEnded || !isOptionWord(word)) {
            parsed.files << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!parsed.files.isEmpty()) {
            *error = QStringLiteral(
                         "параметр «%1» стоит после имени файла: параметры пишутся "
                         "перед именами файлов (имя файла, начинающееся с «-», "
                         "пишется после «--»)")
                         .arg(word);
            return false;
        }
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            parsed.help = true;
            continue;
        }
        const qsizetype equals = word.indexOf(u'=');
        const QString name = equals < 0 ? word : word.left(equals);
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const OptionSpec& o) { return o.name == name; });
        if (known == options.end()) {
            *error = QStringLiteral("неизвестный параметр «%1»").arg(name);
            return false;
        }
        // "--format gift --format aiken": which one was meant is not for the tool to guess.
        if (parsed.values.contains(name)) {
            *error = QStringLiteral("параметр «%1» указан дважды").arg(name);
            return false;
        }
        if (!known->takesValue()) {
            if (equals >= 0) {
                *error = QStringLiteral("параметр «%1» пишется без значения").arg(name);
                return false;
            }
            parsed.values.insert(name, QString());
            continue;
        }
        if (equals >= 0) {
            parsed.values.insert(name, word.mid(equals + 1));
        } else if (i + 1 < words.size()) {
            parsed.values.insert(name, words[++i]);
        } else {
            *error = QStringLiteral("после параметра «%1» нужно значение: %2")
                         .arg(name, known->valueName);
            return false;
        }
        if (parsed.values.value(name).isEmpty()) {
            *error = QStringLiteral("у параметра «%1» пустое значение").arg(name);
            return false;
        }
    }
    *out = parsed;
    return true;
}

}  // namespace vopralis::tool

/*
 * Judges words, offers suggestions and keeps a personal word list on top of a Hunspell dictionary.
 * Load opens the dictionary, settles which converter its encoding needs and adds the personal
 * words. From then on words pass through encode on their way to Hunspell, and suggestions return
 * through decode. After loading, m_mutex guards the Hunspell calls made for words; it does not
 * cover m_personalWords, so the methods of the personal list must not run at the same time as each
 * other.
 */
#include "spelling/spell_checker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include "core/planted_links.h"
#include "spelling/hunspell_library.h"

namespace vopralis {

namespace {

// Hunspell's names of encodings as the text converters (ICU) know them.
QByteArray codecNameFor(const QString& hunspellName) {
    const QString name = hunspellName.trimmed();
    if (name.compare(QLatin1String("microsoft-cp1251"), Qt::CaseInsensitive) == 0)
        return "windows-1251";
    static const QRegularExpression iso(QStringLiteral("^ISO8859-(\\d+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // "ISO8859-5" becomes "ISO-8859-5"; names matching neither form, such as "KOI8-R", pass as
    // they are.
    if (const QRegularExpressionMatch m = iso.match(name); m.hasMatch())
        return "ISO-8859-" + m.captured(1).toLatin1();
    return name.toLatin1();
}

// Returns false so that a bool method can report and leave in one statement. `error` may be null.
bool failed(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

SpellChecker::~SpellChecker() = default;

// The table needs no null test here: a handle exists only after Load got the table, and unique_ptr
// does not call this for a null handle.
void SpellChecker::Destroy::operator()(Hunhandle* handle) const { OpenHunspell()->destroy(handle); }

std::unique_ptr<SpellChecker> SpellChecker::Load(const QString& affPath,
                                                 const QString& personalPath, QString* error) {
    // Only the suffix is cut and the dot stays: "ru_RU.aff" gives "ru_RU." and then "ru_RU.dic".
    const QString dicPath = affPath.chopped(QFileInfo(affPath).suffix().size()) + "dic";
    for (const QString& path : {affPath, dicPath}) {
        if (!QFileInfo(path).isReadable()) {
            failed(error,
                   QStringLiteral("Нет файла словаря «%1»").arg(QDir::toNativeSeparators(path)));
            return nullptr;
        }
    }
    const HunspellLibrary* hunspell = OpenHunspell();
    if (!hunspell) {
        failed(error, QStringLiteral("Не удалось открыть библиотеку Hunspell"));
        return nullptr;
    }
    // make_unique cannot reach the private constructor. From here on an early return also frees
    // the Hunspell handle.
    std::unique_ptr<SpellChecker> checker(new SpellChecker);
    checker->m_hunspell.reset(hunspell->create(QFile::encodeName(affPath).constData(),
                                               QFile::encodeName(dicPath).constData()));
    checker->m_encodingName =
        QString::fromLatin1(hunspell->dictionaryEncoding(checker->m_hunspell.get()));
    checker->m_codecName = codecNameFor(checker->m_encodingName);
    // Both directions are tested once here, because encode and decode build their converters from
    // this name without checking them.
    if (!QStringEncoder(checker->m_codecName.constData()).isValid() ||
        !QStringDecoder(checker->m_codecName.constData()).isValid()) {
        failed(error, QStringLiteral("Неизвестная кодировка словаря «%1»: %2")
                          .arg(QDir::toNativeSeparators(affPath), checker->m_encodingName));
        return nullptr;
    }
    checker->m_personalPath = personalPath;
    QFile personal(personalPath);
    if (personal.open(QIODevice::ReadOnly)) {
        const QStringList words =
            QString::fromUtf8(personal.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& word : words) {
            // Trimming also drops the '\r' that a list with Windows line ends leaves after the
            // split.
            const QString trimmed = word.trimmed();
            if (trimmed.isEmpty()) continue;
            // Kept even if the dictionary's encoding cannot hold the word, so the next rewrite of
            // the list does not lose it.
            checker->m_personalWords << trimmed;
            if (const auto bytes = checker->encode(trimmed))
                hunspell->add(checker->m_hunspell.get(), bytes->c_str());
        }
    }
    return checker;
}

std::optional<std::string> SpellChecker::encode(const QString& word) const {
    QStringEncoder encoder(m_codecName.constData());
    const QByteArray bytes = encoder.encode(word);
    // Asked only after the bytes exist: the encoder converts when its result becomes a QByteArray,
    // and a character that does not fit shows up then.
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

QString SpellChecker::decode(const std::string& bytes) const {
    QStringDecoder decoder(m_codecName.constData());
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool SpellChecker::isCorrect(const QString& word) const {
    const bool latin = std::any_of(word.begin(), word.end(), [](QChar c) {
        return c.isLetter() && c.script() == QChar::Script_Latin;
    });
    // Characters that are not letters pass, so "2024" or an empty word counts as capitals and is
    // correct without asking Hunspell. "Мир" has small letters and goes on.
    const bool capitals =
        std::all_of(word.begin(), word.end(), [](QChar c) { return !c.isLetter() || c.isUpper(); });
    if (latin || capitals) return true;
    const std::optional<std::string> bytes = encode(word);
    if (!bytes) return true;
    std::lock_guard lock(m_mutex);
    return OpenHunspell()->spell(m_hunspell.get(), bytes->c_str()) != 0;
}

QStringList SpellChecker::suggestions(const QString& word) const {
    const std::optional<std::string> bytes = encode(word);
    if (!bytes) return {};
    std::vector<std::string> found;
    {
        std::lock_guard lock(m_mutex);
        const HunspellLibrary* hunspell = OpenHunspell();
        char** list = nullptr;
        const int count = hunspell->suggest(m_hunspell.get(), &list, bytes->c_str());
        // The strings are copied out because freeList releases them; decoding can then wait until
        // the lock is given up.
        for (int i = 0; i < count; ++i) found.emplace_back(list[i]);
        if (list) hunspell->freeList(m_hunspell.get(), &list, count);
    }
    QStringList words;
    for (const std::string& s : found) words << decode(s);
    return words;
}

bool SpellChecker::addToPersonal(const QString& word, QString* error) {
    if (const auto bytes = encode(word)) {
        std::lock_guard lock(m_mutex);
        OpenHunspell()->add(m_hunspell.get(), bytes->c_str());
    }
    // Hunspell is told of the word even when the list has it already; this test only keeps a
    // second copy out of the file.
    if (!m_personalWords.contains(word)) m_personalWords << word;
    return writePersonal(error);
}

// An exact comparison, case included: with "Qt" in the list, "qt" is not personal.
bool SpellChecker::isPersonal(const QString& word) const { return m_personalWords.contains(word); }

bool SpellChecker::removeFromPersonal(const QString& word, QString* error) {
    if (const auto bytes = encode(word)) {
        std::lock_guard lock(m_mutex);
        OpenHunspell()->remove(m_hunspell.get(), bytes->c_str());
    }
    // Takes out all copies, as a list read from the file may hold the same word twice.
    m_personalWords.removeAll(word);
    return writePersonal(error);
}

bool SpellChecker::writePersonal(QString* error) const {
    // The result is not looked at: if the folder cannot be made, opening the file below fails and
    // gives the message.
    QDir().mkpath(QFileInfo(m_personalPath).path());
    // Must come before the file is opened, so that a link found on the path ends the save with
    // nothing written to the list.
    if (const std::optional<PlantedLink> link = PlantedLinkOnTheWay(m_personalPath))
        return failed(error,
                      QStringLiteral("Не удалось сохранить личный словарь «%1»: %2")
                          .arg(QDir::toNativeSeparators(m_personalPath), PlantedLinkReason(*link)));
    QSaveFile file(m_personalPath);
    // An empty list is written as a single line end, which Load skips as an empty part.
    const QByteArray text = (m_personalWords.join(u'\n') + u'\n').toUtf8();
    // The old list is replaced only by commit, so a failed open or a short write leaves it as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return failed(error,
                      QStringLiteral("Не удалось сохранить личный словарь «%1»: %2")
                          .arg(QDir::toNativeSeparators(m_personalPath), file.errorString()));
    return true;
}

}  // namespace vopralis

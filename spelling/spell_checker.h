#pragma once

// Spelling of words with Hunspell: a dictionary and the user's personal word list.

#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct Hunhandle;

namespace vopralis {

class SpellChecker {
public:
    // Loads the dictionary `affPath` with the .dic of the same name beside it, then adds the
    // words of the personal list (UTF-8, one a line; a missing list is an empty one). Words
    // are converted to the encoding that the .aff declares with SET. Nothing and a Russian
    // message in *error when a file is missing or the encoding is unknown. Takes as long as
    // Hunspell needs to read the dictionary (tens of milliseconds for Russian).
    static std::unique_ptr<SpellChecker> Load(const QString& affPath, const QString& personalPath,
                                              QString* error);
    ~SpellChecker();

    // Safe to call from any thread. A word the dictionary's encoding cannot hold is not
    // judged and counts as correct; so is a word with a Latin letter (a name, a term of
    // another language, which a Russian dictionary does not know) and an abbreviation in
    // capitals ("ОА", "ПК").
    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    // Adds the word for this run and to the personal list, which is rewritten through
    // QSaveFile. False with a message naming the file when the list cannot be written; the
    // word is then known for this run only.
    bool addToPersonal(const QString& word, QString* error);
    // Whether the word is in the personal list.
    bool isPersonal(const QString& word) const;
    // Takes the word out of the personal list (rewritten as addToPersonal does) and out of
    // this run's dictionary. False with a message naming the file when the list cannot be
    // written.
    bool removeFromPersonal(const QString& word, QString* error);

    // The encoding the .aff declares, as Hunspell names it (e.g. "UTF-8", "KOI8-R").
    QString dictionaryEncoding() const { return m_encodingName; }

private:
    SpellChecker() = default;
    std::optional<std::string> encode(const QString& word) const;
    QString decode(const std::string& bytes) const;
    bool writePersonal(QString* error) const;

    struct Destroy {
        void operator()(Hunhandle* handle) const;
    };
    std::unique_ptr<Hunhandle, Destroy> m_hunspell;
    QString m_encodingName;
    QByteArray m_codecName;  // the same, as the text converters name it
    QString m_personalPath;
    QStringList m_personalWords;
    mutable std::mutex m_mutex;
};

}  // namespace vopralis

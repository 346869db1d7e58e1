#include "exchange/moodle_xml_reader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QMultiMap>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "document/question_table.h"
#include "exchange/html_text.h"
#include "exchange/xml_attribute_count.h"

namespace vopralis {

namespace {

// One element of a question with what it holds: enough of a tree for the few paths read.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;  // its own character data and CDATA
    std::vector<std::unique_ptr<Element>> children;

    const Element* child(QStringView n) const {
        for (const auto& c : children)
            if (c->name == n) return c.get();
        return nullptr;
    }
    QList<const Element*> all(QStringView n) const {
        QList<const Element*> out;
        for (const auto& c : children)
            if (c->name == n) out.append(c.get());
        return out;
    }
    QString attribute(QStringView n) const { return attributes.value(n.toString()).toString(); }
    QString childText(QStringView n) const {
        const Element* c = child(n);
        if (!c) return {};
        const Element* t = c->child(u"text");
        return t ? t->text : c->text;
    }
};

// The paths read are at most four elements deep; deeper ones (HTML written as elements, or a
// file made to exhaust the stack) are skipped without recursion.
constexpr int MaxDepth = 8;

// Only the elements on the paths read are kept: any other, however many, is passed over
// as the reader goes, so a question costs memory for what is read of it alone.
bool isKept(QStringView name) {
    for (const QStringView kept :
         {u"questiontext", u"answer", u"feedback", u"text", u"file", u"image", u"image_base64"})
        if (name == kept) return true;
    return false;
}

struct ReadState {
    qsizetype answersNotKept = 0;  // of the question being read
    QStringList droppedEntities;   // "&name;" of the external entities it refers to
};

// Qt's reader drops a reference to an entity that names another file without a word, so
// the lines that mention one ("&name;") are found in one pass over the bytes, and a question
// whose lines hold one is told of it.
class ExternalEntities {
public:
    // The external entities the DTD declares.
    void declare(const QXmlStreamEntityDeclarations& declarations) {
        for (const QXmlStreamEntityDeclaration& d : declarations)
            if (!d.systemId().isEmpty() || !d.publicId().isEmpty())
                m_names << u'&' + d.name().toString() + u';';
    }

    // Finds the lines of their references, each line once, in order.
    void findIn(QByteArrayView bytes) {
        for (const QString& name : m_names) {
            const QByteArray reference = name.toUtf8();
            qint64 line = 1;
            qsizetype counted = 0;
            for (qsizetype at = bytes.indexOf(reference); at >= 0;
                 at = bytes.indexOf(reference, at + 1)) {
                line += QByteArrayView(bytes).sliced(counted, at - counted).count('\n');
                counted = at;
                m_lines.insert(line, name);
            }
        }
    }

    // The references on lines first..last, which come in file order, question by question.
    QStringList between(qint64 first, qint64 last) {
        QStringList found;
        for (auto it = m_lines.lowerBound(first); it != m_lines.cend() && it.key() <= last; ++it)
            if (!found.contains(it.value())) found << it.value();
        return found;
    }

    bool any() const { return !m_names.isEmpty(); }

private:
    QStringList m_names;
    QMultiMap<qint64, QString> m_lines;
};

std::unique_ptr<Element> readElement(QXmlStreamReader& xml, ReadState& state, int depth = 0) {
    auto element = std::make_unique<Element>();
    element->name = xml.name().toString();
    element->attributes = xml.attributes();
    int answers = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement()) break;
        if (xml.isStartElement()) {
            const bool answer = depth == 0 && xml.name() == u"answer";
            if (answer && ++answers > MaxKeptAnswers) {
                ++state.answersNotKept;
                xml.skipCurrentElement();
            } else if (depth < MaxDepth && isKept(xml.name())) {
                element->children.push_back(readElement(xml, state, depth + 1));
            } else {
                xml.skipCurrentElement();
            }
        } else if (xml.isCharacters()) {
            element->text += xml.text();
        }
    }
    return element;
}

QString formatted(const Element* element) {
    if (!element) return {};
    const Element* t = element->child(u"text");
    const QString raw = t ? t->text : QString();
    const QString format = element->attribute(u"format");
    if (format == u"plain_text" || format == u"markdown") return raw.trimmed();
    return HtmlToPlainText(raw);
}

QString typeName(const QString& type) {
    static const QHash<QString, QString> names = {
        {"truefalse", QStringLiteral("верно/неверно")},
        {"shortanswer", QStringLiteral("короткий ответ")},
        {"numerical", QStringLiteral("числовой ответ")},
        {"essay", QStringLiteral("эссе")},
        {"matching", QStringLiteral("на соответствие")},
        {"description", QStringLiteral("описание")},
        {"cloze", QStringLiteral("вложенные ответы")},
        {"multianswer", QStringLiteral("вложенные ответы")},
        {"calculated", QStringLiteral("вычисляемый")},
        {"ddwtos", QStringLiteral("перетаскивание в текст")},
        {"gapselect", QStringLiteral("выбор пропущенных слов")},
    };
    return names.value(type, type);
}

// The file names the text's pictures refer to, in order.
QStringList referencedFiles(const QString& html) {
    static const QRegularExpression img(
        QStringLiteral("<img[^>]*\\ssrc\\s*=\\s*[\"']@@PLUGINFILE@@/([^\"']*)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QRegularExpressionMatch& m : img.globalMatch(html))
        names << QUrl::fromPercentEncoding(m.captured(1).toUtf8());
    return names;
}

void addNote(ReadQuestion& q, const QString& note) {
    if (q.pictureNote.contains(note)) return;
    q.pictureNote += (q.pictureNote.isEmpty() ? QString() : QStringLiteral("; ")) + note;
}

// The kinds of picture a test shows; a sound or a document beside the text is none.
bool isPictureName(const QString& name) {
    static const QStringList kinds = {"jpg", "jpeg", "png", "gif", "bmp", "ico", "wmf", "emf"};
    return kinds.contains(QFileInfo(name).suffix().toLower());
}

void takePicture(const Element& q, ReadQuestion& out) {
    const Element* questionText = q.child(u"questiontext");
    QList<const Element*> files =
        questionText ? questionText->all(u"file") : QList<const Element*>();
    const Element* t = questionText ? questionText->child(u"text") : nullptr;
    const QStringList shown = referencedFiles(t ? t->text : QString());
    const Element* chosen = nullptr;
    for (const QString& name : shown) {
        for (const Element* f : files)
            if (f->attribute(u"name") == name) {
                chosen = f;
                break;
            }
        if (chosen) break;
    }
    if (!chosen) {
        for (const Element* f : files)
            if (isPictureName(f->attribute(u"name"))) {
                chosen = f;
                break;
            }
    }
    for (const Element* f : files)
        if (!isPictureName(f->attribute(u"name")))
            addNote(out,
                    QStringLiteral("файл «%1» не рисунок, не загружен").arg(f->attribute(u"name")));
    if (chosen) {
        out.pictureName = chosen->attribute(u"name");
        out.pictureData = QByteArray::fromBase64(chosen->text.toLatin1());
        if (files.size() > 1 || shown.size() > 1)
            addNote(out, QStringLiteral("в тексте несколько рисунков, взят первый"));
        return;
    }
    // Moodle 1.9 kept one picture beside the text.
    if (const Element* legacy = q.child(u"image_base64")) {
        out.pictureName = q.childText(u"image");
        out.pictureData = QByteArray::fromBase64(legacy->text.toLatin1());
    }
}

ReadQuestion readQuestion(const Element& q, int number, const ReadState& state) {
    ReadQuestion out;
    out.number = number;
    if (!state.droppedEntities.isEmpty())
        out.notes << QStringLiteral(
                         "ссылки на внешние сущности отброшены (%1): файл обмена не "
                         "может читать другие файлы")
                         .arg(state.droppedEntities.join(QStringLiteral(", ")));
    const QString type = q.attribute(u"type");
    out.text = formatted(q.child(u"questiontext"));
    if (type != u"multichoice") {
        out.unsupported =
            QStringLiteral("вопрос типа «%1», а не с выбором ответа").arg(typeName(type));
        return out;
    }
    bool dropped = false;
    for (const Element* a : q.all(u"answer")) {
        out.answers.append(formatted(a));
        out.correct.append(a->attribute(u"fraction").toDouble() > 0);
        const Element* text = a->child(u"text");
        if (!a->all(u"file").isEmpty() ||
            (text && text->text.contains(u"<img", Qt::CaseInsensitive)))
            dropped = true;
        if (!HtmlToPlainText(a->childText(u"feedback")).isEmpty())
            addNote(out, QStringLiteral("отзывы к ответам не загружены"));
    }
    if (dropped) addNote(out, QStringLiteral("рисунки в ответах не загружены"));
    // Moodle keeps no empty answer: one of six that is empty leaves five. Fewer keep their
    // places, as the test shows them.
    if (out.answers.size() > AnswersPerQuestion) {
        for (qsizetype k = out.answers.size() - 1; k >= 0; --k)
            if (out.answers[k].trimmed().isEmpty()) {
                out.answers.removeAt(k);
                out.correct.removeAt(k);
            }
    }
    out.answersNotKept = state.answersNotKept;
    takePicture(q, out);
    return out;
}

// No element of Moodle XML has more than a handful of attributes, nor lies more than a few
// deep (a quarter of a million, as a hostile file nests, costs Qt's reader 30 MB, which
// keeps every element left open).
constexpr int MaxAttributes = 64;
constexpr int MaxNesting = 1 << 18;

QString failure(const QXmlStreamReader& xml, const QString& what) {
    return QStringLiteral("это не файл Moodle XML: %1 (строка %2, позиция %3)")
        .arg(what)
        .arg(xml.lineNumber())
        .arg(xml.columnNumber());
}

// Qt's own messages are English; the line and column say where.
QString markupError() { return QStringLiteral("ошибка разметки XML"); }

}  // namespace

bool ReadMoodleXml(const QByteArray& bytes, const ReadQuestionSink& sink, QString* error) {
    if (const std::optional<qint64> line = LineOfCrowdedElement(bytes, MaxAttributes)) {
        if (error)
            *error = QStringLiteral(
                         "это не файл Moodle XML: у элемента больше %1 атрибутов "
                         "(строка %2)")
                         .arg(MaxAttributes)
                         .arg(*line);
        return false;
    }
    if (const std::optional<qint64> line = LineOfDeepElement(bytes, MaxNesting)) {
        if (error)
            *error = QStringLiteral(
                         "это не файл Moodle XML: элементы вложены глубже %1 уровней "
                         "(строка %2)")
                         .arg(MaxNesting)
                         .arg(*line);
        return false;
    }
    // Read through a device, Qt's reader decodes a few kilobytes at a time; given the bytes, it
    // would decode the whole file at once, twice its size again.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    ExternalEntities external;
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement)
        if (xml.tokenType() == QXmlStreamReader::DTD) external.declare(xml.entityDeclarations());
    if (external.any()) external.findIn(bytes);
    if (!xml.isStartElement() || xml.name() != u"quiz") {
        if (error)
            *error = failure(
                xml, xml.hasError() ? xml.errorString() : QStringLiteral("нет элемента quiz"));
        return false;
    }
    int number = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"question") {
            xml.skipCurrentElement();
            continue;
        }
        ReadState state;
        const qint64 firstLine = xml.lineNumber();
        const std::unique_ptr<Element> q = readElement(xml, state);
        if (external.any()) state.droppedEntities = external.between(firstLine, xml.lineNumber());
        if (q->attribute(u"type") == u"category") continue;
        if (!sink(readQuestion(*q, ++number, state))) return true;
    }
    // Anything after the quiz, or a fault inside it, is a broken file.
    if (!xml.hasError()) xml.readNext();
    while (!xml.atEnd() && !xml.hasError()) xml.readNext();
    if (xml.hasError()) {
        if (error) *error = failure(xml, markupError());
        return false;
    }
    return true;
}

std::optional<QList<ReadQuestion>> ReadMoodleXml(const QByteArray& bytes, QString* error) {
    QList<ReadQuestion> questions;
    const bool read = ReadMoodleXml(
        bytes,
        [&](ReadQuestion&& q) {
            questions.append(std::move(q));
            return true;
        },
        error);
    if (!read) return std::nullopt;
    return questions;
}

}  // namespace vopralis

#include "exchange/moodle_xml_reader.h"

#include <QFileInfo>
#include <QHash>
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

std::unique_ptr<Element> readElement(QXmlStreamReader& xml, int depth = 0) {
    auto element = std::make_unique<Element>();
    element->name = xml.name().toString();
    element->attributes = xml.attributes();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement()) break;
        if (xml.isStartElement()) {
            if (depth < MaxDepth)
                element->children.push_back(readElement(xml, depth + 1));
            else
                xml.skipCurrentElement();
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

ReadQuestion readQuestion(const Element& q, int number) {
    ReadQuestion out;
    out.number = number;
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
    takePicture(q, out);
    return out;
}

// No element of Moodle XML has more than a handful of attributes.
constexpr int MaxAttributes = 64;

QString failure(const QXmlStreamReader& xml, const QString& what) {
    return QStringLiteral("это не файл Moodle XML: %1 (строка %2, позиция %3)")
        .arg(what)
        .arg(xml.lineNumber())
        .arg(xml.columnNumber());
}

// Qt's own messages are English; the line and column say where.
QString markupError() { return QStringLiteral("ошибка разметки XML"); }

}  // namespace

std::optional<QList<ReadQuestion>> ReadMoodleXml(const QByteArray& bytes, QString* error) {
    if (const std::optional<qint64> line = LineOfCrowdedElement(bytes, MaxAttributes)) {
        if (error)
            *error = QStringLiteral(
                         "это не файл Moodle XML: у элемента больше %1 атрибутов "
                         "(строка %2)")
                         .arg(MaxAttributes)
                         .arg(*line);
        return std::nullopt;
    }
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"quiz") {
        if (error)
            *error = failure(
                xml, xml.hasError() ? xml.errorString() : QStringLiteral("нет элемента quiz"));
        return std::nullopt;
    }
    QList<ReadQuestion> questions;
    int number = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"question") {
            xml.skipCurrentElement();
            continue;
        }
        const std::unique_ptr<Element> q = readElement(xml);
        if (q->attribute(u"type") == u"category") continue;
        questions.append(readQuestion(*q, ++number));
    }
    // Anything after the quiz, or a fault inside it, is a broken file.
    if (!xml.hasError()) xml.readNext();
    while (!xml.atEnd() && !xml.hasError()) xml.readNext();
    if (xml.hasError()) {
        if (error) *error = failure(xml, markupError());
        return std::nullopt;
    }
    return questions;
}

}  // namespace vopralis

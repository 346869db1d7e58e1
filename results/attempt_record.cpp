/*
 * Turns an attempt into JSON and back, and derives its score and grade. AttemptToJson writes the
 * stored fields plus totals computed on the spot. AttemptFromJson checks the format name, version
 * and state before it fills a record, then each answer, then the start time, and gives up at the
 * first check that fails. Both directions share the format constants and StateName, so a spelling
 * changed there changes what is written and what is accepted together. The grade is derived from
 * percent(), which is derived from rightCount(), so the record itself holds no total that could go
 * stale.
 */
#include "results/attempt_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reading demands an exact match with both values, so raising the version makes files already
// written unreadable here.
constexpr auto FormatName = "vopralis-attempt";
constexpr int FormatVersion = 1;

// These strings are part of the file format: renaming one makes existing files with that state
// fail to read.
QString StateName(AttemptState state) {
    switch (state) {
        case AttemptState::Running:
            return QStringLiteral("running");
        case AttemptState::Finished:
            return QStringLiteral("finished");
        case AttemptState::TimeUp:
            return QStringLiteral("time-up");
    }
    // Reached only by a value outside the enum; the empty name it gives matches no state when the
    // file is read.
    return {};
}

// Inverts StateName by trying each state, so the spellings live in one place. A state added to the
// enum must join this list too, or its files would be written but refused on reading. A missing
// state arrives as an empty string and matches nothing.
std::optional<AttemptState> StateFromName(const QString& name) {
    for (AttemptState state :
         {AttemptState::Running, AttemptState::Finished, AttemptState::TimeUp}) {
        if (StateName(state) == name) return state;
    }
    return std::nullopt;
}

}  // namespace

int AttemptRecord::rightCount() const {
    int count = 0;
    for (const AskedQuestion& question : questions) count += question.right ? 1 : 0;
    return count;
}

int AttemptRecord::percent() const {
    // Multiplying before dividing keeps the integer result useful: 2 right of 3 gives 200 / 3 =
    // 66, while 2 / 3 first would give 0. An attempt without questions gives 0 instead of dividing
    // by zero.
    return questions.isEmpty() ? 0 : rightCount() * 100 / askedCount();
}

QString AttemptRecord::grade() const {
    return GradeForPercent(percent(), unsigned(grade5Percent), unsigned(grade4Percent),
                           unsigned(grade3Percent));
}

// Tries the thresholds from the highest grade down and takes the first one reached: with 85, 70
// and 50, a percent of 84 gives "4" and 49 gives "2". A percent equal to a threshold reaches it.
QString GradeForPercent(int percent, unsigned grade5, unsigned grade4, unsigned grade3) {
    const auto reached = [percent](unsigned threshold) {
        // The sign is tested before the cast, because a negative percent turned unsigned would
        // become a huge number and reach the thresholds.
        return percent >= 0 && unsigned(percent) >= threshold;
    };
    if (reached(grade5)) return QStringLiteral("5");
    if (reached(grade4)) return QStringLiteral("4");
    if (reached(grade3)) return QStringLiteral("3");
    return QStringLiteral("2");
}

QByteArray AttemptToJson(const AttemptRecord& record) {
    QJsonArray questions;
    for (const AskedQuestion& question : record.questions) {
        questions.append(QJsonObject{{"number", question.number},
                                     {"text", question.text},
                                     {"chosen", question.chosen},
                                     {"right", question.right}});
    }
    // Qt::ISODate writes whole seconds, so the milliseconds of both times are lost on the way
    // through the file.
    const QJsonObject object{
        {"format", FormatName},
        {"version", FormatVersion},
        {"test", QJsonObject{{"title", record.testTitle},
                             {"file", record.testFileName},
                             {"sha256", record.testSha256}}},
        {"pupil", QJsonObject{{"name", record.pupilName}, {"class", record.pupilClass}}},
        {"machine", record.machine},
        {"user", record.user},
        {"started", record.started.toString(Qt::ISODate)},
        {"ended", record.ended.toString(Qt::ISODate)},
        {"state", StateName(record.state)},
        {"timeLimitMinutes", record.timeLimitMinutes},
        {"secondsLeft", record.secondsLeft},
        {"grades", QJsonObject{{"5", record.grade5Percent},
                               {"4", record.grade4Percent},
                               {"3", record.grade3Percent}}},
        {"questions", questions},
        // Derived, for people and other programs reading the file; not read back.
        {"rightCount", record.rightCount()},
        {"askedCount", record.askedCount()},
        {"percent", record.percent()},
        {"grade", record.grade()},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<AttemptRecord> AttemptFromJson(const QByteArray& bytes, QString* error) {
    const auto fail = [error](const QString& reason) -> std::optional<AttemptRecord> {
        if (error) *error = reason;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(QStringLiteral("это не файл результата: в нём нет данных JSON"));
    const QJsonObject object = document.object();
    if (object.value("format").toString() != QLatin1String(FormatName))
        return fail(QStringLiteral("это не файл результата тестирования"));
    // A missing or non-numeric version reads as 0 and is refused here as well.
    if (object.value("version").toInt() != FormatVersion)
        return fail(QStringLiteral("файл результата записан другой версией программы"));
    const std::optional<AttemptState> state = StateFromName(object.value("state").toString());
    if (!state) return fail(QStringLiteral("в файле результата неизвестное состояние попытки"));

    AttemptRecord record;
    // From here on a missing or mistyped field is no error: it reads as an empty string, an empty
    // object or 0. Only the answers and the start time are still checked.
    const QJsonObject test = object.value("test").toObject();
    record.testTitle = test.value("title").toString();
    record.testFileName = test.value("file").toString();
    record.testSha256 = test.value("sha256").toString();
    const QJsonObject pupil = object.value("pupil").toObject();
    record.pupilName = pupil.value("name").toString();
    record.pupilClass = pupil.value("class").toString();
    record.machine = object.value("machine").toString();
    record.user = object.value("user").toString();
    record.started = QDateTime::fromString(object.value("started").toString(), Qt::ISODate);
    record.ended = QDateTime::fromString(object.value("ended").toString(), Qt::ISODate);
    record.state = *state;
    record.timeLimitMinutes = object.value("timeLimitMinutes").toInt();
    // The default is -1, not 0, so that a file without this field reads as having no limit rather
    // than no time left.
    record.secondsLeft = object.value("secondsLeft").toInt(-1);
    const QJsonObject grades = object.value("grades").toObject();
    record.grade5Percent = grades.value("5").toInt();
    record.grade4Percent = grades.value("4").toInt();
    record.grade3Percent = grades.value("3").toInt();
    for (const QJsonValue& value : object.value("questions").toArray()) {
        const QJsonObject question = value.toObject();
        // A missing answer reads as 0, which means unanswered; one number outside 0..5 rejects the
        // whole record.
        const int chosen = question.value("chosen").toInt();
        if (chosen < 0 || chosen > 5)
            return fail(QStringLiteral("в файле результата неверный номер ответа"));
        // An unanswered question is never taken as right, even if the file says so, and thus
        // cannot raise rightCount().
        record.questions.append({question.value("number").toInt(),
                                 question.value("text").toString(), chosen,
                                 chosen != 0 && question.value("right").toBool()});
    }
    if (!record.started.isValid())
        return fail(QStringLiteral("в файле результата нет времени начала"));
    return record;
}

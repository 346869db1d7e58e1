#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace vopralis::testing {

// A Moodle XML file of one question a picture, each embedded under its name, in their order.
inline QByteArray MoodleWithPictures(const QList<std::pair<QByteArray, QByteArray>>& pictures) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const auto& [name, bytes] : pictures)
        xml += "<question type=\"multichoice\"><name><text>" + name +
               "</text></name><questiontext format=\"html\"><text><![CDATA[<p>Что это?</p>"
               "<img src=\"@@PLUGINFILE@@/" +
               name + "\">]]></text><file name=\"" + name + "\" path=\"/\" encoding=\"base64\">" +
               bytes.toBase64() +
               "</file></questiontext><single>true</single>"
               "<answer fraction=\"100\" format=\"html\"><text>да</text></answer>"
               "<answer fraction=\"0\" format=\"html\"><text>нет</text></answer></question>\n";
    return xml + "</quiz>\n";
}

}  // namespace vopralis::testing

// save_probe FILE: saves a one-question test as FILE through WriteTestFile, the way the
// editor does, and prints "saved", "saved, notice: ..." or "error: ..." to standard output.
// test_save_file runs it as other users.

#include <sys/stat.h>

#include <cstdio>

#include "document/file_writer.h"

using namespace vopralis;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    umask(002);  // as in a shared group folder's sessions
    TestDocument doc;
    doc.settings.AskCount = 1;
    doc.table.mutableSlot(1)->question = "question";
    doc.QuestionCount = 1;
    QString error;
    QString notice;
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    if (!WriteTestFile(doc, fileName, &error, &notice)) {
        std::printf("error: %s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf(notice.isEmpty() ? "saved\n" : "saved, notice: %s\n", notice.toUtf8().constData());
    return 0;
}

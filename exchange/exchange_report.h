#pragma once

// The exchange with learning systems: Moodle XML, GIFT and Aiken, written from a test and read
// into questions for a test. It links Qt Core and the document layer only; pictures are
// converted through PictureConverter, which a layer with Qt GUI implements.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vopralis {

// One remark about one question. `question` is its number in the test (export) or its place
// in the file read (import); 0 for the whole file.
struct ReportEntry {
    int question = 0;
    QString message;  // Russian
    friend bool operator==(const ReportEntry&, const ReportEntry&) = default;
};

// What an export or an import did: how many questions went through, which were left out and
// why, and what changed on the way for those that went through.
struct ExchangeReport {
    // A section lists at most this many entries and counts the rest, so that a file of a
    // million questions gives a report of a few lines.
    static constexpr int MaxListed = 100;

    int done = 0;
    QList<ReportEntry> leftOut;
    QList<ReportEntry> notes;
    // Import only: characters a test file cannot hold, one entry a question and character.
    QList<ReportEntry> unholdable;
    // Entries of each section past MaxListed, counted only.
    int leftOutUnlisted = 0;
    int notesUnlisted = 0;
    int unholdableUnlisted = 0;
    // Import only: the format the file was taken for, when it was guessed from its content.
    QString guessedFormat;
    // Import only: the place in the file of each question taken, to its place among those
    // taken (1 for the first).
    QMap<int, int> placeInTest;

    void leaveOut(int question, const QString& why) {
        add(leftOut, leftOutUnlisted, {question, why});
    }
    void note(int question, const QString& what) { add(notes, notesUnlisted, {question, what}); }
    void cannotHold(int question, const QString& what) {
        add(unholdable, unholdableUnlisted, {question, what});
    }
    // The report as lines for a window or a terminal; `exported` picks the wording.
    QStringList lines(bool exported) const;
    // The import's report for questions added to a test after slot firstSlot - 1, numbered
    // as the test will number them ("Вопрос 9 (в файле — 4)"), those left out by their place
    // in the file ("Вопрос 4 из файла"). When `asking` (about characters found), without
    // the count, which would say nothing yet, and with the characters last, next to the
    // question that follows them.
    QStringList linesForTest(int firstSlot, bool asking) const;

private:
    static void add(QList<ReportEntry>& section, int& unlisted, ReportEntry entry) {
        if (section.size() < MaxListed)
            section.append(std::move(entry));
        else
            ++unlisted;
    }
};

}  // namespace vopralis

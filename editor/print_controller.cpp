#include "editor/print_controller.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSet>

#include "core/ansi.h"
#include "document/checker.h"
#include "editor/command_table.h"
#include "editor/exchange_report_window.h"
#include "editor/form.h"
#include "editor/long_job.h"
#include "editor/print_dialog_library.h"
#include "exchange/export_checks.h"
#include "pictures/picture_budget.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_probe.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "print/print_options.h"

namespace vopralis {

namespace {

QString printCaption() { return QStringLiteral("Печать теста"); }

// What the check before printing found: the questions left out for their errors and the
// pictures that will be missing from the sheets.
struct PrintCheck {
    QMap<int, QString> excluded;
    QStringList pictureLines;
    QSet<int> pictureReported;  // the questions whose picture the lines name
    QSet<QByteArray> unread;    // pictures that the folder's check passed but could not be read
    QStringList lines() const {
        QStringList out;
        if (!excluded.isEmpty()) {
            out << QStringLiteral("Проверка нашла ошибки. Эти вопросы не будут напечатаны:");
            for (auto it = excluded.cbegin(); it != excluded.cend(); ++it)
                out << QStringLiteral("  Вопрос %1: %2").arg(it.key()).arg(it.value());
        }
        if (!pictureLines.isEmpty()) {
            if (!out.isEmpty()) out << QString();
            out << QStringLiteral("Эти рисунки не загружаются; вопросы будут напечатаны без них:")
                << pictureLines;
        }
        return out;
    }
};

// A picture's trouble is not a reason to leave its question out: the check of the rest runs
// on the questions without their pictures, and the pictures are asked of the folder apart.
PrintCheck checkForPrinting(const TestDocument& doc, const QString& picturesFolder) {
    PrintCheck check;
    QuestionTable withoutPictures = doc.table;
    for (int n = 1; n <= doc.QuestionCount; ++n) withoutPictures.mutableSlot(n)->picture.clear();
    const PictureFolderProbe probe(picturesFolder);
    check.excluded =
        ExcludedByChecker(CheckTest(doc.settings, withoutPictures, doc.QuestionCount, probe));
    for (int n = 1; n <= doc.QuestionCount; ++n) {
        const QByteArray& name = doc.table.slot(n).picture;
        if (!HasPictureName(name) || check.excluded.contains(n)) continue;
        QString reason;
        if (!IsShowablePictureName(name))
            reason = QStringLiteral("имя указывает за пределы папки рисунков");
        else if (const PictureState state = probe.probe(name); state == PictureState::Missing)
            reason = QStringLiteral("нет в папке рисунков");
        else if (state == PictureState::Unreadable)
            reason = QStringLiteral("файл повреждён или его формат не поддерживается");
        if (!reason.isEmpty()) {
            check.pictureReported.insert(n);
            check.pictureLines << QStringLiteral("  Вопрос %1: рисунок «%2»: %3")
                                      .arg(n)
                                      .arg(FromAnsi(name), reason);
        }
    }
    return check;
}

// The pictures the preview will show, read first off the window's thread within one budget:
// one that cannot be read, or not in time, joins the check's list and goes to the preview as
// none, so that the preview never waits for it. False when the teacher cancelled.
bool readPictures(QWidget* owner, const TestDocument& doc, const QString& picturesFolder,
                  PrintCheck& check, QHash<QByteArray, QImage>& read) {
    QSet<QByteArray> toRead;
    for (int n = 1; n <= doc.QuestionCount; ++n) {
        const QByteArray& name = doc.table.slot(n).picture;
        if (HasPictureName(name) && !check.excluded.contains(n) &&
            !check.pictureReported.contains(n))
            toRead.insert(name);
    }
    if (toRead.isEmpty()) return true;
    QHash<QByteArray, QString> reasons;
    const bool ended = RunLongJob(
        owner, printCaption(), QStringLiteral("Читаются рисунки вопросов."),
        [&, toRead](JobProgress& progress) {
            PictureBudget budget;
            budget.stopWhen(progress.cancelFlag());
            for (const QByteArray& name : toRead) {
                const BudgetedPicture picture =
                    LoadPictureWithin(budget, QDir(picturesFolder).filePath(FromAnsi(name)));
                if (picture.loaded.ok())
                    read.insert(name, picture.loaded.image);
                else
                    reasons.insert(name, picture.budgetReason.isEmpty() ? picture.loaded.reason
                                                                        : picture.budgetReason);
                progress.pictureDone();
            }
        });
    if (!ended) return false;
    for (int n = 1; n <= doc.QuestionCount; ++n) {
        const QByteArray& name = doc.table.slot(n).picture;
        const auto reason = reasons.constFind(name);
        if (reason == reasons.cend() || check.excluded.contains(n) ||
            check.pictureReported.contains(n))
            continue;
        check.unread.insert(name);
        check.pictureLines << QStringLiteral("  Вопрос %1: рисунок «%2»: не загружен: %3")
                                  .arg(n)
                                  .arg(FromAnsi(name), *reason);
    }
    return true;
}

}  // namespace

PrintController::PrintController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("PrintController"));
    QAction* print = MakeCommand(&form,
                                 {"mnuPrintTest",
                                  QStringLiteral("Печать теста..."),
                                  {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                  true,
                                  true},
                                 [this] { this->print(); });
    form.serviceMenu()->addAction(print);
}

void PrintController::print() {
    const std::optional<TestSettings> settings = m_form.settingsForWriting();
    if (!settings) return;
    // As a save does: the question changed on screen is stored, or not, as the teacher says.
    if (!m_form.confirmUnstoredQuestion()) return;
    const EditSession& session = m_form.session();
    // As the export does: the checker's errors and the missing pictures are shown first, and
    // the teacher prints the rest or stops.
    PrintCheck check = checkForPrinting(session.document(), session.picturesFolder());
    // Read once, here: the preview takes them as they are and waits on no file.
    QHash<QByteArray, QImage> pictures;
    if (!readPictures(&m_form, session.document(), session.picturesFolder(), check, pictures))
        return;
    if (check.excluded.size() == session.questionCount() && session.questionCount() > 0) {
        ExchangeReportWindow report(&m_form, printCaption(),
                                    check.lines()
                                        << QString() << QStringLiteral("Печатать нечего."));
        Modal().runDialog(report);
        return;
    }
    if (!check.excluded.isEmpty() || !check.pictureLines.isEmpty()) {
        ExchangeReportWindow report(&m_form, printCaption(), check.lines(),
                                    check.excluded.isEmpty()
                                        ? QStringLiteral("Печатать")
                                        : QStringLiteral("Печатать остальные"));
        if (Modal().runDialog(report) != QDialog::Accepted) return;
    }
    // Like a save, the questions as stored: what the boxes hold now is stored on leaving them.
    QList<Question> questions;
    const QList<Question> stored =
        QuestionsOfTable(session.document().table, session.questionCount());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (check.excluded.contains(static_cast<int>(i) + 1)) continue;
        questions.append(stored[i]);
        if (check.unread.contains(stored[i].picture)) questions.last().picture.clear();
    }
    PrintSource source{session.title(), *settings, questions, session.picturesFolder(), pictures};
    QString error;
    const RunPrintDialog runPrintDialog = LoadPrintDialog(&error);
    if (!runPrintDialog) {
        ReportError(&m_form, QStringLiteral("Не удалось загрузить модуль печати: %1").arg(error));
        return;
    }
    runPrintDialog(source, session.testsFolder(), &m_form, Modal());
}

}  // namespace vopralis

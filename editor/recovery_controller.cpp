#include "editor/recovery_controller.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QMenu>
#include <QTimer>

#include "document/recovery_copies.h"
#include "editor/command_table.h"
#include "editor/form.h"
#include "editor/recovery_window.h"
#include "editor/recovery_writer.h"
#include "platform/messages.h"
#include "platform/modal.h"

namespace vopralis {

namespace {

constexpr int kRecoveryInterval = 2 * 60 * 1000;

bool sameTest(const TestDocument& a, const TestDocument& b) {
    return a.QuestionCount == b.QuestionCount && a.settings == b.settings && a.table == b.table;
}

}  // namespace

RecoveryController::RecoveryController(TTestForm& form)
    : QObject(&form), m_form(form), m_run(NewRecoveryRun(QDateTime::currentDateTimeUtc())) {
    setObjectName(QStringLiteral("RecoveryController"));
    form.serviceMenu()->addAction(MakeCommand(&form,
                                              {"mnuRestore",
                                               QStringLiteral("Восстановить тест..."),
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}},
                                              [this] { restore(); }));
    m_writer = new RecoveryWriter(RecoveryStore::DefaultFolder(), m_run.id, this);
    m_writer->setObjectName(QStringLiteral("RecoveryWriter"));
    // One note for a run of failures; a copy that succeeds again takes the note away.
    connect(m_writer, &RecoveryWriter::failed, this, [this](const QString& message) {
        if (m_failureShown) return;
        m_failureShown = true;
        m_form.showNotice(QStringLiteral("Резервная копия не записана"), message);
    });
    connect(m_writer, &RecoveryWriter::written, this, [this] {
        if (!m_failureShown) return;
        m_failureShown = false;
        m_form.showNotice(QString());
    });
    connect(&form.session(), &EditSession::aboutToDropTest, this, &RecoveryController::keepCopy);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("RecoveryTimer"));
    m_timer->setInterval(kRecoveryInterval);
    connect(m_timer, &QTimer::timeout, this, &RecoveryController::keepChangedCopy);
    m_timer->start();
    form.installEventFilter(this);
}

bool RecoveryController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_form && event->type() == QEvent::Paint) {
        m_form.removeEventFilter(this);
        // After the window's first paint: the teacher sees the window before any question,
        // and the marker's write to disk costs the start nothing.
        QTimer::singleShot(0, this, &RecoveryController::offerLeftCopy);
    }
    return false;
}

RecoveryController::~RecoveryController() {
    m_writer->waitForDone();
    m_marker.reset();
}

void RecoveryController::markRun() {
    // A marker that cannot be written stops nothing: this run's copies are then just never
    // offered at a later start.
    if (!m_marker || !m_marker->held())
        m_marker = std::make_unique<RunMarker>(m_writer->folder(), m_run);
}

void RecoveryController::offerLeftCopy() {
    markRun();
    // The runs stay taken while the question is open, so that an editor started meanwhile
    // does not offer the same copy; either answer deals with them.
    const LeftRuns left(m_writer->folder(), m_run.id);
    const std::optional<RecoveryCopy> copy =
        left.newestCopy(RecoveryStore(m_writer->folder()).list());
    if (!copy) return;
    const QString question =
        QStringLiteral(
            "Редактор был закрыт, не сохранив тест «%1» (%2 вопросов, %3). Восстановить его?")
            .arg(copy->title, QString::number(copy->questionCount), RecoveryTimeText(copy->time));
    if (ConfirmYesNo(&m_form, question)) openCopy(*copy);
}

void RecoveryController::keepChangedCopy() {
    const EditSession& session = m_form.session();
    if (!session.isModified()) return;
    // A test left as it was is not copied again, so that its older states stay among the
    // copies kept.
    if (sameTest(session.snapshot(), m_lastCopy) && session.title() == m_lastCopyTitle) return;
    keepCopy();
}

void RecoveryController::keepCopy() {
    const EditSession& session = m_form.session();
    if (!session.hasWorkToLose()) return;
    // The marker exists before any copy of the run does.
    markRun();
    m_lastCopy = session.snapshot();
    m_lastCopyTitle = session.title();
    m_writer->write(m_lastCopy, m_lastCopyTitle);
}

void RecoveryController::restore() {
    if (!m_form.leaveTest()) return;
    RecoveryWindow window(RecoveryStore(m_writer->folder()).list(), &m_form);
    if (Modal().runDialog(window) != QDialog::Accepted || !window.chosen()) return;
    openCopy(*window.chosen());
}

void RecoveryController::openCopy(const RecoveryCopy& copy) {
    TestFileError error;
    std::optional<TestFileContent> test = RecoveryStore::read(copy, &error);
    if (!test) {
        ReportError(&m_form, error.message);
        return;
    }
    // Restoring replaces the test being edited, which may itself be worth a copy.
    m_form.session().restoreTest(std::move(*test), copy.title);
}

}  // namespace vopralis

// Recovery copies of the test being edited: written before a command drops it and every two
// minutes while it is modified, on a thread of their own; "Восстановить тест..." opens one.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "document/recovery_copies.h"
#include "editor/form.h"
#include "editor/recovery_window.h"
#include "editor/recovery_writer.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

namespace {

constexpr int kRecoveryInterval = 2 * 60 * 1000;

bool sameTest(const TestDocument& a, const TestDocument& b) {
    return a.QuestionCount == b.QuestionCount && a.settings == b.settings && a.table == b.table;
}

bool boxesHoldText(const TTestForm& form) {
    if (!form.StText->ansiText().isEmpty()) return true;
    for (int k = 1; k <= AnswersPerQuestion; ++k)
        if (!form.answerBox(k)->ansiText().isEmpty()) return true;
    return false;
}

}  // namespace

void TTestForm::createRecoveryItems() {
    mnuRestore = mnuService->addAction(QStringLiteral("Восстановить тест..."), this,
                                       guarded(&TTestForm::mnuRestoreClick));
    mnuRestore->setObjectName(QStringLiteral("mnuRestore"));
    mnuRestore->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    m_recovery = new RecoveryWriter(RecoveryStore::DefaultFolder(), this);
    m_recovery->setObjectName(QStringLiteral("RecoveryWriter"));
    // One note for a run of failures; a copy that succeeds again takes the note away.
    connect(m_recovery, &RecoveryWriter::failed, this, [this](const QString& message) {
        if (m_recoveryFailureShown) return;
        m_recoveryFailureShown = true;
        showNotice(QStringLiteral("Резервная копия не записана"), message);
    });
    connect(m_recovery, &RecoveryWriter::written, this, [this] {
        if (!m_recoveryFailureShown) return;
        m_recoveryFailureShown = false;
        showNotice(QString());
    });
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    m_recoveryTimer->setInterval(kRecoveryInterval);
    connect(m_recoveryTimer, &QTimer::timeout, this, [this] {
        if (!m_doc.Modified) return;
        // A test left as it was is not copied again, so that its older states stay among the
        // copies kept.
        const TestDocument snapshot = screenSnapshot();
        if (sameTest(snapshot, m_lastCopy) && Label6->text() == m_lastCopyTitle) return;
        keepRecoveryCopy();
    });
    m_recoveryTimer->start();
}

bool TTestForm::hasWorkToLose() const {
    if (m_doc.Modified || questionOnScreenDiffers()) return true;
    // Text typed before the first question exists.
    return m_doc.QuestionCount == 0 && boxesHoldText(*this);
}

TestDocument TTestForm::screenSnapshot() const {
    TestDocument snapshot = m_doc;
    // The question on screen as its boxes show it; text typed into an empty test is its
    // first question.
    if (snapshot.QuestionCount == 0 && boxesHoldText(*this)) {
        snapshot.QuestionCount = 1;
        snapshot.CurrentQuestion = 1;
    }
    if (Question* q = snapshot.table.mutableSlot(snapshot.CurrentQuestion)) copyScreenInto(*q);
    // The settings as the fields show them, where all five read as numbers.
    if (const std::optional<TestSettings> settings = typedSettings()) snapshot.settings = *settings;
    return snapshot;
}

void TTestForm::keepRecoveryCopy() {
    if (!m_recovery || !hasWorkToLose()) return;
    m_lastCopy = screenSnapshot();
    m_lastCopyTitle = Label6->text();
    m_recovery->write(m_lastCopy, m_lastCopyTitle);
}

void TTestForm::mnuRestoreClick() {
    RecoveryWindow window(RecoveryStore(m_recovery->folder()).list(), this);
    if (Modal().runDialog(window) != QDialog::Accepted || !window.chosen()) return;
    TestFileError error;
    std::optional<TestFileContent> test = RecoveryStore::read(*window.chosen(), &error);
    if (!test) {
        ReportError(this, error.message);
        return;
    }
    // Restoring replaces the test being edited, which may itself be worth a copy.
    keepRecoveryCopy();
    takeOverTest(std::move(*test));
    m_doc.TestName = window.chosen()->title;
    Label6->setText(window.chosen()->title);
    // Nothing of it is in a teacher's file yet.
    m_doc.Modified = true;
}

}  // namespace vopralis

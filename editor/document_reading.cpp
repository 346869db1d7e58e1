/*
 * Runs the recognition of a document on a worker thread while the caller waits for the result. If
 * the reading is not over quickly, a modal window is shown that polls the thread and closes itself
 * when it has finished. Cancelling sets a shared atomic flag, and the function still waits for the
 * thread before returning. The result and the error text are locals that the thread writes and the
 * caller reads only after that wait.
 */
#include "editor/document_reading.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "document_import/document_import.h"
#include "editor/long_job.h"
#include "platform/modal.h"
#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

namespace {

// Shown while the reading goes on; accepted when it has ended, rejected by "Отмена".
class ReadingWindow : public QDialog {
public:
    // The window keeps a reference to the thread, not ownership, so `worker` must outlive it.
    ReadingWindow(QWidget* owner, const QString& fileName, const QThread& worker) : QDialog(owner) {
        setObjectName(QStringLiteral("DocumentReadingWindow"));
        setWindowTitle(QStringLiteral("Импорт из документа"));
        auto* label = new QLabel(QStringLiteral("Читается документ «%1». Старый документ Word "
                                                "или RTF сначала преобразует LibreOffice.")
                                     .arg(QDir::toNativeSeparators(fileName)),
                                 this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
        cancel->setText(QStringLiteral("Отмена"));
        cancel->setObjectName(QStringLiteral("CancelButton"));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(buttons);
        // Polled, so that an end before the window is shown is not missed.
        auto* poll = new QTimer(this);
        // The timer first fires inside the dialog's event loop, so a thread that finished earlier
        // still closes the window, about 50 ms after the start. accept() is what tells the caller
        // that the reading ended by itself.
        connect(poll, &QTimer::timeout, this, [this, &worker] {
            if (worker.isFinished()) accept();
        });
        poll->start(50);
        ShowKeyboardFocus(*this);
    }
};

}  // namespace

std::optional<RecognizedDocument> ReadDocumentWithoutWaiting(QWidget* owner,
                                                             const QString& fileName,
                                                             QString* error) {
    // The thread is waited for below in every case, so it may use what lives here.
    std::atomic<bool> cancelled = false;
    std::optional<RecognizedDocument> document;
    QString why;
    // The lambda holds references to the locals above, so no path may leave the function before
    // wait() has returned.
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { document = RecognizeDocumentFile(fileName, std::nullopt, &why, &cancelled); }));
    // True means the reading is already over, and no window flashes up for a quick document.
    if (!EndedUnnoticed(owner, *worker)) {
        ReadingWindow window(owner, fileName, *worker);
        if (Modal().runDialog(window) != QDialog::Accepted) {
            // The flag is set before the wait, so the reading can see it and stop early. A result
            // that arrived in the meantime is dropped.
            cancelled = true;
            worker->wait();
            // An empty text is how the caller tells a cancel from a failure, so it must be cleared
            // even if the string came in filled.
            if (error) error->clear();
            return std::nullopt;
        }
    }
    // Reached both without a window and after it was accepted. Only after this may `document` and
    // `why` be read here.
    worker->wait();
    // On success *error keeps whatever the caller had in it.
    if (!document && error) *error = why;
    return document;
}

}  // namespace vopralis

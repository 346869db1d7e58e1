#include "editor/long_job.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

namespace {

// How long a job may take before the window says that it is going on: a quick import looks
// as it always did.
constexpr int kUnnoticedMs = 300;

// Shown while the job goes on. It is no question to the teacher and ends by itself, so it is
// shown, not run through the modal driver; being modal, it keeps the clicks from the window.
class LongJobWindow : public QDialog {
public:
    LongJobWindow(QWidget* owner, const QString& caption, const QString& text,
                  JobProgress& progress)
        : QDialog(owner), m_progress(progress) {
        setObjectName(QStringLiteral("LongJobWindow"));
        setWindowTitle(caption);
        setWindowModality(Qt::ApplicationModal);
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMinimumWidth(360);  // a file's long name wraps, not the window's caption
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("ProgressLabel"));
        m_count->setTextFormat(Qt::PlainText);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        m_cancel = buttons->button(QDialogButtonBox::Cancel);
        m_cancel->setText(QStringLiteral("Отмена"));
        m_cancel->setObjectName(QStringLiteral("CancelButton"));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(m_count);
        layout->addWidget(buttons);
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this] { showCount(); });
        poll->start(100);
        showCount();
        ShowKeyboardFocus(*this);
    }

    // "Отмена" and Esc: the job is told, and the window stays until it has returned.
    void reject() override {
        if (m_progress.cancelled()) return;
        m_progress.cancel();
        m_cancel->setEnabled(false);
        showCount();
    }

private:
    void showCount() {
        m_count->setText(
            m_progress.cancelled()
                ? QStringLiteral("Отменяется...")
                : QStringLiteral("Прочитано рисунков: %1").arg(m_progress.picturesDone()));
    }

    JobProgress& m_progress;
    QLabel* m_count = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The window that began a job is the active one again after it. The events its waiting lets
// through include activations queued before the command (of the menu it was chosen from, of a
// window beside the editor), which would otherwise leave a closed menu or that window with
// the keyboard.
class OwnerKeptActive {
public:
    explicit OwnerKeptActive(QWidget* owner) : m_owner(owner ? owner->window() : nullptr) {}
    ~OwnerKeptActive() {
        if (m_owner && m_owner->isVisible() && QApplication::activeWindow() != m_owner)
            QApplication::setActiveWindow(m_owner);
    }
    OwnerKeptActive(const OwnerKeptActive&) = delete;
    OwnerKeptActive& operator=(const OwnerKeptActive&) = delete;

private:
    QPointer<QWidget> m_owner;
};

}  // namespace

std::optional<EmbeddedPicture> CountedPictures::embed(const QString& path, QString* error) {
    std::optional<EmbeddedPicture> picture = m_pictures.embed(path, error);
    m_progress.pictureDone();
    return picture;
}

std::optional<QString> CountedPictures::store(const QByteArray& data, const QString& suggestedName,
                                              const QString& folder, QString* error) {
    std::optional<QString> name = m_pictures.store(data, suggestedName, folder, error);
    m_progress.pictureDone();
    return name;
}

bool EndedUnnoticed(QWidget* owner, QThread& worker) {
    const OwnerKeptActive active(owner);
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kUnnoticedMs, &loop, &QEventLoop::quit);
    worker.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return worker.isFinished();
}

bool RunLongJob(QWidget* owner, const QString& caption, const QString& text,
                const std::function<void(JobProgress&)>& job) {
    // The thread is waited for below in every case, so it may use what lives here.
    JobProgress progress;
    std::unique_ptr<QThread> worker(QThread::create([&] { job(progress); }));
    const OwnerKeptActive active(owner);
    if (!EndedUnnoticed(owner, *worker)) {
        LongJobWindow window(owner, caption, text, progress);
        QEventLoop loop;
        // Polled as well: the thread may have said so before anyone listened.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (worker->isFinished()) loop.quit();
        });
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        poll.start(50);
        window.show();
        loop.exec();
    }
    worker->wait();
    return !progress.cancelled();
}

}  // namespace vopralis

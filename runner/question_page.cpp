/*
 * Shows one question at a time and turns the pupil's clicks into signals. The widgets are built
 * once in the constructor, and showQuestion() refills them for each question. The answer buttons
 * share a group whose checked id is the answer number that answered() carries. The page does not
 * move on by itself: after a signal, the next question appears when showQuestion() is called
 * again. A picture arrives later through the loader's callback, so the page is usable before it
 * comes.
 */
#include "runner/question_page.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ansi.h"
#include "pictures/background_picture_loader.h"
#include "runner/answer_button.h"

namespace vopralis {

namespace {

// The picture is shown whole within this box, its shape kept.
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 320;

// Blanks alone count as no text, so an answer of spaces gets no visible button.
bool HasText(const QByteArray& answer) { return !FromAnsi(answer).trimmed().isEmpty(); }

}  // namespace

QString TimeLeftText(int secondsLeft) {
    if (secondsLeft < 0) return QStringLiteral("Время не ограничено");
    // Minutes are not carried into hours: 65 seconds gives 01:05 and 3725 gives 62:05.
    return QStringLiteral("Осталось времени: %1:%2")
        .arg(secondsLeft / 60, 2, 10, QChar(u'0'))
        .arg(secondsLeft % 60, 2, 10, QChar(u'0'));
}

// The labels and buttons are made without a parent; the layout set on the page takes them over.
// The button group and the loader go into no layout, so they are given the page as parent here.
QuestionPage::QuestionPage(QWidget* parent)
    : QWidget(parent),
      m_number(new QLabel),
      m_time(new QLabel),
      m_text(new QLabel),
      m_picture(new QLabel),
      m_group(new QButtonGroup(this)),
      m_answer(new QPushButton(QStringLiteral("Ответить"))),
      m_skip(new QPushButton(QStringLiteral("Пропустить"))),
      m_finish(new QPushButton(QStringLiteral("Закончить тест"))),
      m_notice(new QLabel),
      m_loader(new BackgroundPictureLoader(this)) {
    setObjectName(QStringLiteral("QuestionPage"));
    m_number->setObjectName(QStringLiteral("QuestionNumber"));
    m_time->setObjectName(QStringLiteral("TimeLeft"));
    m_text->setObjectName(QStringLiteral("QuestionText"));
    m_picture->setObjectName(QStringLiteral("QuestionPicture"));
    m_answer->setObjectName(QStringLiteral("AnswerButton"));
    m_skip->setObjectName(QStringLiteral("SkipButton"));
    m_finish->setObjectName(QStringLiteral("FinishButton"));
    m_notice->setObjectName(QStringLiteral("WriteNotice"));
    m_loader->setObjectName(QStringLiteral("PictureLoader"));
    // Left to itself, a QLabel renders text that looks like HTML; plain format shows a question's
    // tags as typed.
    for (QLabel* label : {m_number, m_time, m_text, m_notice}) label->setTextFormat(Qt::PlainText);
    // The number and the time are one short line each: wrapped, the time broke in two.
    m_text->setWordWrap(true);
    m_notice->setWordWrap(true);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    m_notice->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(m_number, 1);
    top->addWidget(m_time);
    auto* answers = new QVBoxLayout;
    for (int k = 1; k <= AnswersPerQuestion; ++k) {
        auto* button = new AnswerButton;
        button->setObjectName(QStringLiteral("Answer%1").arg(k));
        // Ids start at 1 to match the answer numbers, and checkedId() is -1 when nothing is
        // checked, so a test for above 0 means an answer is chosen.
        m_group->addButton(button, k);
        answers->addWidget(button);
        m_answers[k - 1] = button;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_finish);
    buttons->addStretch(1);
    buttons->addWidget(m_skip);
    buttons->addWidget(m_answer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_text);
    layout->addWidget(m_picture);
    layout->addLayout(answers);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_notice);

    connect(m_group, &QButtonGroup::idToggled, this,
            [this] { m_answer->setEnabled(m_group->checkedId() > 0); });
    connect(m_answer, &QPushButton::clicked, this, [this] {
        if (m_group->checkedId() > 0) emit answered(m_group->checkedId());
    });
    connect(m_skip, &QPushButton::clicked, this, &QuestionPage::skipped);
    connect(m_finish, &QPushButton::clicked, this, &QuestionPage::finishRequested);
}

void QuestionPage::showQuestion(const Question& q, int k, int m, const QString& picturePath,
                                bool canSkip) {
    m_number->setText(QStringLiteral("Вопрос %1 из %2").arg(k).arg(m));
    m_text->setText(FromAnsi(q.question));
    // No answer stays chosen from the question before.
    m_group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so these calls work only
    // while exclusivity is off.
    for (int n = 1; n <= AnswersPerQuestion; ++n) {
        QRadioButton* button = m_answers[n - 1];
        button->setChecked(false);
        // A radio button's text takes "&" for a shortcut key: doubled, it shows as typed.
        button->setText(FromAnsi(q.answers[n - 1]).replace(u'&', QStringLiteral("&&")));
        // A hidden button keeps its id: with texts only in answers 1 and 3, the pupil sees two
        // buttons that still report 1 and 3.
        button->setVisible(HasText(q.answers[n - 1]));
    }
    m_group->setExclusive(true);
    // Set here as well as by idToggled, which stays silent when no button was checked before, as
    // on the first question.
    m_answer->setEnabled(false);
    m_skip->setEnabled(canSkip);
    // Done before the test for an empty path, so that a question without a picture does not keep
    // the previous one's.
    dropPicture();
    if (picturePath.isEmpty()) return;
    m_loader->load(picturePath, kPictureWidth, [this](const PictureResult& picture) {
        // A picture that failed to load leaves the label hidden, and the question can still be
        // answered.
        if (!picture.ok()) return;
        const QSize box(kPictureWidth, kPictureHeight);
        const QImage& image = picture.image;
        // Only shrinks, never enlarges: 960x400 becomes 480x200, 480x640 becomes 240x320, and
        // 200x100 stays as it is.
        m_picture->setPixmap(QPixmap::fromImage(
            image.width() > box.width() || image.height() > box.height()
                ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : image));
        m_picture->show();
    });
}

void QuestionPage::dropPicture() {
    m_loader->cancel();
    m_picture->hide();
    m_picture->clear();
}

void QuestionPage::showTimeLeft(int secondsLeft) { m_time->setText(TimeLeftText(secondsLeft)); }

void QuestionPage::showNotice(const QString& text) {
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

}  // namespace vopralis

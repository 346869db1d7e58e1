/*
 * Lets a pupil choose a test and give a name and class, and offers the start once all three are
 * there. Selecting a row makes chooseTest() drop the former test and read the new one on a thread
 * of its own; showTest() takes the outcome back on the window's thread and describes it. m_request
 * ties each outcome to its selection, and updateStart() runs after every change that bears on the
 * button.
 */
#include "runner/start_page.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "document/checker.h"
#include "runner/question_draw.h"

namespace vopralis {

namespace {

// Only the settings' findings are wanted: the pictures are never looked at.
class NoPictureProbe final : public PictureProbe {
public:
    PictureState probe(const QByteArray&) const override { return PictureState::Readable; }
};

}  // namespace

// QuestionsToAsk() settles the number: if it gives 10 for a test of 30, the text is "10 из 30",
// and if it gives 30, the text says that all are asked.
QString QuestionCountText(int questionCount, int askCount) {
    const int asked = QuestionsToAsk(questionCount, askCount);
    if (asked == questionCount)
        return QStringLiteral("Вопросов: %1 (все вопросы теста)").arg(asked);
    return QStringLiteral("Вопросов: %1 из %2").arg(asked).arg(questionCount);
}

// Zero and negative times both mean that there is no limit.
QString TimeLimitText(int testTime) {
    return testTime > 0 ? QStringLiteral("Время: %1 мин.").arg(testTime)
                        : QStringLiteral("Время не ограничено");
}

QString GradeWarnings(const TestSettings& settings) {
    QStringList lines;
    // The checker runs on an empty question table, so no question needs to be at hand to judge the
    // settings.
    const QList<Finding> findings = CheckTest(settings, QuestionTable(), 0, NoPictureProbe());
    // Grade findings are known only by how their message begins. If the checker's wording changes,
    // this prefix must change with it, or the warnings vanish without an error.
    for (const Finding& finding : findings)
        if (finding.question == 0 && finding.message.startsWith(QStringLiteral("процент оценки")))
            lines << QStringLiteral("Предупреждение: %1").arg(finding.message);
    return lines.join(u'\n');
}

StartPage::StartPage(QWidget* parent)
    : QWidget(parent),
      m_tests(new QListWidget),
      m_name(new QLineEdit),
      m_class(new QLineEdit),
      m_info(new QLabel),
      m_warnings(new QLabel),
      m_start(new QPushButton(QStringLiteral("Начать"))) {
    setObjectName(QStringLiteral("StartPage"));
    m_tests->setObjectName(QStringLiteral("TestList"));
    m_name->setObjectName(QStringLiteral("PupilName"));
    m_class->setObjectName(QStringLiteral("PupilClass"));
    m_info->setObjectName(QStringLiteral("TestInfo"));
    m_warnings->setObjectName(QStringLiteral("SettingsWarnings"));
    m_start->setObjectName(QStringLiteral("StartButton"));
    // Two short lines, not wrapped: a wrapped label's height is not asked for in the pages'
    // stack, and the list above squeezed it.
    m_info->setTextFormat(Qt::PlainText);
    m_warnings->setTextFormat(Qt::PlainText);
    m_warnings->setWordWrap(true);
    m_start->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Фамилия, имя:"), m_name);
    fields->addRow(QStringLiteral("Класс:"), m_class);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Выберите тест:")));
    layout->addWidget(m_tests, 1);
    layout->addWidget(m_info);
    layout->addWidget(m_warnings);
    layout->addLayout(fields);
    layout->addWidget(m_start, 0, Qt::AlignRight);

    connect(m_tests, &QListWidget::currentRowChanged, this, &StartPage::chooseTest);
    connect(m_name, &QLineEdit::textChanged, this, &StartPage::updateStart);
    connect(m_class, &QLineEdit::textChanged, this, &StartPage::updateStart);
    connect(m_start, &QPushButton::clicked, this, &StartPage::startRequested);
    // Both fields are empty and no test is read yet, so this leaves the button disabled from the
    // outset.
    updateStart();
}

void StartPage::listTests(const QString& answerFolder, const QString& testFile) {
    m_tests->clear();
    QStringList files;
    if (!testFile.isEmpty()) {
        files << testFile;
    } else {
        const QDir folder(answerFolder);
        // Every file of the folder is listed, whatever its extension; one that is no test shows
        // itself when it is selected and read.
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            files << folder.filePath(name);
    }
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(TestTitleFromPath(file), m_tests);
        // The list shows only the title, so the path travels with the item for chooseTest() to
        // read. Giving the list as parent has already added the item.
        item->setData(Qt::UserRole, file);
        item->setToolTip(QDir::toNativeSeparators(file));
    }
    if (files.isEmpty()) m_info->setText(QStringLiteral("В папке тестов нет ни одного теста."));
    // Selecting the first row triggers chooseTest(), so reading begins at once. With no files it
    // is not triggered, and the text set above stays.
    if (!files.isEmpty()) m_tests->setCurrentRow(0);
}

void StartPage::clearPupil() {
    m_name->clear();
    m_class->clear();
    m_name->setFocus();
}

// simplified() trims the ends and turns inner runs of spaces into one, so a name of spaces alone
// counts as empty and does not enable the start.
QString StartPage::pupilName() const { return m_name->text().simplified(); }
QString StartPage::pupilClass() const { return m_class->text().simplified(); }

void StartPage::chooseTest() {
    m_test.reset();
    m_warnings->clear();
    // Raised even if no item turns out to be selected, so a read still under way is outdated in
    // that case too. If A is request 1 and B is request 2, A's late outcome carries 1 and
    // showTest() drops it.
    const quint64 request = ++m_request;
    // The former test is gone already, so the button is disabled while the new one is being read.
    updateStart();
    const QListWidgetItem* item = m_tests->currentItem();
    if (!item) return;
    m_info->setText(QStringLiteral("Чтение теста..."));
    const QString fileName = item->data(Qt::UserRole).toString();
    struct Outcome {
        std::optional<TestToRun> test;
        TestFileError error;
    };
    // Shared by the thread and the page's handler, so it lives as long as either needs it, even if
    // the page goes first. The handler reads it only after the thread has finished, so no lock is
    // needed.
    auto outcome = std::make_shared<Outcome>();
    QThread* reader = QThread::create(
        [outcome, fileName] { outcome->test = ReadTestToRun(fileName, &outcome->error); });
    // Queued to the page, and dropped with it if it is gone by then.
    connect(reader, &QThread::finished, this, [this, request, outcome] {
        showTest(request, std::move(outcome->test), outcome->error);
    });
    // The thread object has no parent and deletes itself when done, apart from whether the page
    // still exists.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

void StartPage::showTest(quint64 request, std::optional<TestToRun> test,
                         const TestFileError& error) {
    // Nothing may be changed before this check: an outdated outcome would overwrite the text and
    // test of the newer selection.
    if (request != m_request) return;
    m_test = std::move(test);
    if (!m_test) {
        // The editor's words for a file it cannot take.
        m_info->setText(error.kind == TestFileError::Kind::CannotOpen
                            ? error.message
                            : QStringLiteral("Файл поврежден!"));
    } else if (m_test->content.questionCount == 0) {
        // m_test stays set for a test without questions, so updateStart() has to look at the count
        // as well.
        m_info->setText(QStringLiteral("В тесте нет вопросов."));
    } else {
        const TestSettings& settings = m_test->content.settings;
        m_info->setText(QuestionCountText(m_test->content.questionCount, settings.AskCount) +
                        u'\n' + TimeLimitText(settings.TestTime));
        m_warnings->setText(GradeWarnings(settings));
    }
    updateStart();
}

// The window's begin() checks only that a test is chosen, so it depends on this button for the
// question count, the name and the class.
void StartPage::updateStart() {
    m_start->setEnabled(m_test && m_test->content.questionCount > 0 && !pupilName().isEmpty() &&
                        !pupilClass().isEmpty());
}

}  // namespace vopralis

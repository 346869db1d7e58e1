#include "platform/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

#include "platform/picture_preview.h"
#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

namespace {

// Room for the title bar's icon, its close box and the frame around them.
constexpr int kTitleBarExtras = 120;

void fitCaption(QMessageBox& box, const QString& caption) {
    // A message box sizes itself by its text alone; a spacer across its grid makes it
    // at least as wide as its caption needs.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(CaptionFitWidth(caption), 0, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

CheckedAnswer showMessage(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    // An address or a file name in a message can be copied from it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // After the icon, which lays the box out anew.
    const auto run = [&box, &request] {
        fitCaption(box, request.caption);
        ShowKeyboardFocus(box);
        box.exec();
    };
    switch (request.kind) {
        case MessageKind::Message:
            box.setIcon(QMessageBox::NoIcon);
            box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            run();
            return {MessageAnswer::Ok};
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            run();
            return {MessageAnswer::Ok};
        case MessageKind::Confirm: {
            box.setIcon(QMessageBox::Question);
            QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
            QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
            box.setDefaultButton(request.yesIsDefault ? yes : no);
            box.setEscapeButton(no);
            run();
            // Only Yes counts as Yes: No, Esc and closing the box all count as No.
            return {box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No};
        }
        case MessageKind::YesNoCancel: {
            box.setIcon(QMessageBox::Question);
            QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
            QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
            QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(cancel);
            if (!request.checkBox.isEmpty()) box.setCheckBox(new QCheckBox(request.checkBox));
            run();
            const bool ticked = box.checkBox() && box.checkBox()->isChecked();
            // Esc and closing the box count as Cancel: nothing goes on unasked.
            if (box.clickedButton() == yes) return {MessageAnswer::Yes, ticked};
            if (box.clickedButton() == no) return {MessageAnswer::No, ticked};
            return {MessageAnswer::Cancel};
        }
    }
    return {MessageAnswer::Ok};
}

// Qt's dialog at a size where the name, size, type and date of a file can be read whole.
void makeReadable(QFileDialog& dialog) {
    const QRect area = dialog.screen()->availableGeometry();
    dialog.resize(std::min(900, area.width() * 9 / 10), std::min(560, area.height() * 8 / 10));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

std::optional<FileDialogAnswer> showFileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    // Qt's own dialog: the same on every desktop, translated with the rest of the program.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Like the platform's dialogs, the open dialogs also return a name that does not exist;
    // opening it then fails with a message of its own.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (request.kind == FileDialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    // The platform's save dialog does not ask before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex));
    // No default suffix for Qt: it would append one to every name without a dot, also to an
    // existing file's, and ignore the type chosen. CompleteFileName does it as the
    // platform does.
    dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (request.kind == FileDialogKind::OpenPicture) InstallPicturePreview(dialog);
    makeReadable(dialog);
    ShowKeyboardFocus(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosenFilter = dialog.selectedNameFilter();
    return FileDialogAnswer{CompleteFileName(dialog.selectedFiles().constFirst(), request.kind,
                                             chosenFilter, request.defaultSuffix),
                            std::max(0, static_cast<int>(request.filters.indexOf(chosenFilter)))};
}

class QtModalDriver final : public ModalDriver {
public:
    MessageAnswer message(QWidget* parent, const MessageRequest& request) override {
        return showMessage(parent, request).answer;
    }
    CheckedAnswer checkedMessage(QWidget* parent, const MessageRequest& request) override {
        return showMessage(parent, request);
    }
    std::optional<FileDialogAnswer> fileDialog(QWidget* parent,
                                               const FileDialogRequest& request) override {
        return showFileDialog(parent, request);
    }
    int runDialog(QDialog& dialog) override { return dialog.exec(); }
};

ModalDriver* g_driver = nullptr;

}  // namespace

QString CompleteFileName(const QString& path, FileDialogKind kind, const QString& chosenFilter,
                         const QString& defaultSuffix) {
    const QFileInfo info(path);
    if (info.fileName().contains(u'.')) return path;
    if (kind != FileDialogKind::Save && info.exists()) return path;
    // "Description (*.ext)": the type's own extension when it names exactly one.
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([^*?\\[\\] ]+)\\)$"));
    const QRegularExpressionMatch match = single.match(chosenFilter);
    const QString suffix = match.hasMatch() ? match.captured(1) : defaultSuffix;
    return suffix.isEmpty() ? path : path + u'.' + suffix;
}

int CaptionFitWidth(const QString& caption) {
    // Title bars draw in a bold face of about the application's size.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarExtras;
}

ModalDriver& RealModalDriver() {
    static QtModalDriver driver;
    return driver;
}

ModalDriver& Modal() { return g_driver ? *g_driver : RealModalDriver(); }

void SetModalDriver(ModalDriver* driver) { g_driver = driver; }

ScopedModalDriver::ScopedModalDriver(ModalDriver& driver) : m_previous(g_driver) {
    g_driver = &driver;
}

ScopedModalDriver::~ScopedModalDriver() { g_driver = m_previous; }

}  // namespace vopralis

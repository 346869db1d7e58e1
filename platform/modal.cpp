#include "platform/modal.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/picture_preview.h"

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

MessageAnswer showMessage(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    // After the icon, which lays the box out anew.
    const auto run = [&box, &request] {
        fitCaption(box, request.caption);
        box.exec();
    };
    switch (request.kind) {
        case MessageKind::Message:
            box.setIcon(QMessageBox::NoIcon);
            box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            run();
            return MessageAnswer::Ok;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            run();
            return MessageAnswer::Ok;
        case MessageKind::Confirm: {
            box.setIcon(QMessageBox::Question);
            QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
            QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
            box.setDefaultButton(request.yesIsDefault ? yes : no);
            box.setEscapeButton(no);
            run();
            // Only Yes counts as Yes: No, Esc and closing the box all count as No.
            return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
    }
    return MessageAnswer::Ok;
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
    // The platform's save dialog does not ask before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex));
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (request.kind == FileDialogKind::OpenPicture) InstallPicturePreview(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FileDialogAnswer{
        dialog.selectedFiles().constFirst(),
        std::max(0, static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())))};
}

class QtModalDriver final : public ModalDriver {
public:
    MessageAnswer message(QWidget* parent, const MessageRequest& request) override {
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

}  // namespace vopralis

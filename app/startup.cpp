/*
 * Takes the program from its arguments through the message loop. The command line is read first,
 * so a refusal ends the start before an instance check or a window exists. The file name then goes
 * to the instance check, and only a start that stays builds the window and connects the two.
 * RunProgram owns the result while the loop runs.
 */
#include "app/startup.h"

#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/handed_files.h"
#include "editor/form.h"
#include "platform/instance_check.h"

namespace vopralis {

namespace {

void tellTerminal(const QString& text) { std::fprintf(stderr, "vopralis: %s\n", qPrintable(text)); }

}  // namespace

// Defaulted here because the header only forward-declares the members' types, and unique_ptr needs
// them complete to delete. Members go in reverse order: handedFiles before the window and instance
// it refers to.
RunningEditor::RunningEditor() = default;
RunningEditor::~RunningEditor() = default;

std::unique_ptr<RunningEditor> StartEditor(QApplication& app, const QStringList& arguments,
                                           int* exitCode) {
    *exitCode = 0;
    const CommandLine line = ReadCommandLine(arguments);
    if (!line.warning.isEmpty()) tellTerminal(line.warning);
    if (!line.refusal.isEmpty()) {
        tellTerminal(line.refusal);
        *exitCode = 2;
        return nullptr;
    }
    const QString className = QString::fromLatin1(MainWindowClassName);
    const QString title = QString::fromUtf8(ApplicationTitle);
    auto editor = std::make_unique<RunningEditor>();
    editor->instance = std::make_unique<InstanceCheck>();
    // Null with *exitCode still 0: the handover counts as success.
    if (editor->instance->ActivatePreviousInstance(className, title, line.fileName)) return nullptr;

    QApplication::setApplicationName(title);
    InstallRussianTranslation(app);
    editor->window = std::make_unique<TTestForm>();
    editor->handedFiles = std::make_unique<HandedFiles>(*editor->instance, *editor->window);
    editor->window->show();
    if (!line.fileName.isEmpty()) editor->window->openTestFile(line.fileName);
    return editor;
}

int RunProgram(QApplication& app, const QStringList& arguments) {
    int exitCode = 0;
    const std::unique_ptr<RunningEditor> editor = StartEditor(app, arguments, &exitCode);
    if (editor) app.exec();
    return exitCode;
}

}  // namespace vopralis

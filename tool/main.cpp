// vopralis-tool: the editor's companion on the command line. No window and no display: the
// commands work on test files only.

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "tool/dispatcher.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    vopralis::tool::ToolContext ctx{out, err, QCoreApplication::applicationDirPath() + u'/'};
    const int code = vopralis::tool::RunTool(ctx, app.arguments().mid(1));
    out.flush();
    err.flush();
    return code;
}

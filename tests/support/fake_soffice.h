#pragma once

// A stand-in for LibreOffice's soffice, put first on PATH by the tests of the conversion of
// .doc and .rtf files: it writes its arguments one a line to `arguments.log` beside itself,
// waits `seconds` for a child of its own (as soffice waits for soffice.bin; the child's
// process id goes to `child.pid`, and the child outlives the stand-in when only the stand-in
// is killed), and then copies `docx` into the folder after --outdir as document.docx, or
// fails when `docx` is empty.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace vopralis::testing {

inline bool WriteFakeSoffice(const QString& folder, int seconds, const QString& docx) {
    const QString script =
        QStringLiteral(
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1/arguments.log'\n"
            "sleep %2 &\n"
            "echo $! > '%1/child.pid'\n"
            "wait $!\n"
            "[ -n '%3' ] || exit 1\n"
            "out=\n"
            "while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
            "mkdir -p \"$out\" && cp '%3' \"$out/document.docx\"\n")
            .arg(folder)
            .arg(seconds)
            .arg(docx);
    QFile file(QDir(folder).filePath(QStringLiteral("soffice")));
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0) return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace vopralis::testing

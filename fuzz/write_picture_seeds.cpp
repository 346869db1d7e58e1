// write_picture_seeds FOLDER: writes progressive JPEGs of repeated scans, small enough for
// the fuzzer to run quickly, as seeds of fuzz_jpeg_picture.

#include <QFile>
#include <QGuiApplication>

#include "hostile_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const auto& [side, repeats] : {std::pair{16, 1}, std::pair{64, 20}, std::pair{256, 100}}) {
        QFile seed(
            QStringLiteral("%1/repeated-scans-%2-%3.jpg").arg(folder).arg(side).arg(repeats));
        const QByteArray jpeg = vopralis::testing::RepeatedScanJpeg(side, repeats);
        if (jpeg.isEmpty() || !seed.open(QIODevice::WriteOnly) || seed.write(jpeg) != jpeg.size())
            return 1;
    }
    return 0;
}

// Build step: writes the program's icon, as the program draws it, into the PNG that the
// desktop entry names, or as bare pixels (OUT.argb: 32-bit ARGB rows of this machine's byte
// order) that the window's icon is made of with no image decoder to load at start.
//   write_icon_png OUT.png|OUT.argb SIZE

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

#include "icon/program_icon.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool sizeOk = false;
    const int size = args.size() == 3 ? args.at(2).toInt(&sizeOk) : 0;
    if (!sizeOk || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: write_icon_png OUT.png|OUT.argb SIZE (16..1024)\n");
        return 2;
    }
    QSaveFile file(args.at(1));
    const QImage image =
        vopralis::glyphs::ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32);
    const bool pixels = args.at(1).endsWith(QLatin1String(".argb"));
    const QByteArrayView bits(image.constBits(), image.sizeInBytes());
    if (!file.open(QIODevice::WriteOnly) ||
        !(pixels ? file.write(bits.data(), bits.size()) == bits.size()
                 : image.save(&file, "PNG")) ||
        !file.commit()) {
        std::fprintf(stderr, "write_icon_png: %s: %s\n", qUtf8Printable(args.at(1)),
                     qUtf8Printable(file.errorString()));
        return 1;
    }
    return 0;
}

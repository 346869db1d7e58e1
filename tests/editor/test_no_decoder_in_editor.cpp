// The editor shows JPEG and metafile pictures without a metafile decoder of its own: libwmf
// and libemf2svg (with libuemf) stay in the picture helper, so neither the start nor a
// hostile metafile touches them in the editor's process. (libjpeg and Qt SVG still come in
// with Qt's image plugins, which the style's own icons ask about when the menu bar is made.)
// Likewise Qt Print Support: it comes in with the print dialog's library on the first
// "Печать теста...", not with the start.

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/image_box.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

QString mappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

}  // namespace

class TestNoDecoderInEditor : public EditorTestCase {
    Q_OBJECT

private slots:
    void picturesShowWithoutADecoderInTheEditor() {
        for (const char* name : {"picture.jpg", "picture.wmf", "picture.emf"})
            QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/") + name,
                                m_fx->picturePath(QString::fromLatin1(name))));
        m_fx->preload({makeQuestion("один", 1, "picture.jpg"),
                       makeQuestion("два", 2, "picture.wmf"),
                       makeQuestion("три", 3, "picture.emf")});
        QTRY_VERIFY(page().Image1->isVisible());
        QCOMPARE(page().Image1->picture().size(), QSize(10, 6));
        for (int n = 2; n <= 3; ++n) {
            m_fx->next();
            QTRY_VERIFY(page().Image1->isVisible());
            QCOMPARE(page().Image1->picture().size(), QSize(96, 48));
        }
        const QString maps = mappedFiles();
        QVERIFY(!maps.isEmpty());
        for (const char* library : {"libwmf", "libemf2svg", "libuemf"})
            QVERIFY2(!maps.contains(QLatin1String(library)), library);
    }

    void printSupportComesWithTheFirstPrint() {
        QVERIFY(!mappedFiles().contains(QLatin1String("libQt6PrintSupport")));
        m_fx->preload({makeQuestion("один", 1)});
        int shown = 0;
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            ++shown;
            return dialog.windowTitle() == QStringLiteral("Печать теста") ? QDialog::Rejected : -1;
        });
        page().mnuPrintTest->trigger();
        QCOMPARE(shown, 1);
        const QString maps = mappedFiles();
        QVERIFY(maps.contains(QLatin1String("libvopralis_print_dialog")));
        QVERIFY(maps.contains(QLatin1String("libQt6PrintSupport")));
    }
};

QTEST_MAIN(TestNoDecoderInEditor)
#include "test_no_decoder_in_editor.moc"

// The editor window under a real X server with a window manager and a panel at the bottom:
// it fills the work area with a fixed border, a second start of the real program brings
// the running one to the front instead of opening a window of its own, also when it hands
// over a file, and a start after a run killed with its copy asks once, in a box of its own,
// whether to restore it.

#include <xcb/xcb.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>

#include "app/startup.h"
#include "document/recovery_copies.h"
#include "document/recovery_runs.h"
#include "editor/form.h"
#include "editor_page.h"
#include "platform/widgets/radio_group.h"

using namespace vopralis;

namespace {

constexpr int kPanelHeight = 28;
constexpr int kWaitMs = 15000;
constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;

// A connection of the test's own, to ask the X server what the window manager did.
class X11 {
public:
    X11() : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~X11() { xcb_disconnect(m_connection); }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

    std::vector<uint32_t> property(xcb_window_t window, const char* name) {
        auto* reply = xcb_get_property_reply(m_connection,
                                             xcb_get_property(m_connection, 0, window, atom(name),
                                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                             nullptr);
        std::vector<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    }

    bool hasAtom(xcb_window_t window, const char* property, const char* value) {
        const auto atoms = this->property(window, property);
        return std::find(atoms.begin(), atoms.end(), atom(value)) != atoms.end();
    }

    // A dock along the bottom edge that reserves its strip, as a desktop panel does.
    void addPanel(int screenWidth, int screenHeight) {
        const xcb_window_t panel = xcb_generate_id(m_connection);
        const int top = screenHeight - kPanelHeight;
        const uint32_t background = 0x30406a;  // a 24-bit TrueColor pixel value
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, panel, m_root, 0, int16_t(top),
                          uint16_t(screenWidth), kPanelHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
        // WM_NORMAL_HINTS with the position given by the user, else the window manager
        // places the panel where it likes.
        constexpr uint32_t kUserPositionAndSize = 1 | 2;
        std::vector<uint32_t> hints(18, 0);
        hints[0] = kUserPositionAndSize;
        hints[1] = 0;
        hints[2] = uint32_t(top);
        hints[3] = uint32_t(screenWidth);
        hints[4] = kPanelHeight;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, uint32_t(hints.size()), hints.data());
        const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
        setProperty(panel, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {dock});
        setProperty(panel, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, 0, kPanelHeight});
        setProperty(panel, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
                    {0, 0, 0, kPanelHeight, 0, 0, 0, 0, 0, 0, 0, uint32_t(screenWidth - 1)});
        xcb_map_window(m_connection, panel);
        xcb_flush(m_connection);
    }

    // The top-level windows the window manager manages for a process.
    std::set<xcb_window_t> windowsOf(qint64 pid) {
        std::set<xcb_window_t> result;
        for (uint32_t window : property(m_root, "_NET_CLIENT_LIST")) {
            const auto owner = property(window, "_NET_WM_PID");
            if (!owner.empty() && owner.front() == uint32_t(pid)) result.insert(window);
        }
        return result;
    }

    xcb_window_t activeWindow() {
        const auto active = property(m_root, "_NET_ACTIVE_WINDOW");
        return active.empty() ? xcb_window_t(XCB_WINDOW_NONE) : active.front();
    }

    uint32_t wmState(xcb_window_t window) {
        const auto state = property(window, "WM_STATE");
        return state.empty() ? 0 : state.front();
    }

    // What a task bar does when the user minimises a window (ICCCM 4.1.4).
    void iconify(xcb_window_t window) {
        sendToWindowManager(window, "WM_CHANGE_STATE", {kIconicState});
    }

    // What a title bar's close box asks of the window manager.
    void close(xcb_window_t window) {
        constexpr uint32_t kFromPager = 2;
        sendToWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, kFromPager});
    }

    // What a pager or a title bar's button sends to change a window's state.
    void requestState(xcb_window_t window, const char* state, const char* secondState = nullptr) {
        constexpr uint32_t kAdd = 1, kFromPager = 2;
        sendToWindowManager(window, "_NET_WM_STATE",
                            {kAdd, atom(state), secondState ? atom(secondState) : 0, kFromPager});
    }

    // The frame's rectangle on the screen as the window manager drew it.
    QRect frameOf(xcb_window_t window) {
        auto* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        auto* origin = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        const auto extents = property(window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
        QRect frame;
        if (geometry && origin && extents.size() == 4)
            frame =
                QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
                    .adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
        free(geometry);
        free(origin);
        return frame;
    }

    QRect workArea() {
        const auto area = property(m_root, "_NET_WORKAREA");
        return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]))
                                : QRect();
    }

private:
    void sendToWindowManager(xcb_window_t window, const char* type,
                             std::initializer_list<uint32_t> data) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(type);
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

    void setProperty(xcb_window_t window, const char* name, xcb_atom_t type,
                     std::initializer_list<uint32_t> values) {
        const std::vector<uint32_t> data(values);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32,
                            uint32_t(data.size()), data.data());
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};

QString programPath() { return QStringLiteral(VOPRALIS_PROGRAM_DIR "/vopralis"); }

// The real program with a session and a data folder of its own.
class Program {
public:
    Program(const QString& runtimeDir, const QString& dataHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        m_process.setProcessEnvironment(env);
        m_process.start(programPath());
    }
    ~Program() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

}  // namespace

class TestMainWindowX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowFillsWorkArea();
    void focusAtStartIsNoAnswerItem();
    void secondStartBringsRunningProgramForward_data();
    void secondStartBringsRunningProgramForward();
    void killedRunsCopyIsOfferedOnce();

private:
    std::unique_ptr<X11> m_x11;
};

void TestMainWindowX11::initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs a real X server (run under tests/run-under-xvfb.sh)");
    m_x11 = std::make_unique<X11>();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    m_x11->addPanel(screen.width(), screen.height());
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry(),
                              screen.adjusted(0, 0, 0, -kPanelHeight), kWaitMs);
}

void TestMainWindowX11::windowFillsWorkArea() {
    TTestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE_WITH_TIMEOUT(form.frameGeometry(), area, kWaitMs);
    const xcb_window_t window = xcb_window_t(form.winId());
    QTRY_COMPARE_WITH_TIMEOUT(m_x11->frameOf(window), m_x11->workArea(), kWaitMs);

    // The border is fixed: the window manager offers neither resizing nor maximising.
    QVERIFY(!m_x11->hasAtom(window, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"));
    QVERIFY(!m_x11->hasAtom(window, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    QVERIFY(!m_x11->hasAtom(window, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT"));
    // The window asks for no minimise and no maximise function (Motif hints: functions in the
    // second value); window managers that honour them, unlike openbox, draw no such buttons.
    const auto motif = m_x11->property(window, "_MOTIF_WM_HINTS");
    QVERIFY(motif.size() >= 2 && (motif[0] & 1));
    constexpr uint32_t kMotifMinimize = 8, kMotifMaximize = 16, kMotifAll = 1;
    QCOMPARE(motif[1] & (kMotifAll | kMotifMinimize | kMotifMaximize), 0u);
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QTest::qWait(300);  // the last repaint after the final size
    const QString folder = QStringLiteral(VOPRALIS_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(folder));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString shot =
        QStringLiteral("%1/window-%2x%3.png").arg(folder).arg(screen.width()).arg(screen.height());
    QFile::remove(shot);
    QCOMPARE(QProcess::execute(QStringLiteral("import"),
                               {QStringLiteral("-window"), QStringLiteral("root"), shot}),
             0);
    const QImage image(shot);
    QCOMPARE(image.size(), screen);
    // The form's grey surface, right of the answer boxes' radio items, between the question
    // text and the picture.
    const QPoint onSurface = form.mapToGlobal(QPoint(form.width() - 10, form.height() - 10));
    QCOMPARE(image.pixelColor(onSurface).rgb(), QColor(160, 160, 164).rgb());

    // A request to maximise changes nothing. The window manager handles requests in order,
    // so once the later "above" shows, the maximise request has been dealt with.
    m_x11->requestState(window, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    m_x11->requestState(window, "_NET_WM_STATE_ABOVE");
    QTRY_VERIFY_WITH_TIMEOUT(m_x11->hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"),
                             kWaitMs);
    QVERIFY(!m_x11->hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"));
    QVERIFY(!m_x11->hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ"));
    QCOMPARE(m_x11->frameOf(window), m_x11->workArea());
}

// Under a window manager the window gets the focus it asks for: the first setting box, not
// an answer item, so one Space on an untouched editor changes nothing.
void TestMainWindowX11::focusAtStartIsNoAnswerItem() {
    TTestForm form;
    const testing::EditorPage page(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(page.EdNumAns),
                              kWaitMs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("StText5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!page.document().Modified);
    QCOMPARE(page.RadioGroup1->itemIndex(), -1);
}

void TestMainWindowX11::secondStartBringsRunningProgramForward_data() {
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QString>("file");  // the second start's; empty for none
    QTest::newRow("minimised") << true << QString();
    QTest::newRow("behind another window") << false << QString();
    QTest::newRow("minimised, with a file")
        << true << QStringLiteral(VOPRALIS_PROGRAM_DIR "/Answer/Геометрия.txt");
}

void TestMainWindowX11::secondStartBringsRunningProgramForward() {
    QFETCH(bool, minimised);
    QFETCH(QString, file);
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(programPath());
    QVERIFY(first.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(m_x11->windowsOf(first.processId()).size(), size_t(1), kWaitMs);
    const xcb_window_t running = *m_x11->windowsOf(first.processId()).begin();
    QTRY_COMPARE_WITH_TIMEOUT(m_x11->wmState(running), kNormalState, kWaitMs);

    QWidget other;
    other.setWindowTitle(QStringLiteral("Другое окно"));
    if (minimised) {
        m_x11->iconify(running);
        QTRY_COMPARE_WITH_TIMEOUT(m_x11->wmState(running), kIconicState, kWaitMs);
    } else {
        other.setGeometry(100, 100, 300, 200);
        other.show();
        other.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(m_x11->activeWindow(), xcb_window_t(other.winId()), kWaitMs);
    }

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(programPath(), file.isEmpty() ? QStringList() : QStringList{file});
    QVERIFY(second.waitForStarted());
    const qint64 secondPid = second.processId();
    while (!second.waitForFinished(20)) QVERIFY(m_x11->windowsOf(secondPid).empty());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(m_x11->wmState(running), kNormalState, kWaitMs);
    QVERIFY(!m_x11->hasAtom(running, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"));
    QTRY_COMPARE_WITH_TIMEOUT(m_x11->activeWindow(), running, kWaitMs);
    QCOMPARE(m_x11->windowsOf(first.processId()).size(), size_t(1));

    first.terminate();
    QVERIFY(first.waitForFinished(kWaitMs));
}

void TestMainWindowX11::killedRunsCopyIsOfferedOnce() {
    QTemporaryDir runtime;
    QTemporaryDir dataHome;
    // The program's folder of copies, found as the program finds it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    const QString folder = RecoveryStore::DefaultFolder();
    QCoreApplication::setApplicationName(testName);
    // A run that wrote a copy and was killed.
    QProcess killed;
    killed.start(QStringLiteral(RECOVERY_RUN_PROBE), {folder, QStringLiteral("run")});
    QVERIFY(killed.waitForReadyRead(kWaitMs));
    const QString run = QString::fromUtf8(killed.readLine()).trimmed().mid(4);
    QVERIFY(RecoveryStore(folder, run)
                .write(TestDocument(), QStringLiteral("Химия"), QDateTime::currentDateTimeUtc(),
                       nullptr));
    killed.kill();
    QVERIFY(killed.waitForFinished(kWaitMs));

    for (const bool offered : {true, false}) {
        Program program(runtime.path(), dataHome.path());
        const qint64 pid = program.process().processId();
        QTRY_VERIFY_WITH_TIMEOUT(!m_x11->windowsOf(pid).empty(), kWaitMs);
        xcb_window_t window = XCB_WINDOW_NONE;
        if (offered) {
            // The window, and the question in a dialog box over it.
            QTRY_COMPARE_WITH_TIMEOUT(m_x11->windowsOf(pid).size(), size_t(2), kWaitMs);
            xcb_window_t box = XCB_WINDOW_NONE;
            for (const xcb_window_t shown : m_x11->windowsOf(pid))
                (m_x11->property(shown, "WM_TRANSIENT_FOR").empty() ? window : box) = shown;
            QCOMPARE(m_x11->property(box, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{window});
            QVERIFY(m_x11->hasAtom(box, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"));
            m_x11->close(box);  // as No
            QTRY_COMPARE_WITH_TIMEOUT(m_x11->windowsOf(pid).size(), size_t(1), kWaitMs);
        } else {
            window = *m_x11->windowsOf(pid).begin();
            QTRY_COMPARE_WITH_TIMEOUT(m_x11->activeWindow(), window, kWaitMs);
            QTest::qWait(500);
            QCOMPARE(m_x11->windowsOf(pid).size(), size_t(1));
        }
        m_x11->close(window);
        QVERIFY(program.process().waitForFinished(kWaitMs));
        QCOMPARE(program.process().exitCode(), 0);
        // The copy stays; the runs are dealt with.
        QCOMPARE(RecoveryStore(folder).list().size(), 1);
        QVERIFY(MarkedRuns(folder).isEmpty());
    }
}

QTEST_MAIN(TestMainWindowX11)
#include "test_main_window_x11.moc"

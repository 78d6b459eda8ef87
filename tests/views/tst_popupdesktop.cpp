// The floating popups on a real X server: tests/e2e/test_popup_focus.sh runs
// this program under Xvfb and openbox with a terminal in front. On any other
// platform (the offscreen unit-test runs) there is nothing to check.
#include "data/models/Category.h"
#include "views/popup/ApprovalPopupView.h"
#include "views/popup/FloatingPanel.h"
#include "views/popup/IdleReturnView.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMoveEvent>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <xcb/xcb.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Qt's X11 native interface is only there on the xcb platform, which initTestCase demands before
// any test runs.
xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Interns the atom, creating it if needed. A failed request gives XCB_ATOM_NONE, and the reply
// from xcb is released with free.
xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return a;
}

// Reads up to 64 32-bit values of a property and returns an empty list when the property is
// missing or has another format.
QList<quint32> windowProperty(xcb_window_t window, const char *name, xcb_atom_t type)
{
    xcb_connection_t *c = connection();
    auto *reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(name), type, 0, 64), nullptr);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // The value length is in bytes, so dividing by 4 gives the number of 32-bit items.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            values.append(data[i]);
    }
    free(reply);
    return values;
}

quint32 activeWindow()
{
    // The root window of the first screen carries _NET_ACTIVE_WINDOW, and an unset property reads
    // as 0.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    const QList<quint32> value = windowProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return value.isEmpty() ? 0 : value.first();
}

// Real pointer input through the X server, as a person would give it.
bool xdotool(const QStringList &args)
{
    // A zero exit code is success. A program that cannot start or that crashes gives a non-zero
    // result, which reads as false.
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool clickAt(const QPoint &global)
{
    // With --sync, xdotool waits until the pointer has actually arrived before it clicks.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
        QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool pointAt(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
        QString::number(global.y())});
}

// Every position a widget is told it has, as it is told.
class MoveWatch : public QObject
{
public:
    // The callback receives each new position from the widget's move events.
    explicit MoveWatch(std::function<void(const QPoint &)> seen) : m_seen(std::move(seen)) { }

protected:
    // The filter only observes: it returns the base result, so the move event still reaches the
    // widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            m_seen(static_cast<QMoveEvent *>(event)->pos());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QPoint &)> m_seen;
};

QPoint centreOf(const QWidget *w)
{
    // Returns global coordinates, since xdotool moves the pointer in screen coordinates.
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestPopupDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // On the offscreen platform there is no X server to query, so the whole class is skipped.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server; run by tests/e2e/test_popup_focus.sh");
        // The focus checks below only mean something if another window already holds focus.
        QVERIFY2(activeWindow() != 0, "some other window must be active");
        // Parks the pointer in a corner so it does not rest over a panel and pause its countdown.
        pointAt({5, 5});
    }

    void welcomeBackShowsBottomRightWithoutTakingFocus()
    {
        const quint32 before = activeWindow();
        QList<qint64> answers;
        auto *view = new IdleReturnView(1500, [&](qint64 id) { answers.append(id); });
        FloatingPanel panel(view);
        QElapsedTimer shown;
        shown.start();
        panel.present();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Gives the window manager time to place and decorate the panel before its frame is
        // measured.
        QTest::qWait(500);

        const QRect available = panel.screen()->availableGeometry();
        // The outer frame's right and bottom edges must sit 20 px inside the available area. QTRY
        // allows for a window manager that places the panel late.
        QTRY_COMPARE(panel.frameGeometry().right() + 1, available.x() + available.width() - 20);
        QCOMPARE(panel.frameGeometry().bottom() + 1, available.y() + available.height() - 20);
        QCOMPARE(panel.width(), 340);
        QCOMPARE(activeWindow(), before);

        const auto id = static_cast<xcb_window_t>(panel.winId());
        const QList<quint32> states = windowProperty(id, "_NET_WM_STATE", XCB_ATOM_ATOM);
        QVERIFY(states.contains(atom("_NET_WM_STATE_ABOVE")));
        QVERIFY(states.contains(atom("_NET_WM_STATE_SKIP_TASKBAR")));
        QVERIFY(states.contains(atom("_NET_WM_STATE_SKIP_PAGER")));
        // The value 0xFFFFFFFF puts the panel on every desktop under the window-manager hints
        // standard.
        QCOMPARE(windowProperty(id, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), QList<quint32> {0xFFFFFFFF});
        panel.screen()->grabWindow(0).save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/e2e-popup-welcome-back.png"));

        // Moved by someone else than the user, even well after it showed (a
        // window manager placing it late), the panel goes back to its corner.
        QTest::qWait(int(std::max<qint64>(0, 2000 - shown.elapsed())));
        // The corner is read only after two seconds have passed since showing.
        const QPoint corner = panel.pos();
        bool movedAway = false;
        // The flag is only set if the panel was at least once more than 100 px left of its corner.
        // This proves the outside move took effect before the panel snapped back.
        MoveWatch watch([&](const QPoint &to) { movedAway = movedAway || to.x() < corner.x() - 100; });
        panel.installEventFilter(&watch);
        QVERIFY(xdotool({QStringLiteral("windowmove"), QString::number(id), QStringLiteral("300"),
            QStringLiteral("200")}));
        QTRY_VERIFY(movedAway);
        QTRY_COMPARE(panel.pos(), corner);
        QTRY_COMPARE(panel.frameGeometry().right() + 1, available.x() + available.width() - 20);

        // A real click answers, and the window in front stays in front.
        QVERIFY(clickAt(centreOf(view->findChild<QAbstractButton *>("option_Meeting"))));
        // The "option_Meeting" button must report 6 to the callback, and only once.
        QTRY_COMPARE(answers, QList<qint64> {6});
        // A short wait lets any late focus change arrive before the active window is compared.
        QTest::qWait(300);
        QCOMPARE(activeWindow(), before);
    }

    void approvalCountdownHoldsUnderThePointerAndTheMenu()
    {
        const quint32 before = activeWindow();
        ActivityRecord record;
        record.id = 1;
        record.appName = QStringLiteral("Kate");
        record.windowTitle = QStringLiteral("notes.txt");
        QList<std::optional<qint64>> answers;
        auto *view = new ApprovalPopupView(
            record, Category::seeded(), {1, 4, 6, 10, 16, 17}, [&](std::optional<qint64> id) { answers.append(id); });
        FloatingPanel panel(view);
        panel.present();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(activeWindow(), before);

        // Hovering over the panel pauses its countdown, and it must stay unchanged for 2.2
        // seconds.
        QVERIFY(pointAt(panel.mapToGlobal(QPoint(170, 30))));
        QTRY_VERIFY(view->isPaused());
        const int held = view->countdown();
        QTest::qWait(2200);
        QCOMPARE(view->countdown(), held);
        // Moving the pointer away resumes the countdown, which must then fall within ten seconds.
        QVERIFY(pointAt({5, 5}));
        QTRY_VERIFY(!view->isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(view->countdown() < held, 10000);

        // The menu runs its own event loop until it closes, so what happens
        // while it is open is checked from inside that loop, from the moment
        // it shows.
        bool pausedInMenu = false;
        // Distinct start values: a callback that never ran leaves afterWait at −2, which fails the
        // wait below.
        int inMenu = -1, afterWait = -2;
        QTimer menuShown;
        // Polls every 50 ms because the menu's own event loop blocks the test until the menu
        // closes.
        menuShown.setInterval(50);
        QObject::connect(&menuShown, &QTimer::timeout, [&] {
            if (!view->moreMenu()->isVisible())
                return;
            // Stopping at once ensures the state is sampled only on the first poll that finds the
            // menu open.
            menuShown.stop();
            pausedInMenu = view->isPaused();
            inMenu = view->countdown();
            panel.screen()->grabWindow(0).save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/e2e-popup-approval-menu.png"));
            // The countdown is read again after 2.2 seconds and the menu is closed, which ends its
            // loop and returns control to the click below.
            QTimer::singleShot(2200, [&] {
                afterWait = view->countdown();
                view->moreMenu()->close();
            });
        });
        menuShown.start();
        QVERIFY(clickAt(centreOf(view->findChild<QToolButton *>("moreButton"))));
        // Waits until the delayed check has run and the menu has closed.
        QTRY_VERIFY_WITH_TIMEOUT(afterWait != -2 && !view->moreMenu()->isVisible(), 30000);
        QVERIFY(pausedInMenu);
        QCOMPARE(afterWait, inMenu);
        // Opening and closing the menu must not answer the popup.
        QVERIFY(answers.isEmpty());

        // Clicking the "chip_10" chip must report 10.
        QVERIFY(clickAt(centreOf(view->findChild<QAbstractButton *>("chip_10"))));
        QTRY_COMPARE(answers, (QList<std::optional<qint64>> {10}));
        QTest::qWait(300);
        QCOMPARE(activeWindow(), before);
    }
};

TIDEWATCH_TEST_MAIN(TestPopupDesktop)
#include "tst_popupdesktop.moc"

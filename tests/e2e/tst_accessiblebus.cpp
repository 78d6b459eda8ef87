// What reaches the desktop's accessibility bus, heard there by a listener
// of its own as a screen reader hears it: the program's forwarding of
// Qt's events (Announcement) passes on what is on screen and holds back
// what is not; a tab switch is a few events with the focus last; the tray's
// popover is a window the screen reader follows; the day and the month
// stepped to are told.
//
// Runs on a private X server beside an accessibility bus
// (test_accessible_events.sh).
#include "support/BusListener.h"
#include "support/CoreServices.h"
#include "support/KeyboardSupport.h"
#include "support/ShownDashboard.h"
#include "support/TestMain.h"
#include "views/common/Announcement.h"
#include "views/dashboard/DashTab.h"
#include "views/dashboard/DashboardView.h"
#include "views/menubar/MenuBarController.h"
#include "views/menubar/StatusPopover.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace KeyboardSupport;

Q_DECLARE_METATYPE(DashTab)

class TestAccessibleBus : public QObject
{
    Q_OBJECT

private:
    BusListener *m_bus = nullptr;
    // A window of its own whose description changes mark a point in the
    // program's stream of events: once the listener hears a mark, it has
    // heard all that went before it.
    // A window of its own: a label shown in it, new each time, marks a point
    // in the program's stream of events. Once the listener hears the label
    // come on screen, it has heard all the program told before.
    QWidget *m_marker = nullptr;

    bool isMark(const BusEvent &e) const
    {
        return e.object && (e.object == m_marker || e.object->parent() == m_marker);
    }
    // Waits until the listener has heard all the program told so far.
    void catchUp()
    {
        // Background loads deliver their results through the event loop.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        auto *mark = new QLabel(u"mark"_s, m_marker);
        mark->show();
        const QString path = BusListener::pathOf(mark);
        const auto heardMark = [this, &path] {
            for (const BusEvent &e : m_bus->all())
                if (e.path == path)
                    return true;
            return false;
        };
        QTRY_VERIFY(heardMark());
    }
    // Waits until an event the program told since the last clear holds `what`.
    template <typename Test> void heardSoon(Test what)
    {
        const auto found = [this, &what] {
            const QList<BusEvent> events = heard();
            return std::any_of(events.begin(), events.end(), what);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(found(), qPrintable(describe(heard())), 10000);
    }

    // What the program told since the last clear, marks left out.
    QList<BusEvent> heard() const
    {
        const QString path = BusListener::pathOf(m_marker);
        QList<BusEvent> out;
        for (const BusEvent &e : m_bus->all())
            if (e.path != path && !isMark(e))
                out.append(e);
        return out;
    }
    QString describe(const QList<BusEvent> &events) const
    {
        QStringList lines;
        for (const BusEvent &e : events)
            lines.append(u"%1:%2 %3 %4 '%5'"_s.arg(e.kind, e.member, e.detail).arg(e.value).arg(e.label));
        return lines.join(u"; "_s);
    }
    static bool toldAsNotice(const QList<BusEvent> &events, const QString &text)
    {
        for (const BusEvent &e : events)
            if (e.is(u"StateChanged"_s, u"showing"_s, 1) && e.role == QAccessible::Notification && e.name == text)
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        setTimeZone("Europe/Berlin");
        // Qt's bridge turns on once the bus has said it is on.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        Announcement::quietOffScreenChanges();
        m_bus = new BusListener;
        QVERIFY(m_bus->isConnected());
        m_marker = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        m_marker->setAttribute(Qt::WA_ShowWithoutActivating);
        m_marker->setGeometry(0, 0, 40, 20);
        m_marker->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_marker));
        // The bridge sends nothing until it has learnt from the registry that
        // someone listens.
        const auto heard = [this] {
            m_marker->setAccessibleName(m_marker->accessibleName() + u'.');
            QTest::qWait(50);
            return !m_bus->all().isEmpty();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(heard(), "nothing the program tells reaches the bus", 20000);
    }

    void cleanupTestCase()
    {
        delete m_marker;
        delete m_bus;
    }

    // Through the program's own forwarding: a focus, a notice and the
    // renaming of what shows reach the bus; the renaming of what does not
    // show is held back.
    void forwardsWhatShows_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("told");
        QTest::newRow("focus") << u"focus"_s << true;
        QTest::newRow("notice") << u"notice"_s << true;
        QTest::newRow("name of a shown label") << u"shown name"_s << true;
        QTest::newRow("name of a hidden label") << u"hidden name"_s << false;
        QTest::newRow("a hidden label shown") << u"show"_s << true;
    }
    void forwardsWhatShows()
    {
        QFETCH(QString, what);
        QFETCH(bool, told);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QPushButton(u"First"_s);
        auto *second = new QPushButton(u"Second"_s);
        auto *shown = new QLabel(u"Shown"_s);
        auto *hidden = new QLabel(u"Hidden"_s);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second), static_cast<QWidget *>(shown),
                 static_cast<QWidget *>(hidden)})
            layout->addWidget(w);
        hidden->hide();
        showActive(window, {300, 200});
        first->setFocus();
        catchUp();
        m_bus->clear();

        QObject *subject = nullptr;
        if (what == u"focus"_s) {
            second->setFocus(Qt::TabFocusReason);
            subject = second;
        } else if (what == u"notice"_s) {
            Announcement::say(&window, u"Saved"_s);
            heardSoon([](const BusEvent &e) { return toldAsNotice({e}, u"Saved"_s); });
        } else if (what == u"shown name"_s) {
            shown->setAccessibleName(u"Renamed"_s);
            subject = shown;
        } else if (what == u"hidden name"_s) {
            hidden->setAccessibleName(u"Renamed"_s);
            subject = hidden;
        } else {
            hidden->show();
            subject = hidden;
        }
        catchUp();
        const QList<BusEvent> events = heard();
        bool found = what == u"notice"_s && toldAsNotice(events, u"Saved"_s);
        for (const BusEvent &e : events) {
            if (!subject || e.object != subject)
                continue;
            if (what == u"focus"_s)
                found = found || e.isFocus();
            else if (what == u"show"_s)
                found = found || e.is(u"StateChanged"_s, u"showing"_s, 1);
            else
                found = found || e.is(u"PropertyChange"_s, u"accessible-name"_s, 0);
        }
        QVERIFY2(found == told,
            qPrintable(u"%1 %2 on the bus: %3"_s.arg(what, told ? u"not"_s : u"wrongly"_s, describe(events))));
    }

    // Down through the sidebar's tabs and back up: each switch reaches the
    // bus as a few events, the focus on the chosen tab's row last, however
    // many controls the tab shows and hides. (What the tab's data, read in
    // the background, changes on screen when it comes is told later.)
    void aTabSwitchIsAFewEventsTheFocusLast()
    {
        ShownDashboard f;
        f.database->insertActivity(tracked(9, 0, 1800, u"Writer"_s));
        f.show();
        auto *tabs = f.view.findChild<QListWidget *>(u"dashboardTabList"_s);
        tabs->setFocus(Qt::TabFocusReason);
        catchUp();
        const QList<int> keys {
            Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up};
        qsizetype row = 0;
        for (const int key : keys) {
            row += key == Qt::Key_Down ? 1 : -1;
            const QString chosen = dashTabTitle(dashTabMainCases().at(row));
            m_bus->clear();
            QTest::keyClick(tabs, Qt::Key(key));
            heardSoon([&chosen](const BusEvent &e) { return e.isFocus() && e.name == chosen; });
            catchUp();
            const QList<BusEvent> events = heard();
            const QString all = chosen + u": "_s + describe(events);
            qsizetype focus = -1;
            for (qsizetype i = 0; i < events.size() && focus < 0; ++i)
                if (events.at(i).isFocus())
                    focus = i;
            QVERIFY2(focus >= 0 && events.at(focus).name == chosen, qPrintable(all));
            int showing = 0, focusAfter = 0;
            for (qsizetype i = 0; i < events.size(); ++i) {
                showing += i < focus && events.at(i).isShowing();
                focusAfter += i > focus && events.at(i).isFocus();
            }
            // Up to the focus: the rows' selection, the pages that hide and show, the focus.
            QVERIFY2(focus < 10 && showing <= 4, qPrintable(all));
            // The only focus: after it, only what the tab's data, read in the
            // background, changes on screen as it comes.
            QVERIFY2(focusAfter == 0, qPrintable(all));
        }
    }

    // Opened from the tray, the popover is activated on the bus, so that a
    // screen reader follows the keyboard into it; Tab's focus there is told;
    // closed, it is deactivated.
    void thePopoverIsAWindowTheScreenReaderFollows()
    {
        ShownDashboard f;
        f.show();
        MenuBarController controller(f.sessionManager, f.database.db(), f.timer, [] {});
        StatusPopover *popover = controller.popover();
        catchUp();
        m_bus->clear();
        controller.togglePopover();
        QVERIFY(popover->isVisible());
        heardSoon([popover](const BusEvent &e) { return e.kind == u"Window"_s && e.object == popover; });
        catchUp();
        const auto activated = [this](QObject *window, const QString &how) {
            for (const BusEvent &e : heard())
                if (e.kind == u"Window"_s && e.member == how && e.object == window)
                    return true;
            return false;
        };
        QVERIFY2(activated(popover, u"Activate"_s), qPrintable(describe(heard())));

        // Tab until the focus moves: the popover may have handed the focus to
        // the control Tab comes back to.
        QWidget *focus = QApplication::focusWidget();
        for (int tab = 0; tab < 3 && QApplication::focusWidget() == focus; ++tab) {
            m_bus->clear();
            QTest::keyClick(popover, Qt::Key_Tab);
            catchUp();
        }
        focus = QApplication::focusWidget();
        heardSoon([](const BusEvent &e) { return e.isFocus(); });
        QVERIFY2(focus && popover->isAncestorOf(focus), "Tab left the popover");
        bool told = false;
        for (const BusEvent &e : heard())
            told = told || (e.isFocus() && e.object == focus);
        QVERIFY2(told, qPrintable(describe(heard())));

        m_bus->clear();
        popover->dismiss();
        heardSoon([popover](const BusEvent &e) { return e.kind == u"Window"_s && e.object == popover; });
        catchUp();
        QVERIFY2(activated(popover, u"Deactivate"_s), qPrintable(describe(heard())));
    }

    // The day and the month the header's buttons step to are told, as the
    // label that changes is not where the keyboard is.
    void theDayAndTheMonthSteppedToAreTold_data()
    {
        QTest::addColumn<DashTab>("tab");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("told");
        QTest::newRow("previous day") << DashTab::timeline << QStringList {u"previousDayButton"_s} << u"2 June 2026"_s;
        QTest::newRow("next day") << DashTab::timeline
                                  << QStringList {u"previousDayButton"_s, u"previousDayButton"_s, u"nextDayButton"_s}
                                  << u"2 June 2026"_s;
        QTest::newRow("previous month") << DashTab::calendar << QStringList {u"previousMonthButton"_s} << u"May 2026"_s;
        QTest::newRow("next month") << DashTab::calendar << QStringList {u"previousMonthButton"_s, u"nextMonthButton"_s}
                                    << u"June 2026"_s;
    }
    void theDayAndTheMonthSteppedToAreTold()
    {
        QFETCH(DashTab, tab);
        QFETCH(QStringList, buttons);
        QFETCH(QString, told);
        ShownDashboard f;
        f.show();
        f.view.selectTab(tab);
        for (const QString &name : buttons) {
            auto *button = f.view.findChild<QToolButton *>(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            button->setFocus(Qt::TabFocusReason);
            catchUp();
            m_bus->clear();
            button->click();
            catchUp();
        }
        heardSoon([&told](const BusEvent &e) { return toldAsNotice({e}, told); });
    }
};

TIDEWATCH_TEST_MAIN(TestAccessibleBus)
#include "tst_accessiblebus.moc"

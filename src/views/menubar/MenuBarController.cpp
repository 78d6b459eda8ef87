/*
 * Builds and drives the tray item. setup creates the tray icon, the popover holding the quick
 * summary and one context menu, then connects session and timer signals to updateButton through
 * queued connections. updateButton gathers the current session, categories, timer state and
 * pending count into a StatusTitleInput, builds the title, and pushes the icon (only when its look
 * changes), the tooltip and the review action's visibility and text. A plain click toggles the
 * popover, placed near the icon or the pointer, and the event filter moves the menu under the icon
 * before it is mapped. The popover and menu are created without a parent, so the destructor
 * deletes them.
 */
#include "views/menubar/MenuBarController.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "views/menubar/PopoverContent.h"
#include "views/menubar/PopoverPlacement.h"
#include "views/menubar/StatusIcon.h"
#include "views/menubar/StatusPopover.h"
#include "views/common/AccessibleApplication.h"
#include "views/common/PomodoroColors.h"
#include "views/common/TextStyles.h"

namespace {

// Idle, and any run state the switch does not list, reaches the final return and maps to Idle.
StatusTimerState timerState(PomodoroTimer::RunState state)
{
    switch (state) {
    case PomodoroTimer::RunState::Running:
        return StatusTimerState::Running;
    case PomodoroTimer::RunState::Paused:
        return StatusTimerState::Paused;
    case PomodoroTimer::RunState::Idle:
        break;
    }
    return StatusTimerState::Idle;
}

} // namespace

MenuBarController::MenuBarController(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
    std::function<void()> onOpenDashboard, QObject *parent)
    : QObject(parent),
      m_sessionManager(sessionManager),
      m_database(database),
      m_pomodoroTimer(pomodoroTimer),
      m_onOpenDashboard(std::move(onOpenDashboard))
{
    // Runs after the callback has been moved in, so every member is built before any accessor can
    // hand it out.
    setup();
}

MenuBarController::~MenuBarController()
{
    // The icon refers to the menu; it goes first.
    delete m_trayIcon;
    delete m_popover;
    delete m_menu;
}

bool MenuBarController::isTrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MenuBarController::setup()
{
    // Parented to the controller, yet still deleted first in the destructor so it is gone before
    // the menu it refers to.
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("statusItem"));

    // A top-level popup with no parent; the destructor deletes it.
    m_popover = new StatusPopover;
    // Both callbacks go through the controller's own methods, so the popover is dismissed before
    // the dashboard opens.
    m_popover->setContent(createPopoverContent(
        m_sessionManager, m_database, m_pomodoroTimer, [this] { menuOpenDashboard(); }, [this] { menuReviewPending(); },
        m_popover));

    // One menu for the program's life, changed in place: tray hosts that show
    // menus themselves (StatusNotifierItem) read it ahead of the click.
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("statusMenu"));
    QAction *open = m_menu->addAction(QStringLiteral("Open Dashboard"), this, &MenuBarController::menuOpenDashboard);
    open->setObjectName(QStringLiteral("openDashboardAction"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    // Like "Open Dashboard": it opens the dashboard as the user left it.
    m_reviewAction = m_menu->addAction(QString(), this, &MenuBarController::menuOpenDashboard);
    m_reviewAction->setObjectName(QStringLiteral("reviewPendingAction"));
    // Stays hidden until updateButton sees a pending count above zero.
    m_reviewAction->setVisible(false);
    m_menu->addSeparator();
    QAction *quit = m_menu->addAction(QStringLiteral("Quit Tidewatch"), qApp, &QCoreApplication::quit);
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    m_trayIcon->setContextMenu(m_menu);
    // Lets eventFilter see the menu's Show event and move it before it is mapped.
    m_menu->installEventFilter(this);
    // Both are popups, which Qt keeps off the accessibility bus.
    AccessibleApplication::exposePopup(m_popover);
    AccessibleApplication::exposePopup(m_menu);

    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MenuBarController::handleClick);

    // Reads the categories and runs updateButton, so the title, icon and tooltip are set before
    // the icon is shown.
    reloadCategories();
    m_trayIcon->show();

    // Delivered later, never inside the assignment that caused them; each
    // rebuild reads the current values.
    const auto rebuild = [this] { updateButton(); };
    connect(&m_sessionManager, &SessionManager::currentSessionChanged, this, rebuild, Qt::QueuedConnection);
    connect(&m_sessionManager, &SessionManager::pendingApprovalCountChanged, this, rebuild, Qt::QueuedConnection);
    connect(&m_pomodoroTimer, &PomodoroTimer::secondsLeftChanged, this, rebuild, Qt::QueuedConnection);
    connect(&m_pomodoroTimer, &PomodoroTimer::runStateChanged, this, rebuild, Qt::QueuedConnection);
    connect(&m_pomodoroTimer, &PomodoroTimer::modeChanged, this, rebuild, Qt::QueuedConnection);
    // One more rebuild once the event loop runs, reading whatever state exists by then.
    QMetaObject::invokeMethod(this, rebuild, Qt::QueuedConnection);
}

void MenuBarController::updateButton()
{
    StatusTitleInput input;
    // Without a current session, input.session stays unset.
    if (const std::optional<ActivityRecord> session = m_sessionManager.currentSession())
        input.session = StatusSession {session->categoryID, session->appName, session->isIdle()};
    input.categories = m_categories;
    input.timerState = timerState(m_pomodoroTimer.runState());
    input.focusMode = m_pomodoroTimer.mode() == PomodoroTimer::Mode::Focus;
    input.modeColour = pomodoroModeColour(m_pomodoroTimer.mode());
    input.displayTime = m_pomodoroTimer.displayTime();
    input.pendingCount = m_sessionManager.pendingApprovalCount();
    m_title = buildStatusTitle(input);

    // The tray gets a new icon only when the look differs: a tick that changes only what the look
    // ignores sends no icon, while the tooltip below is set on every call.
    const QString look = statusIconLook(m_title);
    if (look != m_iconLook) {
        m_iconLook = look;
        m_trayIcon->setIcon(m_iconCache.icon(m_title));
    }
    m_trayIcon->setToolTip(TextStyles::plainToolTip(m_title.text()));

    const int pending = m_sessionManager.pendingApprovalCount();
    m_reviewAction->setVisible(pending > 0);
    // For example, a pending count of 3 gives "Review 3 Pending…".
    if (pending > 0)
        m_reviewAction->setText(QStringLiteral("Review %1 Pending…").arg(pending));
}

void MenuBarController::reloadCategories()
{
    // Cleared first, then one entry per category, so a reload never keeps categories that are
    // gone.
    m_categories.clear();
    for (const Category &category : m_database.fetchCategories())
        m_categories.append({category.id, category.name, category.icon});
    updateButton();
}

void MenuBarController::handleClick(QSystemTrayIcon::ActivationReason reason)
{
    // The context menu is shown by the tray host; a double click also arrives
    // as its first click, so only the plain click counts.
    if (reason == QSystemTrayIcon::Trigger)
        togglePopover();
}

void MenuBarController::togglePopover()
{
    // An open popover closes on the click.
    if (m_popover->isVisible()) {
        m_popover->dismiss();
        return;
    }
    // When the popover reports it has only just closed, this click is dropped instead of opening
    // it again at once.
    if (m_popover->justClosed())
        return;
    m_popover->showPlaced(popoverPlacement());
}

StatusPopover::Placement MenuBarController::popoverPlacement() const
{
    // The screen is the one under the icon's centre, else the one under the pointer, else the
    // primary screen.
    const QRect icon = m_trayIcon->geometry();
    const QPoint pointer = QCursor::pos();
    QScreen *screen = nullptr;
    if (icon.isValid() && !icon.isEmpty())
        screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // Icon, pointer and area are fixed at the click; the popover gives its own size later, when it
    // places itself.
    return [icon, pointer, available](const QSize &size) { return popoverPosition(icon, pointer, size, available); };
}

bool MenuBarController::eventFilter(QObject *watched, QEvent *event)
{
    // Sent before the window is mapped: the move shows no jump. Tray hosts
    // that draw the menu themselves (StatusNotifierItem) never show this one
    // and report no icon geometry.
    if (watched == m_menu && event->type() == QEvent::Show) {
        const QRect icon = m_trayIcon->geometry();
        // An invalid icon rectangle yields no screen, and the menu stays where the tray host put
        // it.
        QScreen *screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : nullptr;
        if (screen) {
            if (const std::optional<QPoint> place = menuPosition(icon, m_menu->size(), screen->availableGeometry()))
                m_menu->move(*place);
        }
    }
    // The event is always passed on; the filter only moves the menu.
    return QObject::eventFilter(watched, event);
}

void MenuBarController::menuOpenDashboard()
{
    // Dismissed before the callback, so the dashboard does not open under an open popover.
    m_popover->dismiss();
    if (m_onOpenDashboard)
        m_onOpenDashboard();
}

void MenuBarController::menuReviewPending()
{
    // Without a review callback, the banner opens the dashboard as "Open Dashboard" does.
    if (!m_onReviewPending) {
        menuOpenDashboard();
        return;
    }
    m_popover->dismiss();
    m_onReviewPending();
}

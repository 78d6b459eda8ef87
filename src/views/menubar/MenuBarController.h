#pragma once

#include <functional>

#include <QObject>
#include <QSystemTrayIcon>

#include "views/menubar/StatusIconCache.h"
#include "views/menubar/StatusPopover.h"
#include "views/menubar/StatusTitle.h"

class Database;
class PomodoroTimer;
class QAction;
class QMenu;
class SessionManager;

// The program's item in the system tray, its only permanent user interface.
// Its state follows the session manager's current record and pending count and
// the pomodoro timer: the icon draws the activity's emoji with a ring for a
// started phase and a badge for waiting records, the tooltip carries the whole
// title. A left click opens or closes the day's summary popover; the context
// menu opens the dashboard or quits.
class MenuBarController final : public QObject
{
    Q_OBJECT

public:
    // onOpenDashboard asks the application to show the dashboard; the caller
    // makes it safe to call for the program's whole life.
    MenuBarController(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
        std::function<void()> onOpenDashboard, QObject *parent = nullptr);
    ~MenuBarController() override;

    // Whether the desktop has a tray to show the icon in.
    bool isTrayAvailable() const;

    // The title as last built.
    const StatusTitle &title() const { return m_title; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    QMenu *menu() const { return m_menu; }
    const StatusIconCache &iconCache() const { return m_iconCache; }
    StatusPopover *popover() const { return m_popover; }

    // What the status item does on a click; connected to the tray icon.
    void handleClick(QSystemTrayIcon::ActivationReason reason);
    void togglePopover();
    // "Open Dashboard" and "Review N Pending…": close the popover, then open
    // the dashboard without choosing a tab.
    void menuOpenDashboard();
    // The popover's pending banner: close the popover, then open the
    // dashboard on its review (the dashboard alone without a review callback).
    void menuReviewPending();
    void setOnReviewPending(std::function<void()> onReviewPending) { m_onReviewPending = std::move(onReviewPending); }

    // Rebuilds the title, icon, tooltip and menu from the current state.
    void updateButton();
    // Reads the categories again and rebuilds. The title needs their names and
    // icons on every pomodoro tick, so they are read only at start and when
    // they can have changed (the dashboard's settings announce it).
    void reloadCategories();

protected:
    // The menu, popped up by an X11 tray at the pointer, is moved under the
    // icon before it is mapped.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setup();
    // Anchored where the popover opens: the icon, else the pointer at the click.
    StatusPopover::Placement popoverPlacement() const;

    SessionManager &m_sessionManager;
    Database &m_database;
    PomodoroTimer &m_pomodoroTimer;
    std::function<void()> m_onOpenDashboard;
    std::function<void()> m_onReviewPending;

    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_reviewAction = nullptr;
    StatusPopover *m_popover = nullptr;
    QList<StatusCategory> m_categories;
    StatusTitle m_title;
    // The look the icon last showed; the tray is told only when it changes.
    QString m_iconLook;
    StatusIconCache m_iconCache;
};

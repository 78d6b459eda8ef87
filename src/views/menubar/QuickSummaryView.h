#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QWidget>

#include "data/models/ActivityRecord.h"
#include "data/models/AppSession.h"
#include "data/models/Category.h"
#include "platform/Clock.h"
#include "views/common/LatestLoad.h"
#include "views/menubar/QuickSummaryLoad.h"

class Database;
class PomodoroTimer;
class SessionManager;

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;
class Dot;
class ElidedLabel;
class PomodoroRing;
class TintedButton;
class TintedRow;

// The content of the tray icon's popover: today at a glance. From the top: the
// date and time tracked, the activity being tracked now, a compact pomodoro
// timer, a banner while activities wait for review, the day's top categories,
// the latest activities and a button on to the dashboard. It has no background
// of its own: the popover puts it on the translucent material.
//
// Today's figures are read off the main thread each time the view is shown and
// every 30 seconds while it stays shown. The session manager is read, not
// observed: its values show at the next refresh, which comes after each load
// and with every change of the pomodoro timer.
class QuickSummaryView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 320;
    static constexpr int Height = 420;
    static constexpr int ReloadIntervalMs = 30 * 1000;

    QuickSummaryView(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
        std::function<void()> onOpenDashboard, const Clock &clock = SystemClock::instance(), QWidget *parent = nullptr);
    // Waits for loads still reading: they use the database, which may go next.
    ~QuickSummaryView() override;

    // Reads today's figures in the background; the results replace the
    // shown ones on the main thread unless a later load got there first.
    void load();
    // Rebuilds every section from the state held in memory.
    void refresh();
    // What the pending banner does: open the dashboard on its review. Without
    // one the banner only opens the dashboard.
    void setOnReviewPending(std::function<void()> onReviewPending) { m_onReviewPending = std::move(onReviewPending); }

    // Today's totals; none until the first load has finished.
    const std::optional<DaySummary> &summary() const { return m_summary; }
    const QList<Category> &categories() const { return m_categories; }
    // Today's records longer than 30 seconds, newest first.
    const QList<ActivityRecord> &recentSessions() const { return m_recentSessions; }

    // Replaces what a load reads (tests hold loads back to finish them out of order).
    using Loader = std::function<QuickSummaryData()>;
    void setLoader(Loader loader);

signals:
    // A load's results have been taken over and shown.
    void loadApplied();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void apply(QuickSummaryData data);
    void refreshHeader();
    void refreshSession();
    void refreshPomodoro();
    void refreshBanner();
    void rebuildBreakdown();
    void rebuildRecent();
    void refreshFooter();

    SessionManager &m_sessionManager;
    Database &m_database;
    PomodoroTimer &m_pomodoroTimer;
    std::function<void()> m_onOpenDashboard;
    std::function<void()> m_onReviewPending;
    const Clock &m_clock;

    std::optional<DaySummary> m_summary;
    QList<ActivityRecord> m_recentSessions;
    QList<Category> m_categories;

    QTimer *m_reloadTimer = nullptr;
    // Last, so that it goes first: its end waits for the loads still reading.
    LatestLoad<QuickSummaryData> m_loads;

    QLabel *m_date = nullptr;
    QLabel *m_total = nullptr;
    QWidget *m_sessionRow = nullptr;
    QLabel *m_sessionIcon = nullptr;
    ElidedLabel *m_sessionTitle = nullptr;
    QLabel *m_sessionCategory = nullptr;
    Dot *m_sessionDot = nullptr;
    QWidget *m_noSessionRow = nullptr;
    TintedRow *m_pomodoro = nullptr;
    PomodoroRing *m_ring = nullptr;
    QLabel *m_pomodoroTime = nullptr;
    QLabel *m_pomodoroMode = nullptr;
    QToolButton *m_stopButton = nullptr;
    QToolButton *m_startPauseButton = nullptr;
    TintedButton *m_banner = nullptr;
    QWidget *m_bannerDivider = nullptr;
    QLabel *m_bannerCount = nullptr;
    QVBoxLayout *m_bars = nullptr;
    QLabel *m_noData = nullptr;
    QWidget *m_productiveLine = nullptr;
    Dot *m_productiveDot = nullptr;
    QLabel *m_productiveText = nullptr;
    QWidget *m_productiveGap = nullptr;
    QVBoxLayout *m_recentRows = nullptr;
    QLabel *m_nothingTracked = nullptr;
    QPushButton *m_openDashboard = nullptr;
    QLabel *m_pendingCount = nullptr;
};

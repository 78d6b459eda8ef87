#pragma once

#include <optional>

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "data/models/Category.h"
#include "views/common/DashboardTab.h"
#include "views/common/LatestLoad.h"
#include "views/dashboard/DashTab.h"

class Clock;
class Database;
class LiveSessionCard;
class PomodoroTimer;
class QListWidget;
class QVBoxLayout;
class ReviewButton;
class SelectedDay;
class SessionManager;

// The content of the dashboard window: a sidebar (the card of the record being
// tracked, the list of tabs and, while records wait, the review button) beside
// the pane of the selected tab.
//
// It owns what the tabs share: the selected tab, the selected day and the
// category list, read each time the window comes on screen and handed to the
// tab shown. Switching tabs deletes the old tab's view and builds the new one.
// The sidebar follows the session manager; the pomodoro timer is only handed
// to the focus tab, so its ticks never reach the dashboard.
class DashboardView final : public QWidget
{
    Q_OBJECT

public:
    // The window's least size: every tab lays out whole down to it. Where
    // the tabs' own widths need more, they give way: the timeline's side
    // panel lies over the list, the analytics' stat cards go in two rows.
    static constexpr QSize MinimumSize {900, 600};

    DashboardView(Database &database, SessionManager &sessionManager, PomodoroTimer &pomodoroTimer, const Clock &clock,
        QWidget *parent = nullptr);
    // Waits for a category load still reading.
    ~DashboardView() override;

    // The selected tab; none when the list's selection was cleared, which
    // shows the timeline.
    std::optional<DashTab> selectedTab() const { return m_selectedTab; }
    void selectTab(std::optional<DashTab> tab);
    // The tab whose view is in the pane.
    DashTab shownTab() const { return m_selectedTab.value_or(DashTab::timeline); }
    DashboardTab *tabView() const { return m_tabView; }

    SelectedDay &selectedDay() const { return *m_selectedDay; }
    // The calendar's day tap: selects the day, then the timeline.
    void showDay(const QDate &day);

    const QList<Category> &categories() const { return m_categories; }
    // Reads the categories in the background; they replace the held list
    // and go to the shown tab.
    void loadCategories();
    // Tests hold a category read back to land it after a newer list.
    void setCategoryLoader(std::function<QList<Category>()> loader) { m_categoryLoads.setLoader(std::move(loader)); }

signals:
    // A category load has been taken over.
    void categoriesLoaded();
    // The settings tab changed the categories.
    void categoriesChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSidebar();
    void buildTabView();
    void applyCategories(const QList<Category> &categories);
    // The settings tab's write-back of the list it read after a change.
    void takeWrittenCategories(const QList<Category> &categories);
    void useCategories(const QList<Category> &categories);
    void refreshLiveCard();
    void refreshReviewButton();
    void refreshListSelection();

    Database &m_database;
    SessionManager &m_sessionManager;
    PomodoroTimer &m_pomodoroTimer;
    const Clock &m_clock;

    std::optional<DashTab> m_selectedTab = DashTab::timeline;
    SelectedDay *m_selectedDay;
    QList<Category> m_categories;

    QWidget *m_sidebar = nullptr;
    QWidget *m_liveSection = nullptr;
    LiveSessionCard *m_liveCard = nullptr;
    QListWidget *m_tabList = nullptr;
    QWidget *m_reviewSection = nullptr;
    ReviewButton *m_reviewButton = nullptr;
    QVBoxLayout *m_pane = nullptr;
    QPointer<DashboardTab> m_tabView;

    LatestLoad<QList<Category>> m_categoryLoads;
};

#include "views/dashboard/DashboardView.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "platform/Clock.h"
#include "platform/DayKey.h"
#include "views/analytics/AnalyticsView.h"
#include "views/calendar/CalendarGridView.h"
#include "views/calendar/MonthGrid.h"
#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/Divider.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/RingedRowDelegate.h"
#include "views/common/SelectedDay.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/dashboard/LiveSessionCard.h"
#include "views/dashboard/PendingReviewView.h"
#include "views/dashboard/ReviewButton.h"
#include "views/dashboard/SettingsView.h"
#include "views/focus/FocusView.h"
#include "views/timeline/TimelineSheets.h"
#include "views/timeline/TimelineView.h"

namespace {
constexpr int SidebarMinimumWidth = 200;
constexpr int ReviewButtonInset = 10;
constexpr int TabRole = Qt::UserRole + 1;
} // namespace

DashboardView::DashboardView(Database &database, SessionManager &sessionManager, PomodoroTimer &pomodoroTimer,
    const Clock &clock, QWidget *parent)
    : QWidget(parent),
      m_database(database),
      m_sessionManager(sessionManager),
      m_pomodoroTimer(pomodoroTimer),
      m_clock(clock),
      m_selectedDay(new SelectedDay(localDate(clock.now()), this)),
      // Captures no part of the view: a load may still run when the view is gone.
      m_categoryLoads([&database] { return database.fetchCategories(); },
          [this](QList<Category> categories) { applyCategories(categories); })
{
    setObjectName(QStringLiteral("dashboardView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("dashboardSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildSidebar());
    auto *pane = new QWidget(splitter);
    pane->setObjectName(QStringLiteral("dashboardDetail"));
    m_pane = new QVBoxLayout(pane);
    m_pane->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(pane);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 850});
    layout->addWidget(splitter);

    // Delivered later, never inside the change that caused them.
    connect(&m_sessionManager, &SessionManager::currentSessionChanged, this, &DashboardView::refreshLiveCard,
        Qt::QueuedConnection);
    connect(&m_sessionManager, &SessionManager::pendingApprovalCountChanged, this, &DashboardView::refreshReviewButton,
        Qt::QueuedConnection);

    refreshLiveCard();
    refreshReviewButton();
    refreshListSelection();
    buildTabView();
}

DashboardView::~DashboardView() = default;

QWidget *DashboardView::buildSidebar()
{
    auto *sidebar = new QWidget(this);
    m_sidebar = sidebar;
    sidebar->setObjectName(QStringLiteral("dashboardSidebar"));
    sidebar->setMinimumWidth(SidebarMinimumWidth);
    sidebar->setAutoFillBackground(true);
    QPalette palette = sidebar->palette();
    palette.setColor(QPalette::Window, Colors::mix(Colors::windowBackground(), Colors::label(), 0.04));
    sidebar->setPalette(palette);
    auto *column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_liveSection = new QWidget(sidebar);
    m_liveSection->setObjectName(QStringLiteral("liveSection"));
    auto *live = new QVBoxLayout(m_liveSection);
    live->setContentsMargins(0, 0, 0, 0);
    live->setSpacing(0);
    m_liveCard = new LiveSessionCard(m_liveSection);
    auto *cardPadding = new QVBoxLayout;
    cardPadding->setContentsMargins(12, 16, 12, 8);
    cardPadding->addWidget(m_liveCard);
    live->addLayout(cardPadding);
    live->addWidget(makeDivider(m_liveSection));
    column->addWidget(m_liveSection);

    m_tabList = new QListWidget(sidebar);
    m_tabList->setObjectName(QStringLiteral("dashboardTabList"));
    m_tabList->setAccessibleName(QStringLiteral("Tabs"));
    m_tabList->setFrameShape(QFrame::NoFrame);
    m_tabList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabList->setIconSize(QSize(20, 20));
    m_tabList->setFont(TextStyles::font(TextStyles::Style::body));
    m_tabList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyboardNavigation::currentOnlyWhileFocused(m_tabList);
    // The selected row looks the same with the focus and without: the ring tells them apart.
    new RingedRowDelegate(m_tabList, 6);
    // The selected row as a sidebar shows it: a rounded tint of the accent colour.
    m_tabList->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; padding: 8px; outline: none; }"
                       "QListWidget::item { padding: 6px 6px; border-radius: 6px; color: %1; }"
                       "QListWidget::item:selected { background: %2; color: %1; }")
            .arg(Colors::label().name(), Colors::withOpacity(Colors::accent(), 0.22).name(QColor::HexArgb)));
    for (DashTab tab : dashTabMainCases()) {
        auto *item = new QListWidgetItem(symbolIcon(dashTabIcon(tab)), dashTabTitle(tab), m_tabList);
        item->setData(TabRole, int(tab));
        item->setData(Qt::AccessibleTextRole, dashTabTitle(tab));
    }
    connect(m_tabList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_tabList->selectedItems();
        selectTab(selected.isEmpty() ? std::nullopt : std::optional(DashTab(selected.first()->data(TabRole).toInt())));
    });
    column->addWidget(m_tabList, 1);

    m_reviewSection = new QWidget(sidebar);
    m_reviewSection->setObjectName(QStringLiteral("reviewSection"));
    auto *review = new QVBoxLayout(m_reviewSection);
    review->setContentsMargins(0, 0, 0, 0);
    review->setSpacing(0);
    review->addWidget(makeDivider(m_reviewSection));
    m_reviewButton = new ReviewButton(m_reviewSection);
    connect(m_reviewButton, &QAbstractButton::clicked, this, [this] {
        selectTab(DashTab::pendingReview);
        // The keyboard stays on the button; the list shown beside it is told.
        Announcement::say(this, QStringLiteral("Review Activities"));
    });
    auto *buttonPadding = new QVBoxLayout;
    buttonPadding->setContentsMargins(ReviewButtonInset, 8, ReviewButtonInset, 8);
    buttonPadding->addWidget(m_reviewButton);
    review->addLayout(buttonPadding);
    column->addWidget(m_reviewSection);
    return sidebar;
}

void DashboardView::selectTab(std::optional<DashTab> tab)
{
    const DashTab before = shownTab();
    m_selectedTab = tab;
    refreshListSelection();
    m_reviewButton->setSelected(m_selectedTab == DashTab::pendingReview);
    // An empty selection shows the timeline: coming from it, nothing changes.
    if (shownTab() != before || !m_tabView)
        buildTabView();
}

void DashboardView::showDay(const QDate &day)
{
    // A day opened from the calendar's grid takes the keyboard with it to
    // the timeline, rather than leaving it to fall back to the sidebar.
    const bool hadFocus = m_tabView && m_tabView->isAncestorOf(QApplication::focusWidget());
    const auto *grid = qobject_cast<MonthGrid *>(QApplication::focusWidget());
    const Qt::FocusReason reason = grid && grid->isRingShown() ? Qt::OtherFocusReason : Qt::MouseFocusReason;
    m_selectedDay->setDate(day);
    selectTab(DashTab::timeline);
    if (auto *timeline = qobject_cast<TimelineView *>(m_tabView); timeline && hadFocus)
        timeline->dayContent()->setFocus(reason);
}

void DashboardView::buildTabView()
{
    // The old tab goes with its state; the new one starts afresh.
    delete m_tabView;
    DashboardTab *view = nullptr;
    switch (shownTab()) {
    case DashTab::timeline: {
        auto *timeline = new TimelineView(m_database, m_categories, *m_selectedDay, m_clock);
        timeline->setEditSheetFactory(editActivitySheetFactory(&m_sessionManager));
        view = timeline;
        break;
    }
    case DashTab::focus:
        view = new FocusView(m_pomodoroTimer, m_database);
        break;
    case DashTab::calendar:
        view = new CalendarGridView(
            m_database, m_categories, *m_selectedDay, [this](const QDate &day) { showDay(day); }, m_clock);
        break;
    case DashTab::analytics:
        view = new AnalyticsView(m_database, m_categories, m_clock);
        break;
    case DashTab::settings: {
        auto *settings = new SettingsView(
            m_database, m_categories, [this](const QList<Category> &written) { takeWrittenCategories(written); },
            m_clock);
        // Deleted old records may have been waiting for review: the sidebar's count follows.
        connect(settings, &SettingsView::recordsDeleted, &m_sessionManager, &SessionManager::refreshApprovalCount);
        view = settings;
        break;
    }
    case DashTab::pendingReview:
        view = new PendingReviewView(m_database, m_categories, m_sessionManager);
        break;
    }
    m_tabView = view;
    m_pane->addWidget(view);
    // Added to a pane already on screen, it would otherwise show only in a later turn.
    view->show();
}

void DashboardView::loadCategories()
{
    m_categoryLoads.start();
}

void DashboardView::applyCategories(const QList<Category> &categories)
{
    useCategories(categories);
    emit categoriesLoaded();
}

void DashboardView::takeWrittenCategories(const QList<Category> &categories)
{
    // A read still running started before this write: its list is older.
    m_categoryLoads.discardRunning();
    useCategories(categories);
    emit categoriesChanged();
}

void DashboardView::useCategories(const QList<Category> &categories)
{
    m_categories = categories;
    refreshLiveCard();
    if (m_tabView)
        m_tabView->setCategories(m_categories);
}

void DashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Read each time the window comes on screen: the only other writer is
    // the settings tab, which hands its list back itself.
    loadCategories();
}

void DashboardView::refreshLiveCard()
{
    const std::optional<ActivityRecord> session = m_sessionManager.currentSession();
    m_liveSection->setVisible(session.has_value());
    if (session)
        m_liveCard->setSession(*session, m_categories);
}

void DashboardView::refreshReviewButton()
{
    const int count = m_sessionManager.pendingApprovalCount();
    // At 0 the button goes, but a review tab being shown stays.
    m_reviewSection->setVisible(count >= 1);
    m_reviewButton->setCount(count);
    // Wider than its 200 points when the review button needs it: its title and count are never cut.
    m_sidebar->setMinimumWidth(std::max(
        SidebarMinimumWidth, count >= 1 ? m_reviewButton->minimumSizeHint().width() + 2 * ReviewButtonInset : 0));
}

void DashboardView::refreshListSelection()
{
    const qsizetype wanted = m_selectedTab ? dashTabMainCases().indexOf(*m_selectedTab) : -1;
    const QList<QListWidgetItem *> selected = m_tabList->selectedItems();
    // The row the arrow keys just chose is already as it should be: setting it
    // afresh would tell a screen reader of a second focus.
    if (wanted >= 0 && selected.size() == 1 && m_tabList->row(selected.first()) == wanted
        && (m_tabList->hasFocus() ? m_tabList->currentRow() == wanted : m_tabList->currentRow() < 0))
        return;
    const QSignalBlocker blocker(m_tabList);
    m_tabList->clearSelection();
    m_tabList->setCurrentItem(nullptr);
    if (!m_selectedTab)
        return;
    const qsizetype row = dashTabMainCases().indexOf(*m_selectedTab);
    // The row is current only while the list has the focus (currentOnlyWhileFocused).
    if (row >= 0 && m_tabList->hasFocus())
        m_tabList->setCurrentRow(int(row));
    else if (row >= 0)
        m_tabList->item(int(row))->setSelected(true);
}
